// What a screen reader meets in the form, on every platform: each control's
// name, the reading order, the diagram as one figure, and what is announced.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "window/layout.h"

namespace window {

// What a screen reader calls a control, on every platform: the text the user
// sees for it. A button by its caption ("差 值"), a field by the label that
// names it ("x1="), anything else by its caption.
constexpr std::u16string_view accessibleName(Row row) {
    const Row label = kControls[row].kind == Kind::TextBox ? labelOf(row) : kControls.size();
    return kControls[label < kControls.size() ? label : row].caption;
}

// What a screen reader is told when a field's text changes under the user
// (the result): the field's name and its text, "y = 4".
inline std::u16string announcement(Row field, std::u16string_view text) {
    return std::u16string(accessibleName(field)) + u" " + std::u16string(text);
}

// What a screen reader meets. The title; the diagram, one figure read by its
// name and description rather than label by label; the controls in keyboard
// order, each field after the label that names it and Frame1 before the
// first of its own; l1, the message, last.
inline constexpr Row kTitleRow = rowOf(kTitleFont.control);
constexpr bool inDiagram(Row row) {
    return kControls[row].kind == Kind::Label && fieldNamedBy(row) == kControls.size() && row != kL1Row
        && row != kTitleRow;
}
inline constexpr std::u16string_view kDiagramName = u"示意图";
inline constexpr std::u16string_view kDiagramDescription =
    u"一条直线经过已知的两点 (x1,y1) 和 (x2,y2)；在横坐标 x 处的点 (x,?) 也在这条直线上，它的纵坐标就是要求的 y。";
inline constexpr std::array<Row, kControls.size()> kReadingOrder = [] {
    std::array<Row, kControls.size()> order{};
    std::size_t n = 0;
    order[n++] = kTitleRow;
    for (const Row row : sortedRows([](Row a, Row b) { return kControls[a].tabIndex < kControls[b].tabIndex; }))
        if (inDiagram(row)) order[n++] = row;
    bool frameRead = false;
    for (const Row row : kTabOrder) {
        if (kControls[row].inFrame1 && !frameRead) {
            order[n++] = rowOf("Frame1");
            frameRead = true;
        }
        if (labelOf(row) < kControls.size()) order[n++] = labelOf(row);
        order[n++] = row;
    }
    order[n++] = kL1Row;
    return order;
}();
// Every row is read once.
static_assert([] {
    for (Row row = 0; row < kControls.size(); ++row)
        if (std::count(kReadingOrder.begin(), kReadingOrder.end(), row) != 1) return false;
    return true;
}());

// The smallest box in the window that holds the diagram's lines and
// captions: where the page draws it and a screen reader finds it.
inline constexpr Box kDiagramBox = [] {
    int left = kClientWidth, top = kClientHeight, right = 0, bottom = 0;
    const auto take = [&](int l, int t, int r, int b) {
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
    };
    for (const LineRow& l : kLines)
        take(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2));
    for (Row row = 0; row < kControls.size(); ++row)
        if (inDiagram(row)) {
            const Box b = windowBox(row);
            take(b.left, b.top, b.left + b.width, b.top + b.height);
        }
    return Box{left, top, right - left, bottom - top};
}();

} // namespace window
