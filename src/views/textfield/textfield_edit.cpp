// textfield_edit.cpp: editing a text field in place: the editor opened over the text with the box's
// font, colours and switches, the changes followed as they are typed, and the text entered into the box
// when the edit ends, through the patcher's controller as one undoable step in an unlocked view.
#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/fonts/jfont.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/interface/interface_preferences.h"
#include "views/glue/mouse_hider.h"
#include "views/textfield/textfield.h"
#include "views/textfield/textfield_component.h"
#include "views/textfield/textfield_editor.h"
#include "views/textfield/textfield_layout.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/keystate.h"
#include "vorl/message.h"
#include "vorl/notify.h"

namespace vorl::views {

namespace {

juce::Colour colour_of(const t_jrgba &c)
{
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

juce::Colour theme_colour(const char *name)
{
    // Opaque black is preset so that c holds a colour even if the lookup leaves it unwritten.
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    jcolor_getcolor(gensym(name), &c, nullptr);
    return colour_of(c);
}

// Sends a message of the view object, when it has the method.
void tell_view(object *view, const char *message)
{
    symbol *const s = gensym(message);
    if (view && zgetfn(view, s))
        object_method(view, s);
}

// The toolkit's justification from the field's: right (2) or centred (4) else left; bottom (16) or
// centred (32) else top.
juce::Justification justification_of(long bits)
{
    // The first matching bit wins: 2 before 4 and 16 before 32. So 36 (4 + 32) centres the text
    // both ways, 6 (2 + 4) puts it at the right, and 0 gives top left.
    const int horizontal = (bits & 2) ? juce::Justification::right
                           : (bits & 4) ? juce::Justification::horizontallyCentred
                                        : juce::Justification::left;
    const int vertical = (bits & 16) ? juce::Justification::bottom
                         : (bits & 32) ? juce::Justification::verticallyCentred
                                       : juce::Justification::top;
    return juce::Justification(horizontal | vertical);
}

}  // namespace

TextfieldComponent::~TextfieldComponent()
{
    if (!editor)
        return;
    // The editor outlives this body, being a member, so it is detached first and its teardown
    // cannot call back into a half-destroyed component. Unlike endEdit, nothing is entered into
    // the box here.
    editor->removeListener(this);
    // The view going mid-edit no longer edits the text.
    if (field() && zgetfn(field(), _common_symbols->s_seteditview))
        object_method(field(), _common_symbols->s_seteditview, nullptr);
}

juce::TextEditor *TextfieldComponent::getEditor() const { return editor.get(); }

bool TextfieldComponent::viewLocked() const { return owner.textfieldViewModes().locked; }

void TextfieldComponent::updateMouseInterception()
{
    const auto *tf = reinterpret_cast<const _textfield *>(field());
    // The answer depends on whether an editor exists, so beginEdit and endEdit call this after
    // they have changed that. The second argument below lets the child editor get the clicks too.
    const bool takes = editor || (tf && tf->editonclick && viewLocked());
    setInterceptsMouseClicks(takes, takes);
}

void TextfieldComponent::beginEdit(const juce::KeyPress *firstKey)
{
    static symbol *const selectallonedit = gensym("selectallonedit");
    if (editor) {
        editor->grabKeyboardFocus();
        return;
    }
    // The selection itself has to wait until after createTextEditor, which leaves the caret at the
    // end of the text and would drop it.
    const bool selectAll = field() && object_attr_getlong(field(), selectallonedit);
    createTextEditor();
    if (selectAll)
        editor->setHighlightedRegion({0, editor->getTotalNumChars()});
    updateMouseInterception();
    // The toolkit expects a component to be on screen when it asks for the focus.
    if (editor->isShowing())
        editor->grabKeyboardFocus();
    // Reset before the first key is typed: that key goes through editorTextChanged, which sets the
    // flag again. Reset afterwards, an edit of one key would look unchanged to endEdit and its
    // text would not be entered.
    changed = false;
    // The typed key replaces the selection; it may itself end the edit (Tab).
    if (firstKey && !firstKey->isKeyCode(juce::KeyPress::returnKey))
        editor->keyPressed(*firstKey);
    // The editor is tested again because the first key may have closed it. endEdit has then
    // already cleared the field's edit view, and setting it here would leave the field marked as
    // edited with no editor open.
    if (editor && field() && zgetfn(field(), _common_symbols->s_seteditview))
        object_method(field(), _common_symbols->s_seteditview, view);
}

void TextfieldComponent::createTextEditor()
{
    if (editor)
        editor->removeListener(this);
    editor = std::make_unique<TextfieldTextEditor>(*this);
    // The component's bounds already leave out the field's margins, so the editor adds no indent
    // or border of its own; either would shift the text when the edit opens.
    editor->setIndents(0, 0);
    editor->setBorder({});
    addAndMakeVisible(*editor);
    editor->addListener(this);
    // While this is set, editorTextChanged ignores the filling of the editor, which is not an edit
    // by the user. The toolkit may report the change later, when the flag is down again; lastText
    // equals the text by then, so that report is dropped as well.
    const juce::ScopedValueSetter<bool> making(creating, true);
    initTextEditorParams();
    editor->setBounds(getLocalBounds());
    // Font and colours come before the text, since the toolkit gives inserted text the font and
    // colour current at that moment.
    initTextEditorFont();
    updateTextEditorText();
    // Typing goes on after the text unless the field selects it all.
    editor->moveCaretToEnd();
    lastText = editor->getText();
}

void TextfieldComponent::initTextEditorParams()
{
    auto *tf = reinterpret_cast<_textfield *>(field());
    if (!tf)
        return;
    editor->setPopupMenuEnabled(false);
    editor->setReadOnly(tf->readonly != 0);
    editor->setMultiLine(true, tf->wordwrap != 0);
    // Returns and Tabs that reach the toolkit are typed as characters. The editor's keyPressed
    // deals first with those that end the edit, going by "wantsreturn" and "wantstab".
    editor->setReturnKeyStartsNewLine(true);
    editor->setTabKeyUsedAsCharacter(true);
    editor->setScrollbarsShown(false);
    editor->setScrollToShowCursor(tf->autoscroll != 0);
    editor->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor->setJustification(justification_of(textfield_layout_justification(field())));
}

void TextfieldComponent::initTextEditorFont()
{
    static symbol *const getcaretcolor = gensym("getcaretcolor");
    auto *b = reinterpret_cast<t_jbox *>(box);
    // Applying the font may clear the text and type it again in coloured runs, which loses caret
    // and selection, so both are noted here and put back below. The caret goes back first, because
    // setting it drops a selection.
    const int caret = editor->getCaretPosition();
    const juce::Range<int> selection = editor->getHighlightedRegion();
    t_jfont *made = vorl::patcher::box_jfont(b);
    // The editor draws in screen units, so the zoom goes into the font's height: a size of 12 at
    // zoom 1.5 and font scale 1 gives 18 points. The font is a copy, so the object it came from
    // can be destroyed right after.
    const juce::Font font = made->font.withPointHeight(
        static_cast<float>(getZoomController()->getZoomFactor() * jbox_get_fontsize(b) * jgraphics_getfontscale()));
    jfont_destroy(made);

    const juce::Colour text = colour_of(textColour(false));
    // The caret takes the text's colour unless the box has a method that writes another one into
    // this variable.
    t_jrgba caretColour = textColour(false);
    if (zgetfn(box, getcaretcolor))
        object_method(box, getcaretcolor, &caretColour);
    editor->setColour(juce::CaretComponent::caretColourId, colour_of(caretColour));
    // Set before applyFontToText, which reads this colour for text that the box does not colour.
    editor->setColour(juce::TextEditor::textColourId, text);
    // The highlight depends on who draws the text. A box that paints its own gets "jed_hilite" in
    // both branches; otherwise the text's brightness decides, so white text (1.0) gets
    // "patcher_box_selection" and black text (0.0) "text_editingcolor".
    if (boxColoursEditedText()) {
        // Selected text keeps its colours: the editor draws it transparent, the field draws it over the
        // highlight in the colours of its runs (paintOverChildren).
        editor->setSelectionColours(theme_colour("jed_hilite"), juce::Colours::transparentBlack);
    } else {
        // Text in one colour: the editor draws the selected part in it too (also for a box that paints
        // its own text without giving its colours).
        editor->setSelectionColours(theme_colour(boxPaintsText()                ? "jed_hilite"
                                                 : text.getBrightness() > 0.6f ? "patcher_box_selection"
                                                                                : "text_editingcolor"),
                                    text);
    }
    for (const int id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                         juce::TextEditor::shadowColourId})
        editor->setColour(id, juce::Colours::transparentBlack);
    editor->applyFontToText(font);
    editor->setCaretPosition(caret);
    if (!selection.isEmpty())
        editor->setHighlightedRegion(selection);
    tell_view(view, "commandupdate");
}

void TextfieldComponent::updateTextEditorText()
{
    static symbol *const getptr_forview = gensym("getptr_forview");
    const char *text = field() ? reinterpret_cast<const char *>(object_method(field(), getptr_forview, view)) : nullptr;
    const juce::String now = juce::String::fromUTF8(text ? text : "");
    // Setting an equal text again would needlessly disturb the caret and the selection.
    if (now == editor->getText())
        return;
    // The result is null when the box gives no colours or syntax colouring is switched off; the
    // text then goes in plain, without a change message.
    if (const TextfieldTextEditor::Coloured coloured = editor->colouredText(now))
        editor->setTextUsingAttributes(*coloured);
    else
        editor->setText(now, false);
}

void TextfieldComponent::setEditedText(const juce::String &text)
{
    if (!editor)
        return;
    if (text != editor->getText())
        editor->setText(text, false);
    // setText was told to send no notification, so the change is passed on by hand. If the text is
    // the one last followed, this call does nothing.
    editorTextChanged();
}

void TextfieldComponent::somethingChanged()
{
    if (!editor || followingEditor)
        return;
    const juce::ScopedValueSetter<bool> making(creating, true);
    initTextEditorParams();
    initTextEditorFont();
    updateTextEditorText();
    // Taking the box's text as the last one followed keeps this refill from counting as typing
    // when the toolkit reports it later.
    lastText = editor->getText();
}

void TextfieldComponent::resized()
{
    if (!editor)
        return;
    editor->setBounds(getLocalBounds());
    // The font's height includes the zoom factor, so it is worked out again along with the new
    // bounds.
    initTextEditorFont();
}

void TextfieldComponent::editorTextChanged()
{
    // One key can lead here several times: from the insertion, from the end of keyPressed and from
    // the toolkit's later report. Going from "a" to "ab", the first call stores "ab" in lastText
    // and the others find nothing new.
    if (creating || !editor || editor->getText() == lastText)
        return;
    lastText = editor->getText();
    MouseHider::getInstance()->hideUntilMouseMoves();
    // The controller is told once per edit, at the first real change, so opening and closing the
    // editor without typing starts no undoable step.
    if (!changed) {
        if (!viewLocked())
            jpatchercontroller_beginentertext(jpatcher_get_controller(jbox_get_patcher(reinterpret_cast<t_jbox *>(box))),
                                              reinterpret_cast<t_jbox *>(box));
        changed = true;
    }
    const juce::ScopedValueSetter<bool> following(followingEditor, true);
    // The pointer belongs to lastText and is good until that string next changes.
    // somethingChanged, which would assign it, returns at once while followingEditor is set.
    owner.textfieldTextChanged(lastText.toRawUTF8());
}

void TextfieldComponent::endEdit()
{
    static symbol *const autofixwidth = gensym("autofixwidth");
    static symbol *const keymessage_begin = gensym("keymessage_begin");
    static symbol *const keymessage_end = gensym("keymessage_end");
    if (!editor)
        return;
    // Removing the editor can take its focus away, and a listener still attached would ask for the
    // edit to end a second time.
    editor->removeListener(this);
    // Read before the editor is removed, since removal loses the focus. It then goes to the
    // parent, but not if it was already elsewhere.
    const bool hadFocus = editor->hasKeyboardFocus(true);
    // With the member emptied first, isEditing is false from here on, and a nested call of endEdit
    // returns at its first test.
    std::unique_ptr<TextfieldTextEditor> gone = std::move(editor);
    removeChildComponent(gone.get());
    if (hadFocus && getParentComponent())
        getParentComponent()->grabKeyboardFocus();
    gone.reset();
    if (field() && zgetfn(field(), _common_symbols->s_seteditview))
        object_method(field(), _common_symbols->s_seteditview, nullptr);
    updateMouseInterception();
    if (!changed) {
        if (zgetfn(box, _common_symbols->s_entertext))
            object_method(box, _common_symbols->s_entertext);
        return;
    }
    // Cleared before the text is entered, because this component may no longer exist afterwards.
    changed = false;
    // Entering may make the box again, which deletes its view and this field with it.
    object *const v = view;
    // Past the entering calls the code uses these two locals and no member.
    auto *const b = reinterpret_cast<t_jbox *>(box);
    if (!viewLocked()) {
        // Without the preference or a field the value starts at 0. The Option key inverts whatever
        // was found: 0 becomes 1, and 1 becomes 0.
        long fixwidth = interface_preferences_getlong(autofixwidth) && field() ? object_attr_getlong(field(), autofixwidth)
                                                                               : 0;
        if (OptionKeyDown())
            fixwidth = !fixwidth;
        object *controller = jpatcher_get_controller(jbox_get_patcher(b));
        if (auto *c = reinterpret_cast<_jpatchercontroller *>(controller)) {
            // The controller's current view is exchanged for this one while the text is entered
            // and then put back, so an edit that ends in another view does not change which view
            // is current.
            object *previous = c->currentview;
            jpatchercontroller_setpatcherview(controller, v);
            jpatchercontroller_entertext(controller, b, fixwidth, nullptr);
            jpatchercontroller_setpatcherview(controller, previous);
        }
    } else if (zgetfn(box, _common_symbols->s_enter)) {
        object_notify(v, keymessage_begin, box);
        object_method(&b->b_ob, _common_symbols->s_enter);
        object_notify(v, keymessage_end, &b->b_ob);
    }
    tell_view(v, "updatefind");
}

void TextfieldComponent::textEditorReturnKeyPressed(juce::TextEditor &) { owner.textfieldEndEdit(nullptr); }

void TextfieldComponent::textEditorFocusLost(juce::TextEditor &ed)
{
    // Told after the fact: the focus may have come back meanwhile.
    if (!ed.hasKeyboardFocus(true))
        owner.textfieldEndEdit(nullptr);
}

// This report comes late; typed changes have normally been followed by then, and the comparison
// with lastText drops it.
void TextfieldComponent::textEditorTextChanged(juce::TextEditor &) { editorTextChanged(); }

}  // namespace vorl::views
