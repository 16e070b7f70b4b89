// jed_text_editor.h: the holder of one text being edited: the code document, the tokeniser its owner's
// "syntax" asks for, and the code editor with its error marks; every change of the document sets the
// owner's "dirty" to whether the text differs from its save point.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

#include "views/codeeditor/jed_code_annotation.h"
#include "vorl/object.h"

namespace vorl::views {

class JedTextEditor : public juce::CodeDocument::Listener {
public:
    explicit JedTextEditor(object *owner);
    ~JedTextEditor() override;

    // The tokeniser for the owner's "syntax"; none (plain text) for a syntax without one.
    static std::unique_ptr<juce::CodeTokeniser> createTokeniserFromType(object *owner);

    // Replaces the whole text and puts the caret at the start; with reset, the text also becomes the
    // save point, without undo history, and the owner clean.
    void setText(const juce::String &text, bool reset);
    // Every CR LF and lone CR becomes one LF, as one change that can be undone.
    void normalize();

    void codeDocumentTextInserted(const juce::String &, int) override { codeDocumentChanged(); }
    void codeDocumentTextDeleted(int, int) override { codeDocumentChanged(); }
    void codeDocumentChanged();

    juce::CodeDocument &getDocument() { return document; }
    JedCodeAnnotationComponent &getAnnotationComponent() { return *annotations; }
    JedCodeEditorComponent &getEditor() { return annotations->getEditor(); }
    juce::CodeTokeniser *getTokeniser() const { return tokeniser.get(); }

private:
    object *owner;
    juce::CodeDocument document;
    std::unique_ptr<juce::CodeTokeniser> tokeniser;
    // Goes before the document and tokeniser it shows.
    std::unique_ptr<JedCodeAnnotationComponent> annotations;
};

}  // namespace vorl::views
