// toolbar_caption.cpp: a caption's size and place, its showing and closing by the mouse, its painting and
// the menu a click on it opens; the container that holds one; the bold system font name.
#include "views/toolbars/toolbar_caption.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/fonts/jfont.h"
#include "views/glue/ui_event_scope.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

// Shows a caption through a timer with two roles: after show, the first tick puts the window on
// the desktop, and later ticks poll the mouse and close it. The container owns the caption, so
// closing means asking the container to drop it, which deletes the caption in the middle of its
// own call. While a click's menu is up, menuOpen holds off that closing. The two functions at the
// end only build font names.
constexpr int kMargin = 7;
const juce::Colour kMenuColour(255, 165, 0);

// Measuring and painting both use this font; were they to differ, the width would no longer fit
// the text.
juce::Font caption_font() { return graphics::make_font(systemfontname(), false, true, 12.0); }

// Moves the span [start, start + length) inside [low, high): to low when it starts before it, else to end
// at high when it ends after it.
int fit(int start, int length, int low, int high)
{
    if (start < low)
        return low;
    // For example, a start of 380 and a length of 60 in 0 to 400 give 340.
    if (start + length > high)
        return high - length;
    return start;
}

}  // namespace

// The container.

ToolbarCaptionContainer::~ToolbarCaptionContainer() = default;

// May be called from the caption's own tick, so the caption can be gone when this returns.
void ToolbarCaptionContainer::hideCaption() { currentCaption.reset(); }

void ToolbarCaptionContainer::hideCaptionIfMouseNotOver(const juce::MouseEvent &e)
{
    if (currentCaption && !currentCaption->getScreenBounds().expanded(3).contains(e.getScreenPosition()))
        hideCaption();
}

void ToolbarCaptionContainer::setCaption(std::unique_ptr<ToolbarCaptionComponent> newCaption)
{
    currentCaption = std::move(newCaption);
}

// The caption.

int ToolbarCaptionComponent::widthForText(const juce::String &text)
{
    return caption_font().getStringWidth(text) + 2 * kMargin;
}

ToolbarCaptionComponent::ToolbarCaptionComponent(ToolbarCaptionContainer *owner, const juce::String &captionText,
                                                 juce::Rectangle<int> item, int where, juce::Rectangle<int> bounds,
                                                 juce::Colour textColourToUse, juce::Colour background,
                                                 bool drawSideLines)
    : container(owner), text(captionText), itemRectangle(item), position(where), textColour(textColourToUse),
      backgroundColour(background), sideLines(drawSideLines)
{
    setAlwaysOnTop(true);
    const int w = widthForText(text), h = kHeight;
    int x = 0, y = 0;
    // The caption touches the item's edge and is centred along it: right of an item at y 100 and
    // 40 high, y is 100 + (40 - 26) / 2 = 107.
    switch (position) {
    case 0:
        x = item.getCentreX() - w / 2;
        y = item.getY() - h;
        break;
    case 1:
        x = item.getCentreX() - w / 2;
        y = item.getBottom();
        break;
    case 2:
        x = item.getRight();
        y = item.getY() + (item.getHeight() - h) / 2;
        break;
    default:
        x = item.getX() - w;
        y = item.getY() + (item.getHeight() - h) / 2;
        break;
    }
    // Empty bounds mean no limit, and the caption stays where the item puts it.
    if (!bounds.isEmpty()) {
        x = fit(x, w, bounds.getX(), bounds.getRight());
        y = fit(y, h, bounds.getY(), bounds.getBottom());
    }
    setBounds(x, y, w, h);
}

ToolbarCaptionComponent::~ToolbarCaptionComponent()
{
    stopTimer();
    setVisible(false);
}

void ToolbarCaptionComponent::setText(const juce::String &newText)
{
    if (newText == text)
        return;
    text = newText;
    const int w = widthForText(text);
    juce::Rectangle<int> b = getBounds();
    // With the right edge at 300 and a new width of 80, the left edge moves to 220.
    if (position == 3)
        b = b.withLeft(b.getRight() - w);
    else if (position == 2)
        b = b.withWidth(w);
    else
        b = b.withSizeKeepingCentre(w, kHeight);
    setBounds(b);
    repaint();
}

void ToolbarCaptionComponent::putOnDesktop()
{
    if (!isOnDesktop())
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    setVisible(true);
}

void ToolbarCaptionComponent::show(bool immediately)
{
    if (immediately) {
        putOnDesktop();
        startTimer(kPollMilliseconds);
    } else {
        startTimer(kDelayMilliseconds);
    }
}

void ToolbarCaptionComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    // A new component is invisible, which marks the first tick. That tick does not look at the
    // mouse: an owner who no longer wants the caption must drop it before the delay ends.
    if (!isVisible()) {
        putOnDesktop();
        startTimer(kPollMilliseconds);
        return;
    }
    const juce::Point<int> mouse = juce::Desktop::getMousePosition();
    if (itemRectangle.contains(mouse) || menuOpen || getScreenBounds().contains(mouse))
        return;
    if (!container) {
        // A caption without a container owns itself, so it must be made with new and not be held
        // by a smart pointer.
        delete this;
        return;
    }
    if (!container->held)
        container->hideCaption();  // deletes this caption
}

void ToolbarCaptionComponent::mouseEnter(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    // Stays set for the rest of the caption's life, so the menu's underline remains after the
    // mouse has left.
    mouseEntered = true;
    repaint();
}

void ToolbarCaptionComponent::mouseExit(const juce::MouseEvent &)
{
    // The tick may delete the caption: nothing of it is touched afterwards.
    timerCallback();
}

bool ToolbarCaptionComponent::offersMenu() const { return container && container->offersCaptionMenu(); }

void ToolbarCaptionComponent::mouseDown(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    t_jpopupmenu *menu = container ? container->makeCaptionMenu() : nullptr;
    if (!menu)
        return;
    // The caption may be deleted while the menu is up, so the container is copied to a local and
    // menuOpen is written only if the caption still exists.
    juce::Component::SafePointer<ToolbarCaptionComponent> self(this);
    ToolbarCaptionContainer *owner = container;
    menuOpen = true;
    const juce::Rectangle<int> b = getScreenBounds();
    const int result = jpopupmenu_popup_aboverect(menu, {double(b.getX()), double(b.getY()), double(b.getWidth()),
                                                        double(b.getHeight())},
                                                  0);
    jpopupmenu_destroy(menu);
    if (self)
        menuOpen = false;
    // Results below 1 are not passed on as a choice.
    if (result >= 1)
        owner->captionMenuChosen(result);
}

void ToolbarCaptionComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    g.fillAll(backgroundColour);
    juce::Font font = caption_font();
    juce::Colour colour = textColour;
    if (mouseEntered && offersMenu()) {
        font.setUnderline(true);
        colour = kMenuColour;
    }
    g.setFont(font);
    g.setColour(colour);
    // The text area runs to the right edge, which leaves the right margin as slack should the text
    // come out slightly wider than measured.
    g.drawText(text, kMargin, 0, getWidth() - kMargin, getHeight(), juce::Justification::centredLeft, false);
    if (sideLines) {
        g.setColour(juce::Colours::white);
        g.drawVerticalLine(0, 0.0f, static_cast<float>(getHeight()));
        g.drawVerticalLine(getWidth() - 1, 0.0f, static_cast<float>(getHeight()));
    }
}

std::string systemfontname_with_style(const char *style)
{
    std::string name = systemfontname();
    // Replaces the first "Regular" only; a name without it comes back unchanged, whatever the
    // style.
    if (const auto at = name.find("Regular"); at != std::string::npos)
        name.replace(at, 7, style);
    return name;
}

const char *systemfontname_bold()
{
    // Static, so that the pointer outlives the call; a caller who keeps the name must copy it.
    // Names over 1023 bytes are cut.
    static char buffer[1024];
    const std::string name = systemfontname_with_style("Bold");
    // The test for empty protects front and back, and the casts keep bytes above 127 from reaching
    // isspace as negative numbers.
    const bool padded = !name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) ||
                                          std::isspace(static_cast<unsigned char>(name.back())));
    std::snprintf(buffer, sizeof buffer, padded ? "\"%s\"" : "%s", name.c_str());
    return buffer;
}

}  // namespace vorl::views
