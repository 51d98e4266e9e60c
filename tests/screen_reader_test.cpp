// What a screen reader gets from the fields: their text whole, and a field's
// focus before its caret. Real widgets, real keys; the program's own main
// (window_test.cpp) has set the application up.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "window/qt/accessible_field.h"
#include "window/qt/form1.h"

namespace {

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QLineEdit* field(std::string_view name) { return qobject_cast<QLineEdit*>(form.control(name)); }

    window::qt::Form1 form;
};

// Whatever the text, it is read whole, as one run, with the selection Tab makes.
TEST_F(ScreenReader, ReadsAFieldsTextWhole) {
    QLineEdit* x1 = field("x1");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(x1)->textInterface();
    ASSERT_NE(text, nullptr);
    for (const QString typed : {"5", "abc", "2.5", "-1.5e3", "一二三"}) {
        SCOPED_TRACE(typed.toStdString());
        x1->setText(typed);
        x1->selectAll();
        const int length = static_cast<int>(typed.size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, length), typed);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(x1)->text(QAccessible::Value), typed);
        ASSERT_EQ(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, length));
        for (int offset = 0; offset < length; ++offset) {
            text->attributes(offset, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(0, length)) << "at " << offset;
        }
        EXPECT_EQ(text->textAtOffset(length, QAccessible::LineBoundary, &start, &end), typed);
    }
}

// A screen reader may edit and select as the user would, and Ctrl+Z undoes it.
TEST_F(ScreenReader, EditsAFieldAsTypingWould) {
    QLineEdit* x = field("x");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(x);
    x->setText("2.5");
    read->editableTextInterface()->replaceText(0, 1, "3");
    EXPECT_EQ(x->text(), "3.5");
    read->editableTextInterface()->insertText(3, "0");
    EXPECT_EQ(x->text(), "3.50");
    read->editableTextInterface()->deleteText(0, 2);
    EXPECT_EQ(x->text(), "50");
    read->textInterface()->setSelection(0, 0, 1);
    EXPECT_EQ(x->selectedText(), "5");
    read->textInterface()->removeSelection(0);
    EXPECT_FALSE(x->hasSelectedText());
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(x->text(), "3.50");
    EXPECT_TRUE(read->state().editable);
    EXPECT_FALSE(read->state().readOnly);
}

// Tab into a field: its focus reaches the screen reader first, once, then its
// caret and selection. The other way round, Orca moved there without a word.
std::vector<std::pair<QAccessible::Event, QObject*>> events;
void record(QAccessibleEvent* event) { events.emplace_back(event->type(), event->object()); }

TEST_F(ScreenReader, HearsAFieldsFocusBeforeItsCaret) {
    for (const char* name : {"x1", "x2"}) field(name)->setText("12");
    field("y1")->setFocus();
    QAccessible::setActive(true);
    QAccessible::installUpdateHandler(record);
    window::qt::reportFocusFirst(); // between Qt and the recorder, as between Qt and the bridge
    events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QAccessible::installUpdateHandler(nullptr);
    window::qt::reportFocusFirst(); // as the application was
    QAccessible::setActive(false);
    if (events.empty())
        GTEST_SKIP() << "this Qt's offscreen platform sends no accessibility events (it does from Qt 6.8); "
                        "tests/listen_orca.py hears the order through Orca";

    for (const char* name : {"x1", "x2"}) {
        SCOPED_TRACE(name);
        std::vector<QAccessible::Event> forField;
        for (const auto& [type, object] : events)
            if (object == field(name)) forField.push_back(type);
        ASSERT_FALSE(forField.empty());
        EXPECT_EQ(forField.front(), QAccessible::Focus);
        EXPECT_EQ(std::count(forField.begin(), forField.end(), QAccessible::Focus), 1);
        EXPECT_TRUE(std::count(forField.begin(), forField.end(), QAccessible::TextCaretMoved)
                    + std::count(forField.begin(), forField.end(), QAccessible::TextSelectionChanged));
    }
}

} // namespace
