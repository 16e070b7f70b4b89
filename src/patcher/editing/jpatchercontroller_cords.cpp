// jpatchercontroller_cords.cpp: the controller's patch-cord edits. Made and removed cords are recorded by
// their dictionaries (to make them again) and their monikers (to remove them); path changes as changes
// of the cords' "midpoints".
#include "patcher/editing/jpatchercontroller_cords.h"

#include <algorithm>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undomanager.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/cords/jpatchline_path.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;
using vorl::patcher::object_atoms;
using vorl::patcher::record;

symbol *sym(const char *name) { return gensym(name); }

// Takes an atom holding either a cord or its moniker and gives the live cord, or null. It is null
// for an atom that is not an object, for an object of another class and for a cord of another
// patcher, so callers can cast and change the result without testing again.
_jpatchline *cord_in(_jpatcher *p, const atom *a)
{
    static symbol *const jpatchline = gensym("jpatchline");
    if (!p || atom_gettype(a) != AT_OBJECT)
        return nullptr;
    object *o = jpatcher_objectformoniker(p, static_cast<object *>(atom_getobj(a)));
    // The class name is compared before the cast, since the lookup can answer with an object that
    // is not a cord.
    auto *cord = o && object_classname(o) == jpatchline ? reinterpret_cast<_jpatchline *>(o) : nullptr;
    return cord && cord->patcher == p ? cord : nullptr;
}

// Cords come back in the order of their atoms, and atoms that name no cord are passed over, so the
// result can be shorter than argc. A null argv gives an empty list.
std::vector<_jpatchline *> named_cords(_jpatcher *p, long argc, const atom *argv)
{
    std::vector<_jpatchline *> cords;
    for (long i = 0; argv && i < argc; ++i)
        if (_jpatchline *cord = cord_in(p, argv + i))
            cords.push_back(cord);
    return cords;
}

std::vector<atom> monikers_of(_jpatcher *p, const std::vector<_jpatchline *> &cords)
{
    std::vector<atom> monikers;
    for (_jpatchline *cord : cords)
        monikers.push_back(vorl::patcher::moniker_atom(p, &cord->ob));
    return monikers;
}

_undomanager *manager_of(object *controller) { return reinterpret_cast<_jpatchercontroller *>(controller)->undomanager; }

// The records of a made cord: "newlines" with its dictionary to do, "removelines" with its moniker, at
// the front, to undo.
void record_made(object *controller, const std::vector<_jpatchline *> &cords)
{
    // Both records are built from live cords: the dictionaries are written from them and the
    // monikers name them. The caller must therefore have finished the cords and must hold a
    // transaction open, because without a current command neither record is kept.
    std::vector<atom> atoms = object_atoms(cords);
    jpatchercontroller_savelines(controller, UNDOABLE_DOLIST, static_cast<long>(atoms.size()), atoms.data());
    record(controller, UNDOABLE_UNDOLIST, 0, _common_symbols->s_removelines, monikers_of(edited_patcher(controller), cords));
}

// Records the cords' midpoints into a list of the open command.
void save_midpoints(object *controller, undoable_list list, const std::vector<_jpatchline *> &cords)
{
    std::vector<atom> atoms = object_atoms(cords);
    // The second argument picks the list: 1 for the do list, 0 for the undo list.
    jpatchercontroller_saveattr(controller, list == UNDOABLE_DOLIST ? 1 : 0, static_cast<long>(atoms.size()),
                                atoms.data(), _common_symbols->s_midpoints);
}

// A change of the cords' paths as one step named by the selector: the midpoints before it to undo and
// after it to do; while replaying only the change.
template <typename Change>
long path_change(object *controller, symbol *name, const std::vector<_jpatchline *> &cords, Change change)
{
    // The answer is kept in a local so that the transaction opened before the change is matched by
    // the end after it, whatever the change itself does.
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, name);
        // This must run before the change: it reads the midpoints the cords have now, and those
        // are what undo puts back.
        save_midpoints(controller, UNDOABLE_UNDOLIST, cords);
    }
    for (_jpatchline *cord : cords)
        change(cord);
    if (recording) {
        save_midpoints(controller, UNDOABLE_DOLIST, cords);
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

// Each cord is sent the message that names the edit's menu command ("lineup", "route").
long path_edit(object *controller, const char *command, long argc, atom *argv)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // One symbol serves twice, as the name of the transaction and as the message each cord is
    // sent.
    symbol *name = sym(command);
    return path_change(controller, name, named_cords(p, argc, argv), [name](_jpatchline *cord) { object_method(cord, name); });
}

// The movelines bracket: the midpoints before the change to undo and after it to do, each recorded in a
// "movelines" transaction so that they join the command a box drag holds open.
template <typename Change>
long bracketed_move(object *controller, long record_flag, const std::vector<_jpatchline *> &cords, Change change)
{
    static symbol *const movelines = gensym("movelines");
    _undomanager *m = manager_of(controller);
    // While redoing, the cords are left alone and the answer is still 0, so a caller can't tell
    // this from a move that was made.
    if (m->redoing)
        return 0;
    // While undoing, the change is still made but not recorded. A record_flag of 0 does the same
    // outside undo: the cords move and no transaction is opened.
    const bool recording = record_flag && !m->undoing;
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, movelines);
        save_midpoints(controller, UNDOABLE_UNDOLIST, cords);
        // The first transaction is closed before the cords change, and a second one takes the
        // state after it. Both use the same name.
        jpatchercontroller_endtransaction(controller);
    }
    for (_jpatchline *cord : cords)
        change(cord);
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, movelines);
        save_midpoints(controller, UNDOABLE_DOLIST, cords);
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

// The cord views complete a cord (and let it settle); without them no cord is completed.
long complete(_jpatchline *cord, object *target, long iolet)
{
    static symbol *const completeconnection = gensym("completeconnection");
    using complete_fn = long (*)(_jpatchline *, object *, long);
    // The method is looked up at run time because the cord class may have none under this name;
    // the answer is then -1 and the cord is untouched.
    const method m = zgetfn(&cord->ob, completeconnection);
    // The stored method has a generic type, so it is cast to the real signature before the call;
    // the arguments go in directly, not as atoms.
    return m ? vorl::as_fn<complete_fn>(m)(cord, target, iolet) : -1;
}

// The x of the middle of an inlet or outlet in the patcher's coordinates. The iolet's rectangle is
// relative to the box, so the box's left edge is added: a box at x 100 with an iolet at 10 that is
// 8 wide gives 100 + 10 + 4 = 114.
double iolet_centre_x(t_jbox *box, long index, bool outlet)
{
    t_rect io{};
    jbox_ioplacement(box, 0, index, &io, nullptr, outlet ? 1 : 0);
    return box->patching_rect.x + io.x + io.width / 2;
}

}  // namespace

long jpatchercontroller_savelines(object *controller, undoable_list list, long count, atom *cords)
{
    _jpatcher *p = edited_patcher(controller);
    atom *dictionaries = nullptr;
    // The open command is tested first, so no dictionaries are written when there is no command to
    // take them.
    if (!jpatchercontroller_currentcommand(controller) || jpatcher_linestodictionaries(p, count, cords, &dictionaries) != 0)
        return -1;
    std::vector<atom> made;
    // Atoms that hold no object are dropped, so the recorded call can have fewer arguments than
    // count.
    for (long i = 0; i < count; ++i)
        if (atom_gettype(dictionaries + i) == AT_OBJECT)
            made.push_back(dictionaries[i]);
    // Only the array is freed here. The dictionaries it pointed to live on through the atoms
    // copied into made, which the record takes over.
    sysmem_freeptr(dictionaries);
    record(controller, list, 0, _common_symbols->s_newlines, made);
    return 0;
}

// Atoms that name no cord of this patcher are passed over, so the call may carry fewer monikers
// than count, or none at all.
_invocation *jpatchercontroller_create_removelines_invocation(object *controller, long count, atom *cords)
{
    _jpatcher *p = edited_patcher(controller);
    std::vector<atom> monikers = monikers_of(p, named_cords(p, count, cords));
    return invocation_new(controller, _common_symbols->s_removelines, static_cast<long>(monikers.size()),
                          monikers.data());
}

long jpatchercontroller_newlines_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const insertline = gensym("insertline");
    static symbol *const insertlines = gensym("insertlines");
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    const bool recording = jpatchercontroller_recording(controller);
    // The step is named by the number of atoms given, not by the number of cords that come of
    // them.
    if (recording)
        jpatchercontroller_begintransaction_localized(controller, argc == 1 ? insertline : insertlines);
    std::vector<_jpatchline *> made;
    for (long i = 0; i < argc; ++i) {
        // The answer atom is cleared for each dictionary, so one that makes no cord can't pass for
        // the cord made before it.
        atom rv{};
        jpatcher_newpatchline(p, _common_symbols->s_newpatchline, 1, argv + i, &rv);
        if (_jpatchline *cord = cord_in(p, &rv))
            made.push_back(cord);
    }
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller);
    // New cords are selected in the current view, except while the undo manager is restoring or
    // when there is no view.
    if (c->currentview && !c->undomanager->restoring)
        for (_jpatchline *cord : made)
            jpatchercontroller_selectinview(c->currentview, &cord->ob);
    if (recording) {
        // The records are made from the finished cords, not from the dictionaries that came in, so
        // a dictionary that made no cord is not recorded either.
        record_made(controller, made);
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

long jpatchercontroller_removelines_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const removeline = gensym("removeline");
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // All atoms are resolved before anything is freed, because the records and the loop below both
    // need the live cords.
    const std::vector<_jpatchline *> cords = named_cords(p, argc, argv);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, argc == 1 ? removeline : _common_symbols->s_removelines);
        // Here the lists are the reverse of those for a made cord: the removal is what to do, and
        // making the cords from their dictionaries is what undoes it.
        record(controller, UNDOABLE_DOLIST, 0, _common_symbols->s_removelines, monikers_of(p, cords));
        std::vector<atom> atoms = object_atoms(cords);
        jpatchercontroller_savelines(controller, UNDOABLE_UNDOLIST, static_cast<long>(atoms.size()), atoms.data());
    }
    // Freeing comes after both records: a freed cord could neither write its dictionary nor be
    // given a moniker.
    for (_jpatchline *cord : cords)
        object_free(cord);
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// The direct call for C++ callers; it runs the message's own method, so the removal is recorded in
// the same way.
long jpatchercontroller_removelines(object *controller, long count, atom *cords)
{
    return jpatchercontroller_removelines_imp(controller, nullptr, count, cords);
}

long jpatchercontroller_connectobjects(object *controller, t_jbox *source, long outletnum, t_jbox *destination,
                                       long inletnum,
                                       symbol *name)
{
    static symbol *const insertobject = gensym("insertobject");
    _jpatcher *p = edited_patcher(controller);
    if (!p || !source || !destination)
        return -1;
    // Two boxes already joined through this outlet and inlet count as success: no second cord is
    // made and nothing is recorded.
    if (jpatcher_getpatchline(p, source, outletnum, destination, inletnum))
        return 0;
    if (jpatcher_connectobj(p, source, outletnum, destination, inletnum, 0, 0, 0) != 0)
        return -1;
    // While not recording, the connection stands and the work ends here.
    if (!jpatchercontroller_recording(controller))
        return 0;
    // The connecting call answers only with a status, so the new cord is found again by its two
    // ends.
    auto *cord = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, source, outletnum, destination, inletnum));
    // The transaction can open after the cord exists, since both records are taken from the
    // finished cord. Without a name the step is called "insertobject".
    jpatchercontroller_begintransaction_localized(controller, name ? name : insertobject);
    record_made(controller, {cord});
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long jpatchercontroller_completeconnection_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const connect = gensym("connect");
    // The count is tested before the atoms, so argv is read only when it holds three of them.
    if (!controller || argc != 3 || atom_gettype(argv) != AT_OBJECT || atom_gettype(argv + 1) != AT_OBJECT ||
        atom_gettype(argv + 2) != AT_LONG)
        return -1;
    _jpatchline *cord = cord_in(edited_patcher(controller), argv);
    const bool recording = jpatchercontroller_recording(controller);
    if (recording)
        jpatchercontroller_begintransaction_localized(controller, connect);
    // A cord that can't be found gives -1 in the same way as one that can't be completed, and the
    // transaction opened above is still closed below.
    const long answer = cord ? complete(cord, static_cast<object *>(atom_getobj(argv + 1)),
                                        static_cast<long>(atom_getlong(argv + 2)))
                             : -1;
    if (recording) {
        // Only an answer of 0 is recorded. The cord is then recorded as newly made, so undo
        // removes it whole instead of loosening its end.
        if (answer == 0)
            record_made(controller, {cord});
        jpatchercontroller_endtransaction(controller);
    }
    return answer;
}

// Packs its arguments into the three atoms of the message, so the direct call passes the same
// checks and is recorded alike.
long jpatchercontroller_completeconnection(object *controller, object *cord, object *target, long iolet)
{
    atom args[3];
    atom_setobj(args, cord);
    atom_setobj(args + 1, target);
    atom_setlong(args + 2, iolet);
    return jpatchercontroller_completeconnection_imp(controller, nullptr, 3, args);
}

// The message is "alignlines", but the cords are sent "lineup", which also names the step.
long jpatchercontroller_alignlines_imp(object *controller, symbol *, long argc, atom *argv)
{
    return path_edit(controller, "lineup", argc, argv);
}

long jpatchercontroller_route_imp(object *controller, symbol *, long argc, atom *argv)
{
    return path_edit(controller, "route", argc, argv);
}

long jpatchercontroller_movelines(object *controller, long record_flag, long count, atom *cords, double dx, double dy)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // The offset is built once and shared by all the cords. The change holds it by reference,
    // which works because it runs before this method returns.
    atom offset[2];
    atom_setfloat(offset, dx);
    atom_setfloat(offset + 1, dy);
    return bracketed_move(controller, record_flag, named_cords(p, count, cords), [&](_jpatchline *cord) {
        object_method_typed(cord, _common_symbols->s_offsetmidpoints, 2, offset, nullptr);
    });
}

long jpatchercontroller_movesegment(object *controller, atom *cord, long record_flag, long segment, double dx, double dy)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !cord)
        return -1;
    // A single atom is read here, so at most one cord moves. If the atom names none, the answer is
    // still 0.
    return bracketed_move(controller, record_flag, named_cords(p, 1, cord),
                          [&](_jpatchline *c) { jpatchline_movesegment(c, segment, dx, dy, 0); });
}

long jpatchercontroller_removesegment(object *controller, atom *cord, long which)
{
    static symbol *const removesegment = gensym("removesegment");
    const std::vector<_jpatchline *> cords = named_cords(edited_patcher(controller), 1, cord);
    // This is tested before any transaction is opened, so a cord that isn't found leaves no empty
    // step behind.
    if (!controller || cords.empty())
        return -1;
    atom corner;
    atom_setlong(&corner, which);
    return path_change(controller, removesegment, cords, [&corner](_jpatchline *x) {
        object_method_typed(x, removesegment, 1, &corner, nullptr);
    });
}

// Goes through the cords from the topmost source box down and shifts one end of each sideways
// until outlet and inlet share an x. Marks on a temporary level show which boxes have served as
// the fixed end and must stay where they are.
long jpatchercontroller_alignconnections_imp(object *controller, symbol *, long count, atom *boxes)
{
    static symbol *const lineupconnections = gensym("lineupconnections");
    _jpatcher *p = edited_patcher(controller);
    // Once the level of marks is pushed, the way out must pass the pop at the end, or the caller
    // would be left with this method's marks.
    if (!p || jpatcher_box_pushtemp(p) != 0)
        return -1;
    jpatcher_box_cleartemp(p);
    long nlines = 0;
    atom *lines = nullptr;
    jpatcher_getfullyconnectedlines(p, count, boxes, &nlines, &lines);
    std::vector<_jpatchline *> cords = named_cords(p, nlines, lines);
    // The array can go now, because the cords themselves were taken out of its atoms just before.
    sysmem_freeptr(lines);
    // Chains line up from their topmost box whatever order their cords were made in.
    std::stable_sort(cords.begin(), cords.end(), [](const _jpatchline *a, const _jpatchline *b) {
        return a->box1->patching_rect.y < b->box1->patching_rect.y;
    });
    bool opened = false;
    for (_jpatchline *cord : cords) {
        // One end must be at index 0. A cord from outlet 0 to inlet 2 is used, one from outlet 1
        // to inlet 2 is skipped.
        if (cord->inletnum != 0 && cord->outletnum != 0)
            continue;
        // Measured anew for each cord, so that moves made for earlier cords count. With the outlet
        // centred at 114 and the inlet at 104, delta is 10: the source lies 10 to the right of the
        // target.
        const double delta = iolet_centre_x(cord->box1, static_cast<long>(cord->outletnum), true) -
                             iolet_centre_x(cord->box2, static_cast<long>(cord->inletnum), false);
        // The transaction opens at the first usable cord, so a set with none of them leaves no
        // step.
        if (!opened) {
            jpatchercontroller_begintransaction_localized(controller, lineupconnections);
            opened = true;
        }
        // An inlet other than 0 means the outlet is 0, and the source box moves; otherwise the
        // target moves under its source.
        const bool move_source = cord->inletnum != 0;
        t_jbox *fixed = move_source ? cord->box2 : cord->box1;
        t_jbox *moved = move_source ? cord->box1 : cord->box2;
        // A box that was the fixed end of an earlier cord is not moved, since that would bend the
        // cord already straightened.
        if (jpatcher_box_checktemp(p, moved))
            continue;
        // Only the fixed end is marked. The moved box may shift again for a later cord, until it
        // becomes a fixed end itself.
        jpatcher_box_settemp(p, fixed, 1);
        t_rect r = moved->patching_rect;
        // With a delta of 10 the target goes 10 to the right, or the source 10 to the left. Only x
        // changes in the rectangle, so the order by y still holds for the cords that follow.
        r.x += move_source ? -delta : delta;
        jpatchercontroller_setboxrect(controller, SETBOXRECT_RECORD, moved, _common_symbols->s_patching_rect, &r);
    }
    if (opened)
        jpatchercontroller_endtransaction(controller);
    jpatcher_box_poptemp(p);
    return 0;
}

// The names "newlines" and "removelines" are also the selectors the records above store, so they
// must stay the same for recorded calls to find these methods. "connectobjects" is added as a
// direct method because it takes typed arguments, not atoms.
void jpatchercontroller_addcordedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_newlines_imp), "newlines", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_removelines_imp), "removelines", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_completeconnection_imp), "completeconnection", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_alignlines_imp), "alignlines", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_route_imp), "route", false);
    class_addmethod(c, as_method(jpatchercontroller_connectobjects), "connectobjects", AT_DIRECT, 0);
}
