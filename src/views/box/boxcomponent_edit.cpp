// boxcomponent_edit.cpp: a box view around the editing of its text: when an edit may begin, one edit
// per view at a time, the text handed to the box as it is typed, and what follows the end of an edit
// (a new-object, message or comment box ended with Return stays selected, even when made again).
#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/autocompletion_component.h"
#include "views/box/boxcomponent.h"
#include "views/glue/mouse_hider.h"
#include "views/canvas/patcher_canvas.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

juce::TextEditor *BoxComponent::editor() const { return textfield ? textfield->getEditor() : nullptr; }

bool BoxComponent::isEditing() const { return editor() != nullptr; }

bool BoxComponent::canEdit() const
{
    static symbol *const editwhenunlocked = gensym("editwhenunlocked");
    if (!textfield)
        return false;
    if (owner.getLocked())
        return true;
    object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box));
    if (field && object_attr_getlong(field, editwhenunlocked))
        return true;
    return !isSelected() && owner.getAutoLockUnselected(const_cast<BoxComponent *>(this));
}

bool BoxComponent::beginEdit(const juce::KeyPress *firstKey)
{
    if (!canEdit())
        return false;
    // The editor takes the keys now.
    setMouseClickGrabsKeyboardFocus(false);
    setWantsKeyboardFocus(false);
    toFront(false);
    BoxComponent *previous = owner.getCurrentEditBox();
    if (previous && previous != this)
        previous->endEdit();
    owner.setCurrentEditBox(this);
    textfield->beginEdit(firstKey);
    repaint();
    MouseHider::getInstance()->hideUntilMouseMoves();
    return true;
}

void BoxComponent::endEdit()
{
    static symbol *const canhilite = gensym("canhilite");
    if (!isEditing())
        return;
    const juce::Component::SafePointer<BoxComponent> alive(this);
    PatcherCanvas &patcherComponent = owner;
    const bool wantsFocus = !owner.getLocked() || object_attr_getlong(box, canhilite);
    setWantsKeyboardFocus(wantsFocus);
    setMouseClickGrabsKeyboardFocus(wantsFocus);
    if (owner.getCurrentEditBox() == this)
        owner.setCurrentEditBox(nullptr);
    // A completion chosen in the popup is the text entered, whether or not the field heard of it yet.
    // The popup goes first: that change is none for it to follow.
    const juce::String chosen = autocompletion ? autocompletion->getActualText() : juce::String();
    autocompletion.reset();
    if (chosen.isNotEmpty())
        textfield->setEditedText(chosen);
    object *shown = box;
    textfield->endEdit();
    if (!alive)
        return;
    patcherComponent.boxnotify_zorder(shown);
}

void BoxComponent::insertText(const char *text)
{
    if (juce::TextEditor *ed = editor()) {
        ed->clear();
        ed->setCaretPosition(0);
        ed->insertTextAtCaret(juce::String::fromUTF8(text));
    }
}

void BoxComponent::setTextHighlightedRegion(int start, int length)
{
    if (juce::TextEditor *ed = editor()) {
        const int count = length < 0 ? ed->getTotalNumChars() : length;
        ed->setHighlightedRegion({start, start + juce::jmax(count, 0)});
    }
}

void BoxComponent::setTextCaretPosition(int position)
{
    if (juce::TextEditor *ed = editor())
        ed->setCaretPosition(position);
}

void BoxComponent::textfieldTextChanged(const char *text)
{
    if (zgetfn(box, _common_symbols->s_settext))
        object_method(box, _common_symbols->s_settext, text);
    else
        interface_textfield_settext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box)), text);
    updateComponentBounds();
    if (annotationShowing)
        showAnnotation();
}

void BoxComponent::textfieldBeginEdit() { beginEdit(nullptr); }

void BoxComponent::textfieldEditorEntered() { owner.freeInspectorButtonIfSafe(); }

void BoxComponent::textfieldAttributeCount(int count)
{
    if (autocompletion)
        autocompletion->notifyAttributeCount(count);
}

AutoCompletionComponent *BoxComponent::makeAutocompletion()
{
    juce::TextEditor *ed = editor();
    if (!autocompletion && ed)
        if (object *provider = jbox_get_autocompletion(box))
            autocompletion = std::make_unique<AutoCompletionComponent>(this, *ed, provider, 0);
    return autocompletion.get();
}

void BoxComponent::showAutocompletion()
{
    if (AutoCompletionComponent *popup = makeAutocompletion())
        popup->tryToComplete(false);
}

bool BoxComponent::textfieldFilterKey(juce::KeyPress &key)
{
    static symbol *const keyfilter = gensym("keyfilter");
    if (AutoCompletionComponent *popup = makeAutocompletion()) {
        if (key.getTextCharacter() == ' ')
            popup->handleSpaceBar();
        if (popup->notifyKeyPressed(key))
            return false;
    }
    // The object's filter sees the key in the application's codes and may change it; a non-zero answer
    // means it took the key (the command line's Return enters its line, for one).
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    const method filter = o ? zgetfn(o, keyfilter) : nullptr;
    if (!filter)
        return true;
    long code = vorl_keycode_from_juce_keycode(key.getKeyCode());
    long modifiers = vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0);
    long character = vorl_character_from_juce_keypress(key);
    const long taken = vorl::as_fn<long (*)(object *, object *, long *, long *, long *)>(filter)(
        o, owner.getPatcherView(), &code, &modifiers, &character);
    key = juce::KeyPress(static_cast<int>(juce_keycode_from_vorl_keycode(code)),
                         juce_modifiers_from_vorl_modifiers(modifiers),
                         static_cast<juce::juce_wchar>(juce_textcharacter_from_vorl_character(character)));
    return taken == 0;
}

void BoxComponent::textfieldMouseDownOnCharacter(int index, int character, const juce::String &word)
{
    static symbol *const mousedownonchar = gensym("mousedownonchar");
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, mousedownonchar))
        object_method(o, mousedownonchar, index, character, word.toRawUTF8());
}

void BoxComponent::textfieldEndEdit(const juce::KeyPress *endingKey)
{
    symbol *const kind = object_classname(box);
    const bool typedBox = kind == _common_symbols->s_newobj || kind == _common_symbols->s_message ||
                          kind == _common_symbols->s_comment;
    if (!endingKey || !typedBox || owner.getLocked()) {
        endEdit();
        return;
    }
    // Entering may make the box again and delete this view: what follows keeps to the canvas.
    PatcherCanvas &patcherComponent = owner;
    auto *patcher = reinterpret_cast<_jpatcher *>(jbox_get_patcher(reinterpret_cast<t_jbox *>(box)));
    _dictionary *moniker = jpatcher_monikerforobject(patcher, box);
    // With patching mechanics, Shift+Return out of a new-object box asks the canvas for the next box with
    // Shift+N. The entered box is left unselected for it: a key typed over one selected box would open
    // that box again and type the N into it.
    static symbol *const patchingmechanics = gensym("patchingmechanics");
    const bool next = kind == _common_symbols->s_newobj && !patcherComponent.getPresentation() &&
                      endingKey->getModifiers().isShiftDown() && interface_preferences_getlong(patchingmechanics);
    endEdit();
    if (next) {
        if (moniker)
            object_free(moniker);
        patcherComponent.keyPressedFromContentComponent(
            juce::KeyPress('N', juce::ModifierKeys::shiftModifier, static_cast<juce::juce_wchar>('N')));
        return;
    }
    if (endingKey->isKeyCode(juce::KeyPress::returnKey) && moniker) {
        atom found;
        atom_setobj(&found, jpatcher_objectformoniker(patcher, reinterpret_cast<object *>(moniker)));
        if (atom_getobj(&found))
            patcherComponent.setSelectedBoxes(1, &found);
    }
    if (moniker)
        object_free(moniker);
    juce::Component *canvas = patcherComponent.getContentComponent();
    if (!canvas->hasKeyboardFocus(false) && canvas->hasKeyboardFocus(true))
        canvas->grabKeyboardFocus();
}

}  // namespace vorl::views
