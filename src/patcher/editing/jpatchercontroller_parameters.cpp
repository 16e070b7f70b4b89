// jpatchercontroller_parameters.cpp: the controller's undoable edits of what the parameters keep for a
// patcher: the banks of its top patcher's parameter hub ("parameterbanks_newbank", "_editbank",
// "_deletebank", the caller box named by a moniker) and its MIDI and key mappings ("mapping_state",
// "mapping_update", "mapping_create", "mapping_delete", dictionaries recorded as clones). The changes
// themselves are the parameters' (through their interface table); each recorded edit keeps what undo
// needs to put the bank or mapping back as it was.
#include "patcher/editing/jpatchercontroller_parameters.h"

#include <algorithm>
#include <vector>

#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::long_atom;
using vorl::obj_atom;
using vorl::sym_atom;
using vorl::patcher::clone_atom;
using vorl::patcher::dict_of;
using vorl::patcher::edited_patcher;

// Both limits are checked in the exported functions at the end, not in the message handlers. A
// "parameterbanks_newbank" message recorded to undo a deletion can therefore carry up to 16 names,
// twice what a direct new-bank call accepts. The larger limit also sizes the buffer in bank_atoms.
constexpr long kNewBankParams = 8;
constexpr long kEditBankParams = 16;

symbol *sym(const char *name) { return gensym(name); }

interface_parameters &params() { return *parameters_interface(); }

// The hub is looked up on the top patcher, so controllers of nested patchers under the same top
// patcher reach the same banks. The result is null without an edited patcher or when nothing is
// stored under the key, and the bank handlers then answer -1.
object *hub_of(object *controller)
{
    static symbol *const key = gensym("_parameter_hub");
    _jpatcher *p = edited_patcher(controller);
    object *hub = nullptr;
    if (p)
        object_obex_lookup(jpatcher_gettoppatcher(p), key, &hub);
    return hub;
}

// The atom holds a moniker, not the box itself, and it is resolved against the patcher being
// edited. An atom of another type gives null. The bank handlers call this only after hub_of
// succeeded, which also means that there is an edited patcher.
object *caller_of(object *controller, const atom *a)
{
    if (atom_gettype(a) != AT_OBJECT)
        return nullptr;
    return jpatcher_objectformoniker(edited_patcher(controller), static_cast<object *>(atom_getobj(a)));
}

// Each call makes a separate moniker, so whoever asks for one must either hand it to a record or
// free it, as bank_call_with does.
atom moniker(object *controller, object *caller)
{
    return vorl::patcher::moniker_atom(edited_patcher(controller), caller);
}

// Needs an open transaction: the bank edits call it inside recorded, the mapping edits after
// begin_mapping. The selector must be one that jpatchercontroller_addparameteredits registers,
// because undo and redo send it back as a message.
void record(object *controller, undoable_list list, const char *selector, const std::vector<atom> &args)
{
    vorl::patcher::record(controller, list, 0, sym(selector), args);
}

// The atoms as called, the first (the caller's moniker) made anew so that the record owns its own.
std::vector<atom> as_called(object *controller, object *caller, long argc, const atom *argv)
{
    // Copying the range needs argc of at least 1, since the first slot is overwritten next; the
    // handlers check this before they get here. The other atoms stay exactly as given, so a
    // negative index is still negative on redo.
    std::vector<atom> args(argv, argv + argc);
    args[0] = moniker(controller, caller);
    return args;
}

// A bank's name and every parameter name the hub gives for it, after the moniker and the index.
std::vector<atom> bank_atoms(object *controller, object *hub, object *caller, long index)
{
    symbol *name = params().bankname(hub, index);
    // The name slot is filled even when the hub gives no name, because bank_call expects the
    // parameters to start at the fourth atom.
    std::vector<atom> args{moniker(controller, caller), long_atom(index), sym_atom(name ? name : sym(""))};
    std::vector<atom> names(kEditBankParams);
    const long count = params().bankparamnames(hub, index, kEditBankParams, names.data());
    // The hub's count is held between 0 and the buffer size before it is used as a range: an
    // answer of -1 copies nothing, and an answer of 20 copies 16.
    args.insert(args.end(), names.begin(), names.begin() + std::max(0L, std::min(count, kEditBankParams)));
    return args;
}

// The parts of a bank message: moniker, index, name, parameters.
struct BankCall {
    object *caller;
    long index;
    symbol *name;
    long count;
    atom *params;
};

BankCall bank_call(object *controller, long argc, atom *argv)
{
    // Missing trailing atoms get defaults. With 5 atoms, count is 2 and params points at the
    // fourth; with 2 atoms, argc - 3 is -1, which is raised to 0, and params is null.
    return {caller_of(controller, argv), argc > 1 ? atom_getlong(argv + 1) : 0,
            argc > 2 ? atom_getsym(argv + 2) : sym(""), std::max(0L, argc - 3), argc > 3 ? argv + 3 : nullptr};
}

// Runs the change inside its transaction; a change the hub refuses leaves no step behind.
template <typename Change>
long recorded(object *controller, const char *selector, Change change)
{
    jpatchercontroller_wrapper_begin(controller, sym(selector));
    // The change adds its own undo and do records while the transaction is open. Its answer
    // decides how the transaction ends: any nonzero value discards the records along with the
    // step.
    const long answer = change();
    jpatchercontroller_wrapper_end(controller, answer != 0);
    return answer;
}

long newbank_imp(object *controller, symbol *, long argc, atom *argv)
{
    object *hub = hub_of(controller);
    if (!hub || argc < 1 || !argv)
        return -1;
    const BankCall b = bank_call(controller, argc, argv);
    const auto create = [&] { return params().newbank(hub, b.caller, b.index, b.name, b.count, b.params); };
    // When the controller is not recording, the hub is changed directly, with no transaction and
    // no records.
    if (!jpatchercontroller_recording(controller))
        return create();
    return recorded(controller, "parameterbanks_newbank", [&] {
        // The bank count has to be read before the bank is created. With 3 banks and index -1,
        // undo is told to delete bank 3, the position after the present last one; read afterwards,
        // the count would already include the new bank.
        const long undone = b.index < 0 ? params().bankcount(hub) : b.index;
        record(controller, UNDOABLE_UNDOLIST, "parameterbanks_deletebank",
               {moniker(controller, b.caller), long_atom(undone)});
        const long answer = create();
        record(controller, UNDOABLE_DOLIST, "parameterbanks_newbank", as_called(controller, b.caller, argc, argv));
        return answer;
    });
}

long deletebank_imp(object *controller, symbol *, long argc, atom *argv)
{
    object *hub = hub_of(controller);
    if (!hub || argc < 1 || !argv)
        return -1;
    const BankCall b = bank_call(controller, argc, argv);
    const auto remove = [&] { return params().deletebank(hub, b.caller, b.index); };
    if (!jpatchercontroller_recording(controller))
        return remove();
    return recorded(controller, "parameterbanks_newbank", [&] {
        // The bank's name and parameters are read from the hub while the bank still exists; after
        // the removal there would be nothing left to rebuild it from.
        record(controller, UNDOABLE_UNDOLIST, "parameterbanks_newbank", bank_atoms(controller, hub, b.caller, b.index));
        const long answer = remove();
        record(controller, UNDOABLE_DOLIST, "parameterbanks_deletebank", as_called(controller, b.caller, argc, argv));
        return answer;
    });
}

// Undo of an edit sets back the name and every name the bank held, not only the first 8, so that an
// edit of the later slots comes undone too.
long editbank_imp(object *controller, symbol *, long argc, atom *argv)
{
    object *hub = hub_of(controller);
    if (!hub || argc < 1 || !argv)
        return -1;
    const BankCall b = bank_call(controller, argc, argv);
    const auto edit = [&] { return params().editbank(hub, b.caller, b.index, b.name, b.count, b.params); };
    if (!jpatchercontroller_recording(controller))
        return edit();
    return recorded(controller, "parameterbanks_editbank", [&] {
        // The old contents are taken before the edit overwrites them. Undo and redo are both
        // "parameterbanks_editbank" messages and differ only in the contents they carry.
        record(controller, UNDOABLE_UNDOLIST, "parameterbanks_editbank", bank_atoms(controller, hub, b.caller, b.index));
        const long answer = edit();
        record(controller, UNDOABLE_DOLIST, "parameterbanks_editbank", as_called(controller, b.caller, argc, argv));
        return answer;
    });
}

// Builds the message atoms from plain arguments and runs it; the moniker made for the call is freed.
long bank_call_with(object *controller, long (*imp)(object *, symbol *, long, atom *), object *caller, long index,
                    symbol *name, long count, atom *parameters, bool with_name)
{
    // The handler is called directly with the same atom layout a message would have: moniker,
    // index, then name and parameters. Deletion passes with_name as false and stops after the
    // index.
    std::vector<atom> args{moniker(controller, caller), long_atom(index)};
    if (with_name)
        args.push_back(sym_atom(name ? name : sym("")));
    if (parameters && count > 0)
        args.insert(args.end(), parameters, parameters + count);
    const long answer = imp(controller, nullptr, static_cast<long>(args.size()), args.data());
    // The moniker can be freed here because as_called and bank_atoms make their own for the
    // records, so no record refers to this one.
    if (object *m = static_cast<object *>(atom_getobj(&args[0])))
        object_free(m);
    return answer;
}


// Dereferences the edited patcher without a test, so each mapping handler first returns -1 when
// there is none.
object *patcher_obj(object *controller) { return &edited_patcher(controller)->p_ob; }

// Opens a mapping edit's transaction, filed under the mappings' category.
void begin_mapping(object *controller, const char *selector)
{
    jpatchercontroller_begintransaction_localized(controller, sym(selector));
    // The category can only be set once the transaction is open, as it belongs to the current
    // command; without a command it is skipped.
    if (_undoable_command *cmd = jpatchercontroller_currentcommand(controller))
        cmd->category = sym("parameter_map");
}

long mapping_state_imp(object *controller, symbol *, long argc, atom *argv)
{
    _dictionary *d = argc >= 1 && argv ? dict_of(argv) : nullptr;
    if (!d || !edited_patcher(controller))
        return -1;
    if (!jpatchercontroller_recording(controller))
        return params().map_fromdictionary(patcher_obj(controller), d);
    begin_mapping(controller, "mapping_state");
    // The present mappings are collected before the new state is applied, so that undo gets the
    // old ones. This dictionary is made for the record and goes into it without a clone, whereas
    // the caller's dictionary is cloned for redo.
    _dictionary *current = dictionary_new();
    params().map_todictionary(patcher_obj(controller), current);
    // Without mappings nothing is appended, and a state without the entry changes nothing: undo must
    // take the mappings back to none.
    static symbol *const parameter_map = gensym("parameter_map");
    if (!dictionary_hasentry(current, parameter_map))
        dictionary_appenddictionary(current, parameter_map, &dictionary_new()->ob);
    record(controller, UNDOABLE_UNDOLIST, "mapping_state", {obj_atom(current)});
    const long answer = params().map_fromdictionary(patcher_obj(controller), d);
    record(controller, UNDOABLE_DOLIST, "mapping_state", {clone_atom(d)});
    // Unlike the bank edits, the mapping edits do not pass the answer to the transaction; it only
    // goes back to the caller.
    jpatchercontroller_endtransaction(controller);
    return answer;
}

long mapping_update_imp(object *controller, symbol *, long argc, atom *argv)
{
    _dictionary *oldmap = argc >= 2 && argv ? dict_of(argv) : nullptr;
    _dictionary *newmap = argc >= 2 && argv ? dict_of(argv + 1) : nullptr;
    if (!oldmap || !newmap || !edited_patcher(controller))
        return -1;
    if (!jpatchercontroller_recording(controller))
        return params().map_update(patcher_obj(controller), oldmap, newmap);
    begin_mapping(controller, "mapping_update");
    // Undo is the same message with the two maps swapped: an update from A to B is undone by an
    // update from B to A. Both records get their own clones, so they do not depend on the caller's
    // dictionaries or on each other's.
    record(controller, UNDOABLE_UNDOLIST, "mapping_update", {clone_atom(newmap), clone_atom(oldmap)});
    const long answer = params().map_update(patcher_obj(controller), oldmap, newmap);
    record(controller, UNDOABLE_DOLIST, "mapping_update", {clone_atom(oldmap), clone_atom(newmap)});
    jpatchercontroller_endtransaction(controller);
    return answer;
}

// Creating and deleting one mapping: each undoes the other. The caller may have made the change
// itself already and only wants it recorded (perform 0).
struct OneMapping {
    const char *selector;
    const char *inverse;
    // A pointer to the interface member that makes the change, which lets one function serve both
    // directions.
    long (interface_parameters::*perform)(object *, _dictionary *);
};

const OneMapping kCreate{"mapping_create", "mapping_delete", &interface_parameters::map_create};
const OneMapping kDelete{"mapping_delete", "mapping_create", &interface_parameters::map_delete};

long one_mapping(object *controller, const OneMapping &edit, _dictionary *mapping, bool perform)
{
    if (!mapping || !edited_patcher(controller))
        return -1;
    // With perform false nothing is changed and the answer is 0, but the records below are still
    // written. When the controller is not recording either, the call has no effect at all.
    const auto change = [&] { return perform ? (params().*edit.perform)(patcher_obj(controller), mapping) : 0; };
    if (!jpatchercontroller_recording(controller))
        return change();
    begin_mapping(controller, edit.selector);
    // The mapping is cloned before the change runs, so undo keeps it as it was passed in. Replayed
    // messages arrive through one_mapping_imp, which always performs, so undo and redo make the
    // change even if the first call only recorded it.
    record(controller, UNDOABLE_UNDOLIST, edit.inverse, {clone_atom(mapping)});
    const long answer = change();
    record(controller, UNDOABLE_DOLIST, edit.selector, {clone_atom(mapping)});
    jpatchercontroller_endtransaction(controller);
    return answer;
}

// The edit is a template argument because a registered method is a plain function with no room for
// extra data; each instance gets its own address to register.
template <const OneMapping &Edit>
long one_mapping_imp(object *controller, symbol *, long argc, atom *argv)
{
    return one_mapping(controller, Edit, argc >= 1 && argv ? dict_of(argv) : nullptr, true);
}

}  // namespace

long jpatchercontroller_parameterbanks_newbank(object *controller, object *caller, long index, symbol *name, long count,
                                               atom *parameters)
{
    // Exactly 8 parameters pass and 9 are refused. The test comes before any moniker is made or
    // transaction opened, so a refusal leaves nothing to clean up.
    if (count > kNewBankParams) {
        object_error(caller, "new bank: bad number of parameter arguments (%ld provided, should be between 0 and 8",
                     count);
        return -1;
    }
    return bank_call_with(controller, newbank_imp, caller, index, name, count, parameters, true);
}

long jpatchercontroller_parameterbanks_editbank(object *controller, object *caller, long index, symbol *name,
                                                long count, atom *parameters)
{
    if (count > kEditBankParams) {
        object_error(caller, "edit bank: bad number of parameter arguments (%ld provided, should be between 0 and 16",
                     count);
        return -1;
    }
    return bank_call_with(controller, editbank_imp, caller, index, name, count, parameters, true);
}

long jpatchercontroller_parameterbanks_deletebank(object *controller, object *caller, long index)
{
    return bank_call_with(controller, deletebank_imp, caller, index, nullptr, 0, nullptr, false);
}

long jpatchercontroller_mapping_state(object *controller, _dictionary *mappings)
{
    atom a = obj_atom(mappings);
    return mapping_state_imp(controller, nullptr, 1, &a);
}

long jpatchercontroller_mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap)
{
    // The order matters: the old map comes first and the new one second, as mapping_update_imp
    // reads them.
    atom a[2] = {obj_atom(oldmap), obj_atom(newmap)};
    return mapping_update_imp(controller, nullptr, 2, a);
}

long jpatchercontroller_mapping_create(object *controller, _dictionary *mapping, long perform)
{
    return one_mapping(controller, kCreate, mapping, perform != 0);
}

long jpatchercontroller_mapping_delete(object *controller, _dictionary *mapping, long perform)
{
    return one_mapping(controller, kDelete, mapping, perform != 0);
}

// These names must match the selectors passed to record and those held in kCreate and kDelete.
// Renaming one here alone would leave recorded steps naming a message the class does not have.
void jpatchercontroller_addparameteredits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(newbank_imp), "parameterbanks_newbank", true);
    jpatchercontroller_addeditmethod(c, as_method(editbank_imp), "parameterbanks_editbank", true);
    jpatchercontroller_addeditmethod(c, as_method(deletebank_imp), "parameterbanks_deletebank", true);
    jpatchercontroller_addeditmethod(c, as_method(mapping_state_imp), "mapping_state", true);
    jpatchercontroller_addeditmethod(c, as_method(mapping_update_imp), "mapping_update", true);
    jpatchercontroller_addeditmethod(c, as_method(one_mapping_imp<kCreate>), "mapping_create", true);
    jpatchercontroller_addeditmethod(c, as_method(one_mapping_imp<kDelete>), "mapping_delete", true);
}
