// textfield_editor.cpp: the keys and presses of the editor of a text field being edited.
#include "views/textfield/textfield_editor.h"

#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

namespace vorl::views {

TextfieldTextEditor::TextfieldTextEditor(TextfieldComponent &f) : juce::TextEditor("textfield"), field(f) {}

bool TextfieldTextEditor::keyPressed(const juce::KeyPress &pressed)
{
    static symbol *const wantsreturn = gensym("wantsreturn");
    static symbol *const wantstab = gensym("wantstab");
    juce::KeyPress key = pressed;
    if (!field.getOwner().textfieldFilterKey(key))
        return true;
    object *textfield = jbox_get_textfield(reinterpret_cast<t_jbox *>(field.getBox()));
    bool wantsReturn = textfield && object_attr_getlong(textfield, wantsreturn);
    const bool wantsTab = textfield && object_attr_getlong(textfield, wantstab);
    if (key.isKeyCode(juce::KeyPress::returnKey) && key.getModifiers().isShiftDown()) {
        key = juce::KeyPress(juce::KeyPress::returnKey,
                             key.getModifiers().withoutFlags(juce::ModifierKeys::shiftModifier),
                             key.getTextCharacter());
        // A new-object box ends its edit on either Return: Shift-Return there asks the canvas for more.
        if (object_classname(field.getBox()) != _common_symbols->s_newobj)
            wantsReturn = !wantsReturn;
    }
    const bool plainReturn = key.isKeyCode(juce::KeyPress::returnKey) && !key.getModifiers().isAnyModifierKeyDown();
    if ((plainReturn && !wantsReturn) || (key.isKeyCode(juce::KeyPress::tabKey) && !wantsTab)) {
        // Ending the edit deletes this editor.
        field.getOwner().textfieldEndEdit(&pressed);
        return true;
    }
    const bool used = juce::TextEditor::keyPressed(key);
    field.editorTextChanged();
    return used;
}

void TextfieldTextEditor::insertTextAtCaret(const juce::String &text)
{
    juce::TextEditor::insertTextAtCaret(text);
    field.editorTextChanged();
}

void TextfieldTextEditor::mouseDown(const juce::MouseEvent &e)
{
    juce::TextEditor::mouseDown(e);
    const juce::String text = getText();
    if (text.isEmpty())
        return;
    const int index = getCaretPosition();
    const int character = static_cast<int>(text[juce::jmin(index, text.length() - 1)]);
    field.getOwner().textfieldMouseDownOnCharacter(index, character, getWordAtIndex(text, index));
}

juce::String TextfieldTextEditor::getWordAtIndex(const juce::String &text, int index)
{
    const int length = text.length();
    int end = juce::jlimit(0, length, index);
    while (end < length && juce::CharacterFunctions::isLetterOrDigit(text[end]))
        ++end;
    int start = end;
    while (start > 0 && juce::CharacterFunctions::isLetterOrDigit(text[start - 1]))
        --start;
    return text.substring(start, end);
}

}  // namespace vorl::views
