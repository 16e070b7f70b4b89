// jpatchercontroller_boxrecords.cpp: the recorded calls that remove boxes and make them again. A box is
// re-created from what it writes of itself, with the id of the box in front of it, so that boxes made
// again in any order find their old places in the stacking order; cords are re-created after them.
#include <vector>

#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;

// {"box": what the box writes}, with its place: "orderbefore" the box in front of it, else "orderfront".
_dictionary *holder_of(_jpatcher *p, t_jbox *box, t_jbox *in_front)
{
    static symbol *const orderfront = gensym("orderfront");
    atom entry{};
    jpatcher_collection one{p, _common_symbols->s_box, 0, &entry, 1};
    jpatcher_appendobjtoatomarray(&box->b_ob, &one);
    if (one.count == 0)
        return nullptr;
    auto *holder = static_cast<_dictionary *>(atom_getobj(&entry));
    object *inner = nullptr;
    if (dictionary_getdictionary(holder, _common_symbols->s_box, &inner) == 0 && inner) {
        auto *d = reinterpret_cast<_dictionary *>(inner);
        if (in_front)
            dictionary_appendsym(d, _common_symbols->s_orderbefore, in_front->id);
        else
            dictionary_appendlong(d, orderfront, 1);
    }
    return holder;
}

// The "id" of the box dictionary an atom holds under "box", or null.
symbol *holder_id(const atom *a)
{
    if (atom_gettype(a) != AT_OBJECT)
        return nullptr;
    auto *holder = static_cast<object *>(atom_getobj(a));
    if (!holder || object_classname(holder) != _common_symbols->s_dictionary)
        return nullptr;
    object *inner = nullptr;
    symbol *id = nullptr;
    if (dictionary_getdictionary(reinterpret_cast<_dictionary *>(holder), _common_symbols->s_box, &inner) == 0 && inner)
        dictionary_getsym(reinterpret_cast<_dictionary *>(inner), _common_symbols->s_id, &id);
    return id;
}

bool is_dictionary(const atom *a)
{
    return atom_gettype(a) == AT_OBJECT && atom_getobj(a) &&
           object_classname(static_cast<object *>(atom_getobj(a))) == _common_symbols->s_dictionary;
}

}  // namespace

_invocation *jpatchercontroller_create_newobjects_invocation(object *controller, long flags, long count, atom *boxes,
                                                             _invocation **lines)
{
    _jpatcher *p = edited_patcher(controller);
    if (lines)
        *lines = nullptr;
    if (!p || count <= 0 || !boxes)
        return nullptr;
    if (lines) {
        long ncords = 0;
        atom *cords = nullptr;
        if (jpatcher_getsemiconnectedlines(p, count, boxes, &ncords, &cords) == 0 && ncords > 0) {
            atom *written = nullptr;
            if (jpatcher_linestodictionaries(p, ncords, cords, &written) == 0) {
                std::vector<atom> made;
                for (long i = 0; i < ncords; ++i)
                    if (atom_gettype(written + i) == AT_OBJECT && atom_getobj(written + i))
                        made.push_back(written[i]);
                *lines = invocation_new(controller, _common_symbols->s_newlines, static_cast<long>(made.size()),
                                        made.data());
            }
            sysmem_freeptr(written);
        }
        sysmem_freeptr(cords);
    }
    std::vector<atom> args(1);
    atom_setlong(args.data(), flags);
    // The marks live on a level of their own, so that a caller's marks survive.
    if (jpatcher_box_pushtemp(p) != 0)
        return nullptr;
    jpatcher_box_cleartemp(p);
    jpatcher_box_marktemp(p, count, boxes);
    // From the frontmost box back; the list runs from back to front.
    const std::vector<void *> order = jpatcher_listitems(p->boxes);
    const vorl::patcher::BoxWriting writing;
    t_jbox *in_front = nullptr;
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        auto *box = static_cast<t_jbox *>(*at);
        if (jpatcher_box_checktemp(p, box))
            if (_dictionary *holder = holder_of(p, box, in_front)) {
                atom a;
                atom_setobj(&a, holder);
                args.push_back(a);
            }
        in_front = box;
    }
    jpatcher_box_poptemp(p);
    return invocation_new(controller, _common_symbols->s_newobjects, static_cast<long>(args.size()), args.data());
}

_invocation *jpatchercontroller_create_removeobjects_invocation(object *controller, long count, atom *boxes)
{
    _jpatcher *p = edited_patcher(controller);
    std::vector<atom> monikers;
    for (t_jbox *box : vorl::patcher::named_boxes(p, count, boxes))
        monikers.push_back(vorl::patcher::moniker_atom(p, &box->b_ob));
    return invocation_new(controller, _common_symbols->s_removeobjects, static_cast<long>(monikers.size()),
                          monikers.data());
}

long jpatchercontroller_saveboxes(object *controller, _undoable_command *command, undoable_list list, long flags,
                                  long count, atom *boxes)
{
    _invocation *lines = nullptr;
    _invocation *made = command ? jpatchercontroller_create_newobjects_invocation(controller, flags, count, boxes, &lines)
                                : nullptr;
    if (!made || made->argc < 2) {
        if (made)
            object_free(made);
        if (lines)
            object_free(lines);
        return -1;
    }
    // Either way boxes are made before their cords are connected: the undo list is read from its front.
    if (list == UNDOABLE_DOLIST) {
        undoable_command_add_invocation(command, list, 0, made, nullptr, nullptr);
        undoable_command_add_invocation(command, list, 0, lines, nullptr, nullptr);
    } else {
        undoable_command_add_invocation(command, list, 0, lines, nullptr, nullptr);
        undoable_command_add_invocation(command, list, 0, made, nullptr, nullptr);
    }
    return 0;
}

long jpatchercontroller_refreshboxes(object *controller, _undoable_command *command, undoable_list list, long flags,
                                     long count, atom *boxes)
{
    _invocation *made = command ? jpatchercontroller_create_newobjects_invocation(controller, flags, count, boxes, nullptr)
                                : nullptr;
    if (!made)
        return -1;
    undoable_command_add_invocation(command, list, UNDOABLE_REPLACE_IN_DO, made, jpatchercontroller_match_newobjects,
                                    nullptr);
    return 0;
}

long jpatchercontroller_match_newobjects(_invocation *a, _invocation *b)
{
    if (!a || !b || a->selector != _common_symbols->s_newobjects || b->selector != _common_symbols->s_newobjects ||
        a->argc != b->argc)
        return 0;
    for (int64_t i = 0; i < a->argc; ++i)
        if (is_dictionary(a->argv + i) && is_dictionary(b->argv + i) && holder_id(a->argv + i) != holder_id(b->argv + i))
            return 0;
    return 1;
}
