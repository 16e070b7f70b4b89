// jed_text_editor.cpp: one edited text, its tokeniser and its dirty state.
#include "views/texteditor/jed_text_editor.h"

#include "views/codeeditor/expr_tokeniser.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views/codeeditor/json_tokenisers.h"
#include "views/codeeditor/toolkit_tokenisers.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The tokeniser is made from the argument while the members are initialised, which works because
// createTokeniserFromType is static and needs no finished object.
JedTextEditor::JedTextEditor(object *o) : owner(o), tokeniser(createTokeniserFromType(o))
{
    // Return breaks lines as this platform's texts do, until the window is told otherwise.
    document.setNewLineCharacters("\n");
    annotations = std::make_unique<JedCodeAnnotationComponent>(document, tokeniser.get());
    getEditor().setOwner(owner);
    // Listening starts last, so nothing done while setting up can mark the owner dirty.
    document.addListener(this);
}

JedTextEditor::~JedTextEditor()
{
    // The document keeps a plain pointer to its listener, so it is taken off before anything is
    // torn down.
    document.removeListener(this);
    annotations.reset();
}

std::unique_ptr<juce::CodeTokeniser> JedTextEditor::createTokeniserFromType(object *owner)
{
    symbol *syntax = owner ? object_attr_getsym(owner, gensym("syntax")) : nullptr;
    const std::string_view name = syntax ? syntax->name : "";
    // The match is exact. Suffixes such as ".cp" are turned into ".cpp" by the table in
    // jed_initsyntax, not here.
    if (name == ".cpp")
        return std::make_unique<VorlCPlusPlusCodeTokeniser>();
    if (name == ".js" || name == ".pqs" || name == ".pqp")
        return std::make_unique<JSCodeTokeniser>();
    if (name == ".json")
        return std::make_unique<JSONCodeTokeniser>();
    if (name == ".coll")
        return std::make_unique<CollCodeTokeniser>();
    if (name == ".joxaexpr")
        return std::make_unique<ExprCodeTokeniser>();
    if (name == ".lua")
        return std::make_unique<VorlLuaCodeTokeniser>();
    return nullptr;
}

void JedTextEditor::setText(const juce::String &text, bool reset)
{
    // This calls codeDocumentChanged at once and can set the owner dirty. Setting the save point
    // afterwards notifies nobody, so with reset the flag has to be cleared by hand below.
    document.replaceAllContent(text);
    if (reset) {
        document.clearUndoHistory();
        document.setSavePoint();
        if (owner)
            object_attr_setchar(owner, _common_symbols->s_dirty, 0);
    }
    getEditor().moveCaretTo(juce::CodeDocument::Position(document, 0), false);
}

void JedTextEditor::normalize()
{
    const juce::String text = document.getAllContent();
    // The pair goes first: with the lone CR replaced first, "a\r\nb" would become "a\n\nb", with
    // an extra empty line.
    const juce::String uniform = text.replace("\r\n", "\n").replace("\r", "\n");
    // A text that is already uniform is left alone, so it gains no undo step and does not turn
    // dirty.
    if (uniform != text)
        document.replaceAllContent(uniform);
    getEditor().moveCaretTo(juce::CodeDocument::Position(document, 0), false);
}

void JedTextEditor::codeDocumentChanged()
{
    // Undoing back to the save point makes the owner clean again, since the flag follows the
    // comparison and not the mere fact of an edit.
    if (owner)
        object_attr_setchar(owner, _common_symbols->s_dirty, document.hasChangedSinceSavePoint() ? 1 : 0);
}

}  // namespace vorl::views
