// param_banks_messages.cpp: the hub's bank messages: the getters a host pages its parameters with, the
// "parameterbanks_state" attribute, and the changes ("newbank", "editbank", "deletebank", a whole
// bank from the banks window), applied directly and told under the runtime target and handed to the
// patcher controller as undoable edits in the editor targets.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_banks_list.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace banks = vorl::parameters::banks;

namespace {

// Read afresh on each call, not cached. It picks between changing the list here and handing the
// change to a controller.
bool runtime() { return (vorl_target_flags_get() & VORL_TARGET_RUNTIME) != 0; }

object *patcher_of(object *x)
{
    object *patcher = nullptr;
    // Null for a null object, and also when the lookup under #P fails.
    return x && object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0 ? patcher : nullptr;
}

// The controller that records an edit: the caller's patcher's, or (when allowed) the hub's patcher's.
object *controller_for(object *hub, object *caller, bool hub_fallback)
{
    object *patcher = caller ? patcher_of(caller) : nullptr;
    // The hub's own patcher stands in just when there is no caller at all. A caller without a
    // patcher gets no controller, and the change is answered with -1.
    if (!patcher && hub_fallback && !caller)
        patcher = reinterpret_cast<_param_hub *>(hub)->patcher;
    return patcher ? jpatcher_get_controller(patcher) : nullptr;
}

long newbank(object *hub, object *caller, long index, symbol *name, long count, atom *params)
{
    // Refused before the list is touched, so a nameless request does not set off the first
    // gathering.
    if (!name)
        return -1;
    // Makes the list before either path runs, so the controller also starts from finished banks.
    banks::list(hub);
    if (!runtime()) {
        object *controller = controller_for(hub, caller, true);
        return controller ? jpatchercontroller_parameterbanks_newbank(controller, caller, index, name, count, params)
                          : -1;
    }
    // With banks 0 to 2, index -1 appends bank 3, index 1 pushes the old 1 and 2 to 2 and 3, and
    // index 5 adds placeholders 3 and 4 before it. A placeholder at the index is replaced without
    // moving others.
    const long answer = banks::add(hub, caller, index, name, count, params);
    // add changes the list without telling anyone, so the broadcast is queued here, and just for a
    // change that took place.
    if (answer == 0)
        banks::schedule_broadcast(hub);
    return answer;
}

long editbank(object *hub, object *caller, long index, symbol *name, long count, atom *params)
{
    if (index < 0)
        return -1;
    if (!runtime()) {
        banks::list(hub);
        // No fallback to the hub's patcher: in the editor targets an edit without a caller answers
        // -1.
        object *controller = controller_for(hub, caller, false);
        return controller ? jpatchercontroller_parameterbanks_editbank(controller, caller, index, name, count, params)
                          : -1;
    }
    // edit would answer -1 silently for a missing bank, so the check is made here first to report
    // it in the caller's name.
    if (!banks::find(hub, index)) {
        object_error(caller, "cannot edit missing bank %ld", index);
        return -1;
    }
    // The arguments are names for slots 0 upward, or pairs of slot and name: 0 cutoff 3 gain
    // changes slots 0 and 3 and keeps the other six.
    const long answer = banks::edit(hub, caller, index, name, count, params);
    if (answer == 0)
        banks::schedule_broadcast(hub);
    return answer;
}

// Under the runtime target a missing bank is reported and still answers 0.
long deletebank(object *hub, object *caller, long index)
{
    if (index < 0)
        return -1;
    if (!runtime()) {
        object *controller = controller_for(hub, caller, true);
        return controller ? jpatchercontroller_parameterbanks_deletebank(controller, caller, index) : -1;
    }
    // Deleting bank 1 of 0 to 3 turns the old 2 and 3 into 1 and 2, so indices a host holds are
    // stale until it reads the banks again; the broadcast tells it to.
    if (banks::remove(hub, caller, index) == 0)
        banks::schedule_broadcast(hub);
    return 0;
}

long getbankcount(object *hub) { return param_banks_getbankcount(hub); }

// A negative index reads bank 0, and a missing bank gives the empty symbol, so the caller need not
// test for null.
symbol *getbankname(object *hub, long index)
{
    symbol *name = param_banks_getbankname(hub, index);
    return name ? name : _common_symbols->s_empty;
}

// Every element starts at -1; a slot gives its parameter's host index when a host can automate it.
long getbankparameters(object *hub, long index, long count, int *indices)
{
    if (!indices)
        return 0;
    // Fills the whole array before any lookup, so a missing bank or a "-" slot reads as -1. The
    // max keeps a negative count from making a backward range.
    std::fill(indices, indices + std::max(0L, count), -1);
    const param_bank *b = banks::find(hub, std::max(0L, index));
    // Stops at eight slots: for a count of 16, elements 8 to 15 keep their -1.
    for (long i = 0; b && i < std::min(count, banks::kSlots); ++i)
        if (b->slots[i] != banks::dash())
            indices[i] = static_cast<int>(param_hub_get_param_index(hub, b->slots[i]));
    return 0;
}

// The number of slots written is dropped, so the caller can't learn it from the answer; elements
// without a slot hold "-".
long getbankparamnames(object *hub, long index, long count, atom *names)
{
    param_banks_getbankparamnames(hub, index, count, names);
    return 0;
}

long state_get(object *hub, void *, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return -4;
    // Builds a new dictionary from the list on each call and keeps no pointer to it here. The
    // first read may also make the list.
    atom_setobj(*av, param_banks_todictionary(hub));
    *ac = 1;
    return 0;
}

long state_set(object *hub, void *, long ac, atom *av)
{
    auto *d = ac >= 1 && av && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    // The class is checked before the cast below, and anything but a dictionary is refused with
    // the current banks untouched.
    if (!d || object_classname(d) != _common_symbols->s_dictionary)
        return -1;
    param_banks_fromdictionary(hub, reinterpret_cast<_dictionary *>(d));
    // The load queues a broadcast itself when the dictionary has keys. This one also covers an
    // empty dictionary, which clears the list.
    banks::schedule_broadcast(hub);
    return 0;
}

}  // namespace

// Takes a whole record, so all eight slots are replaced, where editbank can change a few.
long param_banks_editbank_direct(object *hub, object *caller, param_bank *bank)
{
    if (!hub || !bank)
        return -1;
    if (!runtime()) {
        banks::list(hub);
        object *controller = controller_for(hub, caller, true);
        if (!controller)
            return -1;
        // Eight symbols in slot order, the form parse_edit reads as names and not as pairs.
        atom slots[banks::kSlots];
        for (long i = 0; i < banks::kSlots; ++i)
            atom_setsym(&slots[i], bank->slots[i]);
        return jpatchercontroller_parameterbanks_editbank(controller, caller, bank->index, bank->name, banks::kSlots,
                                                          slots);
    }
    // Works on the caller's own record: slots that fail the check become "-" there too, and its
    // placeholder mark is cleared. Just a negative index fails.
    if (!banks::verify(hub, caller, *bank))
        return -1;
    // Overwrites the bank of that index or appends one, filling gaps; unlike newbank it never
    // shifts later banks.
    banks::store(hub, *bank);
    banks::schedule_broadcast(hub);
    return 0;
}

void param_hub_add_bank_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(getbankcount), "getbankcount", AT_DIRECT, 0);
    class_addmethod(c, as_method(getbankname), "getbankname", AT_DIRECT, 0);
    class_addmethod(c, as_method(getbankparameters), "getbankparameters", AT_DIRECT, 0);
    class_addmethod(c, as_method(getbankparamnames), "getbankparamnames", AT_DIRECT, 0);
    // The attribute has no field behind it: reading and writing go through the two functions,
    // which convert the whole list.
    class_addattr(c, static_cast<object *>(attribute_new("parameterbanks_state", _common_symbols->s_object, 0,
                                                         as_method(state_get), as_method(state_set))));
    class_attr_addattr_parse(c, "parameterbanks_state", "invisible", _common_symbols->s_long, 0, "1");
}

// Opens the banks window with the bank list (made first when it was not), or brings it to the front;
// nothing without banks. The window's class is made by name: the views contribute it.
long showbankswindow(object *hub)
{
    _param_hub *x = reinterpret_cast<_param_hub *>(hub);
    std::vector<param_bank> &list = banks::list(hub);
    if (list.empty())
        return 0;
    if (x->banks_window) {
        // A window without a view is left as it is, and the answer is still 0.
        if (auto *view = static_cast<object *>(object_method(x->banks_window, gensym("getpatcherview"))))
            object_method(view, _common_symbols->s_vis);
        return 0;
    }
    atom a;
    atom_setobj(&a, hub);
    auto *window = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("param_banks_window"), 1, &a));
    if (!window)
        return -1;
    // From here on tell_window and the broadcast find the window through this field, and a second
    // call shows it again instead of making another.
    x->banks_window = window;
    object_attach_byptr_register(hub, window, _common_symbols->s_nobox);
    // Passes the address of the hub's own list, not a copy; later inserts and deletes move the
    // records in it.
    object_method(window, gensym("addsomerows"), &list);
    return 0;
}

// Kept apart from the getters, so a class can offer reading without these changing methods.
void param_hub_register_editor(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(showbankswindow), "showbankswindow", AT_DIRECT, 0);
    class_addmethod(c, as_method(newbank), "newbank", AT_DIRECT, 0);
    class_addmethod(c, as_method(editbank), "editbank", AT_DIRECT, 0);
    class_addmethod(c, as_method(deletebank), "deletebank", AT_DIRECT, 0);
}
