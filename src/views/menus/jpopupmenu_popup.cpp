// jpopupmenu_popup.cpp: showing a popup menu in one of its eight placements and waiting for the chosen
// item, with the hover callback attached, the default item scrolled into view and the look zoomed with
// a view; and closing every open menu.
#include <cmath>

#include "views/menus/jpopupmenu_hover.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/menus/popup_natural_size.h"
#include "vorl/jpatcher_api.h"

namespace {

using Direction = juce::PopupMenu::Options::PopupDirection;

constexpr double kCompactItemHeightFactor = 1.3;
constexpr int kCompactItemMargin = 5;
// leftofpt's area is this high, its bottom on the menu's wanted top.
constexpr int kLeftOfPointAreaHeight = 15;

int round_half_up(double v) { return static_cast<int>(std::floor(v + 0.5)); }

juce::Rectangle<int> rounded(t_rect r)
{
    return {round_half_up(r.x), round_half_up(r.y), round_half_up(r.width), round_half_up(r.height)};
}

struct Placement {
    juce::Rectangle<int> area;
    Direction direction = Direction::downwards;
};

// The menu with its vertical middle on the point. The toolkit opens a menu below its area, or above it
// when the room there is larger; so the area goes above the wanted top edge when the room below that
// edge is the larger, else below the wanted bottom edge with the menu preferring upwards.
Placement centred(t_jpopupmenu *menu, juce::Point<int> point)
{
    const juce::Rectangle<int> room = vorl::views::popup_room(point);
    const int h = vorl::views::popup_natural_size(*menu, menu->look, room).y;
    const int top = point.y - h / 2;
    if (room.getBottom() - top >= top - 1 - room.getY())
        return {{point.x, top - 1, 1, 1}, Direction::downwards};
    return {{point.x, top + h, 1, 1}, Direction::upwards};
}

// The menu's look scaled by a view's zoom for one showing: its font, its items' margin and least width.
class ZoomedLook {
public:
    ZoomedLook(JPopupMenuLookAndFeel &look, double zoom)
        : look_(look), font_(look.menuFont), margin_(look.menuItemMargin), width_(look.minimumWidth)
    {
        look.menuFont = font_.withHeight(static_cast<float>(font_.getHeight() * zoom));
        look.menuItemMargin = round_half_up(margin_ * zoom);
        look.minimumWidth = round_half_up(width_ * zoom);
    }
    ~ZoomedLook()
    {
        look_.menuFont = font_;
        look_.menuItemMargin = margin_;
        look_.minimumWidth = width_;
    }
    ZoomedLook(const ZoomedLook &) = delete;
    ZoomedLook &operator=(const ZoomedLook &) = delete;

private:
    JPopupMenuLookAndFeel &look_;
    const juce::Font font_;
    const int margin_;
    const int width_;
};

struct Showing {
    bool centred = false;
    int defaultItem = 0;
    int selectedItem = 0;
    double zoom = 1.0;
};

int show(t_jpopupmenu *menu, juce::Rectangle<int> area, const Showing &how)
{
    if (!menu)
        return 0;
    ZoomedLook zoomed(menu->look, how.zoom);
    const Placement placement = how.centred ? centred(menu, area.getPosition()) : Placement{area};
    auto options = juce::PopupMenu::Options()
                       .withTargetScreenArea(placement.area)
                       .withPreferredPopupDirection(placement.direction);
    if (how.defaultItem > 0)
        options = options.withItemThatMustBeVisible(how.defaultItem);
    if (how.selectedItem > 0)
        options = options.withInitiallySelectedItem(how.selectedItem);
    vorl::views::MenuHoverWatch watch;
    return menu->showMenu(options);
}

int show_at(t_jpopupmenu *menu, t_pt p, const Showing &how)
{
    return show(menu, {round_half_up(p.x), round_half_up(p.y), 1, 1}, how);
}

// The box's rectangle in the view, its top left corner moved right by offset, on the screen; its width
// and height in canvas units, truncated, times the zoom, truncated. False without a box or a view.
bool box_on_screen(object *box, object *view, double offset, double zoom, juce::Rectangle<int> &area)
{
    t_rect r{};
    long sx = 0;
    long sy = 0;
    if (!box || !view || jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), view, &r) != 0 ||
        patcherview_canvas_to_screen(view, r.x + offset, r.y, &sx, &sy) != 0)
        return false;
    area = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(static_cast<int>(r.width) * zoom),
            static_cast<int>(static_cast<int>(r.height) * zoom)};
    return true;
}

}  // namespace

int jpopupmenu_popup(t_jpopupmenu *menu, t_pt screen, int defitemid)
{
    return show_at(menu, screen, {.defaultItem = defitemid});
}

int jpopupmenu_popup_centered(t_jpopupmenu *menu, t_pt screen, int defitemid)
{
    return show_at(menu, screen, {.centred = true, .defaultItem = defitemid});
}

int jpopupmenu_popup_belowrect(t_jpopupmenu *menu, t_rect rect, int defitemid)
{
    return show(menu, rounded(rect), {.defaultItem = defitemid});
}

// The area reaches from y down to the bottom of the screen's usable part, so that the toolkit, finding
// no room below it, opens the menu above y.
int jpopupmenu_popup_aboverect(t_jpopupmenu *menu, t_rect rect, int defitemid)
{
    const juce::Point<int> corner(static_cast<int>(rect.x), static_cast<int>(rect.y));
    const juce::Displays::Display *display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(corner);
    const double bottom = display ? display->userArea.getBottom() : rect.y;
    const juce::Rectangle<int> area(round_half_up(rect.x), round_half_up(rect.y), round_half_up(rect.width),
                                    round_half_up(bottom - rect.y));
    return show(menu, area, {.defaultItem = defitemid});
}

int jpopupmenu_popup_nearbox(t_jpopupmenu *menu, object *box, object *view, int defitemid)
{
    return jpopupmenu_popup_nearbox_with_options(menu, box, view, {0, defitemid});
}

int jpopupmenu_popup_nearbox_with_options(t_jpopupmenu *menu, object *box, object *view,
                                          t_jpopupmenu_options options)
{
    const double zoom = view && (options.flags & JPOPUPMENU_OPTIONS_ZOOM) ? patcherview_get_zoomfactor(view) : 1.0;
    juce::Rectangle<int> area;
    if (!menu || !box_on_screen(box, view, 0, zoom, area))
        return 0;
    // The square style shows the default item as the one the keys start from.
    const int selected = menu->look.menuStyle == 2 ? options.defaultitemid : 0;
    return show(menu, area, {.defaultItem = options.defaultitemid, .selectedItem = selected, .zoom = zoom});
}

int jpopupmenu_popup_abovebox(t_jpopupmenu *menu, object *box, object *view, int offset, int defitemid)
{
    juce::Rectangle<int> area;
    if (!menu || !box_on_screen(box, view, offset, 1.0, area))
        return 0;
    return jpopupmenu_popup_aboverect(menu, {double(area.getX()), double(area.getY()), 1, 1}, defitemid);
}

int jpopupmenu_popup_leftofpt(t_jpopupmenu *menu, t_pt pt, int defitemid, int compact)
{
    if (!menu)
        return 0;
    if (compact) {
        menu->look.menuItemHeightFactor = kCompactItemHeightFactor;
        menu->look.menuItemMargin = kCompactItemMargin;
    }
    const juce::Point<int> size = vorl::views::popup_natural_size(
        *menu, menu->look, vorl::views::popup_room({round_half_up(pt.x), round_half_up(pt.y)}));
    return jpopupmenu_popup_belowrect(
        menu,
        {pt.x - size.x, pt.y - size.y / 2 - kLeftOfPointAreaHeight, double(size.x / 2), double(kLeftOfPointAreaHeight)},
        defitemid);
}

t_jpopupmenu_options jpopupmenu_default_options() { return {0, -1}; }

int jpopupmenu_closeall() { return juce::PopupMenu::dismissAllActiveMenus() ? 1 : 0; }
