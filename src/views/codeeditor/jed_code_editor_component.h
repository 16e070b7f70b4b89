// jed_code_editor_component.h: the code-editing surface of the text editor windows and code boxes: the
// toolkit's code editor in theme colours, pasting through its owner object (so that compressed patcher
// text arrives as its JSON), Ctrl+Return to evaluate, indentation after Return in code, and listeners
// that hear of evaluation, scrolling and font changes.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "vorl/object.h"

namespace vorl::views {

class JedCodeEditorComponent : public juce::CodeEditorComponent, public juce::ChangeBroadcaster {
public:
    class JedListener {
    public:
        virtual ~JedListener() = default;
        virtual void evaluate() {}
        virtual void codeEditorFirstLineChanged() {}
        virtual void codeEditorFontChanged() {}
    };

    // The tokeniser may be null, for plain text.
    JedCodeEditorComponent(juce::CodeDocument &document, juce::CodeTokeniser *tokeniser);
    ~JedCodeEditorComponent() override;

    // The object that hears "paste" (with this component) and "finddoneclicked" from the keyboard.
    void setOwner(object *o) { owner = o; }
    object *getOwner() const { return owner; }
    void addJedListener(JedListener *l) { listeners.add(l); }
    void removeJedListener(JedListener *l) { listeners.removeFirstMatchingValue(l); }

    void paint(juce::Graphics &g) override;
    bool keyPressed(const juce::KeyPress &key) override;
    // Return typed: the new-line characters, then in code as many tabs as the line starts with and
    // holds opening braces, unless code follows the caret further on the line.
    virtual void insertNewLine(const juce::String &newLineChars);
    void handleReturnKey() override { insertNewLine(getDocument().getNewLineCharacters()); }
    // The clipboard's text at the caret, compressed patcher text as the JSON it holds.
    void handlePaste();
    // The theme's editor colours, and the tokeniser's scheme from the theme's syntax colours.
    void updateColors();
    // Whether nothing but white space follows the caret on its line.
    bool whitespaceUntilEnd() const;

private:
    juce::CodeTokeniser *tokeniser;
    object *owner = nullptr;
    juce::Array<JedListener *> listeners;
    int lastFirstLine = 0;
    juce::Font lastFont;
};

}  // namespace vorl::views
