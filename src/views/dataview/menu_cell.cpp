// menu_cell.cpp: the menu cell: its text and arrows, the four menu sources (font, style, parameter,
// client), where the menu shows, and the value each choice reports.
#include "desktop/string_tr.h"
#include "views/dataview/menu_cell.h"

#include <algorithm>

#include "prefs/translation/translation.h"
#include "views/dataview/dataview_component.h"
#include "views/fontpanel/fontpanel.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/menus/menu_names.h"
#include "views/menus/style_menu.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// An atom's text, a symbol with spaces unquoted.
juce::String atom_text(const atom &a)
{
    // The text comes back in a block this function must free. It starts as null and stays null if
    // nothing is made, in which case the result is an empty string.
    long size = 0;
    char *text = nullptr;
    atom_gettext(1, &a, &size, &text, 2);
    juce::String out = juce::String::fromUTF8(text ? text : "");
    sysmem_freeptr(text);
    return out;
}

}  // namespace

MenuCustomComponent::MenuCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : DataTableComponent(owningView, options, optionsSym)
{
}

void MenuCustomComponent::setState()
{
    // Only an index cell keeps something between paints, its position. Value cells ask the client
    // again in shownText, and a cell with menuflag_paint is drawn by the owner.
    if (!(flags & menuflag_index) || (flags & menuflag_paint))
        return;
    long count = 0;
    atom value[valueCapacity];
    currentIndex = getValue(count, value) ? static_cast<int>(atom_getlong(value)) : 0;
}

symbol *MenuCustomComponent::firstSymbol()
{
    long count = 0;
    atom value[valueCapacity];
    // A value that is not a symbol counts as no current font or style, so the menu then opens with
    // nothing ticked.
    return getValue(count, value) && atom_gettype(value) == AT_SYMBOL ? atom_getsym(value) : nullptr;
}

juce::String MenuCustomComponent::shownText()
{
    t_jdataview *dv = owner->dataview;
    // The flags are tried in order: the client's own cell text wins, then the index cell's item
    // text, then the value itself.
    if (flags & menuflag_celltext) {
        char text[512];
        jdataview_getcelltext(dv, columnName(), rowIdentifier(), text, sizeof text);
        return juce::String::fromUTF8(text);
    }
    // The value of an index cell is only a number, so its text is looked up in the client's menu
    // items: index 2 shows the third item. An index outside the items shows no text.
    if (flags & menuflag_index) {
        long count = 0, current = -1;
        atom *items = nullptr;
        char *enabled = nullptr;
        jdataview_getcellmenu(dv, columnName(), rowIdentifier(), &count, &items, &enabled, &current);
        juce::String text;
        if (items && currentIndex >= 0 && currentIndex < count)
            text = atom_text(items[currentIndex]);
        sysmem_freeptr(enabled);
        return text;
    }
    long count = 0;
    atom value[valueCapacity];
    return getValue(count, value) ? atom_text(value[0]) : juce::String();
}

void MenuCustomComponent::paint(juce::Graphics &g)
{
    if (flags & menuflag_paint) {
        const bool selected = owner->getListBox() && owner->getListBox()->isRowSelectedInSection(section, row);
        owner->paintSectionCell(g, section, row, columnId, getWidth(), getHeight(), selected);
        paintSeparator(g);
        return;
    }
    const juce::String text = shownText();
    if (text.isEmpty()) {
        drawArrows(g, 6.0f);
    } else {
        t_jrgba c{};
        jdataview_getcelltextcolor(owner->dataview, columnName(), rowIdentifier(), &c);
        c.alpha *= isEnabled() ? 1.0 : 0.5;
        const int indent = static_cast<int>(jdataview_getcellindent(owner->dataview, columnName(), rowIdentifier()));
        t_jcolumn *column = jdataview_id2column(owner->dataview, columnId);
        // The text starts 8 pixels right of the arrows: with an indent of 20 the arrows are at 26
        // and the text at 34.
        const int x = indent + 14;
        owner->drawTextInCell(g, juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                                             static_cast<float>(c.blue), static_cast<float>(c.alpha)),
                              text, x, getWidth() - x, getHeight(), 0,
                              column ? static_cast<int>(jcolumn_getjustification(column)) : 0, false);
        drawArrows(g, static_cast<float>(indent + 6));
    }
    paintSeparator(g);
}

void MenuCustomComponent::mouseDown(const juce::MouseEvent &)
{
    // The view's menuShowing is set while a menu runs its modal loop, so a click that arrives
    // meanwhile opens no second menu.
    if (!owner->menuShowing)
        popupMenu();
}

bool MenuCustomComponent::returnKeyPressed()
{
    popupMenu();
    return true;
}

// Ids and positions are counted differently. Ids number only the items that can be chosen, while
// the returned position also counts separators and headers. The font lists are kept in members
// because chosenValue turns the chosen id back into a font through them, so both must agree on the
// first id.
int MenuCustomComponent::populateFontMenu(juce::PopupMenu &menu, symbol *currentFont, int &recentTicked)
{
    const bool clear = (flags & menuflag_clearitem) != 0;
    menu.addItem(showFontsId, String_tr("Show Fonts"), !(flags & menuflag_nofontpanel));
    if (clear)
        menu.addItem(clearId, String_tr("Clear"));
    int result = -1;
    recentFonts = sorted_keys(fontpanel_getrecent((flags & menuflag_fixedwidth) ? 1 : 0));
    if (!recentFonts.empty()) {
        menu.addSeparator();
        menu.addSectionHeader(String_tr("Recently Used") + ":");
        // Recent fonts take the ids right after the fixed items, so without a clear item the first
        // one gets 2, the same number as clearId.
        const int first = clear ? 3 : 2;
        for (size_t i = 0; i < recentFonts.size(); ++i) {
            const bool ticked = recentFonts[i] == currentFont;
            menu.addItem(first + static_cast<int>(i), juce::String::fromUTF8(recentFonts[i]->name), true, ticked);
            if (ticked) {
                // The rows above the first recent font are Show Fonts, perhaps Clear, the
                // separator and the header. Without Clear, the second recent font (i = 1) has id 3
                // but position 4.
                result = static_cast<int>(i) + (clear ? 4 : 3);
                recentTicked = 1;
            }
        }
    }
    favoriteFonts = sorted_keys(fontpanel_getfavorites());
    const bool currentIsFavourite =
        std::find(favoriteFonts.begin(), favoriteFonts.end(), currentFont) != favoriteFonts.end();
    if (!favoriteFonts.empty()) {
        menu.addSeparator();
        menu.addSectionHeader(String_tr("Favorites") + ":");
        for (size_t i = 0; i < favoriteFonts.size(); ++i)
            menu.addItem(firstFavoriteId + static_cast<int>(i), juce::String::fromUTF8(favoriteFonts[i]->name));
        // The item that adds a favorite is offered only for a current font that has a name and is
        // not already in the list.
        if (!currentFont || currentIsFavourite)
            return result;
        menu.addSeparator();
    } else if (!currentFont) {
        return result;
    }
    if (!currentFont->name[0])
        return result;
    // The name replaces a mark inside the translated phrase, so each language can place it where
    // its word order needs it.
    const juce::String format = String_tr("Add %s to Favorites");
    menu.addItem(addFavoriteId, format.replace("%s", juce::String::fromUTF8(currentFont->name)));
    return result;
}

bool MenuCustomComponent::fillClientMenu(juce::PopupMenu &menu, std::vector<atom> &items, int &position)
{
    long count = 0, current = -1;
    atom *given = nullptr;
    char *enabled = nullptr;
    jdataview_getcellmenu(owner->dataview, columnName(), rowIdentifier(), &count, &given, &enabled, &current);
    // Without items the count must be zero, or the copy below would read from a null pointer.
    if (!given)
        count = 0;
    // The atoms are copied because the choice is looked up in them after the menu has closed.
    items.assign(given, given + count);
    position = static_cast<int>(current);
    if (count >= 2)
        for (long i = 0; i < count; ++i) {
            // A separator uses up its number too, so an id is the item's index plus one: for A, -,
            // B the ids are 1 and 3, and chosenValue finds B at index 2. Ids start at 1 because 0
            // means the menu was dismissed. Without an enabled array, each item is enabled.
            const juce::String text = atom_text(items[static_cast<size_t>(i)]);
            if (text == "-")
                menu.addSeparator();
            else
                menu.addItem(static_cast<int>(i + 1), text, !enabled || enabled[i] != 0, i == current);
        }
    sysmem_freeptr(enabled);
    return count >= 2;
}

object *MenuCustomComponent::parameterConnector()
{
    static symbol *const paramconnector = gensym("paramconnector");
    auto *box = static_cast<t_jbox *>(owner->context);
    object *patcher = box ? jbox_get_patcher(box) : nullptr;
    return patcher ? object_attr_getobj(patcher, paramconnector) : nullptr;
}

void MenuCustomComponent::fillParameterMenu(juce::PopupMenu &menu)
{
    static symbol *const getmenu = gensym("getmenu");
    object *connector = parameterConnector();
    t_jpopupmenu *made = nullptr;
    // With no connector, nothing is made and the menu stays empty.
    if (connector)
        object_method(connector, getmenu, owner->context, 1L, &made);
    if (made) {
        menu = jpopupmenu_copyjucemenu(made);
        jpopupmenu_destroy(made);
    }
}

juce::PopupMenu::Options MenuCustomComponent::menuOptions(int position, int correction)
{
    const juce::Rectangle<int> screen = getScreenBounds();
    juce::PopupMenu::Options options;
    if (position < 0)
        return options.withTargetScreenArea({screen.getX(), screen.getBottom(), 1, 1});
    const double fontHeight = static_cast<double>(jpopupmenu_standardstyle_fontheight(0));
    const int standard = static_cast<int>(1.6 * fontHeight);
    int itemHeight = standard, ignored = 0;
    juce::LookAndFeel::getDefaultLookAndFeel().getIdealPopupMenuItemSize("Foo", false, standard, ignored, itemHeight);
    // The menu's top is raised by the height of the items above the ticked one. With a font height
    // of 10 and items 16 high, position 3 and correction 1 in a cell at y 200 give 200 - 48 - 7 =
    // 145.
    const int y = screen.getY() - position * itemHeight - static_cast<int>(0.5 * fontHeight * correction + 2);
    return options.withTargetScreenArea({screen.getX(), y, getWidth(), 1});
}

bool MenuCustomComponent::chosenValue(int result, symbol *currentFont, const std::vector<atom> &items, atom &out)
{
    // Ids count from 1 and the reported index from 0.
    if (flags & menuflag_index) {
        atom_setlong(&out, result - 1);
        return true;
    }
    if (flags & menuflag_font) {
        const bool clear = (flags & menuflag_clearitem) != 0;
        symbol *name = nullptr;
        // Show Fonts and the favorite item only act: name stays null and no value is reported.
        if (result == showFontsId) {
            // The clear flag must be tested with the id, since without a clear item id 2 is the
            // first recent font.
            jdataview_updatefontpanelforclient(owner->dataview, 1);
        } else if (result == clearId && clear) {
            name = gensym("");
        } else if (result == addFavoriteId) {
            // This test must come before the range tests, or the id would be taken for a place in
            // the favorites.
            fontpanel_addfavorite(currentFont);
        } else if (result < firstFavoriteId) {
            // This undoes the numbering of populateFontMenu: with a clear item, id 4 is recent
            // font 1. An id past the end of the list gives no value.
            const size_t at = static_cast<size_t>(result - (clear ? 3 : 2));
            name = at < recentFonts.size() ? recentFonts[at] : nullptr;
        } else {
            const size_t at = static_cast<size_t>(result - firstFavoriteId);
            name = at < favoriteFonts.size() ? favoriteFonts[at] : nullptr;
        }
        if (name)
            atom_setsym(&out, name);
        return name != nullptr;
    }
    if (flags & menuflag_style) {
        symbol *name = nullptr;
        style_handlemenu(owner->context, result, &name);
        if (name)
            atom_setsym(&out, name);
        return name != nullptr;
    }
    // A parameter choice is reported even when the connector gives no id for it.
    if (flags & menuflag_parameter) {
        static symbol *const paramid_foritemindex = gensym("paramid_foritemindex");
        symbol *id = nullptr;
        if (object *connector = parameterConnector())
            object_method(connector, paramid_foritemindex, owner->context, static_cast<long>(result), &id);
        atom_setsym(&out, id ? id : gensym(""));
        return true;
    }
    if (result < 1 || static_cast<size_t>(result) > items.size())
        return false;
    out = items[static_cast<size_t>(result - 1)];
    return true;
}

void MenuCustomComponent::popupMenu()
{
    t_jrgba header{};
    jcolor_getcolor(gensym("inspector_menuheader"), &header, nullptr);
    DarkStylePopupMenu menu(0, &header);
    // The menu runs a modal loop in which the view or this cell can be deleted, so both are
    // watched from before it opens, and members are used afterwards only once these pointers have
    // been checked.
    juce::Component::SafePointer<DataViewComponent> view(owner);
    juce::Component::SafePointer<MenuCustomComponent> self(this);
    if (!isEnabled())
        return;
    int position = -1, correction = 0;
    symbol *currentFont = nullptr;
    std::vector<atom> items;
    if (flags & menuflag_font) {
        currentFont = firstSymbol();
        // The row is recorded before the menu opens, since the later call for Show Fonts passes
        // only the dataview.
        jdataview_setfontmenurow(owner->dataview, rowIdentifier());
        position = populateFontMenu(menu, currentFont, correction);
    } else if (flags & menuflag_style) {
        long ticked = -1, extra = 0;
        if (t_jpopupmenu *styles = style_getmenu(owner->context, firstSymbol(), 0, &ticked, &extra)) {
            menu = jpopupmenu_copyjucemenu(styles);
            jpopupmenu_destroy(styles);
        }
        position = static_cast<int>(ticked);
        correction = static_cast<int>(extra);
    } else if (flags & menuflag_parameter) {
        // The position stays -1 here, so the parameter menu drops from below the cell.
        fillParameterMenu(menu);
    } else if (!fillClientMenu(menu, items, position)) {
        // Leaving here, before menuShowing is set, keeps the flag from staying on with no menu
        // open.
        return;
    }
    owner->menuShowing = true;
    const int result = menu.showMenu(menuOptions(position, correction));
    // The flag is cleared through the watched view, not through owner, which is a member of a cell
    // that may be gone. It is cleared even on a dismissed menu, or later clicks would be ignored.
    if (view)
        view->menuShowing = false;
    if (!view || !self || result == 0)
        return;
    atom chosen;
    const bool reports = chosenValue(result, currentFont, items, chosen);
    // Handling the choice calls into the client's side, so the cell is checked again before its
    // members are used. chosen is set only when reports is true.
    if (!self)
        return;
    if (reports)
        reportBracketed([&] { owner->setSectionCellValues(section, row, columnId, 1, &chosen); });
    else
        reportBracketed([] {});
    if (!self)
        return;
    // The value is read back from the client, so an index cell shows what the client now holds,
    // not what was clicked.
    setState();
    repaint();
}

}  // namespace vorl::views
