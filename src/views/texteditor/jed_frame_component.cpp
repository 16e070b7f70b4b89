// jed_frame_component.cpp: building and laying out a text editor window's view, and its status line.
#include "views/texteditor/jed_frame_component.h"

#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Taken from the top of the view only while the find bar is visible.
constexpr int kFindBarHeight = 26;
constexpr int kStatusHeight = 20;

}  // namespace

JedLineComponent::JedLineComponent(object *t, JedTextEditor &e) : textwindow(t), editor(e)
{
    // Reads the caret's line once now, since the listeners below report only later changes.
    setInsertionLine();
    // False asks for the mouse events of the code editor itself, not those of its child
    // components.
    editor.getEditor().addMouseListener(this, false);
    editor.getEditor().addChangeListener(this);
}

JedLineComponent::~JedLineComponent()
{
    // The editor is held by reference and must still be alive here, so whoever owns both has to
    // destroy the status line first.
    editor.getEditor().removeMouseListener(this);
    editor.getEditor().removeChangeListener(this);
}

juce::Font JedLineComponent::statusFont() const
{
    symbol *family = systemfontsym();
    return juce::Font(family ? family->name : juce::Font::getDefaultSansSerifFontName(), 13.0f, juce::Font::plain);
}

juce::String JedLineComponent::errorStatus() const
{
    static symbol *const geterrorstatus = gensym("geterrorstatus");
    symbol *status = nullptr;
    // The window writes its status symbol through the pointer. It is asked anew at each call, so a
    // changed status needs only a repaint to appear.
    if (textwindow)
        object_method(textwindow, geterrorstatus, &status);
    return status ? juce::String::fromUTF8(status->name) : juce::String();
}

int JedLineComponent::errorWidth() const
{
    const juce::String status = errorStatus();
    if (status.isEmpty())
        return 0;
    const int width = statusFont().getStringWidth(status) + 15;
    // The 15 pixels are the right margin. A status that needs more than half the line takes all of
    // it: at width 640, a 200 pixel text gives 215, but a 320 pixel text gives 335 and so 640.
    return width > getWidth() / 2 ? getWidth() : width;
}

juce::String JedLineComponent::lineText() const
{
    juce::String text;
    // Lines are counted from 0 and shown from 1, and -1 means the mouse is not over the code. With
    // cursorLine 4 and insertionLine 0 the text is "Cursor Line: 5   Insertion Point Line: 1".
    if (cursorLine >= 0)
        text << str_tr("Cursor Line") << ": " << (cursorLine + 1) << "   ";
    text << str_tr("Insertion Point Line") << ": " << (insertionLine + 1);
    return text;
}

void JedLineComponent::paint(juce::Graphics &g)
{
    g.fillAll(theme_colour("toolbar_background_active"));
    g.setColour(theme_colour("jed_linenumber_text"));
    juce::Font font = statusFont();
    g.setFont(font);
    const juce::String left = lineText();
    g.drawText(left, 10, 0, font.getStringWidth(left) + 5, getHeight(), juce::Justification::centredLeft, true);
    const juce::String status = errorStatus();
    if (status.isEmpty())
        return;
    const int width = errorWidth();
    font.setUnderline(hover != 0);
    g.setFont(font);
    // The margin is taken off again: with width 215 in a 640 pixel line the text runs from 425 to
    // 625.
    g.drawText(status, getWidth() - width, 0, width - 15, getHeight(), juce::Justification::centredRight, true);
}

void JedLineComponent::mouseMove(const juce::MouseEvent &e)
{
    // Moves arrive from two components: over the status line itself they decide the link look,
    // over the code they give the line under the mouse.
    if (e.eventComponent == this) {
        // Only a status that mentions a line can be clicked, and only within the width it is drawn
        // in.
        const bool over = errorStatus().containsIgnoreCase("line") && e.x > getWidth() - errorWidth();
        setMouseCursor(over ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        if (over != (hover != 0)) {
            hover = over ? 1 : 0;
            repaint();
        }
        return;
    }
    JedCodeEditorComponent &code = editor.getEditor();
    // The event's position is made relative to the code editor before it is turned into a line.
    const juce::Point<int> at = e.getEventRelativeTo(&code).getPosition();
    const int line = code.getPositionAt(at.x, at.y).getLineNumber();
    if (line != cursorLine) {
        cursorLine = line;
        repaint();
    }
}

void JedLineComponent::mouseExit(const juce::MouseEvent &)
{
    // Leaving either component ends up here, so both the underline and the cursor line are reset.
    if (hover || cursorLine != -1) {
        hover = 0;
        cursorLine = -1;
        setMouseCursor(juce::MouseCursor::NormalCursor);
        repaint();
    }
}

void JedLineComponent::mouseUp(const juce::MouseEvent &e)
{
    if (e.eventComponent != this) {
        // A click in the code may have moved the caret, so its line is read again.
        setInsertionLine();
        return;
    }
    if (!hover)
        return;
    const juce::String status = errorStatus();
    const int at = status.indexOf("line");
    if (at < 0)
        return;
    const juce::String rest = status.substring(at + 5);
    if (rest.isEmpty() || !juce::CharacterFunctions::isDigit(rest[0]))
        return;
    static symbol *const selectline = gensym("selectline");
    // The number goes out counted from 1, as the editor's "selectline" expects it.
    object_method(textwindow, selectline, reinterpret_cast<void *>(static_cast<long>(rest.getLargeIntValue())));
}

void JedLineComponent::changeListenerCallback(juce::ChangeBroadcaster *) { setInsertionLine(); }

void JedLineComponent::setInsertionLine()
{
    const int line = editor.getEditor().getCaretPos().getLineNumber();
    if (line != insertionLine) {
        insertionLine = line;
        repaint();
    }
}

JedFrameComponent::JedFrameComponent(object *t) : textwindow(t) {}

JedFrameComponent::~JedFrameComponent()
{
    // Members would be destroyed in reverse order of declaration, the editor first, but the status
    // line's destructor still unregisters itself from the editor. Hence the explicit order.
    status.reset();
    findBar.reset();
    editor.reset();
}

void JedFrameComponent::makeEditorComponents()
{
    // The old status line listens to the old editor: it goes first.
    status.reset();
    // This destroys any earlier editor, so a reference or pointer taken from getTextEditor before
    // must be fetched again.
    editor = std::make_unique<JedTextEditor>(textwindow);
    findBar = std::make_unique<FindComponent>(false);
    findBar->setFindMaster(textwindow);
    addAndMakeVisible(editor->getAnnotationComponent());
    // Added without being shown; the "find" message makes it visible.
    addChildComponent(*findBar);
    status = std::make_unique<JedLineComponent>(textwindow, *editor);
    addAndMakeVisible(*status);
}

void JedFrameComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int f = findBar && findBar->isVisible() ? kFindBarHeight : 0;
    // The bar gets its place even while hidden. At 640 by 480 the code has 460 pixels from the top
    // without the bar, and 434 from 26 down with it. The parts are tested because a size may be
    // set before they are made.
    if (findBar)
        findBar->setBounds(0, 0, w, kFindBarHeight);
    if (editor)
        editor->getAnnotationComponent().setBounds(0, f, w, std::max(0, h - f - kStatusHeight));
    if (status)
        status->setBounds(0, h - kStatusHeight, w, kStatusHeight);
}

}  // namespace vorl::views
