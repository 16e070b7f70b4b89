// attreditor.cpp: the inspector's rows (class "attreditor" in "nobox"): one per attribute name, with the
// list it edits, the value it reverts to, its Basic mark and category; the messages a row answers to
// the table, to drags and to the inspector windows; and row order.
#include <algorithm>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;

namespace {

// Null until attreditor_class has run, which must be before the first attreditor_new.
vorlclass *g_row_class = nullptr;

// True only if the list has objects and each one passes. An empty list or a null slot gives false,
// so a row with nothing to edit never counts as Basic or as a box attribute.
bool every_object(t_attreditor *row, bool (*test)(object *, symbol *))
{
    const long n = objectlist_count(row->list);
    if (n <= 0)
        return false;
    for (long i = 0; i < n; ++i)
        if (!row->list->objects[i] || !test(row->list->objects[i], row->name))
            return false;
    return true;
}

symbol *getname(t_attreditor *row) { return row->name; }

// The attribute may name another message to use in its place; without one, or with an empty one,
// the row's own name serves.
symbol *getmsgname(t_attreditor *row)
{
    object *first = ins::first_of(row);
    symbol *msg = first ? object_attr_attr_getsym(first, row->name, gensym("msgattrname")) : nullptr;
    return msg && msg != _common_symbols->s_empty ? msg : row->name;
}

long selectdropped(t_attreditor *) { return 0; }

long getformat(t_attreditor *row, long *ac, atom **av)
{
    object *first = ins::first_of(row);
    // Answers -1 when the list is empty or the attribute has been freed, which row_notify records
    // by clearing row->attr.
    return row->attr && first ? attr_getformat(reinterpret_cast<_attr *>(row->attr), first, ac, av) : -1;
}

// With an empty list the count and values are left as the caller set them, unlike in
// current_value, which clears them first.
void getcurrentvalue(t_attreditor *row, long *ac, atom **av)
{
    if (object *first = ins::first_of(row))
        object_attr_getvalueof(first, row->name, ac, av);
}

object *getfirstobject(t_attreditor *row) { return ins::first_of(row); }

// Lends the row's own array: it is freed with the row, so the caller must neither free it nor keep
// it longer.
void getrevertvalues(t_attreditor *row, long *count, atom **values)
{
    *count = row->revertcount;
    *values = row->revert;
}

// For a "newobj" box: the held object's attribute, with the flag telling whether the box's own applies.
object *sendboxattr(t_attreditor *row, long *isboxattr)
{
    object *first = ins::first_of(row);
    *isboxattr = 0;
    if (!first)
        return nullptr;
    if (object_classname(first) != _common_symbols->s_newobj)
        return reinterpret_cast<object *>(object_classname(first));
    // A box that holds nothing, or itself, has no held attribute to give and answers null; the
    // flag is set in either case.
    object *held = jbox_get_object(reinterpret_cast<t_jbox *>(first));
    *isboxattr = ins::is_box_attribute(first, row->name) ? 1 : 0;
    return held && held != first ? static_cast<object *>(object_attr_get(held, row->name)) : nullptr;
}

// Dragging is allowed unless the first object's attribute sets "dragdisabled"; a row with an empty
// list can be dragged.
long candrag(t_attreditor *row)
{
    object *first = ins::first_of(row);
    return first && object_attr_attr_getlong(first, row->name, gensym("dragdisabled")) ? 0 : 1;
}

// Clearing the pointer keeps getformat from using a freed attribute and the row's free function
// from detaching from one.
void row_notify(t_attreditor *row, symbol *, symbol *msg, void *sender, void *)
{
    if (msg == _common_symbols->s_free && sender == row->attr)
        row->attr = nullptr;
}

}  // namespace

namespace vorl::views::inspector {

bool is_box_attribute(object *o, symbol *name)
{
    if (object_attr_jboxattr(o, name))
        return true;
    // An object box's own attributes, which the object it holds lacks, are its box's too.
    if (object_classname(o) != _common_symbols->s_newobj)
        return false;
    object *held = jbox_get_object(reinterpret_cast<t_jbox *>(o));
    // If the box holds nothing, or itself, having the attribute is enough. If the held object has
    // one of the same name, it counts as that object's and not the box's.
    return object_attr_get(o, name) && !(held && held != o && object_attr_get(held, name));
}

// A patcher is its own answer; other objects are asked for the one they are in. Null comes back
// for a null object or when the lookup finds nothing.
object *patcher_of(object *o)
{
    object *patcher = nullptr;
    if (o && object_classname(o) == _common_symbols->s_jpatcher)
        return o;
    if (o)
        object_obex_lookup(o, _common_symbols->s_pound_P, &patcher);
    return patcher;
}

// The row takes ownership of the items and frees them on the next call or with itself. Pointers
// from an earlier call end here, and the items passed must not be the ones already held.
atom *keep_menu(t_attreditor *row, long count, atom *items)
{
    sysmem_freeptr(row->menu);
    row->menu = items;
    row->menucount = count;
    return items;
}

// Accepts a null row, and gives null for it as for an empty list.
object *first_of(t_attreditor *row) { return row ? objectlist_getfirst(&row->list->ob) : nullptr; }

symbol *row_label(t_attreditor *row)
{
    object *first = first_of(row);
    symbol *label = first ? object_attr_attr_getsym(first, row->name, gensym("label")) : nullptr;
    return label && label->name[0] ? label : row->name;
}

// One frozen object is enough to freeze the row for all of them; an empty list is not frozen.
bool row_frozen(t_attreditor *row)
{
    for (long i = 0; i < objectlist_count(row->list); ++i)
        if (row->list->objects[i] && object_attr_frozen(row->list->objects[i], row->name))
            return true;
    return false;
}

// An empty list gives a count of 0 and null values.
void current_value(t_attreditor *row, long *count, atom **values)
{
    *count = 0;
    *values = nullptr;
    if (object *first = first_of(row))
        object_attr_getvalueof_ext(first, row->name, count, values);
}

int attreditor_compare(t_attreditor *a, t_attreditor *b)
{
    auto order = [](t_attreditor *r) {
        object *first = first_of(r);
        // A row without an object counts as having no order.
        return first ? object_attr_attr_getlong(first, r->name, gensym("order")) : 0;
    };
    // Positive orders first, rising; then rows without one; then negative ones, nearest zero first.
    auto rank = [](long o) { return o > 0 ? 0 : o == 0 ? 1 : 2; };
    const long oa = order(a), ob = order(b);
    if (rank(oa) != rank(ob))
        return rank(oa) < rank(ob) ? -1 : 1;
    // Orders 2, -3, 0, 1, -1 sort as 1, 2, 0, -1, -3: within the negative ones the greater comes
    // first.
    if (oa != ob)
        return oa > 0 ? (oa < ob ? -1 : 1) : (oa > ob ? -1 : 1);
    // Equal orders fall back to the label's bytes, so capitals come before small letters: "Zoom"
    // precedes "alpha".
    return std::strcmp(row_label(a)->name, row_label(b)->name);
}

// The rows stay the inspector's; the vector only borrows them and is out of date once a row is
// freed or replaced.
std::vector<t_attreditor *> rows_in_order(t_jinspector *x)
{
    std::vector<t_attreditor *> out;
    for (auto &[name, row] : x->state->rows)
        out.push_back(row);
    // The strict "less than 0" makes equal rows compare false both ways, as std::sort requires.
    std::sort(out.begin(), out.end(), [](t_attreditor *a, t_attreditor *b) { return attreditor_compare(a, b) < 0; });
    return out;
}

t_attreditor *row_named(t_jinspector *x, symbol *name)
{
    // find does not add an entry, so asking for an unknown name leaves the map unchanged.
    auto found = x->state->rows.find(name);
    return found == x->state->rows.end() ? nullptr : found->second;
}

// Makes the row and enters it in the inspector's map under its name. The list and the inspector
// are kept by pointer and not freed with the row, so both must outlive it.
t_attreditor *attreditor_new(t_jinspector *x, objectlist *list, symbol *name, bool shown, bool inner)
{
    auto *row = static_cast<t_attreditor *>(object_alloc(g_row_class));
    if (!row)
        return nullptr;
    row->inspector = x;
    row->list = list;
    row->name = name;
    row->dragrole = gensym("attribute");
    row->shown = shown ? 1 : 0;
    row->inner = inner ? 1 : 0;
    object *first = first_of(row);
    row->attr = first ? static_cast<object *>(object_attr_get(first, name)) : nullptr;
    // Attached so that row_notify hears when the attribute is freed.
    if (row->attr)
        object_attach_byptr_register(&row->ob, row->attr, _common_symbols->s_nobox);
    // A revert value is taken only for a single object, since several may each hold a different
    // one. It is the value at the time the row is made.
    if (objectlist_count(list) == 1 && first) {
        object_attr_getvalueof_ext(first, name, &row->revertcount, &row->revert);
        if (_dictionary *prototype = dictionary_prototypefromclass(object_class(first)))
            row->hasprototype = dictionary_hasentry(prototype, name) ? 1 : 0;
    }
    const bool allbasic = every_object(row, [](object *o, symbol *n) {
        return object_attr_attr_getlong(o, n, gensym("basic")) != 0;
    });
    // "varname" is Basic whatever the objects say; any other name needs the mark on every object.
    row->basic = allbasic || name == gensym("varname") ? 1 : 0;
    row->boxattr = every_object(row, ins::is_box_attribute) ? 1 : 0;
    row->category = row_category(row);
    // An earlier row of this name is freed first, and the next line at once overwrites the map
    // entry that still points to it.
    if (t_attreditor *earlier = row_named(x, name))
        attreditor_free(earlier);
    x->state->rows[name] = row;
    return row;
}

// The map entry is not removed here, so the caller must replace or erase it.
void attreditor_free(t_attreditor *row) { object_free(row); }

void attreditor_class()
{
    // Later calls return here, so the class is registered once.
    if (g_row_class)
        return;
    vorlclass *c = class_new("attreditor", nullptr, as_method(+[](t_attreditor *row) {
                                 // Null when the attribute went before the row, and then there is
                                 // nothing to detach from.
                                 if (row->attr)
                                     object_detach_byptr(&row->ob, row->attr);
                                 sysmem_freeptr(row->revert);
                                 sysmem_freeptr(row->menu);
                             }),
                             sizeof(t_attreditor), nullptr, 0);
    class_addmethod(c, as_method(getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(getmsgname), "getmsgname", AT_DIRECT, 0);
    class_addmethod(c, as_method(selectdropped), "selectdropped", AT_DIRECT, 0);
    class_addmethod(c, as_method(getformat), "getformat", AT_DIRECT, 0);
    class_addmethod(c, as_method(getcurrentvalue), "getcurrentvalue", AT_DIRECT, 0);
    class_addmethod(c, as_method(sendboxattr), "sendboxattr", AT_DIRECT, 0);
    class_addmethod(c, as_method(candrag), "candrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(getfirstobject), "getfirstobject", AT_DIRECT, 0);
    class_addmethod(c, as_method(getrevertvalues), "getrevertvalues", AT_DIRECT, 0);
    class_addmethod(c, as_method(row_notify), "notify", AT_DIRECT, 0);
    add_row_drop(c);
    class_addattr(c, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_attreditor, dragrole))));
    class_register(_common_symbols->s_nobox, c);
    // Set last, so the class has all its methods and is registered before a row can be made from
    // it.
    g_row_class = c;
}

}  // namespace vorl::views::inspector
