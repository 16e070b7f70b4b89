// jpatchercontroller_geometry.cpp: the controller's edits of box rectangles. Every change goes through
// "setboxrect", whose recorded calls merge per box and rectangle kind within one command.
#include "patcher/editing/jpatchercontroller_geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undomanager.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_arrange.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::patcher::edited_patcher;
using vorl::patcher::named_boxes;
using vorl::patcher::object_atoms;
using vorl::patcher::record;

// Looked up once and kept, since match_setboxrect compares selectors by pointer for each pair it
// is given; gensym gives one symbol per name, so equal names mean equal pointers.
symbol *s_setboxrect() { static symbol *const s = gensym("setboxrect"); return s; }

// The atoms of a "setboxrect": kind, flags, box, rectangle (made for every moved box, so kept off the heap).
std::array<atom, 7> setboxrect_atoms(symbol *kind, long flags, const atom &box, const t_rect &r)
{
    // The positions are a contract with jpatchercontroller_setboxrect_imp, which reads the same
    // seven atoms by index: 0 kind, 1 flags, 2 box, 3 to 6 the rectangle. A change of order has to
    // be made on both sides.
    std::array<atom, 7> args{};
    atom_setsym(&args[0], kind);
    atom_setlong(&args[1], flags);
    // Copied as given, so the caller decides how the box is named: by moniker, by id, or by its
    // object pointer.
    args[2] = box;
    atom_setfloat(&args[3], r.x);
    atom_setfloat(&args[4], r.y);
    atom_setfloat(&args[5], r.width);
    atom_setfloat(&args[6], r.height);
    return args;
}

// Two records match when they concern the same box and the same rectangle kind. Flags and
// coordinates are left out of the comparison, so a later position of a box still matches its
// earlier one. The argc tests come first because the box atom sits at index 2.
long match_setboxrect(_invocation *earlier, _invocation *added)
{
    return earlier->selector == s_setboxrect() && added->selector == s_setboxrect() && earlier->argc > 2 &&
           added->argc > 2 && atom_getsym(earlier->argv) == atom_getsym(added->argv) &&
           jpatcher_compareboxatoms(nullptr, earlier->argv + 2, added->argv + 2);
}

// Adds the box's address to the kind's symbol address, so the two rectangles of one box get
// different keys. Different pairs could still add up to the same number, so an equal key is no
// proof of a match; match_setboxrect compares both parts.
void *key_setboxrect(_invocation *x)
{
    if (x->argc <= 2)
        return nullptr;
    // The atom is resolved to the box itself, so that two different names leading to one box give
    // one key.
    t_jbox *box = jpatcher_boxfromatom(edited_patcher(x->target), x->argv + 2);
    return reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(box) + reinterpret_cast<uintptr_t>(atom_getsym(x->argv)));
}

// Read in place: a finished move records the rectangle of every moved box.
t_rect rect_of(t_jbox *box, symbol *kind)
{
    // A null pointer becomes an all-zero rectangle, so rects_of still yields one entry for each
    // box.
    const t_rect *r = jbox_rect_as_attribute(box, kind);
    return r ? *r : t_rect{};
}

// How the records of a finished move or sizing name a box: by its id, which finds the box again as a
// moniker would, without a dictionary made for each of the two records of every moved box.
atom record_name(_jpatcher *p, t_jbox *box)
{
    // Without a usable id the box could not be found again by it, so the moniker is taken instead.
    if (!box->id || box->id == _common_symbols->s_empty)
        return vorl::patcher::moniker_atom(p, &box->b_ob);
    atom a;
    atom_setsym(&a, box->id);
    return a;
}

// Records the box's rectangle of the kind as it is now into one list of the open command, merged with
// the earlier record of the same box and kind as the merge flags say.
void save_rect(object *controller, undoable_list list, long merge, symbol *kind, long flags, t_jbox *box)
{
    // The rectangle is read at this moment, so the call has to come before a change when it fills
    // the undo list and after it when it fills the do list. With a merge of 0 neither match nor
    // key is passed.
    record(controller, list, merge, s_setboxrect(),
           setboxrect_atoms(kind, flags, vorl::patcher::moniker_atom(edited_patcher(controller), &box->b_ob),
                            rect_of(box, kind)),
           merge ? match_setboxrect : nullptr, merge ? key_setboxrect : nullptr);
}

// Sets each box's new rectangle through "setboxrect" with the record flag, as the line-up, align and
// distribute edits do.
void set_rects(object *controller, symbol *kind, const std::vector<t_jbox *> &boxes, const std::vector<t_rect> &rects)
{
    // Entry i of one list belongs to entry i of the other. While recording, each call opens and
    // closes its own transaction inside the one its caller holds open.
    for (size_t i = 0; i < boxes.size(); ++i)
        jpatchercontroller_setboxrect(controller, SETBOXRECT_RECORD, boxes[i], kind, &rects[i]);
}

// Copies, in the order of the boxes, so an edit can work out all new positions from the old ones
// before the first box moves.
std::vector<t_rect> rects_of(const std::vector<t_jbox *> &boxes, symbol *kind)
{
    std::vector<t_rect> rects;
    for (t_jbox *box : boxes)
        rects.push_back(rect_of(box, kind));
    return rects;
}

// The boxes of an edit taking a kind, perhaps a mode, then at least `fewest` boxes; empty when the atoms
// do not fit.
std::vector<t_jbox *> edit_boxes(object *controller, long argc, atom *argv, long head, size_t fewest)
{
    // The count is tested before any atom is read. The head is 1 for a kind alone and 2 for a kind
    // and a mode, and the box names start right after it.
    if (!controller || argc < head || atom_gettype(argv) != AT_SYMBOL ||
        (head > 1 && atom_gettype(argv + 1) != AT_SYMBOL))
        return {};
    std::vector<t_jbox *> boxes = named_boxes(edited_patcher(controller), argc - head, argv + head);
    // Counts the boxes actually found, not the atoms given: three names of which two are found are
    // too few for an edit that needs three. Callers turn the empty list into -1 before they open a
    // transaction.
    return boxes.size() >= fewest ? boxes : std::vector<t_jbox *>{};
}

// "sizeboxes" is no edit of the controller.
long sizeboxes_imp(object *, symbol *, long, atom *) { return -1; }

}  // namespace

long jpatchercontroller_dosaveboxrects(object *controller, undoable_list list, symbol *kind, long count, atom *boxes)
{
    if (!jpatchercontroller_currentcommand(controller))
        return -1;
    // The record flag goes into each saved call, but it opens a transaction only while the
    // controller is recording, so a call replayed outside recording just sets the rectangle.
    for (t_jbox *box : named_boxes(edited_patcher(controller), count, boxes))
        save_rect(controller, list, UNDOABLE_REPLACE_IN_DO, kind, SETBOXRECT_RECORD, box);
    return 0;
}

// Recording with the record flag wraps the change in its own transaction and saves the old
// rectangle. Recording without the flag saves only the new one, into a transaction the caller
// holds. Outside recording the rectangle is set and nothing is saved.
long jpatchercontroller_setboxrect_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const boxtextinfo = gensym("boxtextinfo");
    if (!controller || argc < 7 || !argv)
        return -1;
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller);
    symbol *kind = atom_getsym(argv);
    const long flags = atom_getlong(argv + 1);
    t_jbox *box = jpatcher_boxfromatom(edited_patcher(controller), argv + 2);
    const bool recording = jpatchercontroller_recording(controller);
    // Neither while recording nor while the undo manager restores: in the remaining case the box
    // whose rectangle is set also becomes selected in the current view.
    if (!recording && !c->undomanager->restoring && c->currentview && box)
        jpatchercontroller_selectinview(c->currentview, &box->b_ob);
    // Kept in a variable so that the end of the transaction at the bottom pairs exactly with this
    // begin.
    const bool opened = recording && (flags & SETBOXRECT_RECORD);
    if (opened) {
        jpatchercontroller_begintransaction_localized(controller, s_setboxrect());
        // Has to follow the begin, since saving needs a current command, and precede the change
        // below, since it reads the rectangle the box has now.
        jpatchercontroller_dosaveboxrects(controller, UNDOABLE_UNDOLIST, kind, 1, argv + 2);
    }
    // A name that leads to no box changes nothing, but the transaction is still closed below and
    // the answer is 0.
    if (box) {
        if (object_attr_get(box, boxtextinfo))
            object_deleteattr(box, boxtextinfo);
        t_rect r{atom_getfloat(argv + 3), atom_getfloat(argv + 4), atom_getfloat(argv + 5), atom_getfloat(argv + 6)};
        // Replaces the earlier do record of this box and kind. A box that goes from x 5 to 10 and
        // then to 20 within one command keeps 5 to undo and 20 to do.
        if (recording)
            record(controller, UNDOABLE_DOLIST, UNDOABLE_REPLACE, s_setboxrect(),
                   setboxrect_atoms(kind, flags, vorl::patcher::moniker_atom(edited_patcher(controller), &box->b_ob), r),
                   match_setboxrect, key_setboxrect);
        // The flags were recorded along with the rectangle, so a replay of the call takes the same
        // branch.
        if (flags & SETBOXRECT_SCALEFONT)
            jbox_setrect_scalefontsize(box, kind, &r);
        else
            jbox_set_rect_for_sym(box, kind, &r);
    }
    if (opened)
        jpatchercontroller_endtransaction(controller);
    return 0;
}

// Packs the box pointer into an object atom and calls the message's own function, so calls from
// code and messages take one path. A null box gives -1 here, and a null controller is caught by
// the called function.
long jpatchercontroller_setboxrect(object *controller, long flags, t_jbox *box, symbol *kind, const t_rect *rect)
{
    if (!box || !rect)
        return -1;
    atom b;
    atom_setobj(&b, box);
    std::array<atom, 7> args = setboxrect_atoms(kind, flags, b, *rect);
    return jpatchercontroller_setboxrect_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

long jpatchercontroller_moveboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    // Distances may come as whole numbers or floats: 5 and 5.0 both pass, a symbol does not.
    const auto number = [](const atom *a) { return atom_gettype(a) == AT_FLOAT || atom_gettype(a) == AT_LONG; };
    if (!controller || argc < 4 || atom_gettype(argv) != AT_SYMBOL || !number(argv + 1) || !number(argv + 2))
        return -1;
    return jpatcher_moveboxes(edited_patcher(controller), nullptr, argc, argv);
}

long jpatchercontroller_moveboxes(object *controller, long count, atom *boxes, symbol *kind, double dx, double dy)
{
    if (count <= 0 || !boxes || !kind)
        return -1;
    // Three head atoms come first and the boxes after them, so two boxes make a message of five
    // atoms.
    std::vector<atom> args(3);
    atom_setsym(&args[0], kind);
    atom_setfloat(&args[1], dx);
    atom_setfloat(&args[2], dy);
    args.insert(args.end(), boxes, boxes + count);
    // The answer of the message is not passed on: once the arguments here are accepted the result
    // is 0.
    jpatchercontroller_moveboxes_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
    return 0;
}

long jpatchercontroller_finishmoveorsizebox(object *controller, t_jbox *box, symbol *kind, const t_rect *old,
                                            double oldfontsize)
{
    static symbol *const fontsize = gensym("fontsize");
    // Looked up without opening anything: the drag's transaction has to be open already, and all
    // records below go into its command.
    _undoable_command *cmd = jpatchercontroller_currentcommand(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!cmd || !box || !old)
        return -1;
    const atom named = record_name(p, box);
    // Recorded with no merging, so each call adds its own pair of rectangles. The old rectangle
    // must come from the caller, as the box already stands in its new place.
    record(controller, UNDOABLE_UNDOLIST, 0, s_setboxrect(), setboxrect_atoms(kind, SETBOXRECT_RECORD, named, *old));
    // A move keeps no start font, so the box's font is read only where one was kept.
    const double now = oldfontsize > 0 ? jbox_get_fontsize(box) : 0.0;
    // A start size of 12 with a present size of 14 records 12 to undo and 14 to do. Equal sizes
    // record nothing, and neither does a start size of 0, which means none was kept.
    if (oldfontsize > 0 && oldfontsize != now) {
        atom before, after;
        atom_setfloat(&before, oldfontsize);
        atom_setfloat(&after, now);
        undoable_command_add_invocation(cmd, UNDOABLE_UNDOLIST, 0,
                                        jpatchercontroller_setattr_invocation(controller, fontsize, 1, &before, &box->b_ob),
                                        nullptr, nullptr);
        undoable_command_add_invocation(cmd, UNDOABLE_DOLIST, 0,
                                        jpatchercontroller_setattr_invocation(controller, fontsize, 1, &after, &box->b_ob),
                                        nullptr, nullptr);
    }
    // Nothing is set here: the box already has its final rectangle, which is read back from it.
    record(controller, UNDOABLE_DOLIST, 0, s_setboxrect(),
           setboxrect_atoms(kind, SETBOXRECT_RECORD, record_name(p, box), rect_of(box, kind)));
    return 0;
}

void jpatchercontroller_dofixwidth(t_jbox *box, object *view)
{
    // Boxes whose class has no such method keep their width.
    if (!box || !zgetfn(box, _common_symbols->s_bfixwidth))
        return;
    atom a;
    // The box's method is called with either a view object or the name of a rectangle, so an
    // implementation has to accept both kinds of atom. With a view, one call is all that happens.
    if (view) {
        atom_setobj(&a, view);
        object_method_typed(box, _common_symbols->s_bfixwidth, 1, &a, nullptr);
        return;
    }
    atom_setsym(&a, _common_symbols->s_patching_rect);
    object_method_typed(box, _common_symbols->s_bfixwidth, 1, &a, nullptr);
    if (jbox_get_presentation(box)) {
        atom_setsym(&a, _common_symbols->s_presentation_rect);
        object_method_typed(box, _common_symbols->s_bfixwidth, 1, &a, nullptr);
    }
}

long jpatchercontroller_fixwidth_imp(object *controller, symbol *, long argc, atom *argv)
{
    if (!controller || argc < 2)
        return 0;
    // The first atom may be a view or a rectangle name. For a view, the kind to save follows from
    // what that view shows.
    object *view = atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    symbol *kind = view ? jpatcher_rectkind_for_view(view) : atom_getsym(argv);
    const std::vector<t_jbox *> boxes = named_boxes(edited_patcher(controller), argc - 1, argv + 1);
    // The boxes are resolved once and passed on as objects, so that the saves before and after the
    // change cover exactly the boxes being fitted.
    std::vector<atom> atoms = object_atoms(boxes);
    const bool recording = jpatchercontroller_recording(controller);
    // The old rectangles are saved before the loop, because the boxes alter themselves in it.
    if (recording) {
        jpatchercontroller_begintransaction_localized(controller, _common_symbols->s_fixwidth);
        jpatchercontroller_dosaveboxrects(controller, UNDOABLE_UNDOLIST, kind, static_cast<long>(atoms.size()),
                                          atoms.data());
    }
    for (t_jbox *box : boxes)
        jpatchercontroller_dofixwidth(box, view);
    if (recording) {
        // The boxes settle their own widths, so only now are the resulting rectangles known. The
        // do list takes these, and a redo sets them instead of fitting the boxes again.
        jpatchercontroller_dosaveboxrects(controller, UNDOABLE_DOLIST, kind, static_cast<long>(atoms.size()),
                                          atoms.data());
        jpatchercontroller_endtransaction(controller);
    }
    return 0;
}

long jpatchercontroller_alignboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const lineup = gensym("lineup");
    const std::vector<t_jbox *> boxes = edit_boxes(controller, argc, argv, 1, 2);
    if (boxes.empty())
        return -1;
    symbol *kind = atom_getsym(argv);
    std::vector<t_rect> rects = rects_of(boxes, kind);
    // Start values far outside the coordinates in use, so that the first box replaces them. Only
    // the corner positions are compared here, not the sizes.
    double minx = 1e10, miny = 1e10, maxx = -1e10, maxy = -1e10;
    for (const t_rect &r : rects) {
        minx = std::min(minx, r.x);
        miny = std::min(miny, r.y);
        maxx = std::max(maxx, r.x);
        maxy = std::max(maxy, r.y);
    }
    // Boxes at (10, 50) and (100, 60) spread 90 across and 10 down, so both get y 50 from the
    // leftmost box. Equal spreads count as not wide, and the boxes then share one x.
    const bool wide = maxx - minx > maxy - miny;
    // The exact comparison works because the minimum was copied from one of these rectangles. If
    // several share it, the first in the order given decides.
    const auto first = std::find_if(rects.begin(), rects.end(),
                                    [&](const t_rect &r) { return wide ? r.x == minx : r.y == miny; });
    const double v = first == rects.end() ? 0.0 : wide ? first->y : first->x;
    for (t_rect &r : rects)
        (wide ? r.y : r.x) = v;
    // The enclosing transaction makes one step of the separate changes set_rects records for each
    // box.
    jpatchercontroller_begintransaction_localized(controller, lineup);
    set_rects(controller, kind, boxes, rects);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long jpatchercontroller_alignboxes_specific_imp(object *controller, symbol *, long argc, atom *argv)
{
    const std::vector<t_jbox *> boxes = edit_boxes(controller, argc, argv, 2, 2);
    if (boxes.empty())
        return -1;
    symbol *kind = atom_getsym(argv);
    const std::string_view mode = atom_getsym(argv + 1)->name;
    std::vector<t_rect> rects = rects_of(boxes, kind);
    // Unlike the plain line-up, the far edges include width and height, so this is the box around
    // all the boxes.
    double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
    for (const t_rect &r : rects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    for (t_rect &r : rects) {
        // With x 0, width 40 and x 100, width 60 the edges are 0 and 160. Centering puts the boxes
        // at 60 and 50, right alignment at 120 and 100. An unknown mode leaves the rectangles as
        // they were.
        if (mode == "align_left")
            r.x = left;
        else if (mode == "align_center")
            r.x = (left + right) / 2 - r.width / 2;
        else if (mode == "align_right")
            r.x = right - r.width;
        else if (mode == "align_top")
            r.y = top;
        else if (mode == "align_middle")
            r.y = (top + bottom) / 2 - r.height / 2;
        else if (mode == "align_bottom")
            r.y = bottom - r.height;
    }
    jpatchercontroller_begintransaction_submenu_command(controller, "alignmenu", atom_getsym(argv + 1));
    set_rects(controller, kind, boxes, rects);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

long jpatchercontroller_distribute_imp(object *controller, symbol *, long argc, atom *argv)
{
    std::vector<t_jbox *> boxes = edit_boxes(controller, argc, argv, 2, 3);
    if (boxes.empty())
        return -1;
    symbol *kind = atom_getsym(argv);
    // Any other mode symbol counts as vertical.
    const bool horizontal = std::string_view(atom_getsym(argv + 1)->name) == "distribute_horizontally";
    std::vector<atom> atoms = object_atoms(boxes);
    (horizontal ? jpatcher_sortboxes_byxpos_sym : jpatcher_sortboxes_byypos_sym)(
        edited_patcher(controller), kind, 1, static_cast<long>(atoms.size()), atoms.data());
    // The sort reorders the atoms, so the box list is filled again from them. The rectangles are
    // read after that, which keeps both lists in position order for set_rects.
    for (size_t i = 0; i < atoms.size(); ++i)
        boxes[i] = static_cast<t_jbox *>(atom_getobj(&atoms[i]));
    std::vector<t_rect> rects = rects_of(boxes, kind);
    const auto low = [&](const t_rect &r) { return horizontal ? r.x : r.y; };
    const auto size = [&](const t_rect &r) { return horizontal ? r.width : r.height; };
    double sum = 0, first = 1e10, last = -1e10;
    for (const t_rect &r : rects) {
        sum += size(r);
        first = std::min(first, low(r));
        last = std::max(last, low(r) + size(r));
    }
    // With x 0, 30 and 200 and widths 20, 20 and 50, the span is 250 and the widths add up to 90,
    // so each of the two gaps is 80 and the boxes land at 0, 100 and 200. The divisor cannot be
    // zero, as edit_boxes asked for at least three boxes.
    const double gap = std::max(0.0, (last - first - sum) / static_cast<double>(rects.size() - 1));
    // Has to run upwards from the second box: each position builds on the neighbour just placed,
    // while the first box stays where it is.
    for (size_t i = 1; i < rects.size(); ++i)
        (horizontal ? rects[i].x : rects[i].y) = low(rects[i - 1]) + size(rects[i - 1]) + gap;
    jpatchercontroller_begintransaction_submenu_command(controller, "distributemenu", atom_getsym(argv + 1));
    set_rects(controller, kind, boxes, rects);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

void jpatchercontroller_addgeometryedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_setboxrect_imp), "setboxrect", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_moveboxes_imp), "moveboxes", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_fixwidth_imp), "fixwidth", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_alignboxes_imp), "alignboxes", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_alignboxes_specific_imp), "alignboxes_specific",
                                     false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_distribute_imp), "distribute", false);
    // Registered all the same, so that the message is known to the class and answers -1.
    jpatchercontroller_addeditmethod(c, as_method(sizeboxes_imp), "sizeboxes", false);
}
