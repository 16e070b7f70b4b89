// basic_menu.h: the menu-button machinery of the toolbar controls: a list of entries, the current one
// (or a fallback text) drawn with a small arrow, and a popup of the list that marks the current entry
// and, on a choice, makes it current and tells the owner. A component mixes it in and names itself as
// the target that is painted on and measured.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::views {

// One entry of a menu button's list.
struct MenuItem {
    // A normal entry.
    MenuItem(const char *itemName, double itemValue) : name(itemName ? itemName : ""), value(itemValue) {}
    // A section heading.
    explicit MenuItem(const char *itemName) : name(itemName ? itemName : ""), header(true) {}
    static MenuItem separatorItem()
    {
        MenuItem made("", 0);
        made.separator = true;
        return made;
    }

    std::string name;
    double value = 0;  // what the owner attaches: a zoom factor, a snapshot index, a position
    bool separator = false;
    bool header = false;
    bool disabled = false;
};

class BasicMenu {
public:
    static constexpr float kFontSize = 13.0f;

    // The target is painted on and measured; the owner object is attached to the view's window's view after
    // a choice; the view's window is the one the popup belongs to.
    BasicMenu(juce::Component *target, object *ownerObject, object *view);
    virtual ~BasicMenu() = default;

    // Called after a choice changed the selection.
    virtual void itemSelected() {}

    // The button: the selected entry's name (or the fallback text) and the arrow, in the colour.
    void paintMenu(juce::Graphics &g, juce::Colour colour);
    // Runs the popup below the button, or above it; a context click opens nothing, a dismissal changes
    // nothing.
    void mouseDownMenu(const juce::MouseEvent &e, bool below);
    void addDisabledItem(const char *name);

    std::vector<MenuItem> &getItems() { return items; }
    const std::vector<MenuItem> &getItems() const { return items; }
    int64_t getSelection() const { return selection; }
    void setSelection(int64_t index) { selection = index; }
    const juce::String &getFallbackText() const { return fallbackText; }
    void setFallbackText(const juce::String &text) { fallbackText = text; }
    // What the button shows: the selected entry's name, or the fallback text with no selection.
    juce::String getShownText() const;
    float getTextHeight() const { return textHeight; }
    // Where the arrow's apex lies, in the target's coordinates, after the last paint.
    juce::Point<float> getArrowApex() const;
    // The screen rectangle the popup opens against: below it, or above it.
    juce::Rectangle<int> getPopupAnchor(bool below) const;

protected:
    std::vector<MenuItem> items;
    float textHeight = 32.0f;
    juce::Component *targetComponent;
    object *ownerObject;
    object *view;
    int64_t selection = -1;
    juce::String fallbackText;
    int arrowPlacement = 1;  // 1: the arrow follows the text; else it sits 8 pixels from the right edge
    int64_t textInset = 8;
    bool ellipsis = true;

private:
    juce::Font menuFont() const;
};

}  // namespace vorl::views
