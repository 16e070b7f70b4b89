// jinspector_edit.cpp: how an edit in the inspector's table reaches the inspected objects: a gesture
// from its begin to its end is one undoable transaction of the patcher controller (boxes, or a patcher's
// own attributes), other objects are set directly; and renaming an attribute from its "name" cell.
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;
using vorl::owned_atoms;

namespace {

object *first_inspectee(t_jinspector *x) { return objectlist_getfirst(&x->state->inspectees->ob); }

bool is_patcher(object *o) { return o && object_classname(o) == _common_symbols->s_jpatcher; }

// The controller of the patcher the object sits in (or of the patcher itself).
object *controller_of(object *o)
{
    // A null object gives a null controller, so callers only have to test the result.
    if (!o)
        return nullptr;
    if (is_patcher(o))
        return jpatcher_get_controller(o);
    // patcher starts out null, so a lookup that stores nothing ends in a null controller as well.
    object *patcher = nullptr;
    object_obex_lookup(o, _common_symbols->s_pound_P, &patcher);
    return patcher ? jpatcher_get_controller(patcher) : nullptr;
}

// True when the current command holds at least one do or undo step. value_endchange asks this
// before it ends the transaction, while the gesture's command is still the current one.
bool recorded(object *controller)
{
    _undoable_command *command = jpatchercontroller_currentcommand(controller);
    return command && (linklist_getsize(command->dolist) > 0 || linklist_getsize(command->undolist) > 0);
}

void beginchange_msg(t_jinspector *x, symbol *, void *row) { ins::value_beginchange(x, static_cast<t_attreditor *>(row)); }

void setvalue_msg(t_jinspector *x, symbol *, void *row, long count, atom *values)
{
    ins::value_setvalue(x, static_cast<t_attreditor *>(row), count, values);
}

// The row is ignored: what has to be ended follows from the inspector's state and its first
// inspected object.
void endchange_msg(t_jinspector *x, symbol *, void *) { ins::value_endchange(x); }

// What a user may name an attribute: at most 128 bytes of letters, digits, "_", "-" and ".", not starting
// with a digit, "-" or "."; no method or attribute of an inspected object of that name.
bool acceptable_name(t_jinspector *x, symbol *name)
{
    const char *s = name ? name->name : "";
    // A null symbol was turned into an empty string above, so it is refused here by its length of
    // 0. "9lives" and ".gain" fail on their first character, while "_9lives" passes.
    const size_t n = std::strlen(s);
    if (n == 0 || n > 128 || (s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '.')
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        // The ranges are plain ASCII, so a letter such as "é", whose UTF-8 bytes all lie outside
        // them, is refused.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok)
            return false;
    }
    objectlist *list = x->state->inspectees;
    // Every inspected object is asked, not just the first, because the new attribute is added to
    // all of them; one clash refuses the name. Null slots are skipped.
    for (long i = 0; i < objectlist_count(list); ++i)
        if (object *o = list->objects[i]; o && (zgetfn(o, name) || object_attr_get(o, name)))
            return false;
    return true;
}

void name_setvalue(t_jinspector *x, symbol *, void *rowid, long count, atom *values)
{
    auto *row = static_cast<t_attreditor *>(rowid);
    // A number typed as the name arrives as an int or float atom and is dropped without a message.
    if (count < 1 || !values || atom_gettype(values) != AT_SYMBOL)
        return;
    // Symbols are unique per string, so comparing pointers compares names. An unchanged name has
    // to leave here: acceptable_name would find the existing attribute and report an error.
    symbol *old = row->name, *renamed = atom_getsym(values);
    if (renamed == old)
        return;
    if (!acceptable_name(x, renamed)) {
        object_error(&x->box.b_ob, "inspector: %s is no name an attribute can take", renamed->name);
        return;
    }
    atom names[2];
    atom_setsym(names, old);
    atom_setsym(names + 1, renamed);
    // Sent with the pair old name, new name, while the attribute still exists under its old name.
    objectlist_notify(row->list, gensym("attr_renamed"), names);
    // A rename is made of three steps: read the value under the old name, add an attribute with
    // the new name and that value, delete the old one. The value comes from the row's first object
    // and is given to every inspected object, so differing values become equal.
    owned_atoms value;
    object *first = ins::first_of(row);
    object_attr_getvalueof(first, old, &value.ac, &value.av);
    objectlist_addattr(x->state->inspectees, renamed, _common_symbols->s_atom, 0, value.ac, value.av);
    // The row listens to the attribute object itself, so it lets go of the old one before that is
    // deleted below, and then attaches to the new one.
    if (row->attr)
        object_detach_byptr(&row->ob, row->attr);
    row->attr = static_cast<object *>(object_attr_get(first, renamed));
    if (row->attr)
        object_attach_byptr_register(&row->ob, row->attr, _common_symbols->s_nobox);
    objectlist_deleteattr(row->list, old);
    // The rows are keyed by attribute name: the entry goes out under the old name and comes back
    // under the new one, together with row->name, so that a lookup and the row agree.
    x->state->rows.erase(old);
    row->name = renamed;
    x->state->rows[renamed] = row;
    jdataview_redrawrow(x->dv, row);
}

long addattr(t_jinspector *x)
{
    char name[64];
    // With the counter at 0 the name is "untitled_attr_0", the next one "untitled_attr_1".
    // Removing an attribute does not lower the counter. The prefix has 14 characters and a 64-bit
    // number at most 20, so 64 bytes are enough.
    std::snprintf(name, sizeof name, "untitled_attr_%ld", x->state->untitled++);
    objectlist_addattr(x->state->inspectees, gensym(name), _common_symbols->s_atom, 0, 0, nullptr);
    if (t_attreditor *row = ins::attreditor_new(x, x->state->inspectees, gensym(name), true, false))
        ins::show_row(x, row);
    return 1;
}

bool instance_attribute(object *o, symbol *name)
{
    // An attribute that the object has but its class lacks belongs to this instance. Only such
    // attributes can be removed; those defined by the class stay.
    return o && object_attr_get(o, name) && !class_attr_get(object_class(o), name);
}

long removeattr(t_jinspector *x)
{
    t_attreditor *row = jinspector_selectedrow(x);
    if (row && instance_attribute(ins::first_of(row), row->name) && instance_attribute(first_inspectee(x), row->name)) {
        // The name is copied first, since the row is not to be used after remove_row.
        symbol *name = row->name;
        ins::remove_row(x, row);
        objectlist_deleteattr(x->state->inspectees, name);
    }
    return 1;
}

void freeze_all(t_attreditor *row, long flag)
{
    for (long i = 0; i < objectlist_count(row->list); ++i)
        if (object *o = row->list->objects[i])
            object_attr_freeze(o, row->name, flag);
}

long freeze(t_jinspector *x)
{
    if (t_attreditor *row = jinspector_selectedrow(x)) {
        // The flag is chosen once for the row and given to all objects of its list, so they end up
        // alike.
        freeze_all(row, ins::row_frozen(row) ? 0 : 1);
        jdataview_redrawrow(x->dv, row);
    }
    return 1;
}

long unfreeze(t_jinspector *x)
{
    if (t_attreditor *row = jinspector_selectedrow(x)) {
        freeze_all(row, 0);
        jdataview_redrawrow(x->dv, row);
    }
    return 1;
}

}  // namespace

namespace vorl::views::inspector {

void value_beginchange(t_jinspector *x, t_attreditor *row)
{
    // Marks the gesture as open: value_endchange does nothing without it, and jinspector_notify
    // postpones hiding an attribute while it is set.
    x->state->changing = 1;
    // The value to revert to is taken only while none is stored, so later gestures on the same row
    // keep the earliest one. With several objects there is no single value to keep, and none is
    // taken.
    if (row && !row->revert && objectlist_count(row->list) == 1)
        object_attr_getvalueof_ext(first_of(row), row->name, &row->revertcount, &row->revert);
    object *first = first_inspectee(x);
    // value_endchange repeats this choice between box, patcher and other object; the two must stay
    // in step, or a transaction is begun and not ended.
    if (x->boxtarget) {
        if (object *controller = controller_of(first))
            jpatchercontroller_begintransaction_localized(controller, gensym("attrchange"));
    } else if (is_patcher(first)) {
        if (object *controller = jpatcher_get_controller(first))
            jpatchercontroller_begintransaction_localized(controller, gensym("patcherattrchange"));
    }
}

void value_setvalue(t_jinspector *x, t_attreditor *row, long count, atom *values)
{
    if (!row)
        return;
    long flags = 0;
    value_component(row, &flags);
    object *first = first_inspectee(x);
    if (x->boxtarget) {
        object *patcher = ins::patcher_of(first);
        object *controller = controller_of(first);
        // The event context is closed again below even when there is no controller and nothing is
        // set.
        eventcontext_begin(0, 0, 0, patcher ? jpatcher_get_toppatcher(patcher) : nullptr);
        if (controller)
            objectlist_setattr(row->list, row->name, controller, count, values);
        eventcontext_end();
        return;
    }
    // The name and the object pointer are taken before the value is set, because afterwards
    // neither x nor row may still exist; object_isvalid then decides without reading from x.
    symbol *name = row->name;
    object *self = &x->box.b_ob;
    objectlist_attr_setvalueof(row->list, name, count, values);
    // A value may rebuild (and so free) the inspector.
    if (!object_isvalid(self))
        return;
    if (x->state->single)
        object_method(x->state->single, gensym("inspectorchange"), name);
}

void value_endchange(t_jinspector *x)
{
    // An end without a begin, or a second end, stops here, so one begin leads to at most one
    // endtransaction.
    if (!x->state->changing)
        return;
    x->state->changing = 0;
    object *first = first_inspectee(x);
    if (x->boxtarget) {
        object *controller = controller_of(first);
        if (!controller)
            return;
        // Read before the transaction ends; a gesture that recorded nothing causes no redraw.
        const bool changed = recorded(controller);
        jpatchercontroller_endtransaction(controller);
        if (changed)
            objectlist_redraw(x->state->inspectees);
    } else if (is_patcher(first)) {
        if (object *controller = jpatcher_get_controller(first))
            jpatchercontroller_endtransaction(controller);
    }
}

void add_edit_methods(vorlclass *c)
{
    class_addmethod(c, as_method(beginchange_msg), "value_beginchange", AT_DIRECT, 0);
    class_addmethod(c, as_method(setvalue_msg), "value_setvalue", AT_DIRECT, 0);
    class_addmethod(c, as_method(endchange_msg), "value_endchange", AT_DIRECT, 0);
    class_addmethod(c, as_method(name_setvalue), "name_setvalue", AT_DIRECT, 0);
    class_addmethod(c, as_method(addattr), "addattr", AT_DIRECT, 0);
    class_addmethod(c, as_method(removeattr), "removeattr", AT_DIRECT, 0);
    class_addmethod(c, as_method(freeze), "freeze", AT_DIRECT, 0);
    class_addmethod(c, as_method(unfreeze), "unfreeze", AT_DIRECT, 0);
}

}  // namespace vorl::views::inspector

t_attreditor *jinspector_selectedrow(t_jinspector *x)
{
    void **rows = x->dv ? jdataview_getselectedrows(x->dv) : nullptr;
    // Of several selected rows only the first counts. It is read before the array is freed; the
    // row itself is not freed here.
    auto *row = rows ? static_cast<t_attreditor *>(rows[0]) : nullptr;
    sysmem_freeptr(rows);
    return row;
}
