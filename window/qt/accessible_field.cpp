#include "window/qt/accessible_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace window::qt {

namespace {

class Field final : public QAccessibleWidget,
                    public QAccessibleTextInterface,
                    public QAccessibleEditableTextInterface,
                    public OwnInterface {
public:
    explicit Field(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) edit()->setText(text);
        else QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.readOnly = edit()->isReadOnly();
        state.editable = !state.readOnly;
        return state;
    }

    // The text, caret and selection.
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = *start + static_cast<int>(edit()->selectedText().size());
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) edit()->setSelection(start, end - start);
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    // A field has no attributes: one run, empty, that spans the whole text.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = std::max(characterCount(), offset);
        return {};
    }

    // Where the characters are, measured from the caret, whose place Qt
    // knows with the field's margins and scrolling.
    QRect characterRect(int offset) const override {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left = caret.x() + metrics.horizontalAdvance(text.left(offset))
                         - metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const QRect inField(left, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
        return inField.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inField = edit()->mapFromGlobal(point);
        return edit()->rect().contains(inField) ? edit()->cursorPositionAt(inField) : -1;
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    // Editing, as typing would: one step each for Ctrl+Z.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setCursorPosition(start);
        if (end > start) edit()->setSelection(start, end - start);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// Qt reports a field's new selection (and before 6.8 its caret too) before
// the field's focus. This handler, between Qt and the bridge, sends the focus
// first, as the field takes it, and then holds back Qt's own focus event for
// it, which a screen reader would otherwise take for the real one and ignore.
QAccessible::UpdateHandler before = nullptr; // the handler this one passes events on to
QPointer<QObject> focused;                   // the object of the last focus event passed on
QPointer<QObject> sentEarly;                 // focused before Qt said so: its own event is held back

void onwards(QAccessibleEvent* event);

void focusFirst(QAccessibleEvent* event) {
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::Focus:
        if (object && object == sentEarly) {
            sentEarly = nullptr;
            return;
        }
        sentEarly = nullptr;
        focused = object;
        break;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        if (object && object != focused && object == QApplication::focusWidget()) {
            QAccessibleEvent focus(object, QAccessible::Focus);
            onwards(&focus);
            focused = sentEarly = object;
        }
        break;
    default: break;
    }
    onwards(event);
}

void onwards(QAccessibleEvent* event) {
    if (before) {
        before(event);
        return;
    }
    // Without a handler Qt hands the event to the platform's bridge: this
    // one steps aside for it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(focusFirst);
}

} // namespace

QAccessibleInterface* accessibleField(QLineEdit* field) { return new Field(field); }

void reportFocusFirst() { before = QAccessible::installUpdateHandler(focusFirst); }

} // namespace window::qt
