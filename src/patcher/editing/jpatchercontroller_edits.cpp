// jpatchercontroller_edits.cpp: the pieces the controller's edit families share, and the adding of their
// messages to the controller class.
#include "patcher/editing/jpatchercontroller_edits.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"

// Each family adds its own messages to the class given, so a new family needs its call here as
// well as its declaration in the header.
void jpatchercontroller_addedits(vorlclass *c)
{
    jpatchercontroller_addgeometryedits(c);
    jpatchercontroller_addorderedits(c);
    jpatchercontroller_addcordedits(c);
    jpatchercontroller_addboxedits(c);
    jpatchercontroller_addgroupedits(c);
    jpatchercontroller_addsnapshotedits(c);
    jpatchercontroller_addgridedits(c);
    jpatchercontroller_addparameteredits(c);
    jpatchercontroller_addtypingedits(c);
    jpatchercontroller_addclipboardedits(c);
}

namespace vorl::patcher {

// A null controller gives a null patcher, so callers can make one test for both.
_jpatcher *edited_patcher(object *controller)
{
    return controller ? reinterpret_cast<_jpatcher *>(reinterpret_cast<_jpatchercontroller *>(controller)->patcher)
                      : nullptr;
}

std::vector<t_jbox *> named_boxes(_jpatcher *p, long argc, atom *argv)
{
    std::vector<t_jbox *> boxes;
    for (long i = 0; argv && i < argc; ++i)
        if (t_jbox *box = jpatcher_boxfromatom(p, argv + i))
            boxes.push_back(box);
    // Different atoms can name the same box, by object, moniker or id, so repeats are dropped
    // after the lookup, when the boxes themselves can be compared.
    keep_first_namings(boxes);
    return boxes;
}

_dictionary *dict_of(const atom *a)
{
    return atomisdictionary(a) ? reinterpret_cast<_dictionary *>(atom_getobj(a)) : nullptr;
}

// The copy keeps the atom's dictionary apart from the one passed in, so later changes to either
// don't reach the other.
atom clone_atom(_dictionary *d)
{
    atom a;
    atom_setobj(&a, d ? dictionary_clone(d) : nullptr);
    return a;
}

atom moniker_atom(_jpatcher *p, object *thing)
{
    atom a;
    atom_setobj(&a, jpatcher_monikerforobject(p, thing));
    return a;
}

void record(object *controller, undoable_list list, long flags, symbol *selector, std::span<const atom> args,
            invocation_match_fn match, invocation_key_fn key)
{
    _undoable_command *cmd = jpatchercontroller_currentcommand(controller);
    // The call is built before the command is tested, so that it takes over the atoms in either
    // case.
    _invocation *x = invocation_new(controller, selector, static_cast<long>(args.size()), args.data());
    if (!cmd) {
        // With no open command, freeing the call also disposes of what it took over; the caller
        // must not use the atoms' objects afterwards.
        if (x)
            object_free(x);
        return;
    }
    undoable_command_add_invocation(cmd, list, flags, x, match, key);
}

void record(object *controller, undoable_list list, long flags, symbol *selector, const std::vector<atom> &args,
            invocation_match_fn match, invocation_key_fn key)
{
    record(controller, list, flags, selector, std::span<const atom>(args), match, key);
}

}  // namespace vorl::patcher
