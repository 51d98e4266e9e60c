// What screen readers are told of Form1: the window in reading order, the
// diagram one figure, the title a heading, Frame1 a group, l1 a status line,
// and the changes the user does not move to (the result, a message).
#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;
class QWidget;

namespace window::qt {

class Form1;

// For QAccessible::installFactory: the interfaces of Form1 and of its title,
// Frame1, l1 and fields; null for everything else, which Qt describes itself.
QAccessibleInterface* accessibleForm1(const QString& className, QObject* object);

// Qt makes a control's accessible interface while building it, before the
// control has its name and so before accessibleForm1 can tell which it is:
// those accessibleForm1 tells of are made again, now that they are named.
void remakeNamedInterfaces(const Form1& form);

// Tells a screen reader that `what` changed to `message` without the focus
// moving there: "y = 4" after 差 值, or l1's message.
void announce(QWidget* what, const QString& message);

} // namespace window::qt
