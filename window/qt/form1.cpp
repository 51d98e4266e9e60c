#include "window/qt/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "commands/form_fields.h"
#include "window/reading.h"
#include "window/qt/accessible.h"
#include "window/qt/application.h"
#include "window/qt/fit.h"
#include "window/qt/qstring.h"
#include "window/qt/report_box.h"

namespace window::qt {

namespace {

constexpr Row kYRow = rowOf(commands::TextField::y);

// A field holds one line: a pasted text's line breaks become spaces before
// it is shown, in the edit that the paste makes (so Ctrl+Z undoes it whole).
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& cursor) const override {
        if (input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r'))) {
            // A CR LF becomes one space: the cursor moves back by what went before it.
            cursor = static_cast<int>(Form::oneLine(input.left(cursor).toStdU16String()).size());
            input = toQString(Form::oneLine(input.toStdU16String()));
        }
        return Acceptable;
    }
};

// The widget a layout row becomes, without its container.
QWidget* newControl(Row i) {
    const ControlRow& row = kControls[i];
    const QString caption = toQString(row.caption);
    switch (row.kind) {
    case Kind::CommandButton: {
        auto* button = new QPushButton(caption);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleName(toQString(accessibleName(i)));
        return button;
    }
    case Kind::TextBox: {
        auto* edit = new QLineEdit;
        edit->setAccessibleName(toQString(accessibleName(i)));
        edit->setValidator(new OneLine(edit));
        return edit;
    }
    case Kind::Frame: return new QGroupBox(caption);
    case Kind::Label: break;
    }
    auto* label = new QLabel(caption);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    return label;
}

// The widget a layout row becomes, named and in its container, before it is
// placed. Named first: a screen reader may ask for the widget's accessible
// interface as soon as it joins the window, and accessibleForm1 goes by name.
QWidget* makeControl(Row row, QWidget* container) {
    QWidget* widget = newControl(row);
    widget->setObjectName(toQString(kControls[row].name));
    widget->setParent(container);
    return widget;
}

} // namespace

char16_t systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front().unicode() : u'.';
}

int scaled(int twips, double scale) { return static_cast<int>(std::lround(toPixels(twips) * scale)); }

QRect placed(const Box& box, double scale) {
    const int left = scaled(box.left, scale), top = scaled(box.top, scale);
    return {left, top, scaled(box.left + box.width, scale) - left, scaled(box.top + box.height, scale) - top};
}

QRect placed(const ControlRow& row, double scale) { return placed(Box{row.left, row.top, row.width, row.height}, scale); }

// Qt scales a window's pixels with the screen, unless told not to
// (QT_ENABLE_HIGHDPI_SCALING=0); then only the fonts follow the desktop's
// font DPI, and the form, drawn for 96, grows with them.
Form1::Form1(char16_t decimalSeparator, QWidget* parent)
    : QWidget(parent), form_(*this, decimalSeparator), scale_(logicalDpiY() / 96.0) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(kTitle));
    setFixedSize(clientSize());
    // A fixed-size window offers no maximise button, whether the desktop or
    // Qt itself (on Wayland, without server-side decorations) draws the frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    for (Row i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        QWidget* widget = makeControl(i, row.inFrame1 ? control("Frame1") : this);
        widget->setGeometry(placed(row, scale_));
        // The font the desktop hands this kind of control (a platform theme
        // may give labels, buttons and fields each their own), capped, and set
        // on the control itself so that a font the theme hands out later does
        // not undo the fitting below.
        widget->ensurePolished();
        widget->setFont(cappedFont(widget->font()));
        controls_[i] = widget;
    }

    QFont titleFont;
    titleFont.setFamilies(installedFamilies(toQString(kTitleFont.family)));
    titleFont.setPointSizeF(kTitleFont.pointSize);
    titleFont.setWeight(static_cast<QFont::Weight>(kTitleFont.weight));
    control(kTitleFont.control)->setFont(titleFont);
    for (Row i = 0; i < kControls.size(); ++i) {
        const Row field = fieldNamedBy(i);
        fitCaption(*controls_[i], toQString(longestText(i)),
                   field < kControls.size() ? controls_[field].data() : nullptr);
    }

    // raise() puts a widget on top, so the bottom of the stack goes first.
    for (auto row = kStackOrder.rbegin(); row != kStackOrder.rend(); ++row) controls_[*row]->raise();
    for (Row i = 1; i < kTabOrder.size(); ++i) setTabOrder(controls_[kTabOrder[i - 1]], controls_[kTabOrder[i]]);

    // Each field is labelled by its caption alone.
    for (Row i = 0; i < kControls.size(); ++i)
        if (const Row field = fieldNamedBy(i); field < kControls.size())
            static_cast<QLabel*>(controls_[i].data())->setBuddy(controls_[field]);
    remakeNamedInterfaces(*this);

    for (const ButtonRow& button : kButtons) {
        const Row row = window::rowOf(button.control);
        auto* widget = qobject_cast<QPushButton*>(controls_[row]);
        widget->installEventFilter(this);
        connect(widget, &QPushButton::clicked, this, [this, row] { form_.click(row); });
    }
    form_.opened();
}

Form1::~Form1() = default;

QSize Form1::clientSize() const { return {scaled(kClientWidth, scale_), scaled(kClientHeight, scale_)}; }

QRect Form1::onScreen(const Box& box) const { return placed(box, scale_).translated(mapToGlobal(offset_)); }

QWidget* Form1::control(std::string_view name) const {
    const Row row = window::rowOf(name);
    return row < controls_.size() ? controls_[row] : nullptr;
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(offset_);
    // One logical pixel in whole device pixels: thin and solid. A compositor
    // that shows a 2x buffer at 1.5 scales it down, and a one-pixel line
    // fades or breaks there (a buffer at 1.5 itself gets two).
    QPen pen(palette().color(QPalette::WindowText), std::ceil(devicePixelRatioF()));
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const LineRow& line : kLines)
        painter.drawLine(scaled(line.x1, scale_), scaled(line.y1, scale_), scaled(line.x2, scale_), scaled(line.y2, scale_));
}

// The window has one size, and says so to the desktop. Yet the title bar Qt
// draws itself on Wayland (where the compositor draws none, as weston and
// GNOME) offers maximise all the same, and a maximised window must take the
// size the compositor gives it: weston ends a program whose next frame does
// not. So while the window is maximised or full screen it may grow, from the
// moment it asks, and the form stands in its middle; once the compositor has
// put it back, it has its own size again. Nothing typed is touched.
void Form1::showEvent(QShowEvent* event) {
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::windowStateChanged, this, &Form1::followWindowState, Qt::UniqueConnection);
    QWidget::showEvent(event);
}

void Form1::followWindowState(Qt::WindowState state) {
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form1::changeEvent(QEvent* event) {
    // The state the window system confirms: back from maximised, or never
    // there, the window takes its one size again.
    constexpr Qt::WindowStates wholeScreen = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange) {
        if (windowState() & wholeScreen) setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        else setFixedSize(clientSize());
    }
    QWidget::changeEvent(event);
}

void Form1::resizeEvent(QResizeEvent* event) {
    offset_ = QPoint(std::max(0, (width() - clientSize().width()) / 2), std::max(0, (height() - clientSize().height()) / 2));
    for (Row i = 0; i < kControls.size(); ++i)
        if (!kControls[i].inFrame1) controls_[i]->setGeometry(placed(kControls[i], scale_).translated(offset_));
    QWidget::resizeEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::optional<Row> row = rowIn(controls_, watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row && Form::enterPresses(*row)) {
            static_cast<QAbstractButton*>(watched)->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<std::u16string> Form1::text(Row row) const {
    if (auto* edit = qobject_cast<QLineEdit*>(controls_[row])) return edit->text().toStdU16String();
    if (auto* label = qobject_cast<QLabel*>(controls_[row])) return label->text().toStdU16String();
    return std::nullopt;
}

bool Form1::setText(Row row, std::u16string_view text) {
    if (auto* edit = qobject_cast<QLineEdit*>(controls_[row])) edit->setText(toQString(text));
    else if (auto* label = qobject_cast<QLabel*>(controls_[row])) label->setText(toQString(text));
    else return false;
    if (text.empty()) return true;
    if (row == kYRow) announce(controls_[row], toQString(announcement(row, text)));
    else if (row == kL1Row) announce(controls_[row], toQString(text));
    return true;
}

std::optional<Row> Form1::focusedRow() const { return rowIn(controls_, QApplication::focusWidget()); }

void Form1::focus(Row row, bool selectText) {
    if (!controls_[row]) return;
    controls_[row]->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(controls_[row]); edit && selectText) edit->selectAll();
}

void Form1::showReport(const Report& report) {
    showReportBox(*this, report);
    // Not every platform gives the activation back when the box closes.
    activateWindow();
}

} // namespace window::qt
