// jpatchercontroller_groupedits.cpp: the controller's box-group edits. Each names its boxes by monikers
// in what it records, so that undoing a group edit still finds boxes made again since; an edit that
// fails leaves no step behind.
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;

// Who performs the edit in the view and says what undoes it: the boxes to record with the inverse
// message, or an error.
struct GroupEdit {
    const char *name;     // the message, also the transaction's selector
    const char *inverse;  // the message that undoes it
    long least;           // boxes it needs
    // Performs the edit; fills undo with the boxes the inverse takes. 0, or -1 when nothing was done.
    long (*perform)(object *view, std::vector<atom> &boxes, std::vector<atom> &undo);
};

std::vector<atom> monikers(_jpatcher *p, const std::vector<atom> &boxes)
{
    std::vector<atom> named;
    for (const atom &a : boxes)
        named.push_back(vorl::patcher::moniker_atom(p, static_cast<object *>(atom_getobj(&a))));
    return named;
}

// The reported boxes, freed once copied.
std::vector<atom> taken(long count, atom *reported)
{
    std::vector<atom> boxes(reported, reported + (reported ? count : 0));
    sysmem_freeptr(reported);
    return boxes;
}

long perform_create(object *view, std::vector<atom> &boxes, std::vector<atom> &undo)
{
    undo = boxes;
    return patcherview_creategroup_withboxes(view, static_cast<long>(boxes.size()), boxes.data());
}

long perform_delete(object *view, std::vector<atom> &boxes, std::vector<atom> &undo)
{
    undo = boxes;
    return patcherview_removefromgroup_withboxes(view, static_cast<long>(boxes.size()), boxes.data(), nullptr, nullptr);
}

// Only the boxes not yet members are recorded, so that undo takes out exactly those.
long perform_append(object *view, std::vector<atom> &boxes, std::vector<atom> &undo)
{
    long count = 0;
    atom *appended = nullptr;
    const long err =
        patcherview_appendtogroup_withboxes(view, static_cast<long>(boxes.size()), boxes.data(), &count, &appended);
    undo = taken(count, appended);
    return err == 0 && !undo.empty() ? 0 : -1;
}

// The one group concerned comes back whole on undo.
long perform_remove(object *view, std::vector<atom> &boxes, std::vector<atom> &undo)
{
    long count = 0;
    atom *members = nullptr;
    const long err =
        patcherview_removefromgroup_withboxes(view, static_cast<long>(boxes.size()), boxes.data(), &count, &members);
    undo = taken(count, members);
    return err;
}

const GroupEdit kCreate{"boxgroup_create", "boxgroup_delete", 2, perform_create};
const GroupEdit kDelete{"boxgroup_delete", "boxgroup_create", 1, perform_delete};
const GroupEdit kAppend{"boxgroup_append", "boxgroup_remove", 2, perform_append};
const GroupEdit kRemove{"boxgroup_remove", "boxgroup_append", 1, perform_remove};

long run(object *controller, const GroupEdit &edit, long count, atom *given)
{
    _jpatcher *p = edited_patcher(controller);
    object *view = p ? jpatcher_get_firstview(&p->p_ob) : nullptr;
    std::vector<atom> boxes = vorl::patcher::object_atoms(vorl::patcher::named_boxes(p, count, given));
    if (!view || static_cast<long>(boxes.size()) < edit.least)
        return -1;
    std::vector<atom> undo;
    if (!jpatchercontroller_recording(controller))
        return edit.perform(view, boxes, undo);
    symbol *name = gensym(edit.name);
    jpatchercontroller_wrapper_begin(controller, name);
    const long err = edit.perform(view, boxes, undo);
    if (err == 0) {
        vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, name, monikers(p, boxes));
        if (!undo.empty())
            vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, gensym(edit.inverse), monikers(p, undo));
    }
    jpatchercontroller_wrapper_end(controller, err != 0);
    return err;
}

template <const GroupEdit &Edit>
long message(object *controller, symbol *, long argc, atom *argv)
{
    return run(controller, Edit, argc, argv);
}

}  // namespace

void jpatchercontroller_recordgroupcreation(object *controller, long count, atom *boxes)
{
    _jpatcher *p = edited_patcher(controller);
    std::vector<atom> members = vorl::patcher::object_atoms(vorl::patcher::named_boxes(p, count, boxes));
    if (members.size() < 2)
        return;
    vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, gensym(kCreate.name), monikers(p, members));
    vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, gensym(kCreate.inverse), monikers(p, members));
}

long jpatchercontroller_jboxgroup_create(object *controller, long count, atom *boxes)
{
    return run(controller, kCreate, count, boxes);
}

long jpatchercontroller_jboxgroup_append(object *controller, long count, atom *boxes)
{
    return run(controller, kAppend, count, boxes);
}

long jpatchercontroller_jboxgroup_remove(object *controller, long count, atom *boxes)
{
    return run(controller, kRemove, count, boxes);
}

long jpatchercontroller_jboxgroup_delete(object *controller, long count, atom *boxes)
{
    return run(controller, kDelete, count, boxes);
}

void jpatchercontroller_addgroupedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(message<kCreate>), "boxgroup_create", true);
    jpatchercontroller_addeditmethod(c, as_method(message<kDelete>), "boxgroup_delete", true);
    jpatchercontroller_addeditmethod(c, as_method(message<kAppend>), "boxgroup_append", true);
    jpatchercontroller_addeditmethod(c, as_method(message<kRemove>), "boxgroup_remove", true);
}
