// vorl_lookandfeel.h: the application's look and feel, the toolkit's default once the views start the
// toolkit: popup menus, buttons and toggles, scroll bars, tabs, table headers, toolbars, slider text
// boxes, tooltips and the text caret in the application's style, plus the bar, row and section-header drawing
// that list views call directly. Colours are the theme's, looked up at every paint so that a theme
// change shows at the next one; a colour the theme lacks paints nothing. Fonts resolve to the installed
// family that stands for the family asked for.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// The outline of a rectangle whose chosen corners are quarter circles of cornerSize, clockwise from the
// top-left, closed.
void createRoundedPath(juce::Path &path, float x, float y, float width, float height, float cornerSize,
                       bool roundTopLeft, bool roundTopRight, bool roundBottomLeft, bool roundBottomRight);

// The caret of every text editor: a 1-pixel bar as tall as the caret's rectangle, in the caret colour
// its parents give.
class VorlCaretComponent final : public juce::CaretComponent {
public:
    explicit VorlCaretComponent(juce::Component *keyFocusOwner) : juce::CaretComponent(keyFocusOwner) {}
    void paint(juce::Graphics &g) override;
    void setCaretPosition(const juce::Rectangle<int> &position) override;
};

class VorlLookAndFeel : public juce::LookAndFeel_V1 {
public:
    // The colour id of the popup menus' background.
    static constexpr int menuBackgroundColourId = 0x2740001;

    VorlLookAndFeel();
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font &font) override;
    void playAlertSound() override {}
    juce::CaretComponent *createCaretComponent(juce::Component *keyFocusOwner) override;
    void drawResizableWindowBorder(juce::Graphics &g, int w, int h, const juce::BorderSize<int> &border,
                                   juce::ResizableWindow &window) override;
    // The title bar the toolkit draws (the display's window manager draws none) names the window as its
    // native title does: a document with unsaved changes has the edited mark "*" before its name.
    void drawDocumentWindowTitleBar(juce::DocumentWindow &window, juce::Graphics &g, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image *icon, bool drawTitleTextOnLeft) override;

    // Scroll bars: no arrow buttons and no effect; a rounded thumb, thin and outlined for scroll bars
    // that fade, else thicker and drawn only while there is something to scroll.
    // Milliseconds after which scroll bars fade out; 0 (the default) for scroll bars that stay.
    virtual int getScrollbarFadeOutTime() { return 0; }
    void drawScrollbarButton(juce::Graphics &, juce::ScrollBar &, int, int, int, bool, bool, bool) override {}
    void drawScrollbar(juce::Graphics &g, juce::ScrollBar &bar, int x, int y, int width, int height, bool vertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
    juce::ImageEffectFilter *getScrollbarEffect() override { return nullptr; }
    int getDefaultScrollbarWidth() override { return 15; }
    int getScrollbarButtonSize(juce::ScrollBar &) override { return 0; }

    // Popup menus: the system font at 14, bold; item sizes from the item-height factor and the margin.
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator, int standardMenuItemHeight,
                                   int &idealWidth, int &idealHeight) override;
    void drawPopupMenuBackground(juce::Graphics &g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics &g, const juce::Rectangle<int> &area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String &text,
                           const juce::String &shortcutKeyText, const juce::Drawable *icon,
                           const juce::Colour *textColour) override;
    int getMenuWindowFlags() override;
    int getPopupMenuBorderSize() override { return 1; }

    // Tooltips: the toolkit's tip, its lines balanced within 400 pixels and centred, in this font (the
    // system font at 13, plain) instead of the toolkit's fixed bold one.
    virtual juce::Font getTooltipFont();
    juce::Rectangle<int> getTooltipBounds(const juce::String &text, juce::Point<int> position,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics &g, const juce::String &text, int width, int height) override;

    // Buttons: outlines only, in the theme's text colour; toggles with a rounded tick box.
    void drawButtonBackground(juce::Graphics &g, juce::Button &button, const juce::Colour &backgroundColour,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics &g, juce::TextButton &button, bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics &g, juce::ToggleButton &button, bool highlighted, bool down) override;
    void drawTickBox(juce::Graphics &g, juce::Component &component, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool highlighted, bool down) override;
    juce::Label *createSliderTextBox(juce::Slider &slider) override;

    // Tabs: flat fills with a top and bottom line, the text centred in the system font.
    int getTabButtonSpaceAroundImage() override { return 0; }
    int getTabButtonOverlap(int) override { return 0; }
    int getTabButtonBestWidth(juce::TabBarButton &button, int tabDepth) override;
    void drawTabButton(juce::TabBarButton &button, juce::Graphics &g, bool mouseOver, bool mouseDown) override;
    void drawTabButtonText(juce::TabBarButton &button, juce::Graphics &g, bool mouseOver, bool mouseDown) override;
    void drawTabAreaBehindFrontButton(juce::TabbedButtonBar &, juce::Graphics &, int, int) override {}
    void createTabButtonShape(juce::TabBarButton &button, juce::Path &path, bool mouseOver, bool mouseDown) override;
    void fillTabButtonShape(juce::TabBarButton &button, juce::Graphics &g, const juce::Path &path, bool mouseOver,
                            bool mouseDown) override;

    void drawTableHeaderBackground(juce::Graphics &g, juce::TableHeaderComponent &header) override;
    void drawTableHeaderColumn(juce::Graphics &g, juce::TableHeaderComponent &header, const juce::String &columnName,
                               int columnId, int width, int height, bool mouseOver, bool mouseDown,
                               int columnFlags) override;
    void paintToolbarBackground(juce::Graphics &g, int width, int height, juce::Toolbar &toolbar) override;
    void paintToolbarButtonBackground(juce::Graphics &, int, int, bool, bool, juce::ToolbarItemComponent &) override {}

    // Drawing for list, search and completion views (the flags are the callers' and unused here).
    void paintBarBackground(juce::Graphics &g, int width, int height, bool, bool);
    void paintRowItem(juce::Graphics &g, int width, int height, bool, bool, const juce::Font &font,
                      const juce::Image &icon, const juce::Image *secondIcon, const juce::String &text,
                      const juce::String &secondaryText, bool dash);
    void paintSectionHeader(juce::Graphics &g, int width, int height, bool highlighted, const juce::String &title,
                            bool hasTriangle, bool isOpen, const juce::Font &font, const juce::String &rightText,
                            bool bottomLine);
    void fillHeaderBackground(juce::Graphics &g, int width, int height, bool darker, bool bottomLine);
    void drawDisclosureTriangle(juce::Graphics &g, juce::Colour colour, int width, int height, bool isOpen, bool);

    // An item's height without a standard height: the font's height times this, rounded.
    double menuItemHeightFactor = 1.5;
    // Space left and right of an item's text; 0 takes the item's height.
    int menuItemMargin = 0;
    // 2: square menus outlined in the text colour and without ticks; others rounded.
    int menuStyle = 1;

private:
    // The left border of an item's text: the margin, or the item's height.
    int menuTextStart(int itemHeight) const { return menuItemMargin != 0 ? menuItemMargin : itemHeight; }
    // A tip's text laid out in the tooltip font and the colour.
    juce::TextLayout layoutTooltip(const juce::String &text, juce::Colour colour);
};

}  // namespace vorl::views
