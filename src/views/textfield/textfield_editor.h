// textfield_editor.h: the toolkit text editor that a text field opens while its text is edited. Its
// keys pass the holder's filter; Return and Tab end the edit unless the field wants them as text
// (Shift swaps Return's meaning, except in a new-object box, where both end it); every change of the
// text is reported to the field at once. Text the system's input methods insert while a key is handled
// is typed as keys. A box that colours its text has it in its colours here: a paste at the start colours
// the whole text again, anything inserted elsewhere takes the colour of the run it goes into. The
// toolkit draws selected text in one colour: for a box that colours its own text that colour is
// transparent and the field draws the selected characters over it in their own colours.
#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/context/jgraphics_juce.h"
#include "views/glue/vorl_tooltip.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jfont.h"

namespace vorl::views {

class TextfieldComponent;

class TextfieldTextEditor final : public juce::TextEditor, public TooltipDelayAndBounds {
public:
    explicit TextfieldTextEditor(TextfieldComponent &field);
    ~TextfieldTextEditor() override;

    // May end the edit, which deletes this editor: nothing of it is touched after that.
    bool keyPressed(const juce::KeyPress &key) override;
    void insertTextAtCaret(const juce::String &text) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    // The box's tip, its delay and its place, as the field shows them.
    juce::String getTooltip() override;
    int getDelayBeforeTipAppears() override;
    void updateTooltipBounds(const juce::String &text, juce::Point<int> position, juce::Rectangle<int> parentArea,
                             juce::Rectangle<int> &bounds) override;

    struct ColouredDeleter {
        void operator()(t_jstring *s) const { jstring_destroy(s); }
    };
    using Coloured = std::unique_ptr<t_jstring, ColouredDeleter>;
    // Syntax colouring is on and the box colours its text ("colorizetext").
    bool boxColoursText() const;
    // The box's coloured form of text, when it colours it; else none.
    Coloured colouredText(const juce::String &text) const;
    // The font becomes the editor's and that of all its text, which keeps its colours when the box
    // colours it and takes the current text colour otherwise.
    void applyFontToText(const juce::Font &font);
    // Empties the editor and types each run in its font, at the view's zoom, and its colour.
    void setTextUsingAttributes(const juce::AttributedString &runs);
    // Text of two or more characters inserted at the start of the text: the text as it will be, coloured
    // again as a whole. False (nothing done) elsewhere, inside a fill, or when the box colours nothing.
    bool insertTextWithAttributes(const juce::String &text);
    // Before text is inserted elsewhere: the font and colour of the run holding the caret in the text as
    // it will be become the editor's, for the inserted characters.
    void setAttributesBeforeInsert(const juce::String &text);
    // The colour the character at index is drawn in.
    juce::Colour colourAt(int index);
    // Draws the selected characters in their colours, g's origin at this editor's top-left: the toolkit
    // draws them again, one colour at a time, clipped to the characters of that colour.
    void paintSelectionInItsColours(juce::Graphics &g);
    // Highlight and selected-text colours, kept by the editor's look so that the drawing above can change
    // them without asking for a repaint.
    void setSelectionColours(juce::Colour highlight, juce::Colour highlightedText);

    // The letters and digits around index, the word a press there falls on.
    static juce::String getWordAtIndex(const juce::String &text, int index);
    // The key press that types the character: its upper case as the key code (Tab, Return and the
    // space bar for those characters), the character itself as the text.
    static juce::KeyPress keyPressForCharacter(juce::juce_wchar c);

private:
    // The text changed outside this editor's own insertions and keys (a fill by the completion): all of
    // it is in the current text colour.
    void followReplacedText();
    // After an insertion or a key: the characters before and after the change keep their colours, the
    // new ones have the current text colour.
    void followEditedText();
    // The recorded colour, without following a change first.
    juce::Colour colourOf(int index) const;
    // Empties the editor and types each run in its font, its height times scale, and its colour.
    void typeRuns(const juce::AttributedString &runs, float scale);

    TextfieldComponent &field;
    // Above 0 while this editor's own key handling runs.
    int keyDepth = 0;
    // Above 0 while runs are inserted by setTextUsingAttributes.
    int attributeDepth = 0;
    // The colour of each character of recordedText, as the toolkit holds them (it shows none of them).
    juce::String recordedText;
    std::vector<juce::Colour> colours;
    VorlLookAndFeel look;
};

}  // namespace vorl::views
