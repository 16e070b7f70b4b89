// jpatchercontroller_newobjects.cpp: "newobjects", "createobject" and "removeobjects": boxes made from
// box-holder dictionaries and removed again as undoable edits, and what is done to fresh boxes (front,
// selection, presentation, placing, avoidance, auto-connection, load bangs) before their removal is
// recorded to undo and their re-creation, as they ended up, to do.
#include "patcher/editing/jpatchercontroller_newobjects.h"

#include <algorithm>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/interface/interface_objectcollection.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/vorlworkspace.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;

// The caller owns the vector; for the remembered selection that is the controller, and
// forget_selection deletes it. An attribute that gives no values yields an empty vector, not null,
// so an empty selection can be told from one that was not remembered.
std::vector<atom> *copy_of(object *view, symbol *attribute)
{
    long count = 0;
    atom *values = nullptr;
    auto *kept = new std::vector<atom>;
    // Count and pointer start empty, so the attribute call allocates the atoms. They are copied
    // and then released here.
    if (object_attr_getvalueof(view, attribute, &count, &values) == 0 && values) {
        kept->assign(values, values + count);
        sysmem_freeptr(values);
    }
    return kept;
}

// Clears the pointers after deleting, so it can be called again at any time: newobjects calls it
// once through the remembering and once more when done.
void forget_selection(_jpatchercontroller *c)
{
    delete c->rememberedboxes;
    delete c->rememberedlines;
    c->rememberedboxes = nullptr;
    c->rememberedlines = nullptr;
}

// The lone new box that opens for typing: an object, message or comment box.
t_jbox *box_to_edit(_jpatchercontroller *c, const std::vector<atom> &made)
{
    // Two boxes made together open neither of them, even when editing was asked for.
    if (!c->autoedit || made.size() != 1)
        return nullptr;
    auto *box = static_cast<t_jbox *>(atom_getobj(&made.front()));
    symbol *name = box ? object_classname(box) : nullptr;
    const bool typed = name == _common_symbols->s_newobj || name == _common_symbols->s_message ||
                       name == _common_symbols->s_comment;
    return typed ? box : nullptr;
}

// The lines are cleared first and the boxes then replace the box selection, so nothing selected
// earlier stays beside the new boxes.
void set_selection(object *view, std::vector<atom> &boxes)
{
    object_attr_setvalueof(view, _common_symbols->s_selectedlines, 0, nullptr);
    object_attr_setvalueof(view, _common_symbols->s_selectedboxes, static_cast<long>(boxes.size()), boxes.data());
}

void show_in_presentation(object *controller, std::vector<atom> &boxes)
{
    // The four head atoms of the attribute message come before the boxes, so two boxes make six
    // atoms. The call goes through the controller's attribute edit, not straight to the boxes.
    std::vector<atom> args(4);
    atom_setsym(&args[0], _common_symbols->s_presentation);
    atom_setlong(&args[1], -1);
    atom_setlong(&args[2], 1);
    atom_setlong(&args[3], 1);
    args.insert(args.end(), boxes.begin(), boxes.end());
    jpatchercontroller_setattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
}

void add_to_front(_jpatcher *p, std::vector<atom> &boxes)
{
    jpatcher_bringtofront(p, _common_symbols->s_bringtofront, static_cast<long>(boxes.size()), boxes.data());
}

// The span holds only for the moment it is taken. After the boxes move it has to be asked for
// again, as arrange_in_view does before scrolling.
t_rect span_in(_jpatcher *p, object *view, std::vector<atom> &boxes)
{
    t_rect span{};
    jpatcher_boxspan_flags(&p->p_ob, view, static_cast<long>(boxes.size()), boxes.data(), JPATCHER_SPAN_NOLINES, &span);
    return span;
}

// The comparisons are strict, so rectangles that merely touch do not intersect: one from x 0 to 10
// and one starting at x 10 are apart.
bool intersect(const t_rect &a, const t_rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Boxes made away from the visible area land at its corner plus the paste position, which starts again
// at (15, 15) once it nears the far edges.
void place_in_view(_jpatchercontroller *c, object *view, std::vector<atom> &boxes, const t_rect &span, symbol *kind)
{
    static symbol *const getvisiblecanvasrect = gensym("getvisiblecanvasrect");
    if (!zgetfn(view, getvisiblecanvasrect))
        return;
    t_rect visible{};
    object_method(view, getvisiblecanvasrect, &visible);
    // Points at the controller's own two numbers, so a reset here lasts beyond this call.
    double *at = c->pasteposition;
    // With a visible area from 0 to 800 across, an x above 750 sets both coordinates back to 15,
    // even if y still had room.
    if (at[0] > visible.x + visible.width - 50 || at[1] > visible.y + visible.height - 50)
        at[0] = at[1] = 15.0;
    // Boxes already partly visible stay where they are. Otherwise the span's corner goes to the
    // paste position inside the area: visible x 200, span x 1000 and paste x 15 give a move of
    // -785, which lands the boxes at 215.
    if (!intersect(span, visible))
        jpatchercontroller_moveboxes(&c->ob, static_cast<long>(boxes.size()), boxes.data(), kind,
                                     visible.x - span.x + at[0], visible.y - span.y + at[1]);
}

void scroll_to_show(object *view, const t_rect &span)
{
    static symbol *const scrollviewtoshow = gensym("scrollviewtoshow");
    using scroll_fn = void (*)(object *, const t_rect *, long);
    // The looked-up method is called through its exact signature, since it takes a rectangle
    // pointer and a long. A view without the method does not scroll.
    if (method m = zgetfn(view, scrollviewtoshow))
        vorl::as_fn<scroll_fn>(m)(view, &span, 1);
}

void begin_editing(object *view, t_jbox *box)
{
    static symbol *const begineditbox = gensym("begineditbox");
    if (zgetfn(view, begineditbox))
        object_method(view, begineditbox, box);
}

// The view-side steps: the mode's rectangles, selection, placing, the paste offset, avoidance, scroll.
void arrange_in_view(_jpatchercontroller *c, object *view, std::vector<atom> &boxes, long flags, bool restoring,
                     bool scroll)
{
    _jpatcher *p = edited_patcher(&c->ob);
    // Restoring holds back only the placing; the offset and the avoidance follow their flags
    // alone.
    const bool place = (flags & NEWOBJECTS_PLACE) && !restoring;
    // The span is worked out only when one of the steps below will use it.
    if (!(flags & (NEWOBJECTS_AVOID | NEWOBJECTS_OFFSET)) && !scroll && !place)
        return;
    symbol *kind = jpatcher_rectkind_for_view(view);
    const long count = static_cast<long>(boxes.size());
    t_rect span = span_in(p, view, boxes);
    if (place)
        place_in_view(c, view, boxes, span, kind);
    // The move is the paste offset less the span's corner: an offset of 100 and a span starting at
    // x 40 shift the boxes by 60. All boxes move by the same amount and keep their arrangement.
    if (flags & NEWOBJECTS_OFFSET)
        jpatchercontroller_moveboxes(&c->ob, count, boxes.data(), kind, p->pasteoffset[0] - span.x,
                                     p->pasteoffset[1] - span.y);
    if (flags & NEWOBJECTS_AVOID) {
        double dx = 0, dy = 0;
        // A distance other than zero means the boxes were pushed aside, so the view scrolls to
        // them even if that was not asked for.
        if (jpatchercontroller_movetoavoidcollision(&c->ob, count, boxes.data(), view, &dx, &dy) == 0 &&
            (dx != 0 || dy != 0))
            scroll = true;
    }
    // Measured again, because the steps above may have moved the boxes.
    if (scroll)
        scroll_to_show(view, span_in(p, view, boxes));
}

// A box held by the debugger (its object is on the message stack) must outlive the stop.
t_jbox *held_by_debugger(const std::vector<t_jbox *> &boxes)
{
    // One held box is enough to stop the caller, so the search ends at the first. Boxes without an
    // object are passed over.
    for (t_jbox *box : boxes)
        if (object *x = jbox_get_object(box); x && msg_stack_contains_object(x))
            return box;
    return nullptr;
}

}  // namespace

// Works on the boxes in the patcher's log of new objects, so the log has to be open and filled
// when this is called. Steps that change the boxes come first and the recording comes after them,
// because the boxes are saved as they stand at that point.
void jpatchercontroller_processnewobjects(object *controller, object *view, long flags)
{
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    long count = 0;
    atom *logged = nullptr;
    // The request to edit the next box is dropped here too, so that it does not carry over to some
    // later box.
    if (!p || jpatcher_getnewobjects(p, &count, &logged) != 0) {
        if (c)
            c->autoedit = 0;
        return;
    }
    std::vector<atom> boxes(logged, logged + count);
    sysmem_freeptr(logged);
    const _undomanager *m = c->undomanager;
    const bool replaying = m->undoing || m->redoing;
    const bool restoring = m->restoring != 0;
    // A null command switches off the recording below, and with it the opening of the new box for
    // typing, which sits in the same block.
    _undoable_command *command = (flags & NEWOBJECTS_NOUNDO) ? nullptr : c->currentcommand;
    // An undo or redo scrolls to the boxes even without the flag; a restore does not scroll at
    // this point, whatever the flags say.
    const bool scroll = !restoring && ((flags & NEWOBJECTS_SCROLL) || replaying);
    // Decided before the selection step, because a box about to be edited is not selected there.
    t_jbox *edited = box_to_edit(c, boxes);
    if (view) {
        if (!replaying && patcherview_get_presentation(view))
            show_in_presentation(controller, boxes);
        if ((flags & NEWOBJECTS_SELECT) && !restoring && !patcherview_get_locked(view) && !edited)
            set_selection(view, boxes);
    }
    if ((flags & NEWOBJECTS_FRONT) && !replaying)
        add_to_front(p, boxes);
    // This runs without a view as well; the boxes then fit their patching rectangle and, if in
    // presentation, that one too.
    if (flags & NEWOBJECTS_FIXWIDTH)
        for (const atom &a : boxes)
            jpatchercontroller_dofixwidth(static_cast<t_jbox *>(atom_getobj(&a)), view);
    if (flags & NEWOBJECTS_RECENT)
        for (const atom &a : boxes)
            interface_objectcollection_addobject(p->classnamespace, gensym("recent"),
                                                 static_cast<t_jbox *>(atom_getobj(&a)));
    // Comes after the width fitting, so that spans and collisions are worked out from the final
    // widths.
    if (view)
        arrange_in_view(c, view, boxes, flags, restoring, scroll);
    if (flags & NEWOBJECTS_AUTOCONNECT)
        jpatchercontroller_autoconnectnewobjects(controller);
    // Reads the log again by itself, so the log must still be open here.
    jpatchercontroller_queueloadbangfornewobjects(controller);
    if (command) {
        // Undoing a creation is a removal of the same boxes, which is why the inverse goes into
        // the undo list.
        if (_invocation *removal = jpatchercontroller_create_removeobjects_invocation(controller, count, boxes.data()))
            undoable_command_add_invocation(command, UNDOABLE_UNDOLIST, 0, removal, nullptr, nullptr);
        // The offset flag is taken out because the saved boxes already stand at their offset
        // place; a redo that kept it would apply the offset step once more.
        jpatchercontroller_saveboxes(controller, command, UNDOABLE_DOLIST, flags & ~NEWOBJECTS_OFFSET, count,
                                     boxes.data());
        if (edited && view)
            begin_editing(view, edited);
    }
    // The request holds for one creation only.
    c->autoedit = 0;
}

void jpatchercontroller_rememberselection(object *controller, long flags)
{
    _jpatchercontroller *c = as_controller(controller);
    // Frees what an earlier call kept, so the pointers assigned below do not leak an older copy.
    forget_selection(c);
    // Has to happen before the boxes are made, since the selection step may replace what is
    // selected. Without the flag or a view both pointers stay null.
    if ((flags & NEWOBJECTS_AUTOCONNECT) && c->currentview) {
        c->rememberedboxes = copy_of(c->currentview, _common_symbols->s_selectedboxes);
        c->rememberedlines = copy_of(c->currentview, _common_symbols->s_selectedlines);
    }
}

void jpatchercontroller_forgetselection(object *controller) { forget_selection(as_controller(controller)); }

// Takes the flags and then one box-holder dictionary per box. The order is fixed: remember the
// selection, open the transaction, open the log, make the boxes, process them, then close the log
// and the transaction.
long jpatchercontroller_newobjects_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const insertobject = gensym("insertobject");
    static symbol *const insertobjects = gensym("insertobjects");
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!p || argc < 1 || !argv)
        return -1;
    const long flags = atom_getlong(argv);
    const bool recording = jpatchercontroller_recording(controller);
    jpatchercontroller_rememberselection(controller, flags);
    // The flags take the first atom, so two atoms mean one box and the singular name, three or
    // more the plural.
    if (recording)
        jpatchercontroller_begintransaction_localized(controller, argc > 2 ? insertobjects : insertobject);
    jpatcher_beginlognewobjects(p);
    for (long i = 1; i < argc; ++i) {
        atom made{};
        // Atoms that are not objects are skipped without stopping the rest.
        if (atom_gettype(argv + i) == AT_OBJECT)
            jpatcher_newobject(p, _common_symbols->s_newobject, 1, argv + i, &made);
    }
    jpatchercontroller_processnewobjects(controller, c->currentview, flags);
    forget_selection(c);
    long result = -1;
    // When the keep flag is set the log stays open, because jpatchercontroller_createobject still
    // has to read its box from it and closes it itself.
    if (!c->creatingobject)
        result = jpatcher_endlognewobjects(p);
    // While recording, the answer is that of the transaction and replaces the one from the log.
    if (recording)
        result = jpatchercontroller_endtransaction(controller);
    return result;
}

// Whoever sets this takes over ending the patcher's log, and has to clear the flag again so that
// later creations end their own.
void jpatchercontroller_setkeepnewobjects(object *controller, long flag)
{
    if (_jpatchercontroller *c = as_controller(controller))
        c->creatingobject = flag != 0;
}

// Set just before a creation; processing the new boxes clears it again whether or not a box was
// opened.
void jpatchercontroller_setautoeditnextbox(object *controller, long flag)
{
    if (_jpatchercontroller *c = as_controller(controller))
        c->autoedit = flag != 0;
}

long jpatchercontroller_newobjects(object *controller, long flags, long count, atom *dictionaries)
{
    if (count < 1 || !dictionaries)
        return -1;
    // One place more than there are dictionaries, for the flags in front: two dictionaries make
    // three atoms.
    std::vector<atom> args(static_cast<size_t>(count) + 1);
    atom_setlong(args.data(), flags);
    std::copy(dictionaries, dictionaries + count, args.begin() + 1);
    return jpatchercontroller_newobjects_imp(controller, _common_symbols->s_newobjects, count + 1, args.data());
}

t_jbox *jpatchercontroller_createobject(object *controller, _dictionary *d, long flags)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !d)
        return nullptr;
    // The box description goes under the box key of a holder, the form in which "newobjects" takes
    // its dictionaries.
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, &d->ob);
    atom args;
    atom_setobj(&args, holder);
    // Must be set before the call, or the log would be closed before the new box could be read
    // from it.
    jpatchercontroller_setkeepnewobjects(controller, 1);
    jpatchercontroller_newobjects(controller, flags, 1, &args);
    long count = 0;
    atom *made = nullptr;
    t_jbox *box = nullptr;
    // The box is found through the log, not through the result of the call. If the log cannot be
    // read the answer is null.
    if (jpatcher_getnewobjects(p, &count, &made) == 0)
        box = static_cast<t_jbox *>(atom_getobj(made));
    sysmem_freeptr(made);
    // Cleared before the log is ended here, so that the next "newobjects" ends its log by itself
    // again.
    jpatchercontroller_setkeepnewobjects(controller, 0);
    jpatcher_endlognewobjects(p);
    object_free(holder);
    return box;
}

long jpatchercontroller_removeobjects_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const removeobject = gensym("removeobject");
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!p || !argv)
        return -1;
    long refresh = 1;
    // A leading whole number is the refresh flag and not a box; without it refreshing is on. The
    // pointer and the count move on together so that only box names remain.
    if (argc > 0 && atom_gettype(argv) == AT_LONG) {
        refresh = atom_getlong(argv);
        ++argv;
        --argc;
    }
    const std::vector<t_jbox *> boxes = vorl::patcher::named_boxes(p, argc, argv);
    if (boxes.empty())
        return -1;
    // One held box refuses the whole removal. The test stands before the transaction, so a refusal
    // leaves nothing to close.
    if (t_jbox *held = held_by_debugger(boxes)) {
        object *x = jbox_get_object(held);
        object_error(x, "%s: object in use by debugger", object_classname(x)->name);
        return -1;
    }
    // These atoms hold plain pointers to the boxes, so everything that uses them has to come
    // before jpatcher_remove.
    std::vector<atom> targets = vorl::patcher::object_atoms(boxes);
    const long count = static_cast<long>(targets.size());
    const bool recording = jpatchercontroller_recording(controller);
    if (recording)
        jpatchercontroller_begintransaction_localized(controller, count == 1 ? removeobject
                                                                             : _common_symbols->s_removeobjects);
    if (object *view = jpatcher_get_firstview(&p->p_ob))
        patcherview_freegroup_withboxes(view, count, targets.data());
    _undomanager *m = c->undomanager;
    long result = 0;
    if (recording) {
        if (_invocation *removal = jpatchercontroller_create_removeobjects_invocation(controller, count, targets.data()))
            undoable_command_add_invocation(c->currentcommand, UNDOABLE_DOLIST, 0, removal, nullptr, nullptr);
        // The boxes are saved while they still exist, with the select flag for when an undo makes
        // them again. If saving fails the transaction is closed and the boxes stay, as their
        // removal could not be undone.
        if (jpatchercontroller_saveboxes(controller, c->currentcommand, UNDOABLE_UNDOLIST, NEWOBJECTS_SELECT, count,
                                         targets.data()) != 0) {
            jpatchercontroller_endtransaction(controller);
            return -1;
        }
    } else if (refresh && m->replaying) {
        // The next redo (after an undo) or undo (after a redo) makes the boxes as they are now.
        jpatchercontroller_refreshboxes(controller, m->replaying, m->undoing ? UNDOABLE_DOLIST : UNDOABLE_UNDOLIST,
                                        NEWOBJECTS_SELECT, count, targets.data());
    }
    // Its result is the answer of the edit; unlike in "newobjects", the end of the transaction
    // does not replace it.
    result = jpatcher_remove(p, _common_symbols->s_remove, count, targets.data());
    if (recording)
        jpatchercontroller_endtransaction(controller);
    return result;
}

// The first atom must name a box by something other than a whole number, which would be taken as
// the refresh flag.
long jpatchercontroller_removeobjects(object *controller, long count, atom *boxes)
{
    return jpatchercontroller_removeobjects_imp(controller, _common_symbols->s_removeobjects, count, boxes);
}

void jpatchercontroller_queueloadbangfornewobjects(object *controller)
{
    static symbol *const loadbangonpaste = gensym("loadbangonpaste");
    auto *c = as_controller(controller);
    // Nothing is queued when the preference is off or while the workspace is being restored.
    if (!c || !interface_preferences_getlong(loadbangonpaste) ||
        vorlworkspace_inside_restore(vorlworkspace_getglobal(), nullptr))
        return;
    long count = 0;
    atom *boxes = nullptr;
    if (jpatcher_getnewobjects(edited_patcher(controller), &count, &boxes) == 0)
        jpatchercontroller_queueloadbangs(controller, count, boxes);
    sysmem_freeptr(boxes);
}

void jpatchercontroller_addboxedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_newobjects_imp), "newobjects", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_removeobjects_imp), "removeobjects", true);
    // Takes typed arguments and returns a box, so it is added as a direct method and not as an
    // edit. What it does is still recorded, by the "newobjects" it calls.
    class_addmethod(c, as_method(jpatchercontroller_createobject), "createobject", AT_DIRECT, 0);
}
