// jed_code_annotation.cpp: laying out and painting the error marks of a code editor.
#include "views/codeeditor/jed_code_annotation.h"

#include <algorithm>
#include <cstring>

#include "views/windows/jcolor_juce.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// At most the longest text, cut before a character that does not start a UTF-8 sequence.
juce::String bounded_text(const char *utf8)
{
    // A record without this text leaves the pointer null, which gives an empty string.
    if (!utf8)
        return {};
    size_t length = std::strlen(utf8);
    if (length > static_cast<size_t>(kLongestAnnotationText)) {
        length = kLongestAnnotationText;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
        // character starts: if one fills bytes 4095 to 4097, length drops from 4096 to 4095 and
        // the character is left out whole.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xc0) == 0x80)
            --length;
    }
    return juce::String::fromUTF8(utf8, static_cast<int>(length));
}

// The line's length with tabs expanded to the next multiple of the tab size.
int expanded_length(const juce::String &line, int tabSize)
{
    int column = 0;
    for (int i = 0; i < line.length(); ++i) {
        // With a tab size of 4, a tab at column 5 leads to (5 / 4 + 1) * 4 = 8, and a tab at
        // column 8 to 12. Line-end characters, which getLine returns with the text, take no
        // column.
        if (line[i] == '\t')
            column = (column / tabSize + 1) * tabSize;
        else if (line[i] != '\r' && line[i] != '\n')
            ++column;
    }
    return column;
}

}  // namespace

void JedCodeAnnotationButtonComponent::paint(juce::Graphics &g)
{
    const juce::Font font = editor.getFont();
    g.setColour(theme_colour("vorlwindow_errorbackground"));
    g.fillEllipse(getLocalBounds().toFloat().reduced(1.0f));
    g.setColour(theme_colour("vorlwindow_errortext"));
    g.setFont(font);
    const float width = font.getStringWidthFloat("!");
    // The text is placed by its baseline, so the ascent is added to keep the mark inside the
    // circle; half the spare width centres it.
    g.drawSingleLineText("!", juce::roundToInt((static_cast<float>(getWidth()) - width) / 2.0f),
                         juce::roundToInt(font.getAscent() + 1.0f));
}

void JedCodeAnnotationButtonComponent::mouseUp(const juce::MouseEvent &)
{
    // A folded strip stays visible as a component and just paints nothing, so a repaint is enough
    // and updateComponents need not know of the fold.
    expanded = !expanded;
    strip.repaint();
}

JedCodeAnnotationLineComponent::JedCodeAnnotationLineComponent(JedCodeAnnotation &a) : annotation(a)
{
    // Clicks reach the code below.
    setInterceptsMouseClicks(false, false);
}

void JedCodeAnnotationLineComponent::paint(juce::Graphics &g)
{
    if (!annotation.getMarker().isExpanded())
        return;
    JedCodeEditorComponent &editor = annotation.getOwner().getEditor();
    const juce::CodeDocument &document = editor.getDocument();
    // Annotation lines count from 1, document lines from 0.
    const juce::String line = document.getLine(annotation.getLine() - 1);
    // Measured from the strip's left edge, which updateComponents puts at the line's first
    // character. The text area starts two columns and 4 pixels after the code: 10 columns of 8
    // pixels give 12 * 8 + 4 = 100.
    const int x =
        juce::roundToInt(editor.getCharWidth() * static_cast<float>(expanded_length(line, editor.getTabSize()) + 2)) +
        4;
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.setFont(editor.getFont());
    const juce::String &text = annotation.hasDescription() ? annotation.getDescription() : annotation.getMessage();
    if (annotation.hasDescription() || x < getWidth())
        g.drawFittedText(text, x, 0, getWidth() - x, getHeight(), juce::Justification::right, 1, 0.85f);
    const float h = static_cast<float>(getHeight());
    // The shading covers the whole strip, over the text just drawn, so its colours have to be
    // translucent. The stops at 0.48 and 0.52 lie close together to make a quick change of shade
    // halfway down.
    juce::ColourGradient shade(juce::Colour(255, 255, 255).withAlpha(static_cast<juce::uint8>(204)), 0.0f, 0.0f,
                               juce::Colour(46, 46, 46).withAlpha(static_cast<juce::uint8>(25)), 0.0f, h, false);
    shade.addColour(0.48, juce::Colour(193, 193, 193).withAlpha(static_cast<juce::uint8>(38)));
    shade.addColour(0.52, juce::Colour(46, 46, 46).withAlpha(static_cast<juce::uint8>(25)));
    g.setGradientFill(shade);
    g.fillAll();
    g.setColour(juce::Colour(229, 229, 229));
    g.drawHorizontalLine(0, 0.0f, static_cast<float>(getWidth()));
    g.setColour(juce::Colour(209, 209, 209));
    g.drawHorizontalLine(getHeight() - 1, 0.0f, static_cast<float>(getWidth()));
}

JedCodeAnnotation::JedCodeAnnotation(JedCodeAnnotationComponent &o, AnnotationType t, const juce::String &m, int l,
                                     int c)
    : owner(o), type(t), message(m), line(l), column(c)
{
    // The strip comes first because the marker keeps a reference to it. The members are declared
    // in the same order, so the marker is also destroyed first.
    strip = std::make_unique<JedCodeAnnotationLineComponent>(*this);
    marker = std::make_unique<JedCodeAnnotationButtonComponent>(owner.getEditor(), *strip);
    // Registered last, since the editor's callbacks lead to updateComponents, which needs both
    // components.
    owner.getEditor().addJedListener(this);
}

JedCodeAnnotation::~JedCodeAnnotation() { owner.getEditor().removeJedListener(this); }

void JedCodeAnnotation::setDescription(const juce::String &text)
{
    description = text;
    described = text.isNotEmpty();
}

void JedCodeAnnotation::updateComponents()
{
    JedCodeEditorComponent &editor = owner.getEditor();
    const int first = editor.getFirstLineOnScreen();
    const int last = std::min(first + editor.getNumLinesOnScreen() + 1, editor.getDocument().getNumLines());
    if (first < line && line <= last) {
        const juce::Rectangle<int> at =
            editor.getCharacterBounds(juce::CodeDocument::Position(editor.getDocument(), line - 1, 0));
        // The character's bounds are relative to the editor, but the strip is a child of the
        // component around it, so the editor's position is added. The width reaches to the
        // editor's right edge.
        strip->setBounds(editor.getX() + at.getX(), editor.getY() + at.getY(), editor.getWidth() - at.getX(),
                         at.getHeight());
        marker->setBounds(4, at.getY(), editor.getLineHeight(), at.getHeight());
        strip->setVisible(true);
        marker->setVisible(true);
        strip->repaint();
        marker->repaint();
    } else {
        strip->setVisible(false);
        marker->setVisible(false);
    }
}

JedCodeAnnotationComponent::JedCodeAnnotationComponent(juce::CodeDocument &document, juce::CodeTokeniser *tokeniser)
    : editor(std::make_unique<JedCodeEditorComponent>(document, tokeniser))
{
    addAndMakeVisible(*editor);
    resized();
    editor->addJedListener(this);
}

JedCodeAnnotationComponent::~JedCodeAnnotationComponent()
{
    // Each annotation removes itself from the editor's listeners when destroyed, so the
    // annotations must go while the editor still exists.
    annotations.clear();
    editor->removeJedListener(this);
}

JedCodeAnnotation *JedCodeAnnotationComponent::addAnnotation(JedCodeAnnotation::AnnotationType type,
                                                             const juce::String &message, int line, int column)
{
    // The array owns the annotation, so the returned pointer holds only until clearAnnotations or
    // the end of this component.
    auto *annotation = annotations.add(new JedCodeAnnotation(*this, type, message, line, column));
    // addChildComponent leaves both parts hidden; updateComponents shows them if the line is in
    // view.
    addChildComponent(annotation->getStrip());
    addChildComponent(annotation->getMarker());
    annotation->getStrip().setAlwaysOnTop(true);
    annotation->getMarker().setAlwaysOnTop(true);
    annotation->updateComponents();
    return annotation;
}

void JedCodeAnnotationComponent::resized()
{
    // The editor gets its bounds first because the marks are placed from its geometry.
    editor->setBounds(getLocalBounds());
    for (JedCodeAnnotation *annotation : annotations)
        annotation->updateComponents();
}

void JedCodeAnnotationComponent::codeEditorFontChanged()
{
    resized();
    repaint();
}

JedCodeAnnotation *annotation_component_add_annotation_to_editor(JedCodeAnnotationComponent &component,
                                                                 _dictionary *record)
{
    symbol *type = _common_symbols->s_empty;
    long line = 1;
    long column = -1;
    const char *message = nullptr;
    const char *description = nullptr;
    if (record) {
        dictionary_getdefsym(record, gensym("type"), &type, _common_symbols->s_empty);
        dictionary_getdeflong(record, gensym("line"), &line, 1);
        dictionary_getdeflong(record, gensym("col"), &column, -1);
        dictionary_getstring(record, gensym("msg"), &message);
        dictionary_getstring(record, gensym("description"), &description);
    }
    // Symbols are unique for each name, so comparing pointers compares the names.
    static symbol *const warning = gensym("warning");
    JedCodeAnnotation *annotation =
        component.addAnnotation(type == warning ? JedCodeAnnotation::warning : JedCodeAnnotation::error,
                                bounded_text(message), static_cast<int>(line), static_cast<int>(column));
    // The mark was laid out before it had its description, so it is updated again to repaint the
    // strip with the new text.
    if (const juce::String text = bounded_text(description); text.isNotEmpty()) {
        annotation->setDescription(text);
        annotation->updateComponents();
    }
    return annotation;
}

}  // namespace vorl::views
