// jinspector_views.cpp: which rows the inspector shows and how: making the rows of the inspected objects
// (and of the objects their boxes hold), their categories and Basic marks, the views ("Basic", the
// owner's common view, "Recent", "All ▾", one category) with the search text, the sections in category
// order, row order, rows appearing and going when attributes are shown or hidden, and the category popup.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpopupmenu.h"
#include "vorl/jsvg.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symobject.h"
#include "vorl/sysmem.h"
#include "vorl/systime.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;

namespace {

// These are the indexes that jinspector_selectview takes. kCategory means that x->state->view
// names what to show. Higher numbers are named by the owner, if it answers "viewnameforindex".
enum { kBasic = 0, kCommon = 1, kRecent = 2, kAll = 3, kCategory = 4 };

// The view each class's inspectors showed last, for the whole process.
std::unordered_map<symbol *, symbol *> &class_views()
{
    static std::unordered_map<symbol *, symbol *> views;
    return views;
}

// Category icons, rendered once per category name.
std::unordered_map<symbol *, t_jsurface *> &category_icons()
{
    // The map is allocated once and not destroyed at exit, so the surfaces in it do not depend on
    // the order in which static objects are torn down.
    static auto *const icons = new std::unordered_map<symbol *, t_jsurface *>;
    return *icons;
}

vorlclass *holder_class()
{
    // The class is made and registered on the first call only. Its objects carry one symbol, which
    // remember_view uses to keep a view's name with an inspected object.
    static vorlclass *c = [] {
        vorlclass *made = class_new("symobj", nullptr, nullptr, sizeof(symobject), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

bool is_box_object(object *o) { return o && (object_class(o)->flags & CLASS_FLAG_BOX); }

// The names_of function decides which common attributes of the list become rows. The array it
// returns is freed here, while the names in it are symbols and live on.
void make_rows(t_jinspector *x, objectlist *list, bool inner, long (*names_of)(objectlist *, long *, symbol ***))
{
    long count = 0;
    symbol **names = nullptr;
    names_of(list, &count, &names);
    for (long i = 0; i < count; ++i)
        ins::attreditor_new(x, list, names[i], true, inner);
    sysmem_freeptr(names);
}

long common_box_count(t_jinspector *x)
{
    long count = 0;
    symbol **names = nullptr;
    objectlist_getcommonboxattributes(x->state->inspectees, &count, &names);
    sysmem_freeptr(names);
    return count;
}

// Makes sure that the "Basic" view is not nearly empty when few attributes are marked for it. It
// goes by the order of rows_in_order, so a change in that order changes which rows are picked.
void analyzeattributes(t_jinspector *x)
{
    const std::vector<t_attreditor *> rows = ins::rows_in_order(x);
    long specific = 0, basic = 0;
    for (t_attreditor *row : rows) {
        specific += row->boxattr ? 0 : 1;
        basic += row->basic ? 1 : 0;
    }
    if (basic > 2)
        return;
    // With 2 rows marked already the allowance is 3, and the first 3 rows that are not box
    // attributes are marked. A row that already has its mark uses up a place as well.
    long allowance = 5 - basic;
    for (t_attreditor *row : rows)
        if (!row->boxattr && allowance > 0) {
            row->basic = 1;
            --allowance;
        }
    // An object with no more than two attributes of its own also gets a few well-known box
    // attributes, provided they are among its rows.
    if (specific > 2)
        return;
    for (t_attreditor *row : rows)
        for (const char *name : {"hidden", "varname", "annotation", "color"})
            if (row->boxattr && row->name == gensym(name))
                row->basic = 1;
}

// Category order: names without a leading "#" first, in byte order; then the others by the text after it.
bool category_before(symbol *a, symbol *b)
{
    const bool ha = a->name[0] == '#', hb = b->name[0] == '#';
    // When only b has the "#", a comes first and the result is true; so "zoom" comes before
    // "#alpha".
    if (ha != hb)
        return hb;
    return std::strcmp(a->name + (ha ? 1 : 0), b->name + (hb ? 1 : 0)) < 0;
}

// A section's title: the name without "#"; a name holding ".svg" loses its last four characters instead.
std::string category_title(symbol *name)
{
    std::string title = name->name[0] == '#' ? name->name + 1 : name->name;
    if (title.find(".svg") != std::string::npos)
        return std::string(name->name).substr(0, std::max<size_t>(std::strlen(name->name), 4) - 4);
    return title;
}

t_jsurface *category_icon(symbol *name)
{
    const char *after = name->name[0] == '#' ? name->name + 1 : name->name;
    // Only a category named after an SVG file has an icon. The others return here and take no
    // place in the map.
    if (!std::strstr(after, ".svg"))
        return nullptr;
    auto &icons = category_icons();
    if (auto found = icons.find(name); found != icons.end())
        return found->second;
    char file[VORL_PATH_CHARS];
    std::snprintf(file, sizeof file, "%s", after);
    short path = 0;
    uint32_t type = 0;
    t_jsurface *surface = nullptr;
    if (locatefile_extended(file, &path, &type, nullptr, 0) == 0)
        if (t_jsvg *svg = jsvg_create_from_file(file, path)) {
            double w = 0, h = 0;
            jsvg_get_size(svg, &w, &h);
            surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
            if (t_jgraphics *g = surface ? jgraphics_create(surface) : nullptr) {
                jsvg_render(svg, g);
                jgraphics_destroy(g);
            }
            jsvg_destroy(svg);
        }
    // A failure is stored as well, as null, so a file that is missing or unreadable is not looked
    // for again. The surface stays in the map, and callers must not destroy it.
    icons[name] = surface;
    return surface;
}

// With markedonly the list holds just the categories that have a row to show, as rebuild needs;
// without it the popup gets every known category.
std::vector<symbol *> categories_in_order(t_jinspector *x, bool markedonly)
{
    std::vector<symbol *> out;
    for (auto &[name, category] : x->state->categories)
        if (!markedonly || category.marked)
            out.push_back(name);
    std::sort(out.begin(), out.end(), category_before);
    return out;
}

// The section is made at first use and its pointer kept. rebuild sets the pointer back to null
// after clearing the table, and without that this function would return a section from before the
// clearing.
t_jdv_section *section_for(t_jinspector *x, symbol *category)
{
    InspectorCategory &c = x->state->categories[category];
    if (!c.section)
        c.section = jdataview_newsection(x->dv, category_title(category).c_str(), nullptr, category_icon(category), 1, 1);
    return c.section;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

std::string upper(std::string s)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Only the first 511 bytes of each text take part, as through buffers of 512.
std::string cut(const char *s) { return std::string(s).substr(0, 511); }

bool search_accepts(t_jinspector *x, t_attreditor *row, long index)
{
    symbol *search = x->state->search;
    if (!search || !search->name[0])
        return true;
    const std::string text = cut(search->name);
    const std::string fields[] = {cut(row->name->name), cut(ins::row_label(row)->name),
                                  cut(row->category ? row->category->name : "")};
    // In a category view only the name and the label are searched. If the category counted too,
    // typing "lay" in a view named "Layout" would accept each row of that category.
    const size_t tested = index == kCategory ? 2 : 3;
    // The first pass compares the text as typed and the second in capitals. A match in the first
    // would also be one in the second, so the first only saves the conversion.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < tested; ++i)
            if (pass == 0 ? contains(fields[i], text) : contains(upper(fields[i]), upper(text)))
                return true;
    return false;
}

bool purgeable(t_attreditor *row) { return objectlist_params_purgeable(&row->list->ob, row->name) != 0; }

bool filter_accepts(t_jinspector *x, t_attreditor *row, long index, method common)
{
    switch (index) {
    case kBasic:
        return row->basic;
    case kCommon:
        // The owner supplies this filter as a function pointer, called with the controller and the
        // row. Without one the common view accepts no row.
        return common && vorl::as_fn<long (*)(object *, t_attreditor *)>(common)(x->controller, row) != 0;
    case kRecent:
        return row->name != _common_symbols->s_patching_rect && ins::recent_contains(row);
    case kAll:
        return !purgeable(row);
    case kCategory: {
        if (purgeable(row))
            return false;
        symbol *view = x->state->view;
        object *first = ins::first_of(row);
        // "Color" goes by the attribute's editor type and not by its category, so a colour filed
        // under another category appears here too.
        if (view == gensym_tr("Color"))
            return first && object_attr_geteditortype(first, row->name) == gensym("rgba");
        // "All", the untranslated name, is the view of every row as "All ▾" is.
        return row->category == view || view == jinspector_allviewname() || view == gensym("All") ||
               objectlist_classname(row->list) == view;
    }
    default:
        // Views with a higher index, whose names come from the owner, accept no rows here.
        return false;
    }
}

object *owner_of(t_jinspector *x) { return x->controller; }

symbol *owner_answer(t_jinspector *x, const char *message, long index)
{
    object *owner = owner_of(x);
    // The method is looked up first, so an owner that lacks the message gives null, which callers
    // treat as having no name.
    if (!owner || !zgetfn(owner, gensym(message)))
        return nullptr;
    return static_cast<symbol *>(object_method(owner, gensym(message), reinterpret_cast<void *>(index)));
}

void remember_view(t_jinspector *x, long index)
{
    objectlist *list = x->state->inspectees;
    if (!list)
        return;
    // For the owner's own views above kCategory the class gets the empty symbol, while the
    // object's holder below gets the real view name. The two records can therefore differ.
    symbol *name = index > kAll && index != kCategory ? _common_symbols->s_empty : x->state->view;
    if (objectlist_sameclass(list))
        class_views()[objectlist_classname(list)] = name;
    // Only a single inspected object gets a view of its own. Its holder is made the first time and
    // reused later, and jinspector_lastview reads it back.
    if (objectlist_count(list) == 1 && list->objects[0]) {
        object *holder = nullptr;
        if (object_obex_lookup(list->objects[0], gensym("inspector_tab"), &holder) != 0 || !holder) {
            holder = static_cast<object *>(object_alloc(holder_class()));
            object_obex_store(list->objects[0], gensym("inspector_tab"), holder);
        }
        reinterpret_cast<symobject *>(holder)->sym = x->state->view;
    }
}

void rebuild(t_jinspector *x, long index)
{
    t_jdataview *dv = x->dv;
    method common = nullptr;
    if (index == kCommon && owner_of(x) && zgetfn(owner_of(x), gensym("getcommontabfiltermethod")))
        common = reinterpret_cast<method>(object_method(owner_of(x), gensym("getcommontabfiltermethod")));
    // Notifications are held off from here until the matching end call, while the table is emptied
    // and filled again.
    jdataview_init_nonotify_begin(dv);
    jdataview_clear(dv);
    // The entries stay, since the popup lists categories without a shown row too; only the mark
    // and the section pointer start afresh.
    for (auto &[name, category] : x->state->categories) {
        category.marked = false;
        category.section = nullptr;
    }
    const std::vector<t_attreditor *> rows = ins::rows_in_order(x);
    // This pass decides which rows are shown and marks their categories. No row is added yet,
    // because the sections have to exist in category order first, whatever order the rows come in.
    for (t_attreditor *row : rows) {
        row->shown = filter_accepts(x, row, index, common) && search_accepts(x, row, index) ? 1 : 0;
        if (row->shown)
            x->state->categories[row->category].marked = true;
    }
    for (symbol *category : categories_in_order(x, true))
        section_for(x, category);
    // Each shown row has marked its category, so its section has been made by now and the pointer
    // is not null.
    for (t_attreditor *row : rows)
        if (row->shown)
            jdataview_addrowtosection(dv, x->state->categories[row->category].section, row);
    jdataview_resort(dv);
    jdataview_init_nonotify_end(dv);
    jdataview_scrolltotop(dv);
}

void selectview_msg(t_jinspector *x, long index, symbol *name) { jinspector_selectview(x, index, name); }
void selectcategory_msg(t_jinspector *x, symbol *name) { jinspector_selectcategory(x, name); }

// The record is kept by pointer, not copied, and name_sort reads the direction from it.
void sortdata(t_jinspector *x, symbol *, t_jdv_sortrecord *record) { x->state->sortrecord = record; }

// The comparison the table calls for the "attrname" and "name" columns: the rows, without the inspector.
// It reads the sort record the owning inspector was given.
long name_sort(t_attreditor *a, t_attreditor *b)
{
    const int order = ins::attreditor_compare(a, b);
    t_jdv_sortrecord *record = a && a->inspector ? a->inspector->state->sortrecord : nullptr;
    // Without a record the order is forward. The two directions are exact opposites: a comparison
    // of -1 gives true forward and false backward, and equal rows give true only forward.
    return !record || record->forward ? order <= 0 : order > 0;
}

void scrolltonamedcategory(t_jinspector *x, symbol *name)
{
    InspectorCategory *target = nullptr;
    for (auto &[category, c] : x->state->categories) {
        if (!c.section)
            continue;
        // Every other section is closed, so the named one stands alone. A name that matches no
        // section closes them all and scrolls nowhere.
        jdataview_section_setopen(x->dv, c.section, category == name ? 1 : 0);
        if (category == name)
            target = &c;
    }
    // Scrolling waits until all sections are open or closed, since each of them can move the
    // target.
    if (target)
        jdataview_scrolltosection(x->dv, target->section);
}

// Has the argument list that defer_low calls with; only the name is used.
void deferred_scroll(t_jinspector *x, symbol *name, short, atom *) { scrolltonamedcategory(x, name); }

// The part of the tab box from the offset on, in screen coordinates, as its patcher's first view shows it.
t_rect tab_screen_rect(object *tabbox, double offset)
{
    t_rect rect{};
    auto *box = reinterpret_cast<t_jbox *>(tabbox);
    object *view = box ? jpatcher_get_firstview(jbox_get_patcher(box)) : nullptr;
    long sx = 0, sy = 0;
    // If there is no view, or a conversion fails, the result is an empty rectangle at 0, 0.
    if (!view || jbox_get_rect_for_view(box, view, &rect) != 0 ||
        patcherview_canvas_to_screen(view, rect.x, rect.y, &sx, &sy) != 0)
        return t_rect{};
    // The offset moves the left edge and is taken off the width, which stops at 0: a box 100 wide
    // with an offset of 30 gives 70, and with an offset of 120 gives 0.
    return {static_cast<double>(sx) + offset, static_cast<double>(sy), std::max(0.0, rect.width - offset), rect.height};
}

}  // namespace

namespace vorl::views::inspector {

// The attribute's own category comes first. Without one, the row goes under the class name if
// there is one object or all are of one class, and otherwise under "Uncategorized", so the result
// can serve as a key in x->state->categories.
symbol *row_category(t_attreditor *row)
{
    object *first = first_of(row);
    symbol *category = first ? object_attr_attr_getsym(first, row->name, _common_symbols->s_category) : nullptr;
    if (category && category->name[0])
        return category;
    if (objectlist_count(row->list) == 1 || objectlist_sameclass(row->list))
        if (symbol *classname = objectlist_classname(row->list))
            return classname;
    return gensym_tr("Uncategorized");
}

void show_row(t_jinspector *x, t_attreditor *row)
{
    row->shown = 1;
    // The section is made here if need be, since the category may have had no row in the table
    // until now.
    if (x->dv)
        jdataview_addrowtosection(x->dv, section_for(x, row->category), row);
}

// The row leaves the table first, then the map, and is freed last, because both earlier steps
// still read its fields. The caller's pointer is dead afterwards.
void remove_row(t_jinspector *x, t_attreditor *row)
{
    if (row->shown && x->dv) {
        InspectorCategory &c = x->state->categories[row->category];
        if (c.section)
            jdataview_deleterowfromsection(x->dv, c.section, row);
    }
    x->state->rows.erase(row->name);
    attreditor_free(row);
}

void initialize(t_jinspector *x) { jinspector_initialize(x); }

void add_view_methods(vorlclass *c)
{
    class_addmethod(c, as_method(selectview_msg), "selectview", AT_DIRECT, 0);
    class_addmethod(c, as_method(selectcategory_msg), "selectcategory", AT_DIRECT, 0);
    class_addmethod(c, as_method(sortdata), "sortdata", AT_DIRECT, 0);
    class_addmethod(c, as_method(name_sort), "name_sort", AT_DIRECT, 0);
    class_addmethod(c, as_method(scrolltonamedcategory), "scrolltonamedcategory", AT_DIRECT, 0);
}

}  // namespace vorl::views::inspector

// Only stores the text. The rows follow when a view is next selected, which runs rebuild.
void jinspector_setsearch(t_jinspector *x, symbol *text) { x->state->search = text ? text : _common_symbols->s_empty; }

symbol *jinspector_allviewname()
{
    // Made on the first call and kept, so the label stays in the language of that moment. As equal
    // texts share one symbol, callers can compare names by pointer.
    static symbol *const name = gensym((std::string(str_tr("All")) + " \xE2\x96\xBE").c_str());
    return name;
}

void jinspector_initialize(t_jinspector *x)
{
    InspectorState *s = x->state;
    objectlist *list = s->inspectees;
    object *first = objectlist_getfirst(list ? &list->ob : nullptr);
    if (!first)
        return;
    objectlist *inner = nullptr;
    if (is_box_object(first)) {
        // The objects held by the boxes form a second list with rows of its own. If that list
        // equals the first one it is dropped, or the same objects would be listed twice.
        inner = objectlist_fromboxobjectlist(list);
        if (inner && objectlist_same(inner, list)) {
            object_free(inner);
            inner = nullptr;
        }
    }
    if (inner)
        make_rows(x, inner, true, objectlist_getcommonobjattributes);
    make_rows(x, list, false, objectlist_getcommonboxattributes);
    if (common_box_count(x) == 0) {
        if (inner)
            object_free(inner);
        return;
    }
    for (auto &[name, row] : s->rows) {
        row->category = ins::row_category(row);
        // The subscript alone adds an empty entry, so that the popup can offer a category before
        // any of its rows has been shown.
        s->categories[row->category];
    }
    analyzeattributes(x);
    objectlist_attach(list, &x->box.b_ob);
    s->attached = true;
    if (inner) {
        // x->state holds the list from here on, and setinvisibleattr looks there for it. The
        // attached flags record which lists this inspector was attached to.
        s->inner = inner;
        objectlist_attach(inner, &x->box.b_ob);
        s->innerattached = true;
    }
}

void jinspector_selectview(t_jinspector *x, long index, symbol *name)
{
    // Either name for "All" overrides the index given, so a call with index 0 and the name "All"
    // shows all rows and not the basic ones.
    if (name == jinspector_allviewname() || name == gensym("All"))
        index = kAll;
    if (!name || !name->name[0]) {
        // Without a name the index decides, and a negative one counts as 0: -1 gives "Basic" and 2
        // gives "Recent", both translated.
        index = std::max(index, 0L);
        if (index == kCommon)
            name = owner_answer(x, "getcommontabname", index);
        else if (index == kBasic || index == kRecent || index == kAll)
            name = index == kBasic ? gensym_tr("Basic") : index == kRecent ? gensym_tr("Recent") : jinspector_allviewname();
        else
            name = _common_symbols->s_empty;
        // The owner has the last word on indexes without a name, and also on the common view if it
        // gave no name for it.
        if (!name || !name->name[0])
            name = owner_answer(x, "viewnameforindex", index);
    }
    // Must be set before rebuild, because filter_accepts reads the view's name from x->state.
    x->state->view = name ? name : _common_symbols->s_empty;
    if (x->dv)
        rebuild(x, index);
    // jinspector_selectcategory records category views itself, so index kCategory is left out
    // here.
    if (index != kCategory)
        remember_view(x, index);
}

void jinspector_selectcategory(t_jinspector *x, symbol *name)
{
    if (!name)
        return;
    const struct {
        const char *name;
        long index;
    } named[] = {{"Basic", kBasic}, {"Common", kCommon}, {"Recent", kRecent}};
    // The fixed views are recognised by their translated names and passed to jinspector_selectview
    // with their own index, so that their own filters apply and not a comparison with category
    // names.
    for (const auto &n : named)
        if (name == gensym_tr(n.name)) {
            jinspector_selectview(x, n.index, name);
            return;
        }
    if (name == jinspector_allviewname()) {
        jinspector_selectview(x, kAll, name);
        return;
    }
    x->state->view = name;
    if (x->dv) {
        rebuild(x, kCategory);
        if (name == gensym("All"))
            jdataview_sortcolumn(x->dv, gensym("name"), 1);
        else
            jdataview_resort(x->dv);
    }
    remember_view(x, kCategory);
}

// Returns null if no view has been recorded for this object, which happens only while it is
// inspected alone.
symbol *jinspector_lastview(object *o)
{
    object *holder = nullptr;
    if (o && object_obex_lookup(o, gensym("inspector_tab"), &holder) == 0 && holder)
        return reinterpret_cast<symobject *>(holder)->sym;
    return nullptr;
}

symbol *jinspector_classview(symbol *classname)
{
    // Uses find because the subscript would add an entry for each class asked about. Null means
    // that no view is recorded, which differs from the recorded empty symbol.
    auto found = class_views().find(classname);
    return found == class_views().end() ? nullptr : found->second;
}

void jinspector_setinvisibleattr(t_jinspector *x, symbol *name, long count, atom *atoms)
{
    object *o = count > 0 && atoms ? static_cast<object *>(atom_getobj(atoms)) : nullptr;
    if (!o || !name)
        return;
    // The object decides which list a new row works on: the inspected objects, or else the objects
    // inside their boxes. An object that is not inspected itself counts as one of the latter.
    const bool ininspectees = objectlist_contains(x->state->inspectees, o) != 0;
    objectlist *list = ininspectees ? x->state->inspectees : x->state->inner;
    if (!list)
        return;
    t_attreditor *row = ins::row_named(x, name);
    const bool inspectable = object_attr_inspectable(o, name) != 0;
    // Only a difference between the table and the attribute leads to action: a missing row is
    // made, and a row that may no longer be inspected is removed. If the two agree, nothing
    // happens.
    if (!row && inspectable) {
        if (t_attreditor *made = ins::attreditor_new(x, list, name, true, !ininspectees)) {
            x->state->categories[made->category];
            ins::show_row(x, made);
        }
    } else if (row && !inspectable) {
        ins::remove_row(x, row);
    }
}

void jinspector_tabdrag(t_jinspector *x, object *tabbox, symbol *tabname, double offset)
{
    // No tab under the drag clears lastpopup, so that the pause after the last menu no longer
    // holds back the next one.
    if (!tabname) {
        x->state->lastpopup = 0;
        return;
    }
    const double now = systime_ms();
    // lastpopup holds 1 while a menu is open and otherwise the time the last one closed. After
    // closing at 5000 a drag at 5800 does nothing, and one at 6001 opens the menu again.
    if (tabname != jinspector_allviewname() || now - x->state->lastpopup <= 1000 || x->state->lastpopup == 1)
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    const std::vector<symbol *> categories = categories_in_order(x, false);
    for (size_t i = 0; i < categories.size(); ++i) {
        symbol *name = categories[i];
        const bool svg = std::strstr(name->name, ".svg") != nullptr;
        // Item numbers start at 1, because a result of 0 or less from the popup means that nothing
        // was chosen.
        x->state->categories[name].popupitem = static_cast<long>(i + 1);
        // The text made by category_title is a temporary that lives until the end of this
        // statement, so its pointer is valid during the call but not after it.
        jpopupmenu_additem(menu, static_cast<int>(i + 1), svg ? category_title(name).c_str() : name->name, nullptr, 0,
                           0, svg ? category_icon(name) : nullptr);
    }
    const t_rect rect = tab_screen_rect(tabbox, offset);
    // Set before the menu opens, so that a drag reported while it is up returns early and does not
    // open a second one.
    x->state->lastpopup = 1;
    const int item = jpopupmenu_popup_belowrect(menu, rect, 0);
    jpopupmenu_destroy(menu);
    // Item 3 is categories[2]. The scroll is put off with defer_low, so it runs after this drag
    // has been handled; the symbol passed along outlives the local list.
    if (item > 0 && static_cast<size_t>(item) <= categories.size())
        defer_low(&x->box.b_ob, as_method(deferred_scroll), categories[static_cast<size_t>(item - 1)], 0, nullptr);
    // The pause is counted from the closing of the menu, so the time is read again; now was taken
    // before it opened.
    x->state->lastpopup = systime_ms();
}
