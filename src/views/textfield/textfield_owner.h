// textfield_owner.h: what an editable text field asks of the view that holds it. The field edits; the
// holder decides what the text means: it hands each change to its object, ends edits the field's keys
// and focus ask to end, and may filter the keys typed; and it says in which modes its view shows the
// box, which decide the rectangle the field lies in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "patcher/boxes/jbox_geometry.h"
#include "views/glue/vorl_tooltip.h"

namespace vorl::views {

class TextfieldOwner {
public:
    virtual ~TextfieldOwner() = default;
    // The lock and presentation of the view the field is shown in.
    virtual jbox_viewmodes textfieldViewModes() const = 0;
    // The edited text changed (UTF-8): the holder gives it to its object and fits itself to it.
    virtual void textfieldTextChanged(const char *text) = 0;
    // Return or Tab (the key as it arrived) or, for null, the loss of the keyboard focus asks the edit
    // to end; the holder ends it through the field's endEdit and decides what comes after.
    virtual void textfieldEndEdit(const juce::KeyPress *endingKey) = 0;
    // A click on a field set to edit on click asks for an edit; the holder begins it through the field's
    // beginEdit, when it allows one.
    virtual void textfieldBeginEdit() {}
    // A key about to be typed, which the holder may change; false refuses it.
    virtual bool textfieldFilterKey(juce::KeyPress &) { return true; }
    // The pointer entering (true) or leaving the field: the holder shows or clears its annotation.
    virtual void textfieldShowAnnotation(bool) {}
    // The pointer entered the open editor: the holder's view may let go of the button it shows for
    // another box.
    virtual void textfieldEditorEntered() {}
    // The editor is being filled with that many coloured runs (for a completion following the text).
    virtual void textfieldAttributeCount(int) {}
    // The client whose tips the field shows as its own.
    virtual VorlTooltipClient *textfieldTooltipClient() { return nullptr; }
    // A press in the edited text, on the character at index (its code) within word.
    virtual void textfieldMouseDownOnCharacter(int, int, const juce::String &) {}
};

}  // namespace vorl::views
