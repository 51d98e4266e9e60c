#include "window/qt/report_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include "window/layout.h"
#include "window/qt/qstring.h"

namespace window::qt {

void showReportBox(QWidget& owner, const Report& report) {
    QMessageBox box(QMessageBox::Warning, toQString(kTitle), toQString(report.message), QMessageBox::Ok, &owner);
    box.setInformativeText(toQString(report.unfinished));
    box.setTextFormat(Qt::PlainText);
    // Orca 48 skips an alert's labels of fewer than three space-separated
    // words, and Chinese puts no spaces between words: it reads the box's
    // description whole.
    box.setAccessibleDescription(toQString(report.message) + u'\n' + toQString(report.unfinished));
    // A box to be answered is neither minimised nor maximised: its title bar,
    // drawn by Qt or by the compositor, offers to close it and nothing else.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A compositor that is not told the box is modal (Qt 6.4 on Wayland says
    // only whose it is) gives the keyboard to the main window when that is
    // clicked. The main window takes no input while the box is open, so every
    // key would be lost and Enter would no longer close the box: the box asks
    // for the keyboard back. Another program taking it is left alone.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &box, [&box](QWindow* now) {
        if (now && now != box.windowHandle() && QGuiApplication::modalWindow() == box.windowHandle())
            box.activateWindow();
    });
    box.exec();
}

} // namespace window::qt
