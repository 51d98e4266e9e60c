// The form's behaviour, which every window shares, on a fake skin: what a
// click runs, where the focus goes after a failure, where it starts, and the
// layout facts the windows are built from.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "window/form.h"
#include "window/layout.h"

namespace {

using window::Row;
using window::rowOf;

// Controls as rows of texts; records the focus and the reports shown.
class FakeSkin final : public window::Skin {
public:
    // Reports no text at all for a row marked gone, so the form meets a control whose Text cannot
    // be read. A row that was never set reads as the empty text. Reads go through find, so they
    // never add entries to texts.
    std::optional<std::u16string> text(Row row) const override {
        if (gone.count(row)) return std::nullopt;
        const auto found = texts.find(row);
        return found == texts.end() ? std::u16string() : found->second;
    }
    // A gone row refuses the write by returning false. Any other row is stored, and is created if
    // it is not there yet. Only writes can fill texts, which the test for non-button clicks relies
    // on.
    bool setText(Row row, std::u16string_view value) override {
        if (gone.count(row)) return false;
        texts[row] = value;
        return true;
    }
    std::optional<Row> focusedRow() const override { return focused; }
    // Keeps whether the field's text was selected along with the row, so the Click table can check
    // both focusAfter and selected.
    void focus(Row row, bool selectText) override {
        focused = row;
        selected = selectText;
    }
    // Every report is appended, so reports.size() counts how many were shown. Clearing the focus
    // means that whenever a test expects the focus back on a row after a report, the form must
    // have put it there itself.
    void showReport(const window::Report& report) override {
        reports.push_back(report);
        focused.reset(); // the box takes the focus while it is open
    }

    std::map<Row, std::u16string> texts;
    // Any key that is present marks the row as gone, whatever its value, because text and setText
    // test only count.
    std::map<Row, bool> gone;
    std::optional<Row> focused;
    bool selected = false;
    std::vector<window::Report> reports;
};

// One click scenario: the five input texts, the button clicked and the row focused beforehand,
// then what must hold afterwards.
struct ClickRow {
    const char* name;
    std::u16string x1, y1, x2, y2, x;
    const char* button;
    const char* focusBefore;
    // After the click:
    bool reported;
    const char* focusAfter;
    bool selected;
    std::u16string y, l1;
};
// Lets gtest name a failing row by its name alone instead of dumping every field.
void PrintTo(const ClickRow& row, std::ostream* out) { *out << row.name; }

class Click : public testing::TestWithParam<ClickRow> {};

TEST_P(Click, RunsReportsAndPlacesTheFocus) {
    const ClickRow& row = GetParam();
    FakeSkin skin;
    window::Form form(skin, u'.');
    const std::u16string* inputs[] = {&row.x1, &row.y1, &row.x2, &row.y2, &row.x};
    const char* names[] = {"x1", "y1", "x2", "y2", "x"};
    for (int i = 0; i < 5; ++i) skin.texts[rowOf(names[i])] = *inputs[i];
    // y and l1 start with known texts, so a click that leaves them alone can be told apart from
    // one that writes them. For example, badY2 keeps y "7" and l1 "earlier".
    skin.texts[rowOf("y")] = u"7";
    skin.texts[window::kL1Row] = u"earlier";
    skin.focused = rowOf(row.focusBefore);
    // The count of live texts is taken before the click and compared after it, together with
    // heldReferences, to show the click released every text and control reference it took.
    const auto texts = rt::Str::live();

    form.click(rowOf(row.button));

    EXPECT_EQ(skin.reports.size(), row.reported ? 1u : 0u);
    EXPECT_EQ(skin.focused, rowOf(row.focusAfter));
    EXPECT_EQ(skin.selected, row.selected);
    EXPECT_EQ(skin.texts[rowOf("y")], row.y);
    EXPECT_EQ(skin.texts[window::kL1Row], row.l1);
    EXPECT_EQ(form.heldReferences(), 0);
    EXPECT_EQ(rt::Str::live(), texts);
}

// computes: dy=1-5=-4, t=2-1=1, p=-4, d=1-3=-2, q=2, y=1+2=3, and l1 is emptied. equalTexts writes
// only l1. sameNumber gets past the text comparison because "1" and "1.0" differ, yet d=0 and x2
// is blamed. outOfRange gives y=400, then 40000 hundredths, which overflows 16 bits with no field
// at fault.
INSTANTIATE_TEST_SUITE_P(Policy, Click, testing::Values(
    // Success leaves the focus on the button that was clicked.
    ClickRow{"computes", u"1", u"1", u"3", u"5", u"2", "Command1", "Command1", false, "Command1", false, u"3", u""},
    ClickRow{"equalTexts", u"1", u"1", u"1", u"5", u"2", "Command1", "Command1", false, "Command1", false, u"7",
             u"x1与x2相等，无法差值"},
    ClickRow{"clears", u"1", u"1", u"3", u"5", u"2", "Command2", "x", false, "x", false, u"", u""},
    // A bad text: its field takes the cursor with the text selected.
    ClickRow{"badY2", u"1", u"1", u"3", u"q", u"2", "Command1", "Command1", true, "y2", true, u"7", u"earlier"},
    ClickRow{"emptyX", u"1", u"1", u"3", u"5", u"", "Command1", "Command1", true, "x", true, u"7", u"earlier"},
    ClickRow{"sameNumber", u"1", u"1", u"1.0", u"5", u"2", "Command1", "Command1", true, "x2", true, u"7",
             u"earlier"},
    // No field at fault: the focus goes back where it was.
    ClickRow{"outOfRange", u"0", u"0", u"1", u"1", u"400", "Command1", "Command1", true, "Command1", false, u"7",
             u"earlier"},
    ClickRow{"outOfRangeFromY", u"0", u"0", u"1", u"1", u"400", "Command1", "y", true, "y", false, u"7",
             u"earlier"}),
    [](const auto& row) { return std::string(row.param.name); });

// x1 cannot be read, so the report names the control and its Text property. Because showReport
// cleared the focus, Command1 having it again shows the form restored it.
TEST(Form, AFieldThatIsGoneIsReportedAndTheFocusGoesBack) {
    FakeSkin skin;
    window::Form form(skin, u'.');
    skin.gone[rowOf("x1")] = true;
    skin.focused = rowOf("Command1");
    form.click(rowOf("Command1"));
    ASSERT_EQ(skin.reports.size(), 1u);
    EXPECT_EQ(skin.reports[0].message, u"无法读写控件 x1 的 Text 属性。");
    EXPECT_EQ(skin.focused, rowOf("Command1"));
    EXPECT_EQ(form.heldReferences(), 0);
}

// Walks every row of kControls and clicks each one that is not a CommandButton. An empty texts map
// proves nothing was written.
TEST(Form, ClicksOnRowsThatAreNotButtonsRunNothing) {
    FakeSkin skin;
    window::Form form(skin, u'.');
    for (Row row = 0; row < window::kControls.size(); ++row)
        if (window::kControls[row].kind != window::Kind::CommandButton) form.click(row);
    EXPECT_TRUE(skin.texts.empty());
    EXPECT_TRUE(skin.reports.empty());
}

// opened puts the cursor in y1 without selecting its text. enterPresses is static and must be true
// exactly for the CommandButton rows.
TEST(Form, OpensWithTheFocusInY1AndEnterPressesOnlyButtons) {
    FakeSkin skin;
    window::Form form(skin, u'.');
    form.opened();
    EXPECT_EQ(skin.focused, rowOf("y1"));
    EXPECT_FALSE(skin.selected);
    for (Row row = 0; row < window::kControls.size(); ++row)
        EXPECT_EQ(window::Form::enterPresses(row), window::kControls[row].kind == window::Kind::CommandButton)
            << window::kControls[row].name;
}

// 0,0 to 3,1 at x=1 gives q=-1/-3≈0.333 and s≈33.33, which rounds to 33 hundredths. That is
// written with the form's ',' as "0,33".
TEST(Form, WritesAndReadsWithTheUsersSeparator) {
    FakeSkin skin;
    window::Form form(skin, u',');
    const char* names[] = {"x1", "y1", "x2", "y2", "x"};
    const std::u16string inputs[] = {u"0", u"0", u"3", u"1", u"1"};
    for (int i = 0; i < 5; ++i) skin.texts[rowOf(names[i])] = inputs[i];
    form.click(rowOf("Command1"));
    EXPECT_EQ(skin.texts[rowOf("y")], u"0,33");
}

// The orders every window is built in.

std::vector<std::string_view> names(const auto& rows) {
    // Turns rows into control names, so an order mismatch prints as a readable list.
    std::vector<std::string_view> out;
    out.reserve(rows.size());
    for (const Row row : rows) out.push_back(window::kControls[row].name);
    return out;
}

TEST(Layout, KeyboardAndStackingOrders) {
    EXPECT_EQ(names(window::kTabOrder), (std::vector<std::string_view>{"y1", "x1", "x2", "y2", "x", "Command1", "y",
                                                                       "Command2"}));
    // The first eight entries are compared, so kStackOrder must hold at least as many rows as
    // kTabOrder's eight.
    const auto stack = names(window::kStackOrder);
    // The focusable controls on top in keyboard order, Frame1 at the bottom.
    EXPECT_EQ(std::vector<std::string_view>(stack.begin(), stack.begin() + 8), names(window::kTabOrder));
    EXPECT_EQ(stack.back(), "Frame1");
}

TEST(Layout, EachFieldIsNamedByTheLabelBesideIt) {
    const std::map<std::string_view, std::string_view> expected = {
        {"x1", "Label3"}, {"y1", "Label4"}, {"x2", "Label5"}, {"y2", "Label6"}, {"x", "Label7"}, {"y", "Label8"}};
    for (const auto& [field, label] : expected)
        EXPECT_EQ(window::kControls[window::labelOf(rowOf(field))].name, label) << field;
}

} // namespace
