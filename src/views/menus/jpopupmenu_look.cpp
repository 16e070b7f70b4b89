// jpopupmenu_look.cpp: a popup menu's own look (font, least item width), the standard styles and the
// colour calls on it, and the dark-style menu of drop actions.
#include "views/menus/jpopupmenu_look.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/fonts/jfont.h"
#include "views/menus/jpopupmenu_hover.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The two sizes stand in for a font size of 0, one for each standard style; the height factor is
// applied only together with a nonzero margin.
constexpr double standard_size = 10.5;
constexpr double square_size = 9.5;
constexpr double margin_height_factor = 1.4;

// Exactly 0 means "not given": or_default(0, 10.5) is 10.5, or_default(12, 10.5) is 12, and a
// negative size passes through unchanged.
double or_default(double size, double fallback) { return size == 0 ? fallback : size; }

// The theme colour (red, green, blue truncated from 0..255, alpha a fraction) replaces colour when the
// theme has the name.
void theme_colour(const char *name, int id, juce::LookAndFeel &look)
{
    // The look's present colour goes in as the starting value, so a name the theme lacks writes
    // the same colour back. A fallback therefore has to be set before this call.
    juce::Colour colour = look.findColour(id);
    jcolor_getjucecolor(gensym(name), colour);
    look.setColour(id, colour);
}

}  // namespace

namespace vorl::views {

juce::Font standard_menu_font(double fontsize)
{
    return vorl::graphics::make_font(systemfontname(), false, true, or_default(fontsize, standard_size));
}

}  // namespace vorl::views

// The font starts as the application look's, so a menu given neither a style nor a font of its own
// still matches the rest of the program.
JPopupMenuLookAndFeel::JPopupMenuLookAndFeel() : menuFont(VorlLookAndFeel::getPopupMenuFont()) {}

juce::Font JPopupMenuLookAndFeel::getPopupMenuFont() { return menuFont; }

void JPopupMenuLookAndFeel::getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator,
                                                      int standardMenuItemHeight, int &idealWidth, int &idealHeight)
{
    VorlLookAndFeel::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // A least width of 0 means none. It can widen an item but not narrow it: with 150 a measured
    // 120 becomes 150, while a measured 180 stays 180.
    if (minimumWidth != 0)
        idealWidth = std::max(idealWidth, minimumWidth);
}

void JPopupMenuLookAndFeel::drawPopupMenuItemWithOptions(juce::Graphics &g, const juce::Rectangle<int> &area,
                                                         bool isHighlighted, const juce::PopupMenu::Item &item,
                                                         const juce::PopupMenu::Options &options)
{
    // Repaints of the same item are reported too; telling a newly highlighted item from a
    // repainted one is left to the receiver.
    if (isHighlighted)
        vorl::views::menu_item_painted_highlighted(item);
    VorlLookAndFeel::drawPopupMenuItemWithOptions(g, area, isHighlighted, item, options);
}

// The toolkit's menu refers to its look without owning it, so look_ has to live as long as the
// menu does.
DarkStylePopupMenu::DarkStylePopupMenu(double fontsize, const t_jrgba *headercolour)
    : look_(std::make_unique<JPopupMenuLookAndFeel>())
{
    JPopupMenuLookAndFeel &look = *look_;
    // Without the theme's background the menu is transparent rather than the application look's grey.
    look.setColour(JPopupMenuLookAndFeel::menuBackgroundColourId, juce::Colours::transparentBlack);
    theme_colour("menu_background", JPopupMenuLookAndFeel::menuBackgroundColourId, look);
    theme_colour("menu_text", juce::PopupMenu::textColourId, look);
    // A header colour that is passed in is used whatever its alpha, even 0; only a null pointer
    // falls back to the theme.
    if (headercolour)
        look.setColour(juce::PopupMenu::headerTextColourId, juce_color_from_jrgba(headercolour));
    else
        theme_colour("menu_headertext", juce::PopupMenu::headerTextColourId, look);
    theme_colour("menu_highlighted_background", juce::PopupMenu::highlightedBackgroundColourId, look);
    theme_colour("menu_highlighted_text", juce::PopupMenu::highlightedTextColourId, look);
    look.menuFont = vorl::views::standard_menu_font(fontsize);
    setLookAndFeel(look_.get());
}

// The toolkit's assignment takes over the other menu's look along with its items, so this menu's
// own look is attached again afterwards. The member look_ itself is not replaced.
DarkStylePopupMenu &DarkStylePopupMenu::operator=(const juce::PopupMenu &other)
{
    if (&other != this) {
        juce::PopupMenu::operator=(other);
        setLookAndFeel(look_.get());
    }
    return *this;
}

void jpopupmenu_setcolors(t_jpopupmenu *menu, t_jrgba text, t_jrgba bg, t_jrgba highlightedtext,
                          t_jrgba highlightedbg)
{
    if (!menu)
        return;
    // The pairs point at the by-value parameters, which last for the whole call. Alpha 0 marks a
    // colour as not given: a text colour with alpha 0 leaves the look's text colour alone, while a
    // background with alpha 0.5 is set.
    const std::pair<const t_jrgba *, int> colours[] = {
        {&text, juce::PopupMenu::textColourId},
        {&bg, JPopupMenuLookAndFeel::menuBackgroundColourId},
        {&highlightedtext, juce::PopupMenu::highlightedTextColourId},
        {&highlightedbg, juce::PopupMenu::highlightedBackgroundColourId}};
    for (const auto &[colour, id] : colours)
        if (colour->alpha != 0)
            menu->look.setColour(id, juce_color_from_jrgba(colour));
}

void jpopupmenu_setstandardstyle(t_jpopupmenu *menu, long style, long margin, double fontsize)
{
    if (!menu)
        return;
    // An unknown style is turned away before anything is written, so the menu keeps its font,
    // colours and margin.
    if (style != 1 && style != 2) {
        object_warn(nullptr, "no menu style %ld defined", style);
        return;
    }
    if (style == 1) {
        menu->look.menuFont = vorl::views::standard_menu_font(fontsize);
        // Zeroed first, so a colour the lookup leaves untouched has alpha 0 and
        // jpopupmenu_setcolors skips it. The names stand in that function's argument order: text,
        // background, highlighted text, highlighted background.
        t_jrgba colours[4] = {};
        const char *names[4] = {"menu_text", "menu_background", "menu_highlighted_text", "menu_highlighted_background"};
        for (int i = 0; i < 4; ++i)
            jcolor_getcolor(gensym(names[i]), &colours[i], nullptr);
        jpopupmenu_setcolors(menu, colours[0], colours[1], colours[2], colours[3]);
    } else {
        // Style 2 changes the font but no colours, so those set earlier remain.
        menu->look.menuFont = vorl::graphics::make_font("Strando Sans Medium", false, false,
                                                        or_default(fontsize, square_size));
    }
    // With margin 0 both the item margin and the height factor keep their earlier values.
    if (margin != 0) {
        menu->look.menuItemHeightFactor = margin_height_factor;
        menu->look.menuItemMargin = static_cast<int>(margin);
    }
    // Read again when the menu is shown near a box, where style 2 makes the default item the
    // initially selected one.
    menu->look.menuStyle = static_cast<int>(style);
}

void jpopupmenu_setheadercolor(t_jpopupmenu *menu, t_jrgba colour)
{
    if (menu)
        menu->look.setColour(juce::PopupMenu::headerTextColourId, juce_color_from_jrgba(&colour));
}

// menuFont is held by value, so the menu keeps no pointer to the caller's font object.
void jpopupmenu_setfont(t_jpopupmenu *menu, t_jfont *font)
{
    if (menu && font)
        menu->look.menuFont = font->font;
}

// This is a least width in effect: a longer item still widens the menu, and 0 removes the limit.
// ZoomedLook scales it for one showing.
void jpopupmenu_setfixedwidth(t_jpopupmenu *menu, long width)
{
    if (menu)
        menu->look.minimumWidth = static_cast<int>(width);
}

long jpopupmenu_standardstyle_fontheight(double fontsize)
{
    const juce::Font font = vorl::views::standard_menu_font(fontsize);
    // The fraction is cut off, so a height of 12.6 gives 12; a font without a typeface gives 0.
    return font.getTypefacePtr() ? static_cast<long>(font.getHeight()) : 0;
}

void jpopupmenu_getdrawinfo(t_jpopupmenu *menu, const char *text, long *width, long *height, void *)
{
    if (!menu)
        return;
    int w = 0;
    int h = 0;
    // Measured through the menu's own look, so its least width counts. The 0 passes no standard
    // item height, and null text measures as an empty string.
    menu->look.getIdealPopupMenuItemSize(juce::String::fromUTF8(text ? text : ""), false, 0, w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void jpopupmenu_paintitem(t_jpopupmenu *menu, juce::Graphics &g, const juce::Rectangle<int> &area, const char *text,
                          int highlighted, int ticked)
{
    // Calls drawPopupMenuItem directly rather than the variant with options, whose override
    // reports to the hover callback.
    if (menu)
        menu->look.drawPopupMenuItem(g, area, false, true, highlighted != 0, ticked != 0, false,
                                     juce::String::fromUTF8(text ? text : ""), {}, nullptr, nullptr);
}
