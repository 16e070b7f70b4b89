// repler_shortcuts.cpp: the command line's shortcut buttons: adding and deleting them, their places,
// the prefix they put in front of the line, the clicks on them, their menu and the "+" button's menu of
// named objects and "receive" names.
#include "app/console/repler.h"

#include <algorithm>
#include <string_view>

#include "app/console/text_fit.h"
#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_fn;

// First menu id of the names outside the controllee. The controllee's ids count up from 1, so the
// two ranges stay apart as long as it contributes fewer than 10000 entries.
constexpr int kOtherReceivers = 10000;

vorlclass *shortcut_class()
{
    // The static initialiser runs on first use and once only, so the class is registered a single
    // time however many shortcuts are made.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("repler.shortcut", nullptr, nullptr, sizeof(t_replershortcut), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void redraw(t_repler *x) { jbox_redraw(&x->box); }

// Turns a rectangle in box coordinates into one for placing a popup: the box's place in the view
// is added to the corner, which is then converted to the screen. Without a patcher, a view or a
// box rectangle, the input comes back unconverted.
t_rect screen_rect(t_repler *x, const t_rect &inbox)
{
    object *patcher = jbox_get_patcher(&x->box);
    object *view = patcher ? jpatcher_get_firstview(patcher) : nullptr;
    t_rect box{};
    if (!view || jbox_get_rect_for_view(&x->box, view, &box) != 0)
        return inbox;
    long sx = 0, sy = 0;
    patcherview_canvas_to_screen(view, box.x + inbox.x, box.y + inbox.y, &sx, &sy);
    return {static_cast<double>(sx), static_cast<double>(sy), inbox.width, inbox.height};
}

// The shortcut's own menu: deleting it.
void shortcut_menu(t_repler *x, t_replershortcut *s)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 0, 0, 0);
    const std::string item = vorl::console::menu_label("Delete Shortcut %s", s->label->name);
    jpopupmenu_additem(menu, 1, item.c_str(), nullptr, 0, 0, nullptr);
    const int chosen = jpopupmenu_popup_aboverect(menu, screen_rect(x, s->rect), 0);
    jpopupmenu_destroy(menu);
    if (chosen != 1 || s->permanent)
        return;
    // The text is taken out of the line first, since the shortcut supplies it and is freed by the
    // deletion below.
    if (s == x->hilited) {
        repler_removeshortcut(x, s);
        x->hilited = nullptr;
    }
    repler_deleteshortcut(x, s->label);
}

void receiver_popup(t_repler *x, t_replershortcut *plus)
{
    const std::vector<ReceiverChoice> choices = repler_receiverchoices(x);
    // Headers carry a null value, so this leaves without a menu when there is nothing to choose.
    if (std::none_of(choices.begin(), choices.end(), [](const ReceiverChoice &c) { return c.value != nullptr; }))
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 0, 0, 0);
    t_jrgba header{};
    if (jcolor_getcolor(gensym("patcher_circle_fill"), &header, nullptr) == 0)
        jpopupmenu_setheadercolor(menu, header);
    for (const ReceiverChoice &c : choices) {
        if (c.value)
            jpopupmenu_additem(menu, c.id, c.label.c_str(), nullptr, 0, 0, nullptr);
        else
            jpopupmenu_addheader(menu, c.label.c_str());
    }
    const int chosen = jpopupmenu_popup_aboverect(menu, screen_rect(x, plus->rect), 0);
    jpopupmenu_destroy(menu);
    // The choice is found again by id, so choices has to outlive the menu. Headers have id 0 and
    // are excluded by their null value, so a result of 0 matches nothing.
    const auto it = std::find_if(choices.begin(), choices.end(),
                                 [chosen](const ReceiverChoice &c) { return c.value && c.id == chosen; });
    if (it == choices.end())
        return;
    const char *description = it->named ? "Named Object" : "Receive Object";
    // A name that already has a shortcut gets that one back, and choosing it again just highlights
    // it. Should the allocation fail, s is null, which repler_hilite takes as no highlight.
    t_replershortcut *s =
        repler_addshortcut(x, it->value, it->value, _common_symbols->s_empty, gensym(description), false, true);
    repler_hilite(x, s);
    object_method(&x->box.b_ob, gensym("select"));
}

// Symbols are unique for their text, so comparing pointers compares names. Header entries hold
// null and do not match a real name.
bool listed(const std::vector<ReceiverChoice> &choices, symbol *value)
{
    return std::any_of(choices.begin(), choices.end(), [value](const ReceiverChoice &c) { return c.value == value; });
}

}  // namespace

t_jfont *repler_lato(double size)
{
    return jfont_create("Lato", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, size);
}

double repler_lineheight(const char *family, double size)
{
    t_jfont *font = jfont_create(family, JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, size);
    t_jgraphics_font_extents extents{};
    jfont_extents(font, &extents);
    jfont_destroy(font);
    return extents.height;
}

t_replershortcut *repler_findshortcut(t_repler *x, symbol *label)
{
    // The first match in display order wins. That matters for permanent shortcuts, which
    // repler_addshortcut adds without looking for an earlier one of the same label.
    for (t_replershortcut *s : *x->shortcuts)
        if (s->label == label)
            return s;
    return nullptr;
}

t_replershortcut *repler_addshortcut(t_repler *x, symbol *label, symbol *inserttext, symbol *icon,
                                     symbol *description, bool permanent, bool saved)
{
    // An existing shortcut is returned as it stands: the other arguments are ignored, even where
    // they differ from what it holds.
    if (!permanent)
        if (t_replershortcut *existing = repler_findshortcut(x, label))
            return existing;
    auto *s = static_cast<t_replershortcut *>(object_alloc(shortcut_class()));
    if (!s)
        return nullptr;
    s->label = label;
    s->inserttext = inserttext;
    // The icon must not stay null, because repler_layoutshortcuts reads the first character of its
    // name to tell icon buttons from text ones.
    s->icon = icon ? icon : _common_symbols->s_empty;
    s->description = description ? description : label;
    s->permanent = permanent;
    s->saved = saved;
    std::vector<t_replershortcut *> &list = *x->shortcuts;
    // A permanent shortcut goes to the end, any other just before the last one, which so keeps its
    // place: adding foo to _, ?, + gives _, ?, foo, +. The empty case is separate because end() -
    // 1 needs an element.
    if (permanent || list.empty())
        list.insert(permanent ? list.end() : list.begin(), s);
    else
        list.insert(list.end() - 1, s);
    repler_layoutshortcuts(x);
    redraw(x);
    return s;
}

void repler_deleteshortcut(t_repler *x, symbol *label)
{
    t_replershortcut *s = repler_findshortcut(x, label);
    if (!s || s->permanent)
        return;
    // The highlight must not outlive the shortcut, as repler_hilite and the mouse code would read
    // freed memory. The line keeps the inserted text; callers that want it gone call
    // repler_removeshortcut beforehand.
    if (s == x->hilited)
        x->hilited = nullptr;
    std::erase(*x->shortcuts, s);
    object_free(s);
    repler_layoutshortcuts(x);
    redraw(x);
}

void repler_testshortcut(t_repler *x, symbol *name, object *target)
{
    static symbol *const getshortcutinfo = gensym("getshortcutinfo");
    if (!target || !name)
        return;
    method info = zgetfn(target, getshortcutinfo);
    if (!info)
        return;
    // These defaults are set before the call because a target may leave any output unwritten, as
    // repler_getshortcutinfo does for names it does not know.
    symbol *inserttext = name;
    symbol *icon = _common_symbols->s_empty;
    symbol *description = nullptr;
    long permanent = 0;
    // The method is called through a plain pointer, so this signature has to agree with that of
    // each "getshortcutinfo" method, including the long for permanent.
    as_fn<void (*)(object *, symbol *, symbol **, symbol **, symbol **, long *)>(info)(target, name, &inserttext,
                                                                                       &icon, &description, &permanent);
    repler_addshortcut(x, name, inserttext, icon, description ? description : name, permanent != 0, false);
}

void repler_insertshortcut(t_repler *x, const t_replershortcut *s)
{
    const std::string_view text = repler_fieldtext(x);
    const std::string_view prefix = s->inserttext->name;
    if (text.starts_with(prefix))
        return;
    // The new line is built in a string of its own, so the view of the old text is no longer
    // needed when repler_settext replaces it. "add foo" with the prefix "_" becomes "_ add foo";
    // an empty line becomes "_ " with the space.
    std::string line(prefix);
    line += ' ';
    line += text;
    repler_settext(x, line);
    redraw(x);
}

void repler_removeshortcut(t_repler *x, const t_replershortcut *s)
{
    std::string_view text = repler_fieldtext(x);
    const std::string_view prefix = s->inserttext->name;
    if (!text.starts_with(prefix))
        return;
    text.remove_prefix(prefix.size());
    // Only the one space that repler_insertshortcut put in is removed; further spaces belong to
    // the user's text and stay.
    if (text.starts_with(' '))
        text.remove_prefix(1);
    repler_settext(x, std::string(text));
    redraw(x);
}

void repler_hilite(t_repler *x, t_replershortcut *s)
{
    // The old text has to go before the new one comes. From "a hello", switching to b gives
    // "hello" and then "b hello"; the other way round, a would no longer be at the front and would
    // not be found. Highlighting the same shortcut again leaves its text in place.
    if (x->hilited && x->hilited != s)
        repler_removeshortcut(x, x->hilited);
    x->hilited = s;
    if (s)
        repler_insertshortcut(x, s);
    redraw(x);
}

// Sets the rectangles that both painting and hit testing rely on, so it must run again after a
// change to the list, a label or the font size.
void repler_layoutshortcuts(t_repler *x)
{
    const double size = jbox_get_fontsize(&x->box);
    t_jfont *font = repler_lato(size);
    double em_width = 0, em_height = 0;
    jfont_get_em_dimensions(font, &em_width, &em_height);
    double left = 1.5 * em_width;
    for (t_replershortcut *s : *x->shortcuts) {
        // An icon button is a square of the em height; a text button is as wide as its label. With
        // an em width of 12, the first starts at 18, and if it is 30 wide the next starts at 18 +
        // 30 + 18 = 66.
        double width = em_height;
        if (!s->icon->name[0]) {
            double height = 0;
            jfont_text_measure(font, s->label->name, &width, &height);
        }
        s->rect = {left, 12, width, em_height};
        left += 1.5 * em_width + width;
    }
    jfont_destroy(font);
}

void repler_mousedown_at(t_repler *x, t_pt pt, long modifiers)
{
    const auto hit = std::find_if(x->shortcuts->begin(), x->shortcuts->end(), [pt](const t_replershortcut *s) {
        // The left and top edges count as inside, the right and bottom ones do not. A click in the
        // gap between buttons hits nothing.
        return pt.x >= s->rect.x && pt.x < s->rect.x + s->rect.width && pt.y >= s->rect.y &&
               pt.y < s->rect.y + s->rect.height;
    });
    if (hit == x->shortcuts->end())
        return;
    t_replershortcut *s = *hit;
    // A plain click on the highlighted shortcut switches it off, and a context click opens its
    // menu. On any other shortcut the modifiers are not looked at.
    if (s == x->hilited) {
        if (modifiers & 0x80) {
            if (!s->permanent)
                shortcut_menu(x, s);
        } else {
            repler_removeshortcut(x, s);
            x->hilited = nullptr;
        }
        // The menu may have deleted the shortcut, so s must not be read from here on.
        object_method(&x->box.b_ob, gensym("select"));
        redraw(x);
        return;
    }
    // The "+" button opens its menu instead of being highlighted, so its label is not put in front
    // of the line by a click.
    if (s->label == gensym("+")) {
        receiver_popup(x, s);
        return;
    }
    repler_hilite(x, s);
    object_method(&x->box.b_ob, gensym("select"));
}

std::vector<ReceiverChoice> repler_receiverchoices(t_repler *x)
{
    std::vector<ReceiverChoice> choices;
    int id = 1;
    if (object *patcher = x->controllee) {
        const char *name = jpatcher_get_name(patcher) ? jpatcher_get_name(patcher)->name : "";
        // One walk over the boxes fills both lists; ids and headers come afterwards, so each group
        // is numbered in a row and has a header only if it has entries. A named "receive" box can
        // appear in both.
        std::vector<ReceiverChoice> named, receives;
        for (object *box = jpatcher_get_firstobject(patcher); box;
             box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box))) {
            auto *b = reinterpret_cast<t_jbox *>(box);
            object *o = jbox_get_object(b);
            if (symbol *varname = jbox_get_varname(b); varname && varname->name[0]) {
                // A box named osc that holds a cycle~ is shown as "::osc (cycle~)", while the
                // value to insert is just "::osc".
                std::string text = "::" + std::string(varname->name) + " (" + object_classname(o)->name + ")";
                named.push_back({text, gensym(("::" + std::string(varname->name)).c_str()), 0, true});
            }
            if (o && object_classname(o) == gensym("receive"))
                if (auto *rname = static_cast<symbol *>(object_method(o, gensym("getname"))); rname && rname->name[0])
                    receives.push_back({rname->name, rname, 0, false});
        }
        if (!named.empty())
            choices.push_back({vorl::console::menu_label("Named Objects in %s", name), nullptr, 0, false});
        for (ReceiverChoice &c : named) {
            c.id = id++;
            choices.push_back(std::move(c));
        }
        if (!receives.empty())
            choices.push_back({vorl::console::menu_label("Receive Objects in %s", name), nullptr, 0, false});
        for (ReceiverChoice &c : receives) {
            c.id = id++;
            choices.push_back(std::move(c));
        }
    }
    vorlclass *through = class_findbyname(_common_symbols->s_nobox, gensym("through"));
    auto *instances = through ? static_cast<_hashtab *>(class_extra_lookup(through, gensym("instancetab"))) : nullptr;
    long count = 0;
    symbol **keys = nullptr;
    if (instances)
        hashtab_getkeys(instances, &count, &keys);
    // The symbol pointers are copied so that the key array can be freed at once; the symbols
    // themselves are not freed. If the class or its table is missing, count stays 0 and the list
    // is empty.
    std::vector<symbol *> names(keys, keys + count);
    if (keys)
        sysmem_freeptr(keys);
    std::sort(names.begin(), names.end(), [](symbol *a, symbol *b) { return std::string_view(a->name) < b->name; });
    id = kOtherReceivers;
    bool headed = false;
    for (symbol *name : names) {
        // Names already offered for the controllee are not repeated in this group.
        if (std::string_view(name->name).find("##") != std::string_view::npos || listed(choices, name))
            continue;
        // The header waits for the first name that passes the filter, so it does not appear above
        // an empty group.
        if (!headed) {
            choices.push_back(
                {str_tr(x->controllee ? "Receive Objects in Other Patchers" : "Receive Objects"), nullptr, 0, false});
            headed = true;
        }
        choices.push_back({name->name, name, id++, false});
    }
    return choices;
}
