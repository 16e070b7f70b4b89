// jpopupmenu_look.h: the look every popup menu carries of its own, on the application look: its font,
// the items' least width, the standard styles and colours, and the report of the highlighted item it
// paints; the dark-style menu of drop actions; and the popup menu handle, a toolkit menu with its look
// and the submenus it owns, with the calls on it that only C++ can make.
#pragma once

#include <memory>
#include <vector>

#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jpopupmenu.h"

class JPopupMenuLookAndFeel : public vorl::views::VorlLookAndFeel {
public:
    JPopupMenuLookAndFeel();
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator, int standardMenuItemHeight,
                                   int &idealWidth, int &idealHeight) override;
    void drawPopupMenuItemWithOptions(juce::Graphics &g, const juce::Rectangle<int> &area, bool isHighlighted,
                                      const juce::PopupMenu::Item &item,
                                      const juce::PopupMenu::Options &options) override;

    juce::Font menuFont;
    int minimumWidth = 0;
};

// The menu of drop actions: the theme's menu colours, the system font bold at the size (10.5 for 0).
class DarkStylePopupMenu : public juce::PopupMenu {
public:
    DarkStylePopupMenu(double fontsize, const t_jrgba *headercolour);
    DarkStylePopupMenu &operator=(const juce::PopupMenu &other);

private:
    std::unique_ptr<JPopupMenuLookAndFeel> look_;
};

struct _jpopupmenu : juce::PopupMenu {
    JPopupMenuLookAndFeel look;
    std::vector<t_jpopupmenu *> owned;
};

// The handle as the toolkit's menu, and a copy of it.
juce::PopupMenu *jpopupmenu_getjucemenu(t_jpopupmenu *menu);
juce::PopupMenu jpopupmenu_copyjucemenu(t_jpopupmenu *menu);
// Paints an item of that text as the menu's look paints a standard one (active, without shortcut,
// icon or submenu arrow), for items an object draws.
void jpopupmenu_paintitem(t_jpopupmenu *menu, juce::Graphics &g, const juce::Rectangle<int> &area, const char *text,
                          int highlighted, int ticked);

namespace vorl::views {
// The system font, bold, of the size (10.5 for 0).
juce::Font standard_menu_font(double fontsize);
}  // namespace vorl::views
