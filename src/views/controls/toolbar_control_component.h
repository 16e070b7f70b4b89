// toolbar_control_component.h: the base of every toolbar control's component: it passes the mouse's
// coming and going on to its hosting item (so the item's hover and caption behave as over the item),
// holds a value of 0 to 127, and gives the colours and icons the controls draw with. Colours are theme
// colours looked up at every paint; none is kept between paints.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "desktop/menus/toolbar.h"
#include "vorl/object.h"

namespace vorl::views {

class PatcherToolbarItemComponent;

class ToolbarControlComponent : public juce::Component {
public:
    ToolbarControlComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    PatcherToolbarItemComponent *getItem() const { return item_; }
    object *getOwner() const { return owner_; }
    t_jcontrol *getControl() const { return control_; }

    // Clamped to 0..127; repaints only when the stored value changes.
    virtual void setValue(int newValue);
    int getValue() const { return value_; }

    // Whether the hosting toolbar's window counts as active.
    bool isWindowActive() const;
    // The foreground colours: "toolbar_enabled_on" and "toolbar_enabled_off" while the window counts as
    // active and the component is enabled, else "toolbar_disabled_inactive" for both.
    void getEnabledColors(juce::Colour &on, juce::Colour &off) const;
    // "toolbar_disabled_active" or "toolbar_disabled_inactive", by the window.
    juce::Colour getDisabledColor() const;
    // "toolbar_background_active" or "toolbar_background_inactive", by the window.
    juce::Colour getBackgroundColor() const;

    // Icons: loaded once by file name as the items load theirs; drawn as a recoloured copy, opaque black
    // becoming the foreground and opaque white the background, centred in the item's icon square.
    std::unique_ptr<juce::Drawable> loadIcon(const char *fileName) const;
    void drawIcon(juce::Graphics &g, const juce::Drawable *icon, juce::Colour foreground,
                  juce::Colour background) const;

    // The context click (the right button here) belongs to the toolbar's edit menu.
    static bool isPopupClick(const juce::MouseEvent &e) { return e.mods.isPopupMenu(); }

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void enablementChanged() override;

private:
    // Trailing underscores keep the members' locals (an item, an owner, a value) free of shadowing.
    PatcherToolbarItemComponent *item_;
    object *owner_;
    t_jcontrol *control_;
    int value_ = 0;
};

}  // namespace vorl::views
