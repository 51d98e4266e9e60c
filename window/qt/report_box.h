// The box that tells the user why a click did nothing: modal over the form,
// answered from the keyboard whatever the window system does meanwhile.
#pragma once

#include "window/report.h"

class QWidget;

namespace window::qt {

// Shows the report in a warning box over `owner` until it is answered.
void showReportBox(QWidget& owner, const Report& report);

} // namespace window::qt
