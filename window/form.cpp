/*
 * Reads and writes the controls through the Skin, one row per binding. Click finds the row's
 * button, runs its command through runCommand, and on a failure shows the report and places the
 * focus. runCommand turns an rt::Error or any other std::exception into a Report, so none escapes.
 * oneLine flattens pasted text, and heldReferences adds up the bindings' counts.
 */
#include "window/form.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace window {

rt::Status Form::TextBoxBinding::ReadText(rt::Str& text) {
    std::optional<std::u16string> shown = skin_->text(row_);
    // A control that is gone gives Failed, not an empty text.
    if (!shown) return rt::Status::Failed;
    rt::StrMove(text, std::move(*shown));
    return rt::Status::Ok;
}

Form::Form(Skin& skin, char16_t decimalSeparator) : skin_(skin), separator_(decimalSeparator) {
    // boxes_[i] is bound to kTextFieldRows[i], so textBox's index by field only holds if both
    // follow the same field order.
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i].bind(skin, kTextFieldRows[i]);
    l1_.bind(skin, kL1Row);
}

void Form::opened() { skin_.focus(kFirstFocus, false); }

std::optional<Report> runCommand(const ButtonRow& button, commands::FormFields& form) {
    try {
        button.run(form);
        return std::nullopt;
    } catch (const rt::Error& error) {
        // An rt::Error gets reportFailure's report; any other std::exception is reported as an
        // internal failure.
        return reportFailure(error, button.command, form.decimalSeparator());
    } catch (const std::exception& error) {
        return internalFailure(error.what(), button.command);
    }
}

void Form::click(Row row) {
    const auto* const button = std::find_if(kButtons.begin(), kButtons.end(),
                                            [row](const ButtonRow& b) { return rowOf(b.control) == row; });
    // Rows without a button, such as fields and labels, do nothing when clicked.
    if (button == kButtons.end()) return;
    const std::optional<Report> report = runCommand(*button, *this);
    if (!report) return;
    // The focus is taken before showReport, so it can be given back once the box is closed.
    const std::optional<Row> focus = skin_.focusedRow();
    skin_.showReport(*report);
    // The field at fault gets the focus only if its control still exists, which text() having a
    // value shows.
    if (report->field && skin_.text(rowOf(*report->field))) skin_.focus(rowOf(*report->field), true);
    else if (focus) skin_.focus(*focus, false);
}

std::u16string Form::oneLine(std::u16string_view pasted) {
    std::u16string line;
    line.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const char16_t c = pasted[i];
        // For example, u"1\r\n2" becomes u"1 2", not u"1  2".
        if (c == u'\r' && i + 1 < pasted.size() && pasted[i + 1] == u'\n') continue; // CR LF is one break
        line += c == u'\r' || c == u'\n' ? u' ' : c;
    }
    return line;
}

// A sum above 0 means a command still holds a binding.
int Form::heldReferences() const {
    int held = l1_.references();
    for (const TextBoxBinding& box : boxes_) held += box.references();
    return held;
}

} // namespace window
