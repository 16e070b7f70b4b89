// searchrow.cpp: a console filter row: its boxes, layout, labels and the menus that choose its
// criterion and value.
#include "app/console/searchrow.h"

#include <algorithm>
#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/console/object_reveal.h"
#include "app/console/postsource.h"
#include "app/console/text_fit.h"
#include "app/console/viewer_menu.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindowcontroller.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/jcolor.h"
#include "prefs/translation/translation.h"
#include "views/clickscreen/clickscreen.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"

namespace {

using vorl::as_method;

// Every row has this height, so searchrow_resized can find a row's top by multiplying it by the
// row's index in the controller's list.
constexpr double kRowHeight = 30;
const char *const kArrow = "  \u25BE";

vorlclass *s_class = nullptr;
bool s_menu_open = false;  // while a row's menu is open, presses on every row are ignored

// Read afresh at each use. The criterion menu and the layout both ask here, so the Device item and
// the wider criterion label that has room for it come and go together.
bool zarn11() { return vorl::console::viewer_menu_devices(); }

_jpatcher *patcher_of(const t_searchrow *x)
{
    return x->controller ? reinterpret_cast<_jpatcher *>(x->controller->patcher) : nullptr;
}

symbol *name_or_empty(symbol *s) { return s ? s : _common_symbols->s_empty; }

// The valid sources of the global console's rows, in the order they first posted.
std::vector<object *> posting_objects()
{
    // Many rows can share one source, so each object is looked up in the list before it is added;
    // the menus then need one pass per object, not per row. Rows whose source no longer yields an
    // object are skipped, and without a global console the list is empty.
    std::vector<object *> objects;
    if (t_vorlwindow *console = vorlwindow_global())
        for (const PostrowPtr &row : vorlwindow_rows(console))
            if (object *o = vorl::console::postsource_object(row->source))
                if (std::find(objects.begin(), objects.end(), o) == objects.end())
                    objects.push_back(o);
    return objects;
}

// Objects of class "printobj" are listed under the name "print"; other classes keep their own
// name.
symbol *shown_classname(object *o)
{
    symbol *name = object_classname(o);
    return name == gensym("printobj") ? gensym("print") : name;
}

// A null box gives an all-zero rectangle, so callers need no check of their own.
t_rect rect_of(t_jbox *box)
{
    t_rect r{};
    if (box)
        jbox_get_patching_rect(box, &r);
    return r;
}

void set_rect(t_jbox *box, double x, double y, double w, double h)
{
    if (box) {
        t_rect r{x, y, w, h};
        object_attr_set_rect(box, gensym("patching_rect"), &r);
    }
}

// The text is fitted to the label's present width, so the label must have been laid out first: a
// label 100 wide passes 96 as the room for text. The arrow travels as a separate argument instead
// of being joined to the text, which lets the label treat it apart from the part it may shorten.
void set_label(t_jbox *label, const std::string &text)
{
    if (!label)
        return;
    const t_rect r = rect_of(label);
    atom args[3];
    atom_setsym(args, gensym(text.c_str()));
    atom_setlong(args + 1, std::lround(r.width - 4));
    atom_setsym(args + 2, gensym(kArrow));
    object_method_typed(jbox_get_object(label), gensym("setwithtruncation"), 3, args, nullptr);
}

// Only the origin is converted to screen coordinates; width and height stay as they are in the
// patcher. With no view, or when the conversion reports failure, the patcher coordinates are
// returned unchanged.
t_rect screen_rect(t_searchrow *x, t_jbox *box)
{
    t_rect r = rect_of(box);
    object *view = x->controller ? x->controller->patcherview : nullptr;
    long sx = 0, sy = 0;
    if (view && patcherview_canvas_to_screen(view, r.x, r.y, &sx, &sy) == 0) {
        r.x = static_cast<double>(sx);
        r.y = static_cast<double>(sy);
    }
    return r;
}

// The current patcher: that of the current tab's view of the controller's root view.
object *current_patcher(t_searchrow *x)
{
    object *root = x->controller ? x->controller->rootpatcherview : nullptr;
    object *tab = root ? static_cast<object *>(object_method(root, gensym("currenttabpatcherview"))) : nullptr;
    return tab ? patcherview_get_patcher(tab) : nullptr;
}

// Item ids start at 1 and follow the order of the criterion constants, so the id doubles as the
// criterion: choosing the third item gives 3, kCriterionObject. A result of 0 or less changes
// nothing, and so does choosing the criterion already set, because searchrow_setcriterion answers
// false and the update is skipped.
void popup_criteria(t_searchrow *x)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 0, 0, 0);
    int id = 1;
    for (const std::string &item : searchrow_criteriaitems(zarn11())) {
        jpopupmenu_additem(menu, id, item.c_str(), nullptr, id == x->criterion, 0, nullptr);
        ++id;
    }
    const int chosen = jpopupmenu_popup_belowrect(menu, screen_rect(x, x->criterionlabel), 0);
    jpopupmenu_destroy(menu);
    if (chosen > 0 && searchrow_setcriterion(x, chosen))
        searchrow_update(x);
}

void popup_values(t_searchrow *x)
{
    // Taken once and handed to both the menu builder and searchrow_choosevalue. Both must see the
    // same patcher, since its presence decides whether item 2 means "this patcher".
    object *current = current_patcher(x);
    const SearchValueMenu values = searchrow_createvaluemenu(x, current);
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 0, 0, 0);
    jpopupmenu_additem(menu, 1, str_tr("Any"), nullptr, 0, 0, nullptr);
    // Id 1 is "Any", so the item at index 0 of values gets id 2; searchrow_choosevalue undoes the
    // same offset.
    int id = 2;
    for (const std::string &item : values.items)
        jpopupmenu_additem(menu, id++, item.c_str(), nullptr, 0, 0, nullptr);
    const int chosen = jpopupmenu_popup_belowrect(menu, screen_rect(x, x->valuelabel), 0);
    jpopupmenu_destroy(menu);
    if (chosen > 0)
        searchrow_choosevalue(x, values, chosen, current);
}

// The row is the listener of its four buttons, and the button is recognized by comparing the
// address of its embedded box with the row's fields. The menus open on the press; presses on minus
// and plus match neither branch and take effect on release.
void searchrow_clickscreen_mousedown(t_searchrow *x, t_clickscreen *button, object *, t_pt, long)
{
    if (s_menu_open)
        return;
    // Held until the popup call has returned and the choice has been applied, so a press that
    // arrives meanwhile cannot open a second menu.
    s_menu_open = true;
    if (&button->box == x->criterionbutton)
        popup_criteria(x);
    else if (&button->box == x->valuebutton)
        popup_values(x);
    s_menu_open = false;
}

void dodelete_deferred(t_searchrow *x, symbol *, long, atom *) { searchrow_dodelete(x); }

// Minus removes this row and plus asks the controller to insert one, passing this row as the
// reference. Removal is deferred because it frees the row's boxes, among them the button whose
// message is being handled here; insertion frees nothing and runs at once.
void searchrow_clickscreen_mouseup(t_searchrow *x, t_clickscreen *button, object *, t_pt, long)
{
    if (&button->box == x->minusbutton)
        defer_low(x, as_method(dodelete_deferred), nullptr, 0, nullptr);
    else if (&button->box == x->plusbutton && x->controller)
        vorlwindowcontroller_insertsearchrow(x->controller, x);
}

// The listener attribute is what routes the button's mouse messages to the methods registered in
// searchrow_initclass. The rectangle is a placeholder until searchrow_resized runs.
t_jbox *make_button(t_searchrow *x, _jpatcher *p)
{
    t_jbox *box = newobject_sprintf(p, "@vorlclass clickscreen @patching_rect 0. 0. 100. 100.");
    if (box)
        object_attr_setobj(jbox_get_object(box), gensym("listener"), &x->ob);
    return box;
}

// The extra text becomes part of a printf format, so it must hold no percent sign, and it needs a
// leading space to stand apart from the attribute before it, as in " @text is".
t_jbox *make_label(_jpatcher *p, const char *extra)
{
    symbol *font = interface_preferences_getsystemfontname();
    std::string format = "@vorlclass comment @patching_rect 0. 0. 100. 100. @fontname %s @fontsize %.2f "
                         "@textcolor 0.9 0.9 0.9 1 @bgcolor 0.8 0. 0. 0. 1 @fontface 1";
    format += extra;
    // The two arguments fill %s and %.2f in the format. A missing system font name becomes the
    // empty symbol, so its name can still be read.
    t_jbox *box = newobject_sprintf(p, format.c_str(), name_or_empty(font)->name, 12.0);
    if (box)
        jcolor_linkcolor(jbox_get_object(box), gensym("vorlwindow_posttext"), gensym("textcolor"));
    return box;
}

// The icon starts outside the visible area at 1 by 1 and gets its real place from
// searchrow_resized.
t_jbox *make_icon(_jpatcher *p, const char *file)
{
    t_jbox *box =
        newobject_sprintf(p, "@vorlclass svgcolor @patching_rect -100 -100 1 1 @filename %s @draggable 0", file);
    if (!box)
        return nullptr;
    object *icon = jbox_get_object(box);
    // Each call sends one attribute as eight floats: the colour to replace, then its replacement,
    // both as red, green, blue and alpha. The "remap_global" call, for instance, turns opaque
    // white into white with alpha 0.
    auto set4 = [icon](const char *name, double r, double g, double b, double a, double r2, double g2, double b2,
                       double a2) {
        atom args[8];
        for (int i = 0; const double v : {r, g, b, a, r2, g2, b2, a2})
            atom_setfloat(args + i++, v);
        object_attr_setvalueof(icon, gensym(name), 8, args);
    };
    set4("remap_global", 1, 1, 1, 1, 1, 1, 1, 0);
    set4("remap_off", 0, 0, 0, 1, 0.9, 0.9, 0.9, 1);
    set4("remap_mouseover", 0, 0, 0, 1, 0.9, 0.9, 0.9, 1);
    // Ties the icon to the same named colour as the labels, so both follow it.
    for (const char *attribute : {"off_remap", "mouseover_remap"})
        jcolor_linkcolor(icon, gensym("vorlwindow_posttext"), gensym(attribute));
    return box;
}

// Takes the field by reference and clears it, so a second call finds nothing left to delete.
void free_box(_jpatcher *p, t_jbox *&box)
{
    if (box && p)
        jpatcher_deleteobj(p, box);
    box = nullptr;
}

}  // namespace

// Can be called repeatedly: s_class is set once registration is done, and later calls return at
// once. searchrow_new calls it first, so no separate setup is needed before making a row.
void searchrow_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("searchrow", nullptr, nullptr, sizeof(t_searchrow), nullptr, 0);
    class_addmethod(c, as_method(searchrow_clickscreen_mousedown), "clickscreen_mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(searchrow_clickscreen_mouseup), "clickscreen_mouseup", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
}

// The new row has no boxes yet. The controller must be set before searchrow_makeobjects, which
// finds the patcher through it and does nothing without one.
t_searchrow *searchrow_new(t_vorlwindowcontroller *controller)
{
    searchrow_initclass();
    auto *x = static_cast<t_searchrow *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->controller = controller;
    x->criterion = kCriterionClass;
    atom_setlong(&x->value, -1);
    x->thispatcher = 0;
    return x;
}

// The boxes get placeholder rectangles and the two menu labels no text. A row is ready to show
// after searchrow_resized has placed it and searchrow_update has written the labels, in that
// order, because the label text is fitted to the label's width.
void searchrow_makeobjects(t_searchrow *x)
{
    _jpatcher *p = patcher_of(x);
    if (!p)
        return;
    x->criterionbutton = make_button(x, p);
    x->criterionlabel = make_label(p, "");
    x->islabel = make_label(p, " @text is");
    x->valuebutton = make_button(x, p);
    x->valuelabel = make_label(p, "");
    x->minusbutton = make_button(x, p);
    x->minusicon = make_icon(p, "minus.svg");
    x->plusbutton = make_button(x, p);
    x->plusicon = make_icon(p, "plus.svg");
    x->separator =
        newobject_sprintf(p, "@vorlclass zarn.line @patching_rect 0 0 100. 100. @linecolor %.2f %.2f %.2f %.2f", 0.5,
                          0.5, 0.5, 1.0);
    x->background = newobject_sprintf(
        p, "@vorlclass panel @patching_rect 0. 0. 100. 100. @rounded 0 @bgcolor %.2f %.2f %.2f %.2f", 0.37, 0.38,
        0.39, 1.0);
    if (x->background)
        jcolor_linkcolor(jbox_get_object(x->background), gensym("inspector_background"), gensym("bgcolor"));
}

void searchrow_freeobjects(t_searchrow *x)
{
    _jpatcher *p = patcher_of(x);
    // The list holds the addresses of the fields, not the boxes, so that free_box can clear each
    // field in the row itself.
    for (t_jbox **box : {&x->criterionlabel, &x->criterionbutton, &x->islabel, &x->valuelabel, &x->valuebutton,
                         &x->minusicon, &x->minusbutton, &x->plusicon, &x->plusbutton, &x->background, &x->separator})
        free_box(p, *box);
}

// Both the type and the number are checked, since the other values are symbols or objects and
// share the atom's storage with the long.
bool searchrow_isany(const t_searchrow *x)
{
    return atom_gettype(&x->value) == AT_LONG && atom_getlong(&x->value) == -1;
}

bool searchrow_setcriterion(t_searchrow *x, long criterion)
{
    if (criterion == x->criterion)
        return false;
    x->criterion = criterion;
    // The old value has to go: a class name means nothing to a Patcher row, nor a patcher to a
    // Class row.
    atom_setlong(&x->value, -1);
    x->thispatcher = 0;
    return true;
}

std::string searchrow_criteriontext(long criterion)
{
    static const char *const names[] = {"Class", "Patcher", "Object", "Vorl for Zarn Device"};
    // Criteria count from 1 and the array from 0, so criterion 2 reads names[1], "Patcher". The
    // names must stay in the order of the constants.
    return criterion >= 1 && criterion <= 4 ? str_tr(names[criterion - 1]) : "";
}

// The value's own type decides the text: the long -1 reads "Any", a symbol is a class name, and an
// object is described by what it stands for. A null object or another type gives an empty text.
std::string searchrow_valuetext(const t_searchrow *x)
{
    if (searchrow_isany(x))
        return str_tr("Any");
    if (atom_gettype(&x->value) == AT_SYMBOL)
        return atom_getsym(&x->value)->name;
    auto *o = atom_gettype(&x->value) == AT_OBJECT ? static_cast<object *>(atom_getobj(&x->value)) : nullptr;
    if (!o)
        return {};
    o = vorl::console::postreference_of(o);
    // Tested before the criterion: a patcher is shown by its name under any criterion, while other
    // objects give their "name" attribute in a Device row and their class otherwise.
    if (object_classname(o) == gensym("jpatcher"))
        return name_or_empty(jpatcher_get_name(o))->name;
    if (x->criterion == kCriterionDevice)
        return name_or_empty(object_attr_getsym(o, gensym("name")))->name;
    return object_classname(o)->name;
}

void searchrow_update(t_searchrow *x)
{
    if (x->controller)
        vorlwindowcontroller_searchchanged(x->controller);
    set_label(x->criterionlabel, searchrow_criteriontext(x->criterion));
    set_label(x->valuelabel, searchrow_valuetext(x));
}

// Each item is added as preferred, smallest and largest size. Ten pixels are set aside for a
// margin of 5 at either side. Without the flag the preferred sizes add up to 283, so a row 293
// wide gets exactly those. The criterion width is fixed at 150 with the flag, and the stretch item
// has by far the largest maximum to take up spare width.
std::array<double, 9> searchrow_widths(double width, bool zarn11)
{
    const double criterion = zarn11 ? 150 : 100;
    juce::StretchableObjectResizer resizer;
    resizer.addItem(criterion, criterion, 150);
    resizer.addItem(5, 5, 5);
    resizer.addItem(12, 12, 12);
    resizer.addItem(5, 5, 5);
    resizer.addItem(100, 50, 150);
    resizer.addItem(25, 4, 32768);
    resizer.addItem(14, 14, 14);
    resizer.addItem(8, 8, 8);
    resizer.addItem(14, 14, 14);
    resizer.resizeToFit(width - 10);
    std::array<double, 9> sizes{};
    for (int i = 0; i < 9; ++i)
        sizes[static_cast<size_t>(i)] = resizer.getItemSize(i);
    return sizes;
}

// Places are recomputed from the row's index, so rows must be laid out again after one is inserted
// or removed. The row at index 2 has its top at 60 and its separator at 89. Labels and their
// buttons get identical rectangles, so that a click on the text reaches the button's area.
void searchrow_resized(t_searchrow *x)
{
    t_vorlwindowcontroller *c = x->controller;
    if (!c || !c->patcherview)
        return;
    t_rect view{};
    patcherview_get_rect(c->patcherview, &view);
    const auto at = std::find(c->searchrows->begin(), c->searchrows->end(), x);
    const double top = kRowHeight * static_cast<double>(at - c->searchrows->begin());
    const std::array<double, 9> s = searchrow_widths(view.width, zarn11());
    set_rect(x->background, 0, top, view.width, kRowHeight);
    set_rect(x->separator, 0, top + kRowHeight - 1, view.width, 1);
    set_rect(x->criterionlabel, 5, top + 4, s[0], 20);
    set_rect(x->criterionbutton, 5, top + 4, s[0], 20);
    set_rect(x->islabel, 5 + s[0] + s[1], top + 4, s[2], 20);
    // At a width of 293 without the flag, value is 5 + 100 + 5 + 12 + 5 = 127, minus is 127 + 100
    // + 25 = 252 and plus is 252 + 14 + 8 = 274; the plus button ends at 288, leaving the right
    // margin of 5.
    const double value = 5 + s[0] + s[1] + s[2] + s[3];
    set_rect(x->valuelabel, value, top + 4, s[4], 20);
    set_rect(x->valuebutton, value, top + 4, s[4], 20);
    const double minus = value + s[4] + s[5];
    set_rect(x->minusicon, minus, top + 8, s[6], 14);
    set_rect(x->minusbutton, minus, top + 8, s[6], 14);
    const double plus = minus + s[6] + s[7];
    set_rect(x->plusicon, plus, top + 8, s[8], 14);
    set_rect(x->plusbutton, plus, top + 8, s[8], 14);
}

void searchrow_dodelete(t_searchrow *x)
{
    if (x->controller)
        vorlwindowcontroller_deletesearchrow(x->controller, x);
}

std::vector<std::string> searchrow_criteriaitems(bool zarn11)
{
    std::vector<std::string> items;
    // The flag only moves the end of the range, so Device must stay the last criterion for the ids
    // to match.
    for (long c = kCriterionClass; c <= (zarn11 ? kCriterionDevice : kCriterionObject); ++c)
        items.push_back(searchrow_criteriontext(c));
    return items;
}

// The two vectors grow together through add, which keeps item texts and values at the same index.
// Values are compared by identity, so two patchers of the same name are both listed.
SearchValueMenu searchrow_createvaluemenu(const t_searchrow *x, object *current)
{
    SearchValueMenu menu;
    auto add = [&menu](std::string item, const atom &value) {
        menu.items.push_back(std::move(item));
        menu.values.push_back(value);
    };
    // Comparing the pointer member serves symbols as well as objects, because they share the
    // atom's storage and equal names are one symbol.
    auto listed = [&menu](const atom &value) {
        return std::any_of(menu.values.begin(), menu.values.end(), [&value](const atom &a) {
            return atom_gettype(&a) == atom_gettype(&value) && a.value.obj == value.value.obj;
        });
    };
    atom value;
    switch (x->criterion) {
    case kCriterionClass:
        for (object *o : posting_objects()) {
            atom_setsym(&value, shown_classname(vorl::console::postreference_of(o)));
            if (!listed(value))
                add(atom_getsym(&value)->name, value);
        }
        break;
    case kCriterionPatcher:
        // The current patcher goes first even if nothing in it has posted; listed then keeps it
        // from appearing again below.
        if (current) {
            atom_setobj(&value, current);
            add(vorl::console::menu_label("%s (this patcher)", name_or_empty(jpatcher_get_name(current))->name), value);
        }
        for (object *o : posting_objects()) {
            object *patcher = object_patcher(o);
            if (!patcher)
                continue;
            atom_setobj(&value, patcher);
            if (!listed(value))
                add(name_or_empty(jpatcher_get_name(patcher))->name, value);
        }
        break;
    case kCriterionObject:
        for (object *o : posting_objects()) {
            object *shown = vorl::console::postreference_of(o);
            const bool print = object_classname(o) == gensym("printobj");
            // Stays null unless a printobj fills it in through the pointer, and the label then has
            // no name part: "print foo (in main)" with a name, "print (in main)" without.
            symbol *postname = nullptr;
            if (print)
                object_method(o, gensym("postname"), &postname);
            const char *name = postname ? postname->name : "";
            object *patcher = object_patcher(shown);
            // The value is the object that posted, while the label describes the one it stands
            // for. No duplicate check is needed, as posting_objects lists each object once.
            atom_setobj(&value, o);
            add(vorl::console::menu_label("%s %s%s(in %s)", shown_classname(shown)->name, name, name[0] ? " " : "",
                             patcher ? name_or_empty(jpatcher_get_name(patcher))->name : ""),
                value);
        }
        break;
    case kCriterionDevice:
        if (!(vorl_target_flags_get() & VORL_TARGET_HOSTED))
            break;
        if (t_vorlwindow *console = vorlwindow_global())
            for (const PostrowPtr &row : vorlwindow_rows(console)) {
                // The source is tested first, so its device is read only from a source that still
                // has an object.
                if (!vorl::console::postsource_object(row->source) || !row->source->device)
                    continue;
                atom_setobj(&value, row->source->device);
                if (!listed(value))
                    add(name_or_empty(object_attr_getsym(row->source->device, gensym("name")))->name, value);
            }
        break;
    default:
        break;
    }
    return menu;
}

// An item beyond the menu, or a row with an unknown criterion, leaves the row untouched and
// unannounced.
void searchrow_choosevalue(t_searchrow *x, const SearchValueMenu &menu, int item, object *current)
{
    if (x->criterion < kCriterionClass || x->criterion > kCriterionDevice)
        return;
    if (item == 1) {
        atom_setlong(&x->value, -1);
        x->thispatcher = 0;
    } else if (item >= 2 && static_cast<size_t>(item - 2) < menu.values.size()) {
        x->value = menu.values[static_cast<size_t>(item - 2)];
        // Item 2 is the current patcher only if there was one when the menu was built; with
        // current null it is just the first patcher that posted, and the flag stays 0.
        x->thispatcher = x->criterion == kCriterionPatcher && item == 2 && current;
    } else {
        return;
    }
    searchrow_update(x);
}
