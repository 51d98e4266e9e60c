#include "window/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <cstddef>
#include <utility>
#include <vector>

#include "window/layout.h"
#include "window/reading.h"
#include "window/qt/accessible_field.h"
#include "window/qt/form1.h"
#include "window/qt/qstring.h"

namespace window::qt {

namespace {

// The controls accessibleForm1 describes itself: the title, Frame1, l1 and
// the fields.
bool describedHere(Row row) {
    const Kind kind = kControls[row].kind;
    return row == kTitleRow || row == kL1Row || kind == Kind::Frame || kind == Kind::TextBox;
}

// The form's rows as a screen reader meets them: the controls of one
// container (the window or Frame1) in reading order, the diagram's labels
// standing for the one figure they caption.
enum class Container { Window, Frame1 };
std::vector<Row> readRows(Container container) {
    std::vector<Row> rows;
    bool figure = false;
    for (const Row row : kReadingOrder) {
        if (kControls[row].inFrame1 != (container == Container::Frame1)) continue;
        if (inDiagram(row)) {
            if (figure) continue;
            figure = true;
        }
        rows.push_back(row);
    }
    return rows;
}

// A container of the form (the window or Frame1) whose children a screen
// reader meets in reading order.
class InReadingOrder : public QAccessibleWidget {
public:
    InReadingOrder(QWidget* widget, QAccessible::Role role, const Form1& form, Container container)
        : QAccessibleWidget(widget, role), form_(form), rows_(readRows(container)) {}
    int childCount() const override { return static_cast<int>(rows_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return childFor(rows_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }

protected:
    virtual QAccessibleInterface* childFor(Row row) const {
        return QAccessible::queryAccessibleInterface(form_.control(kControls[row].name));
    }

private:
    const Form1& form_;
    std::vector<Row> rows_;
};

// Form1 to a screen reader: a window, which a plain top-level QWidget does
// not say of itself, whose children come in reading order, the diagram one
// figure among them.
class FormWindow : public InReadingOrder {
public:
    explicit FormWindow(Form1* form) : InReadingOrder(form, QAccessible::Window, *form, Container::Window) {}
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Says `message` through a notification that shows itself.
    void notify(const QString& message);
#endif

private:
    QAccessibleInterface* childFor(Row row) const override { return inDiagram(row) ? figure() : InReadingOrder::childFor(row); }
    QAccessibleInterface* figure() const;
    mutable QAccessible::Id figure_ = 0;
    QAccessible::Id notice_ = 0; // the notification of notify()
};

// Something of the form that is no widget of its own and holds nothing.
class PartOfForm : public QAccessibleInterface {
public:
    explicit PartOfForm(Form1* form) : form_(form) {}
    bool isValid() const override { return !form_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<Form1> form_;
};

// The diagram: its lines and captions, read as one figure with a name and a
// description instead of five scattered labels.
class DiagramFigure final : public PartOfForm {
public:
    using PartOfForm::PartOfForm;
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return toQString(kDiagramName);
        if (kind == QAccessible::Description) return toQString(kDiagramDescription);
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !form_ || !form_->isVisible();
        return state;
    }
    QRect rect() const override { return form_ && form_->isVisible() ? form_->onScreen(kDiagramBox) : QRect(); }
};

FormWindow::~FormWindow() {
    if (figure_) QAccessible::deleteAccessibleInterface(figure_);
    if (notice_) QAccessible::deleteAccessibleInterface(notice_);
}

QAccessibleInterface* FormWindow::figure() const {
    if (!figure_)
        figure_ = QAccessible::registerAccessibleInterface( // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): Qt's registry owns it until the destructor deletes it by id
            new DiagramFigure(static_cast<Form1*>(widget())));
    return QAccessible::accessibleInterface(figure_);
}

// Frame1, 参数: a group whose fields come in keyboard order, each after its label.
class ParameterGroup : public InReadingOrder, public OwnInterface {
public:
    ParameterGroup(QGroupBox* box, const Form1& form) : InReadingOrder(box, QAccessible::Grouping, form, Container::Frame1) {}
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<QGroupBox*>(widget())->title() : QAccessibleWidget::text(kind);
    }
    // Its title labels what it holds, as each of them says.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            for (int i = 0; i < childCount(); ++i)
                if (QAccessibleInterface* held = child(i)) related.append({held, QAccessible::Labelled});
        return related;
    }
};

// The title, 两点线性差值, as the heading it is.
class Heading : public QAccessibleWidget, public OwnInterface {
public:
    explicit Heading(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(kind);
    }
};

// l1 to a screen reader: a status line, whose text is what it says, that
// describes the result field y where Qt has that relation (6.6 and later).
// Never y's label, nor its buddy: Orca 43 would name y by the message.
class StatusLine : public QAccessibleWidget, public OwnInterface {
public:
    explicit StatusLine(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(kind);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // accessibleForm1 made this interface for l1 of the form it sits in.
        const auto* form = static_cast<const Form1*>(widget()->parentWidget());
        QWidget* field = form->control(kControls[rowOf(commands::TextField::y)].name);
        QAccessibleInterface* y = QAccessible::queryAccessibleInterface(field);
        if (y && (match & QAccessible::Described)) related.append({y, QAccessible::Described});
#endif
        return related;
    }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement to send. A notification that shows
// itself is the nearest thing Orca speaks wherever the focus is: its role and
// its name, the message. It stands outside the window's children, so that
// nobody meets it while reading the window.
class Notice final : public PartOfForm {
public:
    using PartOfForm::PartOfForm;
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? message_ : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
    void show(const QString& message) {
        message_ = message;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    QString message_;
};

void FormWindow::notify(const QString& message) {
    if (!notice_)
        notice_ = QAccessible::registerAccessibleInterface( // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): Qt's registry owns it until the destructor deletes it by id
            new Notice(static_cast<Form1*>(widget())));
    static_cast<Notice*>(QAccessible::accessibleInterface(notice_))->show(message);
}

#endif

} // namespace

QAccessibleInterface* accessibleForm1(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new FormWindow(static_cast<Form1*>(object));
    auto* widget = static_cast<QWidget*>(object);
    // A control sits in the form or in Frame1.
    const auto* form = qobject_cast<Form1*>(widget->window());
    if (!form || form->control(widget->objectName().toStdString()) != widget) return nullptr;
    const Row row = rowOf(widget->objectName().toStdString());
    if (!describedHere(row)) return nullptr;
    // The form built each control from its row, by the row's kind.
    if (row == kL1Row) return new StatusLine(static_cast<QLabel*>(widget));
    if (row == kTitleRow) return new Heading(static_cast<QLabel*>(widget));
    if (kControls[row].kind == Kind::Frame) return new ParameterGroup(static_cast<QGroupBox*>(widget), *form);
    return accessibleField(static_cast<QLineEdit*>(widget));
}

void remakeNamedInterfaces(const Form1& form) {
    for (Row row = 0; row < kControls.size(); ++row) {
        if (!describedHere(row)) continue;
        QAccessibleInterface* built = QAccessible::queryAccessibleInterface(form.control(kControls[row].name));
        if (built && !dynamic_cast<OwnInterface*>(built)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(built));
    }
}

void announce(QWidget* what, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(what, message);
    QAccessible::updateAccessibility(&event);
#else
    if (auto* form = dynamic_cast<FormWindow*>(QAccessible::queryAccessibleInterface(what->window())))
        form->notify(message);
#endif
}

} // namespace window::qt
