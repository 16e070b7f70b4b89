// textfield_editor.cpp: the keys and presses of the editor of a text field being edited, and the colours
// of the text it holds.
#include "views/textfield/textfield_editor.h"

#include "patcher/interface/interface_preferences.h"
#include "views/glue/ui_event_scope.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

namespace vorl::views {

TextfieldTextEditor::TextfieldTextEditor(TextfieldComponent &f) : juce::TextEditor("textfield"), field(f)
{
    setLookAndFeel(&look);
}

TextfieldTextEditor::~TextfieldTextEditor() { setLookAndFeel(nullptr); }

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
    followReplacedText();
    ++keyDepth;
    const bool used = juce::TextEditor::keyPressed(key);
    // A key the toolkit reports to the field's listener (Return) may end the edit, deleting this editor.
    if (!alive)
        return used;
    --keyDepth;
    followEditedText();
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
    // so that it meets the same rules as typed keys; the loop ends when a key ends the edit. The runs of
    // a fill are this editor's own.
    if (keyDepth == 0 && attributeDepth == 0 && ui_event_is(UiEventKind::keyboard)) {
        const juce::Component::SafePointer<TextfieldTextEditor> alive(this);
        for (const juce::juce_wchar c : text) {
            keyPressed(keyPressForCharacter(c));
            if (!alive)
                return;
        }
        return;
    }
    followReplacedText();
    if (text.length() < 2 || !insertTextWithAttributes(text)) {
        setAttributesBeforeInsert(text);
        juce::TextEditor::insertTextAtCaret(text);
        followEditedText();
    }
    // A fill tells the field once, when all its runs are in.
    if (attributeDepth == 0)
        field.editorTextChanged();
}

bool TextfieldTextEditor::boxColoursText() const
{
    static symbol *const syntaxcoloring = gensym("syntaxcoloring");
    static symbol *const colorizetext = gensym("colorizetext");
    return interface_preferences_getlong(syntaxcoloring) && zgetfn(field.getBox(), colorizetext);
}

TextfieldTextEditor::Coloured TextfieldTextEditor::colouredText(const juce::String &text) const
{
    static symbol *const colorizetext = gensym("colorizetext");
    if (!boxColoursText())
        return nullptr;
    return Coloured(static_cast<t_jstring *>(object_method(field.getBox(), colorizetext, text.toRawUTF8())));
}

void TextfieldTextEditor::applyFontToText(const juce::Font &font)
{
    setFont(font);
    if (!boxColoursText()) {
        applyFontToAllText(font, false);
        return;
    }
    // The toolkit gives all the text one colour with a new font: it is typed again in the new font,
    // each stretch of one colour in that colour.
    followReplacedText();
    juce::AttributedString runs;
    for (int start = 0; start < recordedText.length();) {
        int end = start + 1;
        while (end < recordedText.length() && colourOf(end) == colourOf(start))
            ++end;
        runs.append(recordedText.substring(start, end), font, colourOf(start));
        start = end;
    }
    typeRuns(runs, 1.0f);
}

void TextfieldTextEditor::setTextUsingAttributes(const juce::AttributedString &runs)
{
    field.getOwner().textfieldAttributeCount(runs.getNumAttributes());
    // The runs' fonts carry the drawing layer's font scale already: only the view's zoom is added.
    typeRuns(runs, static_cast<float>(field.getZoomController()->getZoomFactor()));
}

void TextfieldTextEditor::typeRuns(const juce::AttributedString &runs, float scale)
{
    const juce::ScopedValueSetter<int> filling(attributeDepth, attributeDepth + 1);
    // What the editor types with afterwards (a fill by the completion, say) stays in the plain font and
    // colour.
    const juce::Font plainFont = getFont();
    const juce::Colour plainColour = findColour(textColourId);
    clear();
    const juce::String &all = runs.getText();
    for (int i = 0; i < runs.getNumAttributes(); ++i) {
        const juce::AttributedString::Attribute &run = runs.getAttribute(i);
        setFont(run.font.withPointHeight(run.font.getHeightInPoints() * scale));
        setColour(textColourId, run.colour);
        moveCaretToEnd();
        insertTextAtCaret(all.substring(run.range.getStart(), run.range.getEnd()));
    }
    setFont(plainFont);
    setColour(textColourId, plainColour);
}

bool TextfieldTextEditor::insertTextWithAttributes(const juce::String &text)
{
    const juce::Range<int> region = getHighlightedRegion();
    if (attributeDepth != 0 || region.getStart() != 0)
        return false;
    const Coloured coloured = colouredText(getText().replaceSection(0, region.getLength(), text));
    if (!coloured)
        return false;
    setTextUsingAttributes(*coloured);
    setCaretPosition(text.length());
    return true;
}

void TextfieldTextEditor::setAttributesBeforeInsert(const juce::String &text)
{
    if (attributeDepth != 0)
        return;
    const juce::Range<int> region = getHighlightedRegion();
    const Coloured coloured = colouredText(getText().replaceSection(region.getStart(), region.getLength(), text));
    if (!coloured)
        return;
    const int at = getCaretPosition();
    const auto zoom = static_cast<float>(field.getZoomController()->getZoomFactor());
    for (int i = 0; i < coloured->getNumAttributes(); ++i) {
        const juce::AttributedString::Attribute &run = coloured->getAttribute(i);
        if (run.range.getStart() <= at && at <= run.range.getEnd()) {
            setFont(run.font.withPointHeight(run.font.getHeightInPoints() * zoom));
            setColour(textColourId, run.colour);
            return;
        }
    }
}

void TextfieldTextEditor::followReplacedText()
{
    const juce::String now = getText();
    if (now == recordedText)
        return;
    recordedText = now;
    colours.assign(static_cast<size_t>(now.length()), findColour(textColourId));
}

void TextfieldTextEditor::followEditedText()
{
    const juce::String now = getText();
    const int before = recordedText.length(), after = now.length();
    int head = 0;
    while (head < before && head < after && recordedText[head] == now[head])
        ++head;
    int tail = 0;
    while (tail < before - head && tail < after - head && recordedText[before - 1 - tail] == now[after - 1 - tail])
        ++tail;
    std::vector<juce::Colour> next(colours.begin(), colours.begin() + head);
    next.insert(next.end(), static_cast<size_t>(after - head - tail), findColour(textColourId));
    next.insert(next.end(), colours.end() - tail, colours.end());
    colours = std::move(next);
    recordedText = now;
}

juce::Colour TextfieldTextEditor::colourAt(int index)
{
    followReplacedText();
    return colourOf(index);
}

juce::Colour TextfieldTextEditor::colourOf(int index) const
{
    return index >= 0 && index < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(index)]
                                                                     : findColour(textColourId);
}

void TextfieldTextEditor::setSelectionColours(juce::Colour highlight, juce::Colour highlightedText)
{
    removeColour(highlightColourId);
    removeColour(highlightedTextColourId);
    look.setColour(highlightColourId, highlight);
    look.setColour(highlightedTextColourId, highlightedText);
    repaint();
}

void TextfieldTextEditor::paintSelectionInItsColours(juce::Graphics &g)
{
    const juce::Range<int> region = getHighlightedRegion();
    juce::Component *holder = nullptr;
    for (juce::Component *child : getChildren())
        if (auto *scroller = dynamic_cast<juce::Viewport *>(child))
            holder = scroller->getViewedComponent();
    if (region.isEmpty() || !holder)
        return;
    followReplacedText();
    const juce::Colour highlight = look.findColour(highlightColourId);
    const juce::Colour highlightedText = look.findColour(highlightedTextColourId);
    // The toolkit's own drawing puts each character where the editor shows it; drawn without the
    // highlight, which lies under it already, and clipped to the characters of one colour at a time.
    look.setColour(highlightColourId, juce::Colours::transparentBlack);
    const juce::Point<int> origin = getLocalPoint(holder, juce::Point<int>());
    for (int start = region.getStart(); start < region.getEnd();) {
        const juce::Colour colour = colourOf(start);
        int end = start + 1;
        while (end < region.getEnd() && colourOf(end) == colour)
            ++end;
        const juce::Graphics::ScopedSaveState saved(g);
        if (g.reduceClipRegion(getTextBounds({start, end}))) {
            look.setColour(highlightedTextColourId, colour);
            g.setOrigin(origin);
            holder->paintEntireComponent(g, false);
        }
        start = end;
    }
    look.setColour(highlightColourId, highlight);
    look.setColour(highlightedTextColourId, highlightedText);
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
    field.getOwner().textfieldEditorEntered();
}

void TextfieldTextEditor::mouseExit(const juce::MouseEvent &e)
{
    juce::TextEditor::mouseExit(e);
    field.getOwner().textfieldShowAnnotation(false);
}

juce::String TextfieldTextEditor::getTooltip() { return field.getTooltip(); }

int TextfieldTextEditor::getDelayBeforeTipAppears() { return field.getDelayBeforeTipAppears(); }

void TextfieldTextEditor::updateTooltipBounds(const juce::String &text, juce::Point<int> position,
                                              juce::Rectangle<int> parentArea, juce::Rectangle<int> &bounds)
{
    field.updateTooltipBounds(text, position, parentArea, bounds);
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
