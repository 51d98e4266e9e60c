// The form's fields to a screen reader: how they read, and the order in
// which a screen reader learns that one has the keyboard.
#pragma once

#include <QAccessibleInterface>

class QLineEdit;

namespace window::qt {

// Marks the interfaces this program makes for its controls, as against those
// Qt makes itself.
class OwnInterface {
public:
    virtual ~OwnInterface() = default;
};

// A field's interface: its caption as its name, its text as its value, and
// the text, caret and selection read and set as Qt's own line edits do,
// except that a run of text attributes covers the text. Qt reports every run
// as empty, and Orca 43 then reads a field one character short ("ab" for
// "abc", nothing for "5").
QAccessibleInterface* accessibleField(QLineEdit* field);

// Makes a field's focus reach screen readers before its caret and selection
// do, which Qt reports the other way round: Orca 43 then moved to the field
// silently and never said its name. Installs an update handler that passes
// every event on to the one installed before it, if any.
void reportFocusFirst();

} // namespace window::qt
