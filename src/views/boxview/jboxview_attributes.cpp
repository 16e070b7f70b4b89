// jboxview_attributes.cpp: the nine attributes that a box showing views inside itself gets, with their
// inspector labels; their values in the box's dictionary; those that arrive before the box can show a
// view, kept until it can; and what their changes do to the contained views: scroll bars, background,
// and which of them the inspector enables.
#include <array>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/views/jpatcher_views.h"
#include "prefs/translation/translation.h"
#include "views/boxview/jboxview.h"
#include "views/boxview/jboxview_record.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The attribute names, in the order the dictionary and the inspector take them.
constexpr std::array<const char *, 9> s_jboxview_attributenamestrings{
    "viewvisibility", "offset", "lockeddragscroll", "clickthrough", "enablehscroll",
    "enablevscroll", "lockedsize", "bgmode", "border"};

// Key of the dictionary that jboxview_cachejboxviewattributes stores in the box's object extension
// and jboxview_restorejboxviewattributes looks up and removes; both sides have to use this one
// symbol.
symbol *sym_cached()
{
    static symbol *const s = gensym("cached_jboxview_attributes");
    return s;
}

// gensym gives one symbol per string, so comparing pointers compares class names. A box that has
// no object yet answers false, so the result is only meaningful once the object is in place.
bool holds_class(t_jbox *box, const char *name)
{
    object *o = jbox_get_object(box);
    return o && object_classname(o) == gensym(name);
}

// Common ending of the single-value getters. atom_alloc provides the memory when the caller came
// with none, and that caller frees it afterwards, as jboxview_dictionary_appendattributes does.
long out_long(long value, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    *ac = 1;
    atom_setlong(*av, value);
    return 0;
}

// The record's char of each plain attribute.
char *field(t_jboxview *x, symbol *name)
{
    const std::string n = name->name;
    if (n == "viewvisibility")
        return &x->viewvisibility;
    if (n == "lockeddragscroll")
        return &x->lockeddragscroll;
    if (n == "clickthrough")
        return &x->clickthrough;
    if (n == "enablehscroll")
        return &x->enablehscroll;
    if (n == "enablevscroll")
        return &x->enablevscroll;
    if (n == "bgmode")
        return &x->bgmode;
    if (n == "border")
        return &x->border;
    // "offset" and "lockedsize" end here, since they have accessors of their own. With null,
    // get_char answers 0 and set_char stores nothing.
    return nullptr;
}

// One getter serves seven attributes: the attribute's own name picks the char through field().
// Without a record the value reads as 0.
long get_char(t_jbox *box, _attr *attr, long *ac, atom **av)
{
    t_jboxview *x = jboxview_record(box);
    char *value = x ? field(x, attr_getname(attr)) : nullptr;
    return out_long(value ? *value : 0, ac, av);
}

// Every setter stores a truth value, except the two enumerations, which keep their number.
long set_char(t_jbox *box, _attr *attr, long ac, atom *av)
{
    t_jboxview *x = jboxview_record(box);
    symbol *name = attr_getname(attr);
    char *value = x ? field(x, name) : nullptr;
    // No record, an unknown name or an empty value list leaves everything as it was and still
    // counts as success.
    if (!value || ac < 1 || !av)
        return 0;
    const long given = atom_getlong(av);
    const bool enumeration = name == gensym("lockeddragscroll") || name == gensym("bgmode");
    // A 5 given to "border" is stored as 1, while a 2 given to "bgmode" stays 2, because there the
    // number is an index into the enumeration.
    const char stored = static_cast<char>(enumeration ? given : given != 0);
    // The comparison has to come before the store below; after it the two values would be equal
    // and no turn would be seen. Only a real change of "viewvisibility" goes on to enable or
    // disable the other attributes.
    const bool visibility_turned = value == &x->viewvisibility && stored != *value;
    *value = stored;
    if (visibility_turned)
        jboxview_enable_containedviewattrs(box, stored != 0);
    return 0;
}

// The value lives in the box's own nogrow, not in the record, so this pair of accessors works
// without a record.
long get_lockedsize(t_jbox *box, _attr *, long *ac, atom **av) { return out_long(box->nogrow, ac, av); }

long set_lockedsize(t_jbox *box, _attr *, long ac, atom *av)
{
    if (ac > 0 && av)
        box->nogrow = atom_getlong(av) != 0;
    return 0;
}

// Answers two atoms, x then y, and 0 0 while the box has no record.
long get_offset(t_jbox *box, _attr *, long *ac, atom **av)
{
    t_jboxview *x = jboxview_record(box);
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    *ac = 2;
    atom_setfloat(*av, x ? x->offset[0] : 0);
    atom_setfloat(*av + 1, x ? x->offset[1] : 0);
    return 0;
}

// Only a pair of values moves the contents.
long set_offset(t_jbox *box, _attr *, long ac, atom *av)
{
    t_jboxview *x = jboxview_record(box);
    if (!x || ac != 2 || !av)
        return 0;
    x->offset[0] = atom_getfloat(av);
    x->offset[1] = atom_getfloat(av + 1);
    // One box can be shown in several outer views, each with its own contained view, and all share
    // this one offset. The drag also arrives here, since jboxview_mousedrag sets the "offset"
    // attribute instead of moving the views itself.
    for (auto [outer, contained] : *x->views)
        jboxview_moveto_offset(x, contained);
    return 0;
}

// Adds the attribute to this one box, not to its class, and marks it to be saved.
void add(t_jbox *box, const char *name, symbol *type, method getter, method setter)
{
    object_addattr(box, static_cast<object *>(attribute_new(name, type, 0, getter, setter)));
    object_attr_addattr_parse(box, name, "save", _common_symbols->s_long, 0, "1");
}

// A null style or default leaves that property out. The default is text to be parsed, so "0. 0."
// gives the two values of "offset".
void describe(t_jbox *box, const char *name, const char *label, const char *category, const char *style,
              const char *defaults)
{
    object_attr_addattr_format(box, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
    object_attr_addattr_format(box, name, "category", _common_symbols->s_symbol, 0, "s", gensym(category));
    if (style)
        object_attr_addattr_format(box, name, "style", _common_symbols->s_symbol, 0, "s", gensym(style));
    if (defaults)
        object_attr_addattr_parse(box, name, "default", _common_symbols->s_atom, 0, defaults);
}

void mark(t_jbox *box, const char *name, const char *property)
{
    object_attr_addattr_parse(box, name, property, _common_symbols->s_long, 0, "1");
}

// The order of the values matters: the attribute stores the position of the chosen one, counted
// from 0.
void enumerate(t_jbox *box, const char *name, std::initializer_list<const char *> values)
{
    std::vector<atom> atoms(values.size());
    size_t i = 0;
    for (const char *v : values)
        atom_setsym(&atoms[i++], gensym(v));
    object_attr_addattr_atoms(box, name, "enumvals", _common_symbols->s_atom, 0, static_cast<long>(atoms.size()),
                              atoms.data());
}

}  // namespace

// A box holding "vst~" gets five of the nine attributes: drag scrolling, the two scroll bars and
// the resize lock are left out. The object decides this as well as the labels and the default of
// "bgmode", so it must be in the box before the call.
void jboxview_add_containedviewattrs(t_jbox *box)
{
    const bool plugin = holds_class(box, "vst~");
    symbol *char_type = _common_symbols->s_char;
    const method getc = as_method(get_char), setc = as_method(set_char);

    add(box, "viewvisibility", char_type, getc, setc);
    describe(box, "viewvisibility", plugin ? "Show Controls in Patcher" : "Show View in Patcher", "Appearance", "onoff",
             nullptr);
    // Here the box's own class is tested, not that of its object. A bpatcher turns
    // "viewvisibility" on when it is made, and the inspector does not offer the switch.
    if (object_classname(&box->b_ob) == gensym("bpatcher"))
        mark(box, "viewvisibility", "invisible");

    add(box, "offset", _common_symbols->s_float64, as_method(get_offset),
        as_method(set_offset));
    describe(box, "offset", "Offset", "Appearance", nullptr, "0. 0.");
    mark(box, "offset", "documentable");

    add(box, "clickthrough", char_type, getc, setc);
    describe(box, "clickthrough", "Click Through", "Behavior", "onoff", "0");
    mark(box, "clickthrough", plugin ? "invisible" : "documentable");

    if (!plugin) {
        add(box, "lockeddragscroll", char_type, getc, setc);
        describe(box, "lockeddragscroll", "Drag Scrolling", "Behavior", "enumindex", "0");
        // The positions must agree with the tests in jboxview_mousedown: in a locked view only 1
        // lets the drag begin, in an unlocked view anything but 2 does.
        enumerate(box, "lockeddragscroll", {"Unlocked Only", "Locked and Unlocked", "Never"});
        mark(box, "lockeddragscroll", "documentable");
        add(box, "enablehscroll", char_type, getc, setc);
        describe(box, "enablehscroll", "Enable Horizontal Scrollbar", "Behavior", "onoff", "0");
        add(box, "enablevscroll", char_type, getc, setc);
        describe(box, "enablevscroll", "Enable Vertical Scrollbar", "Behavior", "onoff", "0");
        add(box, "lockedsize", char_type, as_method(get_lockedsize),
            as_method(set_lockedsize));
        describe(box, "lockedsize", "Disable Drag Resizing", "Behavior", "onoff", "0");
    }

    add(box, "bgmode", char_type, getc, setc);
    const bool device = holds_class(box, "vorl~") || holds_class(box, "kvxd~");
    // Boxes holding "vorl~" or "kvxd~" start with the patcher's background color (1), others with
    // a transparent one (0).
    describe(box, "bgmode", "Background Mode", "Appearance", "enumindex", device ? "1" : "0");
    // Position 2, the override, is the value for which jboxview_notifybgcolor enables "bgcolor";
    // reordering the list would break that test.
    enumerate(box, "bgmode", {str_tr("Transparent"), str_tr("Patcher Background Color"),
                              str_tr("Override Background Color")});
    if (plugin)
        mark(box, "bgmode", "invisible");

    add(box, "border", char_type, getc, setc);
    describe(box, "border", "Border", "Appearance", "onoff", "0");
}

void jboxview_enable_containedviewattrs(t_jbox *box, bool enable)
{
    for (const char *name : s_jboxview_attributenamestrings)
        object_attr_setdisabled(box, gensym(name), enable ? 0 : 1);
    // The loop disables this one too, so it is enabled again afterwards; otherwise a hidden view
    // could not be turned back on in the inspector.
    object_attr_setdisabled(box, gensym("viewvisibility"), 0);
}

void jboxview_clearsizecache(t_jbox *box)
{
    // A yes from jboxview_can_display_containingview also means that the record exists, which the
    // loop below relies on.
    if (!jbox_get_object(box) || !jboxview_can_display_containingview(box))
        return;
    // -1 marks a size as unknown. With the shown sizes cleared, the next switch to visible asks
    // the object for its default size, if it has a method for that.
    for (double &size : jboxview_record(box)->sizes)
        size = -1;
}

// Copies the record's two scroll bar switches to each contained view; a box that shows no view is
// left alone.
void jboxview_updatescrollbars(t_jbox *box)
{
    static symbol *const enablehscroll = gensym("enablehscroll"), *const enablevscroll = gensym("enablevscroll");
    if (!jboxview_display_containingview(box))
        return;
    t_jboxview *x = jboxview_record(box);
    for (auto [outer, contained] : *x->views) {
        object_attr_setlong(contained, enablehscroll, x->enablehscroll);
        object_attr_setlong(contained, enablevscroll, x->enablevscroll);
    }
}

void jboxview_notifybgcolor(t_jbox *box)
{
    static symbol *const subpatcher = gensym("subpatcher"), *const redraw = gensym("redraw"),
                         *const bgcolor = gensym("bgcolor");
    object *o = jbox_get_object(box);
    if (!o || !jboxview_display_containingview(box))
        return;
    // The box's object is either a patcher itself or something that hands out its patcher through
    // "subpatcher". With neither, shown is null and the loop below ends at once.
    object *shown = object_classname(o) == _common_symbols->s_jpatcher ? o
                    : zgetfn(o, subpatcher)                          ? static_cast<object *>(object_method(o, subpatcher))
                                                                     : nullptr;
    // Goes through all views of the shown patcher, not just those inside this box, until the index
    // runs past the last one.
    for (long i = 0; object *view = shown ? jpatcher_getnthview(reinterpret_cast<_jpatcher *>(shown), i) : nullptr; ++i) {
        if (zgetfn(view, redraw))
            object_method(view, redraw);
    }
    // The box's own color only counts in mode 2, so in modes 0 and 1 the inspector shows "bgcolor"
    // disabled.
    object_attr_setdisabled(box, bgcolor, jboxview_record(box)->bgmode == 2 ? 0 : 1);
}

void jboxview_dictionary_appendattributes(t_jbox *box, _dictionary *d)
{
    if (!d || !jboxview_record(box))
        return;
    for (const char *name : s_jboxview_attributenamestrings) {
        // Starting from no count and no memory makes the getter allocate, so each round frees its
        // own atoms. A name whose value cannot be read, or is empty, adds no entry.
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(box, gensym(name), &ac, &av) == 0 && ac > 0)
            dictionary_appendatoms(d, gensym(name), ac, av);
        sysmem_freeptr(av);
    }
}

void jboxview_dictionary_getattributes(t_jbox *box, _dictionary *d)
{
    if (!d || !jboxview_record(box))
        return;
    for (const char *name : s_jboxview_attributenamestrings) {
        long ac = 0;
        atom *av = nullptr;
        // Values go in through the attribute setters, not straight into the record, so a stored
        // "offset" also moves the contained views. Names missing from the dictionary keep their
        // present value.
        if (dictionary_getatoms(d, gensym(name), &ac, &av) == 0 && ac > 0)
            object_attr_setvalueof(box, gensym(name), ac, av);
    }
}

void jboxview_cachejboxviewattributes(t_jbox *box, _dictionary *d)
{
    if (!box || !d)
        return;
    // One element more than there are names: the last stays null and ends the key list for
    // dictionary_copyentries.
    std::array<symbol *, s_jboxview_attributenamestrings.size() + 1> keys{};
    for (size_t i = 0; i < s_jboxview_attributenamestrings.size(); ++i)
        keys[i] = gensym(s_jboxview_attributenamestrings[i]);
    _dictionary *cached = dictionary_new();
    dictionary_copyentries(d, cached, keys.data());
    // An empty copy is freed at once, so finding an entry under the key means there is something
    // to restore. A stored copy stays with the box until the restore takes it out.
    if (dictionary_getentrycount(cached) > 0)
        object_obex_store(box, sym_cached(), reinterpret_cast<object *>(cached));
    else
        object_free(cached);
}

void jboxview_restorejboxviewattributes(t_jbox *box)
{
    object *cached = nullptr;
    if (!box || object_obex_lookup(box, sym_cached(), &cached) != 0 || !cached)
        return;
    t_jboxview *x = jboxview_record(box);
    // Without a record the values would have nowhere to go, so the cached dictionary stays in
    // place for a later call.
    if (!x)
        return;
    jboxview_dictionary_getattributes(box, reinterpret_cast<_dictionary *>(cached));
    // The entry is removed before the dictionary is freed, so that no lookup can find a freed
    // object.
    object_obex_chuck(box, sym_cached());
    object_free(cached);
    if (x->viewvisibility) {
        // Both the shown and the hidden patching size start from the box's present size. For a box
        // of 200 by 100, sizes 0 and 4 become 200, sizes 1 and 5 become 100, and the first swap in
        // either direction leaves the patching rectangle unchanged.
        for (int i : {kShownPatching, kHiddenPatching}) {
            x->sizes[i] = box->patching_rect.width;
            x->sizes[i + 1] = box->patching_rect.height;
        }
    }
    // Needed even though the setter does this too, because the setter acts only when the
    // visibility changes.
    jboxview_enable_containedviewattrs(box, x->viewvisibility != 0);
}

}  // namespace vorl::views
