// message_bar.cpp: the message bar's text, link and "do not show again" box, its painting, and its close
// button, which reports only a release over it after a press on it.
#include "desktop/string_tr.h"
#include "views/frame/message_bar.h"

#include <cmath>

#include "graphics/fonts/jfont.h"
#include "platform/process.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "prefs/translation/translation.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

// Every change of content ends in resized(), which places the link and box from the text widths,
// while paint() draws the title, message and close disc directly. setMessage() first looks up the
// key in the preferences and then builds or drops the two child buttons; buttonClicked() writes
// the box's state back under that same key. closePressed and closeHighlighted carry a press on the
// close square from mouseDown() through mouseDrag() to mouseUp(), and paint() reads the second
// one. Layout and painting repeat some of the same offsets, so a change to one must be matched in
// the other.
constexpr int kCloseDiameter = 12;
constexpr int kLinkRightMargin = 36;

// Rounds each piece of text on its own, so layout and painting agree only while they add up the
// same pieces.
int text_width(const juce::Font &font, const juce::String &text)
{
    return juce::roundToInt(font.getStringWidthFloat(text));
}

// Falls back to Arial when there is no system font symbol or its name is empty.
juce::Font bar_font()
{
    symbol *family = systemfontsym();
    return juce::Font(vorl::graphics::font_name(family && family->name[0] ? family->name : "Arial"), 14.0f,
                      juce::Font::plain);
}

} // namespace

// The "do not show again" box.

CheckBoxToggleButton::CheckBoxToggleButton(const juce::String &label)
    : juce::ToggleButton(label), colourName(gensym(""))
{
}

void CheckBoxToggleButton::paintButton(juce::Graphics &g, bool, bool)
{
    // Stays transparent unless a named colour replaces it, so without a colour name the box and
    // its label don't show.
    juce::Colour colour = juce::Colours::transparentBlack;
    if (colourName && colourName->name[0])
        jcolor_getjucecolor(colourName, colour);
    if (!isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    const float f = font.getHeight();
    // With the bar's 14 pixel font and height of 26, the square has a side of 11 and starts at y
    // 7.5, spanning x 4 to 15.
    const float s = f - 3.0f;
    const float y0 = (static_cast<float>(getHeight()) - s) / 2.0f;
    g.setColour(colour);
    g.drawRect(juce::Rectangle<float>(4.0f, y0, s, s), 1.0f);
    if (getToggleState()) {
        // The cross keeps 3 pixels from each side of the square: from 4 + 3 = 7 to 4 + s - 3 = s +
        // 1.
        g.drawLine(7.0f, y0 + 3.0f, s + 1.0f, y0 + s - 3.0f, 2.0f);
        g.drawLine(7.0f, y0 + s - 3.0f, s + 1.0f, y0 + 3.0f, 2.0f);
    }
    g.setFont(font);
    // The label starts at 21 for a 14 pixel font. MessageBarComponent::resized() adds the same
    // amount to the label's width when it sizes the button.
    const float x = f - 1.0f + 8.0f;
    g.drawText(getButtonText(), juce::Rectangle<float>(x, 0.0f, static_cast<float>(getWidth()) - (s + 8.5f),
                                                       static_cast<float>(getHeight())),
               juce::Justification::centredLeft, true);
}

// The link.

VorlHyperlinkButton::VorlHyperlinkButton(const juce::String &linkText, const juce::URL &address)
    : juce::HyperlinkButton(linkText, address.isEmpty() ? juce::URL(linkText) : address)
{
}

bool VorlHyperlinkButton::opensAddress(const juce::URL &address)
{
    const juce::String scheme = address.getScheme();
    return (scheme.equalsIgnoreCase("http") || scheme.equalsIgnoreCase("https")) &&
           address.toString(true).startsWithIgnoreCase(scheme + "://");
}

// Replaces the toolkit's own launching of the address. The button's listeners are told afterwards
// in either case, so the bar also reports clicks on links opened here.
void VorlHyperlinkButton::clicked()
{
    // Only web addresses leave the application, to the desktop's opener and as one argument, so that a
    // message cannot have the opener run a program or take the address for one of its options.
    const juce::URL address = getURL();
    if (!opensAddress(address))
        return;
    vorl::platform::open_with_desktop(address.toString(true).toStdString());
}

// The bar.

MessageBarComponent::MessageBarComponent() : font(bar_font())
{
    setName("message bar");
    setSize(400, kHeight);
}

MessageBarComponent::~MessageBarComponent() = default;

bool MessageBarComponent::setMessage(const juce::String &newTitle, const juce::String &newMessage,
                                     const juce::String &linkText, const juce::String &address, symbol *key,
                                     const juce::String &checkBoxLabel)
{
    title = newTitle;
    message = newMessage;
    // The default of 0 means that a key never saved, like a missing one, lets the message show.
    long suppressed = 0;
    if (key && key->name[0])
        dictionary_getdeflong(simpleprefs_dictionary(), key, &suppressed, 0);
    const bool nothingToShow = message.isEmpty() || suppressed != 0;
    if (!nothingToShow) {
        setDontShowAgain(key, checkBoxLabel);
        // A message without a link of its own shows none: the link of an earlier message would act
        // for this one.
        if (linkText.isNotEmpty() || address.isNotEmpty())
            addHyperLink(linkText, address);
        else
            removeLink();
    } else {
        removeLink();
        suppressionKey = nullptr;
        checkBox.reset();
    }
    // Needed even when no link or box was made, since a kept box depends on the new text widths.
    resized();
    repaint();
    return nothingToShow;
}

void MessageBarComponent::removeLink()
{
    link.reset();
    linkAddress.reset();
}

void MessageBarComponent::setDontShowAgain(symbol *key, const juce::String &label)
{
    suppressionKey = key && key->name[0] ? key : nullptr;
    if (!suppressionKey) {
        checkBox.reset();
        return;
    }
    // A box that is already there is kept, so the label counts only when one is made.
    if (checkBox)
        return;
    checkBox = std::make_unique<CheckBoxToggleButton>(
        label.isNotEmpty() ? label : String_tr("Don't show again"));
    // The font must be set before resized(), which measures the label with it.
    checkBox->setFont(font);
    checkBox->setColourName(gensym("inspector_disabled_text"));
    addAndMakeVisible(*checkBox);
    checkBox->addListener(this);
    resized();
}

void MessageBarComponent::addHyperLink(const juce::String &text, const juce::String &address)
{
    removeLink();
    linkAddress = std::make_unique<juce::URL>(address);
    link = std::make_unique<VorlHyperlinkButton>(text, *linkAddress);
    addAndMakeVisible(*link);
    link->addListener(this);
    resized();
}

// With a title of 50 pixels, a colon of 4 and a message of 200 this gives 254, and resized() puts
// the link at 284. The message then runs from messageX(), 70, to 270, which leaves a gap of 14.
int MessageBarComponent::hyperLinkWidth() const
{
    int width = text_width(font, message);
    if (title.isNotEmpty())
        width += text_width(font, title) + text_width(font, ":");
    return std::min(width, getWidth() - kLinkRightMargin);
}

int MessageBarComponent::messageX() const { return text_width(font, title) + text_width(font, ":") + 16; }

// The square is as wide as the bar is high: in a bar of 400 by 26 it covers x 374 to 399. A drag
// can leave the bar, so all four sides are tested.
bool MessageBarComponent::inCloseSquare(juce::Point<int> p) const
{
    const int w = getWidth(), h = getHeight();
    return p.y >= 0 && p.y < h && p.x >= w - h && p.x < w;
}

void MessageBarComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    if (link) {
        const juce::Font linkFont = font.withStyle(juce::Font::underlined);
        link->setFont(linkFont, false, juce::Justification::centred);
        link->setBounds(hyperLinkWidth() + 30, 0, text_width(linkFont, link->getButtonText()) + 3, h);
    }
    if (checkBox) {
        const int c = text_width(font, checkBox->getButtonText()) +
                      static_cast<int>(checkBox->getFont().getHeight() - 1.0f + 8.0f);
        // The left edge of the close disc, as in paint(): 400 - 19 = 381 for a bar of 400 by 26.
        // The box ends 12 pixels before it.
        const double x0 = w - (h / 2.0 - 6.0 + 12.0) + (closeHighlighted ? 1.0 : 0.0);
        checkBox->setBounds(static_cast<int>(x0) - c - 12, 0, c, h);
        const int textWidths = text_width(font, title) + text_width(font, ":") + text_width(font, message);
        // Hides the box rather than let it cover the message: at a width of 400 and c of 130, the
        // texts may take up to 221 pixels.
        checkBox->setVisible(w > c + textWidths + 12 + kLinkRightMargin);
    }
}

void MessageBarComponent::paint(juce::Graphics &g)
{
    const int w = getWidth(), h = getHeight();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    g.setGradientFill(juce::ColourGradient(juce::Colour(255, 242, 182), 0.0f, 0.0f, juce::Colour(250, 231, 147), 0.0f,
                                           fh, false));
    g.fillAll();
    g.setColour(juce::Colours::black);
    if (title.isNotEmpty()) {
        const juce::Font underlined = font.withStyle(juce::Font::underlined);
        g.setFont(underlined);
        g.drawText(title, 10, 0, w - h, h, juce::Justification::centredLeft, true);
        g.setFont(font);
        g.drawText(":", 10 + text_width(underlined, title), 0, 100, h, juce::Justification::centredLeft, false);
    }
    g.setFont(font);
    const int x = messageX();
    // The message ends 22 pixels from the right, just short of the disc, which starts 19 from the
    // edge at a height of 26. With under 23 pixels left it is not drawn.
    const int width = w - 22 - x;
    if (width >= 23)
        g.drawText(message, x, 0, width, h, juce::Justification::centredLeft, true);
    // Moves the disc and its cross a pixel right and down while the button is held, as the pressed
    // look.
    const float shift = closeHighlighted ? 1.0f : 0.0f;
    const juce::Rectangle<float> disc(fw - fh / 2.0f - 6.0f + shift, fh / 2.0f - 6.0f + shift, kCloseDiameter,
                                      kCloseDiameter);
    g.setColour(juce::Colour(128, 128, 128));
    g.fillEllipse(disc);
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    const juce::Rectangle<float> cross = disc.reduced(3.0f);
    g.drawLine(cross.getX(), cross.getY(), cross.getRight(), cross.getBottom(), 1.5f);
    g.drawLine(cross.getX(), cross.getBottom(), cross.getRight(), cross.getY(), 1.5f);
    g.setColour(juce::Colour(182, 186, 192));
    g.fillRect(0, h - 1, w, 1);
}

void MessageBarComponent::mouseDown(const juce::MouseEvent &e)
{
    if (e.x >= getWidth() - getHeight()) {
        closePressed = closeHighlighted = true;
        repaint();
        return;
    }
    // Counting down lets a listener remove itself during the call without another being skipped.
    for (int i = listeners.size(); --i >= 0;)
        listeners[i]->messageBarClicked(this);
}

void MessageBarComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (!closePressed)
        return;
    // Leaving the square only drops the highlight; closePressed stays set, so coming back arms the
    // button again.
    const bool inside = inCloseSquare(e.getPosition());
    if (inside != closeHighlighted) {
        closeHighlighted = inside;
        repaint();
    }
}

void MessageBarComponent::mouseUp(const juce::MouseEvent &)
{
    if (!closePressed)
        return;
    // Kept aside because the flags are cleared before the listeners run, so that they find the bar
    // at rest.
    const bool report = closeHighlighted;
    closePressed = closeHighlighted = false;
    repaint();
    if (report)
        for (int i = listeners.size(); --i >= 0;)
            listeners[i]->messageBarClearButtonClicked(this);
}

void MessageBarComponent::buttonClicked(juce::Button *button)
{
    if (button == checkBox.get()) {
        // The toggle has already flipped when this is called. Unticking stores 0, which
        // setMessage() reads as not suppressed.
        if (suppressionKey)
            dictionary_appendlong(simpleprefs_dictionary(), suppressionKey, checkBox->getToggleState() ? 1 : 0);
        return;
    }
    if (button == link.get())
        for (int i = listeners.size(); --i >= 0;)
            listeners[i]->messageBarLinkButtonClicked(this, button);
}

}  // namespace vorl::views
