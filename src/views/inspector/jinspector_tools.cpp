// jinspector_tools.cpp: the inspector windows' tools on the selected row (revert, set to default, to the
// named default, to the frozen value), copying a row's attribute, and dragging a row into a patcher to
// make a message box that sets the attribute.
#include <algorithm>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/model/jpatcher.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "views/inspector/jinspector.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/defaults.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;
using vorl::owned_atoms;

namespace {

void apply(t_jinspector *x, t_attreditor *row, long count, atom *values)
{
    ins::value_setvalue(x, row, count, values);
}

// Ends the change that value_beginchange began. Once a tool below has begun a change it reaches
// this call even if it found no value to set, so the two stay paired.
void finish(t_jinspector *x, t_attreditor *row)
{
    ins::value_endchange(x);
    jdataview_redrawcell(x->dv, gensym("value"), row);
}

// The result can still be null when no row was given and none is selected, so callers test it
// before use.
t_attreditor *chosen(t_jinspector *x, t_attreditor *row) { return row ? row : jinspector_selectedrow(x); }

bool same_atoms(long n, const atom *a, long m, const atom *b)
{
    if (n != m)
        return false;
    // Values are compared first by their raw content, read through value.obj whatever the type.
    // Floats get a second test by value because equal floats can differ in their bits: 0.0 and
    // -0.0 count as the same.
    for (long i = 0; i < n; ++i)
        if (atom_gettype(a + i) != atom_gettype(b + i) || a[i].value.obj != b[i].value.obj)
            if (!(atom_gettype(a + i) == AT_FLOAT && atom_getfloat(a + i) == atom_getfloat(b + i)))
                return false;
    return true;
}

// The named default of the object's attribute, into value.
bool named_default(object *o, symbol *name, owned_atoms &value)
{
    char allocated = 0;
    atom *av = nullptr;
    long ac = 0;
    if (defaults_attr_getvalueof(o, name, &ac, &av, &allocated) != 0)
        return false;
    value.ac = ac;
    // The atoms are copied so that value owns its memory whether or not the source was allocated
    // for this call. Room for at least one atom is taken, so an empty default does not ask for
    // zero bytes.
    value.av = static_cast<atom *>(sysmem_newptr(static_cast<size_t>(std::max(ac, 1L)) * sizeof(atom)));
    std::copy(av, av + ac, value.av);
    if (allocated)
        sysmem_freeptr(av);
    // An empty default counts as no default, though the call itself succeeded.
    return ac > 0;
}

// The message box "name $1" in the patcher, made from typed atoms: the new box, or null.
t_jbox *makeobject(t_attreditor *row, object *patcher)
{
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    if (!controller)
        return nullptr;
    // The name as one atom's text, quoted when it needs to be, so that the box reads it back as one symbol.
    atom name;
    atom_setsym(&name, row->name);
    long size = 0;
    char *quoted = nullptr;
    atom_gettext(1, &name, &size, &quoted, 0);
    // For an attribute named bgcolor the text is "bgcolor $1": the message box puts what it
    // receives in place of $1 and sends it on after the attribute's name.
    const std::string text = std::string(quoted ? quoted : "") + " $1";
    sysmem_freeptr(quoted);
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, _common_symbols->s_vorlclass, gensym("message"));
    dictionary_appendstring(d, _common_symbols->s_text, text.c_str());
    dictionary_appendlong(d, gensym("fixwidth"), 1);
    // The new box is described by a dictionary inside another one, under the s_box key. Only
    // holder is freed below, as d has become part of it.
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, &d->ob);
    atom a;
    atom_setobj(&a, holder);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // Keeping is switched on before the box is made, so that jpatcher_getnewobjects can hand it
    // back, and is switched off once the box has been read.
    jpatchercontroller_setkeepnewobjects(controller, 1);
    jpatchercontroller_newobjects(controller, 1, 1, &a);
    owned_atoms made;
    t_jbox *box = nullptr;
    if (jpatcher_getnewobjects(p, &made.ac, &made.av) == 0 && made.ac > 0)
        box = static_cast<t_jbox *>(atom_getobj(made.av));
    jpatchercontroller_setkeepnewobjects(controller, 0);
    object_free(holder);
    return box;
}

// The target's drop role: its "droprole", or "patcher" for a patcher, which has none.
symbol *droprole_of(object *target)
{
    owned_atoms role;
    if (object_attr_getvalueof(target, _common_symbols->s_droprole, &role.ac, &role.av) == 0 && role.ac > 0)
        return atom_getsym(role.av);
    return object_classname(target) == _common_symbols->s_jpatcher ? _common_symbols->s_patcher : nullptr;
}

// A drop on a patcher only makes the message box there. A drop on a box makes it in that box's
// patcher and then connects it to the box, the new one being the source. Targets with another
// role, or none, are ignored.
void dropaction(t_attreditor *row, object *target, object *)
{
    symbol *kind = target ? droprole_of(target) : nullptr;
    const bool onbox = kind == _common_symbols->s_box;
    if (!onbox && kind != _common_symbols->s_patcher)
        return;
    object *patcher = onbox ? jbox_get_patcher(reinterpret_cast<t_jbox *>(target)) : target;
    t_jbox *made = makeobject(row, patcher);
    if (made && onbox)
        jpatchercontroller_connectobjects(jpatcher_get_controller(patcher), made, 0,
                                          reinterpret_cast<t_jbox *>(target), 0, gensym("connect"));
    // This runs even if no box was made, as long as there is a patcher.
    if (patcher)
        jpatcher_endlognewobjects(reinterpret_cast<_jpatcher *>(patcher));
}

}  // namespace

namespace vorl::views::inspector {

void add_row_drop(vorlclass *c) { class_addmethod(c, as_method(dropaction), "dropaction", AT_DIRECT, 0); }

}  // namespace vorl::views::inspector

bool jinspector_canrevert(t_jinspector *x, t_attreditor *row)
{
    row = chosen(x, row);
    object *first = row ? ins::first_of(row) : nullptr;
    // Without kept values, or for an attribute the user may not set, there is nothing to offer.
    // Otherwise the answer is whether the present value differs from the kept one in count, type
    // or content.
    if (!first || !row->revert || !object_attr_usercanset(first, row->name))
        return false;
    owned_atoms now;
    ins::current_value(row, &now.ac, &now.av);
    return !same_atoms(now.ac, now.av, row->revertcount, row->revert);
}

void jinspector_revert(t_jinspector *x, t_attreditor *row)
{
    row = chosen(x, row);
    if (!row || !row->revert)
        return;
    ins::value_beginchange(x, row);
    // The values are copied: applying them may make the row take new revert values.
    std::vector<atom> values(row->revert, row->revert + row->revertcount);
    apply(x, row, static_cast<long>(values.size()), values.data());
    finish(x, row);
}

void jinspector_tool_default(t_jinspector *x, t_attreditor *row)
{
    row = chosen(x, row);
    object *first = row ? ins::first_of(row) : nullptr;
    if (!first)
        return;
    const bool styled = objectlist_allhavestyle(row->list) != 0;
    // The test comes before value_beginchange, so a row with neither a prototype nor a style for
    // all its objects does not begin a change.
    if (!row->hasprototype && !styled)
        return;
    ins::value_beginchange(x, row);
    owned_atoms value;
    // The sources are tried in a fixed order and the first that fits ends the search: the dynamic
    // colour default, the style, the named default, then the class prototype. With a style no
    // atoms are applied; the attribute is marked as inherited through the patcher's controller, or
    // with null when the object has no patcher.
    if (object_attr_dynamiccolor_getdefaultatoms(first, row->name, &value.ac, &value.av) == 0 && value.ac > 0) {
        apply(x, row, value.ac, value.av);
    } else if (styled) {
        object *patcher = ins::patcher_of(first);
        objectlist_setinherited(row->list, row->name, patcher ? jpatcher_get_controller(patcher) : nullptr, 1);
    } else if (named_default(first, row->name, value)) {
        apply(x, row, value.ac, value.av);
    } else if (_dictionary *prototype = dictionary_prototypefromclass(object_class(first))) {
        owned_atoms proto;
        if (dictionary_copyatoms(prototype, row->name, &proto.ac, &proto.av) == 0)
            apply(x, row, proto.ac, proto.av);
    }
    finish(x, row);
}

void jinspector_tool_settonamedvalue(t_jinspector *x, t_attreditor *row)
{
    row = chosen(x, row);
    if (!row)
        return;
    ins::value_beginchange(x, row);
    // The first object with a named default supplies the value, and the row is set once with it.
    // If the first object has none and the second has 12, the row gets 12.
    for (long i = 0; i < objectlist_count(row->list); ++i) {
        owned_atoms value;
        if (object *o = row->list->objects[i]; o && named_default(o, row->name, value)) {
            apply(x, row, value.ac, value.av);
            break;
        }
    }
    finish(x, row);
}

void jinspector_tool_settofrozenvalue(t_jinspector *x, t_attreditor *row)
{
    row = chosen(x, row);
    if (!row)
        return;
    ins::value_beginchange(x, row);
    for (long i = 0; i < objectlist_count(row->list); ++i) {
        object *o = row->list->objects[i];
        // Objects whose attribute is not frozen are skipped; the first frozen one supplies the
        // value and ends the loop.
        if (!o || !object_attr_frozen(o, row->name))
            continue;
        owned_atoms value;
        object_attr_getvalueof_frozen(o, row->name, 1, &value.ac, &value.av);
        apply(x, row, value.ac, value.av);
        break;
    }
    finish(x, row);
}

void jinspector_copy(t_jinspector *x)
{
    t_attreditor *row = x ? jinspector_selectedrow(x) : nullptr;
    object *first = row ? ins::first_of(row) : nullptr;
    if (!first)
        return;
    // Text selected in the inspector takes precedence: it is copied and the row's attribute is
    // left out.
    if (object_method(&x->box.b_ob, gensym("textselected"))) {
        object_method(&x->box.b_ob, gensym("copy"));
        return;
    }
    owned_atoms value;
    const bool fill = object_attr_getfill(first, row->name) != 0;
    bool extended = false;
    if (object_attr_geteditortype(first, row->name) == gensym("rgba")) {
        const auto *entry = vorl::prefs::dynamic::entry_of(first, row->name, false);
        // The extended value is read for an rgba attribute that either has no fill or has a
        // dynamic colour entry that is on. A fill without such an entry is copied by its plain
        // value.
        extended = !fill || (entry && entry->on);
    }
    if (extended)
        object_attr_getvalueof_ext(first, row->name, &value.ac, &value.av);
    else
        object_attr_getvalueof(first, row->name, &value.ac, &value.av);
    if (value.ac < 1)
        return;
    _dictionary *record = dictionary_new();
    _dictionary *attributes = dictionary_new();
    // A single atom holding a dictionary is written out as a fill under the attribute's name;
    // other values go in as atoms.
    if (value.ac == 1 && atom_gettype(value.av) == AT_OBJECT &&
        object_classname(atom_getobj(value.av)) == _common_symbols->s_dictionary)
        fill_appendtodictionary(static_cast<_dictionary *>(atom_getobj(value.av)), row->name, attributes);
    else
        // The record borrows what it copies: an object in the value stays its attribute's.
        dictionary_appendatoms_flags(attributes, row->name, value.ac, value.av, DICTIONARY_ENTRY_BORROWED);
    // The clipboard gets a nested record: for a row named fontsize with value 12 it is
    // "attributes" holding "fontsize" with 12.
    dictionary_appenddictionary(record, gensym("attributes"), &attributes->ob);
    if (object *clipboard = object_new_typed(_common_symbols->s_nobox, gensym("clipboard"), 0, nullptr)) {
        object_method(clipboard, gensym("fromdictionary"), record);
        object_free(clipboard);
    }
    object_free(record);
}
