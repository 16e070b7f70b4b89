// jed_code_editor_component.cpp: the code editor's keys, paste, indentation, colours and notifications.
#include "views/codeeditor/jed_code_editor_component.h"

#include <cstring>

#include "views/windows/jcolor_juce.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The line's text without its line break.
juce::String line_text(const juce::CodeDocument::Position &at) { return at.getLineText().trimCharactersAtEnd("\r\n"); }

// The clipboard's text as the clipboard object reads it; empty when it holds none.
juce::String clipboard_text()
{
    static symbol *const clipboard = gensym("clipboard");
    static symbol *const getdata = gensym("getdata");
    object *board = static_cast<object *>(object_new(_common_symbols->s_nobox, clipboard));
    // Returning here is clean because no handle has been allocated yet; from the next line on,
    // both handles and the object have to be released before the function ends.
    if (!board)
        return {};
    char **handle = sysmem_newhandle(0);
    juce::String text;
    // A null return from the method counts as success. The handle starts with size 0, so its
    // content is tested only after the call has had a chance to fill it.
    if (handle && object_method(board, getdata, handle, reinterpret_cast<void *>(1L)) == nullptr && *handle) {
        const long length = static_cast<long>(std::strlen(*handle));
        // The raw text is stored first and replaced only when decompression succeeds with a
        // non-empty result, so a failed decompression still pastes what the clipboard held.
        text = juce::String::fromUTF8(*handle, static_cast<int>(length));
        if (compression_istextcompressedjson(*handle, length)) {
            char **json = sysmem_newhandle(0);
            if (json && compression_decompressjson(*handle, length, json) == 0 && *json && **json)
                text = juce::String::fromUTF8(*json);
            sysmem_freehandle(json);
        }
    }
    sysmem_freehandle(handle);
    object_free(board);
    return text;
}

}  // namespace

// The tokeniser is kept in a member of this class as well as passed to the base, because
// updateColors() asks it for its colour scheme. The member must be set before the body runs, since
// the body already calls updateColors().
JedCodeEditorComponent::JedCodeEditorComponent(juce::CodeDocument &document, juce::CodeTokeniser *t)
    : juce::CodeEditorComponent(document, t), tokeniser(t)
{
    // With false, the Tab key inserts real tab characters rather than spaces. insertNewLine()
    // counts only tab characters as indentation, so the two have to agree.
    setTabSize(4, false);
    updateColors();
}

// The tokeniser, the owner and the listeners are held as plain pointers and are not deleted here;
// their lifetimes are managed elsewhere.
JedCodeEditorComponent::~JedCodeEditorComponent() = default;

void JedCodeEditorComponent::updateColors()
{
    setColour(backgroundColourId, theme_colour("jed_background"));
    setColour(defaultTextColourId, theme_colour("jed_defaulttext"));
    // The caret takes its colour from the editor around it.
    setColour(juce::CaretComponent::caretColourId, theme_colour("jed_defaulttext"));
    setColour(lineNumberBackgroundId, theme_colour("toolbar_background_active"));
    setColour(lineNumberTextId, theme_colour("jed_linenumber_text"));
    setColour(highlightColourId, theme_colour("jed_hilite"));
    // A colour scheme holds fixed colours, so after a theme change it has to be fetched again from
    // the tokeniser. Plain text has no tokeniser and uses the default text colour alone.
    if (tokeniser)
        setColourScheme(tokeniser->getDefaultColourScheme());
    repaint();
}

void JedCodeEditorComponent::paint(juce::Graphics &g)
{
    // Scrolling and font changes are noticed by comparing with the values of the last paint, so
    // listeners hear of them when the editor is next drawn, not at the moment of the change.
    if (getFirstLineOnScreen() != lastFirstLine) {
        lastFirstLine = getFirstLineOnScreen();
        // The loop runs over a copy of the list, so a listener may add or remove listeners during
        // the call without upsetting the iteration.
        for (JedListener *l : juce::Array<JedListener *>(listeners))
            l->codeEditorFirstLineChanged();
    }
    if (getFont() != lastFont) {
        lastFont = getFont();
        for (JedListener *l : juce::Array<JedListener *>(listeners))
            l->codeEditorFontChanged();
    }
    juce::CodeEditorComponent::paint(g);
}

bool JedCodeEditorComponent::keyPressed(const juce::KeyPress &key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    const int code = key.getKeyCode();
    // The key code is lowered before the comparison so that both 'V' and 'v' match. Shift+Insert
    // is accepted as the second paste shortcut.
    const bool paste =
        (mods.isCommandDown() && juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(code)) == 'v') ||
        (mods.isShiftDown() && code == juce::KeyPress::insertKey);
    if (paste) {
        static symbol *const s_paste = gensym("paste");
        if (owner) {
            // The owner receives this component as the only argument, so it can tell which editor
            // to paste into. Without an owner the editor pastes by itself.
            atom self;
            atom result;
            atom_setobj(&self, this);
            atom_setlong(&result, 0);
            object_method_typed(owner, s_paste, 1, &self, &result);
        } else {
            handlePaste();
        }
        // The key counts as used even when the clipboard is empty, and the base class never sees
        // it, so its own paste cannot run as well.
        return true;
    }
    // This is tested before the base class gets the key, so evaluating does not depend on how the
    // base treats Return and leaves the text alone.
    if (code == juce::KeyPress::returnKey && mods.isCommandDown()) {
        for (JedListener *l : juce::Array<JedListener *>(listeners))
            l->evaluate();
        return true;
    }
    // The caret is noted before the base class acts, because comparing positions afterwards is how
    // typing and cursor movement are detected below. The paste and evaluate branches have already
    // returned and send no change message from here.
    const int caret = getCaretPos().getPosition();
    const bool handled = juce::CodeEditorComponent::keyPressed(key);
    // The owner is told of Escape after the base class has handled it, whatever the base returned.
    if (code == juce::KeyPress::escapeKey && owner) {
        static symbol *const finddoneclicked = gensym("finddoneclicked");
        object_method(owner, finddoneclicked);
    }
    if (getCaretPos().getPosition() != caret)
        sendChangeMessage();
    return handled;
}

void JedCodeEditorComponent::handlePaste()
{
    const juce::String text = clipboard_text();
    // Inserting at the caret replaces the selection, so an empty text would delete what is
    // selected. The test keeps the selection when there is nothing to paste.
    if (text.isNotEmpty())
        insertTextAtCaret(text);
}

bool JedCodeEditorComponent::whitespaceUntilEnd() const
{
    const juce::CodeDocument::Position caret = getCaretPos();
    const juce::String line = line_text(caret);
    // The line break is already cut off, so a caret at the end of the line, or on an empty line,
    // skips the loop and gives true.
    for (int i = caret.getIndexInLine(); i < line.length(); ++i)
        if (!juce::CharacterFunctions::isWhitespace(line[i]))
            return false;
    return true;
}

void JedCodeEditorComponent::insertNewLine(const juce::String &newLineChars)
{
    const juce::CodeDocument::Position caret = getCaretPos();
    const juce::String line = line_text(caret);
    // Plain text gets the bare line break. In code, a caret directly before the last character
    // still indents: in "{}" with the caret at 1, 1 < 2 - 1 is false, so the new line gets one
    // tab.
    if (!tokeniser || (!whitespaceUntilEnd() && caret.getIndexInLine() < line.length() - 1)) {
        insertTextAtCaret(newLineChars);
        return;
    }
    // Closing braces are not counted against the opening ones: a line that closes a block keeps the
    // indentation it starts with.
    int tabs = 0;
    // The same variable counts leading tabs and then opening braces. For "\tif (x) {" it goes from
    // 1 to 2, so the next line starts with two tabs; for "\t} else {" it is also 1 + 1 = 2.
    while (tabs < line.length() && line[tabs] == '\t')
        ++tabs;
    for (int i = 0; i < line.length(); ++i)
        tabs += line[i] == '{' ? 1 : 0;
    insertTextAtCaret(newLineChars + juce::String::repeatedString("\t", tabs));
}

}  // namespace vorl::views
