// textfield_editor.cpp: the keys and presses of the editor of a text field being edited.
#include "views/textfield/textfield_editor.h"

#include "views/glue/ui_event_scope.h"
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
    const UiEventScope scope(UiEventKind::keyboard);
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
    // Text the toolkit inserts for this key is this editor's own, not the system's text input.
    const juce::Component::SafePointer<TextfieldTextEditor> alive(this);
    ++keyDepth;
    const bool used = juce::TextEditor::keyPressed(key);
    // A key the toolkit reports to the field's listener (Return) may end the edit, deleting this editor.
    if (!alive)
        return used;
    --keyDepth;
    field.editorTextChanged();
    return used;
}

juce::KeyPress TextfieldTextEditor::keyPressForCharacter(juce::juce_wchar c)
{
    int code = static_cast<int>(juce::CharacterFunctions::toUpperCase(c));
    if (c == '\t')
        code = juce::KeyPress::tabKey;
    else if (c == '\n' || c == '\r')
        code = juce::KeyPress::returnKey;
    else if (c == ' ')
        code = juce::KeyPress::spaceKey;
    return juce::KeyPress(code, juce::ModifierKeys(), c);
}

void TextfieldTextEditor::insertTextAtCaret(const juce::String &text)
{
    // Text from the system's text input (an input method) while a key is handled is typed key by key,
    // so that it meets the same rules as typed keys; the loop ends when a key ends the edit.
    if (keyDepth == 0 && ui_event_is(UiEventKind::keyboard)) {
        const juce::Component::SafePointer<TextfieldTextEditor> alive(this);
        for (const juce::juce_wchar c : text) {
            keyPressed(keyPressForCharacter(c));
            if (!alive)
                return;
        }
        return;
    }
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

void TextfieldTextEditor::mouseEnter(const juce::MouseEvent &e)
{
    juce::TextEditor::mouseEnter(e);
    field.getOwner().textfieldShowAnnotation(true);
}

void TextfieldTextEditor::mouseExit(const juce::MouseEvent &e)
{
    juce::TextEditor::mouseExit(e);
    field.getOwner().textfieldShowAnnotation(false);
}

juce::String TextfieldTextEditor::getTooltip() { return field.getTooltip(); }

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
