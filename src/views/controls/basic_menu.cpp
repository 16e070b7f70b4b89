// basic_menu.cpp: painting a menu button and running its popup.
#include "views/controls/basic_menu.h"

#include "graphics/fonts/jfont.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Draws a button showing the current entry of a list and runs a popup that can change it. Painting
// measures the font and stores the text height, which the arrow position and the popup anchor then
// reuse. A click builds the popup from the list, waits for a choice, stores the new selection,
// calls the virtual hook and repaints. The helper here sends a message to an object if it has a
// method for it and gives null otherwise, so lookups can be chained without checks in between.
object *answer(object *x, const char *message)
{
    symbol *s = gensym(message);
    return x && zgetfn(x, s) ? static_cast<object *>(object_method(x, s)) : nullptr;
}

}  // namespace

BasicMenu::BasicMenu(juce::Component *target, object *owner, object *menuView)
    : targetComponent(target), ownerObject(owner), view(menuView)
{
}

void BasicMenu::addDisabledItem(const char *name)
{
    // The entry takes up an index like the others, so it shifts the selection numbers of those
    // added after it.
    MenuItem entry(name, 0);
    entry.disabled = true;
    items.push_back(entry);
}

juce::String BasicMenu::getShownText() const
{
    // Compared as signed numbers, so -1 means no selection; an index left too large by a shortened
    // list also gives the fallback.
    if (selection < 0 || selection >= static_cast<int64_t>(items.size()))
        return fallbackText;
    return juce::String::fromUTF8(items[static_cast<size_t>(selection)].name.c_str());
}

juce::Font BasicMenu::menuFont() const { return graphics::make_font(systemfontname(), false, true, kFontSize); }

juce::Point<float> BasicMenu::getArrowApex() const
{
    const float width = targetComponent ? static_cast<float>(targetComponent->getWidth()) : 0;
    const float height = targetComponent ? static_cast<float>(targetComponent->getHeight()) : 0;
    // With an inset of 8 and a text 50 wide the apex is at 66; in the other placement a button 100
    // wide puts it at 92.
    const float x = arrowPlacement == 1
                        ? static_cast<float>(textInset) + menuFont().getStringWidthFloat(getShownText()) + 8
                        : width - 8;
    // A height of 30 and a text height of 16 give 15 - 8 + 11.2 = 18.2.
    return {x, height * 0.5f - textHeight * 0.5f + 0.7f * textHeight};
}

void BasicMenu::paintMenu(juce::Graphics &g, juce::Colour colour)
{
    if (!targetComponent)
        return;
    const juce::Font font = menuFont();
    const int width = targetComponent->getWidth(), height = targetComponent->getHeight();
    g.setFont(font);
    g.setColour(colour);
    g.drawText(getShownText(), static_cast<int>(textInset), 0, width - 12, height,
               juce::Justification::centredLeft, ellipsis);
    // Stored before the apex is computed, since that reads it; until the first paint it holds its
    // initial 32.
    textHeight = font.getHeight();
    const juce::Point<float> apex = getArrowApex();
    juce::Path arrow;
    // The other two corners lie 5 pixels higher, so the arrow points down.
    arrow.addTriangle(apex, {apex.x - 3, apex.y - 5}, {apex.x + 3, apex.y - 5});
    g.fillPath(arrow);
}

juce::Rectangle<int> BasicMenu::getPopupAnchor(bool below) const
{
    if (!targetComponent)
        return {};
    const juce::Point<int> corner = targetComponent->localPointToGlobal(juce::Point<int>());
    const int width = targetComponent->getWidth(), height = targetComponent->getHeight();
    // A 120 by 30 button at (100, 200) with a text height of 16 gives x 110, y 207, width 110 and
    // height 16. The other case returns the whole button.
    if (below)
        return {corner.x + 10, corner.y + height / 2 - static_cast<int>(textHeight / 2), width - 10,
                static_cast<int>(textHeight)};
    return {corner.x, corner.y, width, height};
}

void BasicMenu::mouseDownMenu(const juce::MouseEvent &e, bool below)
{
    if (e.mods.isPopupMenu() || !targetComponent)
        return;
    // Either lookup may give null, and then the attach after the choice is skipped.
    object *window = answer(view, "getwind");
    object *associated = answer(window, "getassoc");

    t_jpopupmenu *popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 1, 0, 0);
    t_jrgba header{}, off{};
    jcolor_getcolor(gensym("patcher_circle_fill"), &header, &off);
    jpopupmenu_setheadercolor(popup, header);
    // Item ids are the index plus one, which leaves 0 free for a dismissal. Headers and separators
    // use up an index too: with a header, A and B, choosing B returns 3 and selects 2.
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem &entry = items[i];
        if (entry.separator)
            jpopupmenu_addseparator(popup);
        else if (entry.header)
            jpopupmenu_addheader(popup, entry.name.c_str());
        else
            jpopupmenu_additem(popup, static_cast<int>(i) + 1, entry.name.c_str(), nullptr,
                               static_cast<int64_t>(i) == selection, entry.disabled, nullptr);
    }
    const juce::Rectangle<int> anchor = getPopupAnchor(below);
    const t_rect r{double(anchor.getX()), double(anchor.getY()), double(anchor.getWidth()),
                   double(anchor.getHeight())};
    // Becomes null if the component is deleted while the popup runs; until it is tested, only
    // local variables are used.
    juce::Component::SafePointer<juce::Component> target(targetComponent);
    const int chosen = below ? jpopupmenu_popup_belowrect(popup, r, 0) : jpopupmenu_popup_aboverect(popup, r, 0);
    jpopupmenu_destroy(popup);
    // The button may have gone with its toolbar while the menu was up.
    if (chosen < 1 || !target)
        return;
    if (ownerObject && associated)
        object_attach_byptr(ownerObject, associated);
    // Stored before the hook runs, so an override reads the new selection.
    selection = chosen - 1;
    itemSelected();
    // Tested again because the hook may itself have deleted the component.
    if (target)
        target->repaint();
}

}  // namespace vorl::views
