// patcher_toolbar_item.h: a named entry of a patcher toolbar: an icon button that runs its command, pops
// its menu up (at once, or after a 500 ms hold), or hosts the component of a control object made by the
// control's class (the toolbar control protocol: "createcomponent", "getcaptioninfo", "enumcaptionmenu",
// "captionmenu"). Its icon is recoloured by the theme and its state; its caption names it; an item whose
// command allows it can be dragged out as that command's object.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "desktop/menus/toolbar.h"
#include "views/toolbars/toolbar_caption.h"

namespace vorl::views {

class PatcherToolbarComponent;

// The toolkit's toolbar button is already a tooltip client; the item's tooltip stays empty, its caption
// naming it instead.
class PatcherToolbarItemComponent : public juce::ToolbarItemComponent,
                                    private juce::Timer,
                                    public ToolbarCaptionContainer {
public:
    static constexpr int kHoldMilliseconds = 500;
    static constexpr int kCaptionChainMilliseconds = 250;

    // Command flag bits an item reads.
    enum CommandFlags {
        hideCaptionOnClickFlag = 0x40,
        glowFlag = 0x80,
        menuMarkerFlag = 0x100,
        draggableFlag = 0x400,
        viewPaintsOverIconFlag = 0x4000,
        markerOnlyInBoxFlag = 0x8000,
        permanentFlag = 0x10000
    };

    PatcherToolbarItemComponent(PatcherToolbarComponent &toolbar, int id, t_jtoolbaritem *definition);
    ~PatcherToolbarItemComponent() override;

    t_jtoolbaritem *getDefinition() const { return definition; }
    t_jcommand *getCommand() const { return command; }
    PatcherToolbarComponent &getToolbar() const { return toolbar; }
    t_jcontrol *getControl() const { return control; }
    object *getControlObject() const { return controlObject; }
    juce::Component *getControlComponent() const { return controlComponent.get(); }
    bool isMenuOpen() const { return menuOpen; }

    // For control objects and their components.
    object *getActivePatcherview() const;
    static std::unique_ptr<juce::Drawable> createDrawableForIcon(symbol *name);
    // The icon square, centred in the area (0 means the item's own width or height).
    juce::Rectangle<float> getContentCenterArea(float width = 0, float height = 0) const;
    void dialValueChanged();

    // The colours the item paints its icon in now, and the icon recoloured in them.
    juce::Colour getIconColour() const;
    juce::Colour getBackgroundColour() const;
    const juce::Drawable *getIconToDraw() const;
    bool drawsGlow() const;

    // Captions.
    juce::String getCaptionText() const;
    void showCaption();
    void updateCaption(object *view);
    bool offersCaptionMenu() override;
    t_jpopupmenu *makeCaptionMenu() override;
    void captionMenuChosen(int result) override;

    // Called by the toolbar's refresh: the toggle state and the caption text.
    void refreshState(bool toggled, object *view);
    void popupMenu(object *view);

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void resized() override;
    void clicked() override;
    bool getToolbarItemSizes(int depth, bool vertical, int &preferred, int &minimum, int &maximum) override;
    void paintButtonArea(juce::Graphics &g, int width, int height, bool over, bool down) override;
    void contentAreaChanged(const juce::Rectangle<int> &) override {}
    juce::String getTooltip() override { return {}; }
    void timerCallback() override;

private:
    long ownCommandFlags() const;
    long definitionCommandFlags() const;
    bool isOn() const;
    juce::Colour stateColour(bool on) const;
    void makeControl();
    void startDragOut(const juce::MouseEvent &e);
    void paintLabel(juce::Graphics &g, int width, int height, juce::Colour colour) const;
    void paintMenuMarker(juce::Graphics &g, int width, int height, juce::Colour colour) const;
    symbol *captionMenuCommandName() const;
    // A command's caption menu of the documents of its topics, when its control has no menu of its own.
    t_jpopupmenu *makeTopicsMenu(symbol *name);
    static constexpr int kTopicItems = 2000;

    t_jtoolbaritem *definition;
    PatcherToolbarComponent &toolbar;
    t_jcommand *command = nullptr;
    t_jmenu *menu = nullptr;
    std::unique_ptr<juce::Drawable> icon, downIcon;
    bool hideCaptionOnClick = false;
    bool pressedForMenu = false;
    bool holdTimerFired = false;
    bool menuOpen = false;
    float iconSize = 16.0f;
    std::unique_ptr<juce::Component> controlComponent;
    t_jcontrol *control = nullptr;
    object *controlObject = nullptr;
    std::unique_ptr<juce::GlowEffect> glow;
    double pressTime = 0;
    // The icon recoloured for the colours it was last painted in.
    mutable std::unique_ptr<juce::Drawable> remapped;
    mutable const juce::Drawable *remappedFrom = nullptr;
    mutable juce::Colour remappedIcon, remappedBackground;
};

}  // namespace vorl::views
