// jpatchercontroller_edits.h: what the controller's edit families in this folder share: the patcher an
// edit changes, the boxes its atoms name, monikers for recording, the recording of one stored call into
// the open command, and the registration of the families' messages on the controller class.
#pragma once

#include <span>
#include <vector>

#include "patcher/controller/undoable_command.h"
#include "patcher/model/jpatcher.h"

namespace vorl::patcher {

_jpatcher *edited_patcher(object *controller);
// The boxes the atoms name (objects, monikers or box ids), each once in the order of its first naming;
// names of no box are passed over.
std::vector<t_jbox *> named_boxes(_jpatcher *p, long argc, atom *argv);
// The dictionary an edit's atom holds, or null when it holds anything else: an edit replayed from a log
// may hold an array where a dictionary belongs.
_dictionary *dict_of(const atom *a);
// An object atom holding a copy of the dictionary (a null object atom for none).
atom clone_atom(_dictionary *d);
// Object atoms holding the things.
template <typename T>
std::vector<atom> object_atoms(const std::vector<T *> &things)
{
    std::vector<atom> atoms(things.size());
    for (size_t i = 0; i < things.size(); ++i)
        atom_setobj(&atoms[i], things[i]);
    return atoms;
}
// A new moniker of the box or cord in an object atom (the atom owns it once recorded); a null object
// atom when the thing has none.
atom moniker_atom(_jpatcher *p, object *thing);
// Records the controller's message with the atoms (taken over) into a list of the open command, merged
// through the match and key functions when given. Nothing without an open transaction.
void record(object *controller, undoable_list list, long flags, symbol *selector, std::span<const atom> args,
            invocation_match_fn match = nullptr, invocation_key_fn key = nullptr);
void record(object *controller, undoable_list list, long flags, symbol *selector, const std::vector<atom> &args,
            invocation_match_fn match = nullptr, invocation_key_fn key = nullptr);

}  // namespace vorl::patcher

// Adds the geometry, stacking, flag, cord, box, box-group, snapshot, grid, parameter bank, mapping and
// typing edits to the controller class: jpatchercontroller_addedits all of them, as a registration hook
// of the class "jpatchercontroller".
void jpatchercontroller_addedits(vorlclass *c);
void jpatchercontroller_addgeometryedits(vorlclass *c);
void jpatchercontroller_addorderedits(vorlclass *c);
void jpatchercontroller_addcordedits(vorlclass *c);
void jpatchercontroller_addgroupedits(vorlclass *c);
void jpatchercontroller_addsnapshotedits(vorlclass *c);
void jpatchercontroller_addgridedits(vorlclass *c);
void jpatchercontroller_addparameteredits(vorlclass *c);
