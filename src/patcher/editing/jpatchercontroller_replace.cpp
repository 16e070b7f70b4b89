// jpatchercontroller_replace.cpp: "replace" and "pastereplace": a box made from a dictionary takes the
// place of each given box, keeping its id, cords and box groups. What undo needs is recorded before the
// boxes go: their re-creation with their cords, the removal of their replacements, and their groups.
#include <set>
#include <vector>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/jsonreader.h"

namespace {

using vorl::patcher::edited_patcher;

// Control comes in through three entries: the paste variant fetches a dictionary from the
// clipboard and calls the plain function, which packs flags, dictionary and boxes into atoms for
// the message handler. The handler checks its arguments, and when the controller is recording it
// dissolves the boxes' groups and records both directions while the old boxes still exist. Only
// then does the patcher swap the boxes; the groups are rebuilt by id and the logged new boxes
// processed. The handler opens no transaction itself, so a caller that wants one named step must
// open it around the call, as the paste variant does.
constexpr long kPasteReplaceFlags = 0x1012;  // scroll, select, from another patcher

// The ids of the members of every group that holds one of the boxes, a list per group; each group is
// deleted through the controller, so that undo makes it again.
std::vector<std::vector<atom>> take_groups(object *controller, const std::vector<t_jbox *> &boxes)
{
    std::vector<std::vector<atom>> kept;
    std::set<symbol *> seen;
    for (t_jbox *box : boxes) {
        long count = 0;
        atom *members = nullptr;
        if (jboxgroup_boxes_forbox(box, &count, &members) != 0)
            continue;
        // Ids are kept instead of box pointers because the boxes may be gone by the time the group
        // is made again.
        std::vector<atom> ids;
        for (long i = 0; i < count; ++i) {
            symbol *id = jbox_get_id(static_cast<t_jbox *>(atom_getobj(members + i)));
            atom a;
            atom_setsym(&a, id);
            ids.push_back(a);
        }
        // The first member's id stands for the group, so a group reached through two of the given
        // boxes is deleted and kept once.
        if (!ids.empty() && seen.insert(atom_getsym(&ids.front())).second) {
            jpatchercontroller_jboxgroup_delete(controller, count, members);
            kept.push_back(std::move(ids));
        }
        sysmem_freeptr(members);
    }
    return kept;
}

// Must run before the replacement: the monikers and the saved boxes are read from the old boxes.
void record_replacement(object *controller, long flags, _dictionary *d, const std::vector<t_jbox *> &boxes)
{
    _jpatcher *p = edited_patcher(controller);
    std::vector<atom> args(2);
    atom_setlong(&args[0], flags);
    // The recorded call gets a clone because the caller keeps d and may free it as soon as the
    // edit is done.
    atom_setobj(&args[1], dictionary_clone(d));
    std::vector<atom> monikers;
    for (t_jbox *box : boxes)
        monikers.push_back(vorl::patcher::moniker_atom(p, &box->b_ob));
    // The recorded atoms have the layout the handler reads: for two boxes they are flags,
    // dictionary, first moniker, second moniker.
    args.insert(args.end(), monikers.begin(), monikers.end());
    vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, gensym("replace"), args);
    std::vector<atom> targets = vorl::patcher::object_atoms(boxes);
    _undoable_command *command = jpatchercontroller_currentcommand(controller);
    jpatchercontroller_saveboxes(controller, command, UNDOABLE_UNDOLIST, flags, static_cast<long>(targets.size()),
                                 targets.data());
    // The undo list runs newest first: the replacements go before the boxes come back.
    std::vector<atom> removal(1);
    atom_setlong(&removal[0], 0);
    for (t_jbox *box : boxes)
        removal.push_back(vorl::patcher::moniker_atom(p, &box->b_ob));
    vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, _common_symbols->s_removeobjects, removal);
}

}  // namespace

long jpatchercontroller_replaceboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || argc < 1 || !argv)
        return -1;
    long at = 0, flags = 0;
    // The flags are optional. With flags, d and two boxes argc is 4, at becomes 1 and the boxes
    // are the 4 - 1 - 1 = 2 atoms from argv + 2; with d and one box at stays 0 and one atom is
    // left.
    if (atom_gettype(argv) == AT_LONG) {
        flags = atom_getlong(argv);
        at = 1;
    }
    auto *d = at < argc ? reinterpret_cast<_dictionary *>(atom_getobjclass(argv + at, _common_symbols->s_dictionary))
                        : nullptr;
    if (!d)
        return -1;
    const std::vector<t_jbox *> boxes = vorl::patcher::named_boxes(p, argc - at - 1, argv + at + 1);
    if (boxes.empty())
        return -1;
    const bool recording = jpatchercontroller_recording(controller);
    std::vector<std::vector<atom>> groups;
    // When nothing is recorded, groups stays empty and the loop after the replacement makes none.
    if (recording) {
        groups = take_groups(controller, boxes);
        record_replacement(controller, flags, d, boxes);
    }
    std::vector<atom> message(1);
    atom_setobj(&message[0], d);
    const std::vector<atom> targets = vorl::patcher::object_atoms(boxes);
    message.insert(message.end(), targets.begin(), targets.end());
    // The log has to be open before the replacement, so that the boxes it makes are there for
    // jpatchercontroller_processnewobjects; it is closed only after that call.
    jpatcher_beginlognewobjects(p);
    const long result = jpatcher_replace(p, gensym("replace"), static_cast<long>(message.size()), message.data());
    // The ids can be turned into a group again only now, when the replacements carry them.
    for (std::vector<atom> &ids : groups)
        jpatchercontroller_jboxgroup_create(controller, static_cast<long>(ids.size()), ids.data());
    // NEWOBJECTS_NOUNDO is added because the undo and redo calls for these boxes were already
    // recorded above.
    jpatchercontroller_processnewobjects(controller, reinterpret_cast<_jpatchercontroller *>(controller)->currentview,
                                         flags | NEWOBJECTS_NOUNDO);
    jpatcher_endlognewobjects(p);
    return result;
}

// Passes d on without taking it over, so the caller still frees it. With null boxes no box atoms
// are added whatever count says, and the answer is -1.
long jpatchercontroller_replaceboxes(object *controller, _dictionary *d, long count, atom *boxes, long flags)
{
    std::vector<atom> args(2);
    atom_setlong(&args[0], flags);
    atom_setobj(&args[1], d);
    args.insert(args.end(), boxes, boxes + (boxes ? count : 0));
    return jpatchercontroller_replaceboxes_imp(controller, gensym("replace"), static_cast<long>(args.size()),
                                               args.data());
}

long jpatchercontroller_pastereplaceboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // The transaction is opened before it is known whether the clipboard holds anything usable,
    // and it is closed on both outcomes.
    jpatchercontroller_begintransaction_localized(controller, gensym("pastereplace"));
    _dictionary *d = nullptr;
    {
        // The inner block ends the clipboard session before any box is replaced; d stays null if
        // the clipboard yields no dictionary.
        vorl::patcher::ClipboardSession clipboard(&p->p_ob);
        clipboard.send("todictionary", &d);
    }
    const long result = d ? jpatchercontroller_replaceboxes(controller, d, argc, argv, kPasteReplaceFlags) : -1;
    // The dictionary belongs to this function, and the recorded call has its own clone, so it can
    // go once the replacement is done.
    if (d)
        object_free(d);
    jpatchercontroller_endtransaction(controller);
    return result;
}
