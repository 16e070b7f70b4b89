// jpatchercontroller_snapshots.cpp: the controller's undoable edits of an object's stored snapshots:
// replacing, adding, deleting, moving and renaming them in the object's snapshot list, and its
// auto-save flag. The object is named by a moniker and snapshot dictionaries are recorded as clones,
// so that the recorded calls still find the object and the contents after the box was made again.
#include "patcher/editing/jpatchercontroller_snapshots.h"

#include <vector>

#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::long_atom;
using vorl::obj_atom;
using vorl::sym_atom;
using vorl::patcher::clone_atom;
using vorl::patcher::dict_of;
using vorl::patcher::edited_patcher;

// Each plain function turns its arguments into atoms and hands them to a shared helper, which puts
// the object's moniker in front and runs the matching message handler. A handler resolves the
// moniker to an object and its snapshot list, and gives up with 0 if that or its other arguments
// fail. When the controller is recording, it opens a transaction and records the inverse and the
// forward call before touching the list, since the inverse often needs the state about to be lost.
// Without recording it only performs the change.
symbol *sym(const char *name) { return gensym(name); }

// The object the first atom names and its snapshot list; both null when either is missing.
struct Target {
    // The object that answers "snapshotlist"; it may be the one inside the named box and not the
    // box itself.
    object *obj = nullptr;
    // What that object's "snapshotlist" method returned; the handlers test this field to learn
    // whether there is a target.
    object *list = nullptr;
};

// The count is tested before the first atom is read, so an empty message with null argv gives an
// empty target.
Target target_of(object *controller, long argc, atom *argv)
{
    static symbol *const snapshotlist = gensym("snapshotlist");
    _jpatcher *p = edited_patcher(controller);
    if (!p || argc < 1 || atom_gettype(argv) != AT_OBJECT)
        return {};
    object *named = jpatcher_objectformoniker(p, static_cast<object *>(atom_getobj(argv)));
    // A plain box that has no snapshot list stands for the object it holds. That object may be
    // null, which is why named is tested again below.
    if (named && !zgetfn(named, snapshotlist) && object_classname(named) == _common_symbols->s_jbox)
        named = jbox_get_object(reinterpret_cast<t_jbox *>(named));
    object *list = named && zgetfn(named, snapshotlist) ? static_cast<object *>(object_method(named, snapshotlist))
                                                                   : nullptr;
    return list ? Target{named, list} : Target{};
}

// The handlers ask for a moniker for each call they record, and so do not depend on the one that
// is freed when the message returns.
atom moniker(object *controller, object *obj)
{
    return vorl::patcher::moniker_atom(edited_patcher(controller), obj);
}


// Opens the edit's transaction and files it under the snapshot list's category.
void begin(object *controller, const char *selector)
{
    jpatchercontroller_begintransaction_localized(controller, sym(selector));
    // There may be no current command even after the transaction was begun, so the category is set
    // only if there is one.
    if (_undoable_command *cmd = jpatchercontroller_currentcommand(controller))
        cmd->category = sym("snapshotlist");
}

// For edits that are their own inverse, such as a move or a renaming: one selector serves both
// directions and only the arguments differ.
void record_pair(object *controller, const char *selector, std::vector<atom> undo, std::vector<atom> redo)
{
    vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, sym(selector), undo);
    vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, sym(selector), redo);
}

// For edits undone by a different message, such as an add undone by a delete. The undo selector
// and its atoms come first, then the forward ones.
void record_pair(object *controller, const char *undo_selector, std::vector<atom> undo, const char *do_selector,
                 std::vector<atom> redo)
{
    vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, sym(undo_selector), undo);
    vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, sym(do_selector), redo);
}

// Carries an integer through object_method's pointer-sized arguments; the result is a number in
// disguise and must not be dereferenced.
void *as_arg(long n) { return reinterpret_cast<void *>(n); }

// Asks the list which id the dictionary goes by, and gives the empty symbol in place of null so
// that the result can be put in a symbol atom.
symbol *container_id(object *list, _dictionary *d)
{
    auto *id = static_cast<symbol *>(object_method(list, sym("getcontainerid"), d));
    return id ? id : _common_symbols->s_empty;
}

// Looks a snapshot up by id. Null tells replacesnapshot_imp that there is no earlier snapshot to
// put back.
_dictionary *container_byid(object *list, symbol *id)
{
    return static_cast<_dictionary *>(object_method(list, sym("getcontainerbyid"), id));
}

// "replacesnapshot": moniker, id, dictionary.
long replacesnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    const Target t = target_of(controller, argc, argv);
    _dictionary *d = argc >= 3 ? dict_of(argv + 2) : nullptr;
    if (!t.list || !d)
        return 0;
    symbol *id = atom_getsym(argv + 1);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        begin(controller, "snapshot");
        const atom m = moniker(controller, t.obj);
        // The way back depends on what is there now. An existing snapshot is cloned and recorded
        // under the id of its successor: replacing "a" by a dictionary with id "b" records
        // "replace b by the clone of a" for undo and "replace a by the clone of b" for redo. If
        // the id is not in the list, undo deletes it.
        if (_dictionary *old = container_byid(t.list, id))
            vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, sym("replacesnapshot"),
                                  {m, sym_atom(container_id(t.list, d)), clone_atom(old)});
        else
            vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, sym("deletesnapshot"), {m, sym_atom(id), long_atom(0)});
        vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, sym("replacesnapshot"),
                              {moniker(controller, t.obj), sym_atom(id), clone_atom(d)});
    }
    // The old contents must have been cloned by now. The list is given d itself, while the redo
    // call holds a clone that later changes to d do not reach.
    object_method(t.list, sym("replacecontainer"), id, d);
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// "addsnapshot": moniker, dictionary, index.
long addsnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    const Target t = target_of(controller, argc, argv);
    _dictionary *d = argc >= 3 ? dict_of(argv + 1) : nullptr;
    if (!t.list || !d)
        return 0;
    const long index = atom_getlong(argv + 2);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        begin(controller, "snapshot");
        // For an add at index 2, undo gets the moniker, the id the list reports for d and 2, and
        // redo gets the moniker, a clone of d and 2.
        record_pair(controller, "deletesnapshot",
                    {moniker(controller, t.obj), sym_atom(container_id(t.list, d)), long_atom(index)}, "addsnapshot",
                    {moniker(controller, t.obj), clone_atom(d), long_atom(index)});
    }
    // The last argument tells the list whether the insertion is being recorded: 0 if it is, 1 if
    // not.
    object_method(t.list, sym("insertcontainer"), d, as_arg(index), as_arg(recording ? 0 : 1));
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// "deletesnapshot": moniker, id, index.
long deletesnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    const Target t = target_of(controller, argc, argv);
    if (!t.list || argc < 3)
        return 0;
    symbol *id = atom_getsym(argv + 1);
    // The index is taken from the caller and not checked against the list. The deletion goes by id
    // alone; the index matters for the recorded add, which puts the snapshot back at that place.
    const long index = atom_getlong(argv + 2);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        begin(controller, "deletesnapshot");
        // The clone has to be taken before the deletion below, as it is what undo inserts again.
        record_pair(controller, "addsnapshot",
                    {moniker(controller, t.obj), clone_atom(container_byid(t.list, id)), long_atom(index)},
                    "deletesnapshot", {moniker(controller, t.obj), sym_atom(id), long_atom(index)});
    }
    object_method(t.list, sym("deletecontainerandfile"), id);
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// "movesnapshot": moniker, id, position.
long movesnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    const Target t = target_of(controller, argc, argv);
    if (!t.list || argc < 3)
        return 0;
    symbol *id = atom_getsym(argv + 1);
    const long position = atom_getlong(argv + 2);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        begin(controller, "deletesnapshot");
        // The present position is read before the move, since it cannot be asked for afterwards.
        // Moving a snapshot from 1 to 4 records position 1 for undo and 4 for redo.
        const long old = reinterpret_cast<long>(object_method(t.list, sym("getcontainerposition"), id));
        record_pair(controller, "movesnapshot", {moniker(controller, t.obj), sym_atom(id), long_atom(old)},
                    {moniker(controller, t.obj), sym_atom(id), long_atom(position)});
    }
    object_method(t.list, sym("movecontainer"), id, as_arg(position));
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// "namesnapshot": moniker, id, old name, new name.
long namesnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    const Target t = target_of(controller, argc, argv);
    // Four atoms are required because the names are read from the third and fourth.
    if (!t.list || argc < 4)
        return 0;
    symbol *id = atom_getsym(argv + 1);
    symbol *oldname = atom_getsym(argv + 2);
    symbol *newname = atom_getsym(argv + 3);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        begin(controller, "deletesnapshot");
        // Undo is the same message with the names swapped. Renaming "A" to "B" records "B", "A"
        // for undo; as the handler applies the last name, that brings "A" back.
        record_pair(controller, "namesnapshot",
                    {moniker(controller, t.obj), sym_atom(id), sym_atom(newname), sym_atom(oldname)},
                    {moniker(controller, t.obj), sym_atom(id), sym_atom(oldname), sym_atom(newname)});
    }
    // Only the new name is passed on; the old one serves the recorded calls and is not compared
    // with the name in the list.
    object_method(t.list, sym("namecontainer"), id, newname);
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// "autosavesnapshot": moniker, flag. Recorded like an attribute edit, so that a run of changes merges.
long autosavesnapshot_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const autosave = gensym("autosavesnapshot");
    const Target t = target_of(controller, argc, argv);
    if (!t.list || argc < 2)
        return 0;
    atom flag = long_atom(atom_getlong(argv + 1));
    // Without recording the attribute is set directly, with no transaction and no saved values.
    if (!jpatchercontroller_recording(controller)) {
        object_attr_setvalueof(t.obj, autosave, 1, &flag);
        return 0;
    }
    begin(controller, "autosavesnapshot");
    // The attribute edit finds the object through its box.
    t_jbox *box = jpatcher_getjboxfromobj(edited_patcher(controller), t.obj);
    // If the object has no box, the object itself is named in the saved attribute edit.
    atom thing = obj_atom(box ? &box->b_ob : t.obj);
    // The attribute is saved on both sides of the change, so the order of these three calls
    // matters: the first save sees the old value and the second the new one.
    jpatchercontroller_saveattr(controller, 0, 1, &thing, autosave);
    object_attr_setvalueof(t.obj, autosave, 1, &flag);
    jpatchercontroller_saveattr(controller, 1, 1, &thing, autosave);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

using Imp = long (*)(object *, symbol *, long, atom *);

// Runs the message with the atoms; the moniker made for the call is the call's to free.
long call(Imp imp, object *controller, object *obj, std::vector<atom> rest)
{
    // If no moniker can be made, the handler is not run and nothing is recorded.
    atom m = moniker(controller, obj);
    if (!atom_getobj(&m))
        return 0;
    // The moniker goes in front because target_of reads the object from the first atom, which
    // shifts the caller's arguments to index 1 and up.
    rest.insert(rest.begin(), m);
    const long answer = imp(controller, nullptr, static_cast<long>(rest.size()), rest.data());
    // Freeing it here is possible because the handlers record monikers they made themselves, not
    // this one.
    object_free(atom_getobj(&m));
    return answer;
}

}  // namespace

// The dictionary is passed as it is; the handler makes the clones that the recorded calls keep.
long jpatchercontroller_replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d)
{
    return call(replacesnapshot_imp, controller, obj, {sym_atom(id), obj_atom(d)});
}

// The index is both where the snapshot is inserted and where redo inserts it again.
long jpatchercontroller_addsnapshot(object *controller, object *obj, _dictionary *d, long index)
{
    return call(addsnapshot_imp, controller, obj, {obj_atom(d), long_atom(index)});
}

// The index should be the snapshot's present place in the list, since undo inserts it there.
long jpatchercontroller_deletesnapshot(object *controller, object *obj, symbol *id, long index)
{
    return call(deletesnapshot_imp, controller, obj, {sym_atom(id), long_atom(index)});
}

// Only the new position is needed; the handler asks the list for the old one.
long jpatchercontroller_movesnapshot(object *controller, object *obj, symbol *id, long position)
{
    return call(movesnapshot_imp, controller, obj, {sym_atom(id), long_atom(position)});
}

// The old name has to be the current one, because undo restores exactly what is given here.
long jpatchercontroller_namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname, symbol *newname)
{
    return call(namesnapshot_imp, controller, obj, {sym_atom(id), sym_atom(oldname), sym_atom(newname)});
}

// The value is sent as a long atom and ends up in the object's "autosavesnapshot" attribute.
long jpatchercontroller_autosavesnapshot(object *controller, object *obj, long flag)
{
    return call(autosavesnapshot_imp, controller, obj, {long_atom(flag)});
}

// The names registered here are the selectors the handlers record, so a renamed message must be
// changed in both places or recorded calls will not find their handler.
void jpatchercontroller_addsnapshotedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(replacesnapshot_imp), "replacesnapshot", true);
    jpatchercontroller_addeditmethod(c, as_method(addsnapshot_imp), "addsnapshot", true);
    jpatchercontroller_addeditmethod(c, as_method(deletesnapshot_imp), "deletesnapshot", true);
    jpatchercontroller_addeditmethod(c, as_method(movesnapshot_imp), "movesnapshot", true);
    jpatchercontroller_addeditmethod(c, as_method(namesnapshot_imp), "namesnapshot", true);
    jpatchercontroller_addeditmethod(c, as_method(autosavesnapshot_imp), "autosavesnapshot", true);
}
