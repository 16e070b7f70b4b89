// jpatchercontroller_paste.cpp: copy, cut, paste and duplicate. A copy writes the boxes, the cords
// between them and their groups as a patcher dictionary through the class "clipboard"; a paste creates
// the boxes through the patcher's paste and the controller's treatment of new boxes, placed at the
// paste position, which moves 15 right and down with every paste so that copies do not cover each
// other.
#include "patcher/editing/jpatchercontroller_paste.h"

#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/clipboard_text.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher_versions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/keystate.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;

// One distance serves three uses: where the first paste after a copy lands, how far each later
// paste moves on, and how far a duplicate sits from its source. After a copy, three pastes land at
// 15, 30 and 45 in both directions.
constexpr double kPasteStep = 15.0;
constexpr long kDuplicateFlags = NEWOBJECTS_FRONT | NEWOBJECTS_SCROLL | NEWOBJECTS_SELECT;

// Makes an integer pointer-sized so that it can go through the clipboard's send next to the
// dictionary pointer.
void *as_arg(long value) { return reinterpret_cast<void *>(value); }

// The patcher must not be null; callers check it first. Setting (0, 0) is how the point is cleared
// after a paste.
void set_offset_point(_jpatcher *p, double x, double y)
{
    p->pasteoffset[0] = x;
    p->pasteoffset[1] = y;
}

// The paste offset point follows the paste position for the time of one paste, unless the caller
// placed it itself (offset disabled).
class OffsetScope {
public:
    // Takes the paste position as it stands at this moment, so the scope has to open before the
    // boxes are created. When the offset is disabled, the point that paste_at or the duplicate has
    // set stays in force.
    OffsetScope(_jpatchercontroller *c, _jpatcher *p) : c_(c), p_(p)
    {
        if (!c_->offsetdisabled)
            set_offset_point(p_, c_->pasteposition[0], c_->pasteposition[1]);
    }
    // The flag is read a second time here, so it must keep its value while the scope lives.
    // paste_at and the duplicate respect this by restoring the flag after the inner paste has
    // returned and this destructor has run.
    ~OffsetScope()
    {
        if (!c_->offsetdisabled)
            set_offset_point(p_, 0.0, 0.0);
    }
    OffsetScope(const OffsetScope &) = delete;
    OffsetScope &operator=(const OffsetScope &) = delete;

private:
    _jpatchercontroller *c_;
    _jpatcher *p_;
};

// The boxes of one paste: the new-box and new-group logs open, the selection remembered for
// auto-connection, and what the flags ask done to the new boxes at the end.
class PasteScope {
public:
    // The selection is remembered before a box is made, because selecting the new boxes would
    // replace it and auto-connection needs the earlier one. The two logs then collect what is
    // created until the scope ends.
    PasteScope(object *controller, long flags) : controller_(controller), flags_(flags)
    {
        jpatchercontroller_rememberselection(controller_, flags_);
        jpatcher_beginlognewobjects(edited_patcher(controller_));
        jboxgroup_beginlognewgroups();
    }
    // Closes in reverse order of opening. finish() reads both logs and the remembered selection,
    // so it has to run before this; on an early exit the logs are still closed.
    ~PasteScope()
    {
        jboxgroup_endlognewgroups();
        jpatcher_endlognewobjects(edited_patcher(controller_));
        jpatchercontroller_forgetselection(controller_);
    }
    PasteScope(const PasteScope &) = delete;
    PasteScope &operator=(const PasteScope &) = delete;

    // The new boxes as the flags ask, their groups recorded; with grouped, the new boxes made a group.
    void finish(bool grouped)
    {
        // The new boxes are treated first, then the groups that came with them are recorded, and
        // the group around the whole paste is made last.
        jpatchercontroller_processnewobjects(controller_, as_controller(controller_)->currentview, flags_);
        jpatchercontroller_processnewgroups(controller_);
        if (!grouped)
            return;
        long count = 0;
        atom *boxes = nullptr;
        // A group is made from two boxes up: a pasted "group" entry that yields a single box
        // leaves that box ungrouped.
        if (jpatcher_getnewobjects(edited_patcher(controller_), &count, &boxes) == 0 && count > 1)
            jpatchercontroller_jboxgroup_create(controller_, count, boxes);
        sysmem_freeptr(boxes);
    }

private:
    object *controller_;
    long flags_;
};

// A transaction open for the lifetime of the scope, named by the "transactions" table.
class Transaction {
public:
    // These scopes nest: a paste opens "paste", and the dictionary paste it calls opens
    // "pastefromdictionary" inside it. Since the destructor ends the transaction, the early
    // returns after this point cannot leave one open.
    Transaction(object *controller, const char *selector) : controller_(controller)
    {
        jpatchercontroller_begintransaction_localized(controller_, gensym(selector));
    }
    ~Transaction() { jpatchercontroller_endtransaction(controller_); }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    object *controller_;
};

// The common body of copy, compressed copy and cut. It returns the clipboard's answer, or -1 when
// there is no patcher or nothing to copy; callers that go on to remove boxes depend on that
// answer.
long copy(object *controller, long count, atom *boxes, long compressed)
{
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // A new copy starts the series again: copy, paste, paste, copy, paste lands at 15, 30 and then
    // 15.
    c->pasteposition[0] = c->pasteposition[1] = kPasteStep;
    _dictionary *d = nullptr;
    if (jpatchercontroller_copytodictionary(controller, count, boxes, &d) != 0)
        return -1;
    // The version and the class namespace are added here and not in
    // jpatchercontroller_copytodictionary, whose other caller, the duplicate, adds the version
    // itself.
    jpatcher_appendappversiontodictionary(d);
    jpatcher_appendclassnamespacetodictionary(p, d);
    long result = -1;
    {
        // The session lives in its own block, so it is closed before the dictionary it was given
        // is freed.
        vorl::patcher::ClipboardSession clipboard(&p->p_ob);
        result = clipboard.send("fromdictionary_compress", d, as_arg(compressed));
    }
    object_free(d);
    return result;
}

}  // namespace

long jpatchercontroller_copytodictionary(object *controller, long count, atom *boxes, _dictionary **out)
{
    _jpatcher *p = edited_patcher(controller);
    // Cleared before the checks, so a caller that gets -1 finds null and has nothing to free.
    if (out)
        *out = nullptr;
    std::vector<atom> named = vorl::patcher::object_atoms(vorl::patcher::named_boxes(p, count, boxes));
    if (!p || !out || named.empty())
        return -1;
    // From here on the count is that of the boxes actually found, which can be smaller than the
    // count passed in.
    const auto n = static_cast<long>(named.size());
    _dictionary *d = dictionary_new();
    jpatcher_appendboxestodictionary(p, d, n, named.data());
    long linecount = 0;
    atom *lines = nullptr;
    jpatcher_getfullyconnectedlines(p, n, named.data(), &linecount, &lines);
    jpatcher_appendlinestodictionary(p, d, linecount, lines);
    sysmem_freeptr(lines);
    // Groups are read through a view. A patcher without one is still copied, but its dictionary
    // carries no groups.
    if (object *view = jpatcher_get_firstview(&p->p_ob))
        patcherview_appendgroupstodictionary(view, d, n, named.data());
    *out = d;
    return 0;
}

long jpatchercontroller_copyboxes(object *controller, long count, atom *boxes, long compressed)
{
    return copy(controller, count, boxes, compressed);
}

long jpatchercontroller_copyboxes_imp(object *controller, symbol *s, long argc, atom *argv)
{
    static symbol *const copycompressed = gensym("copycompressed");
    // Two messages share this handler, and the selector alone tells them apart: "copycompressed"
    // passes 1, "copy" passes 0.
    return copy(controller, argc, argv, s == copycompressed);
}

long jpatchercontroller_cutboxes(object *controller, long count, atom *boxes)
{
    // Tested before the transaction opens, so a controller without a patcher records nothing.
    if (!edited_patcher(controller))
        return -1;
    Transaction transaction(controller, "cut");
    const long result = copy(controller, count, boxes, 0);
    // The boxes are removed only once the clipboard has accepted them; if the copy fails they stay
    // where they are.
    if (result == 0) {
        _jpatchercontroller *c = as_controller(controller);
        // This has to follow copy(), which has just set the position to 15. From zero, the first
        // paste lands on the old place and the second 15 further on.
        c->pasteposition[0] = c->pasteposition[1] = 0.0;
        jpatchercontroller_removeobjects(controller, count, boxes);
    }
    return result;
}

long jpatchercontroller_cutboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    return jpatchercontroller_cutboxes(controller, argc, argv);
}

long jpatchercontroller_paste_imp(object *controller, symbol *, long argc, atom *argv)
{
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    // Without an argument no creation flags are set, so the plain message does not even select
    // what it pastes; jpatchercontroller_paste passes the usual set.
    const long flags = argc > 0 && argv ? atom_getlong(argv) : 0;
    Transaction transaction(controller, "paste");
    long result = -1;
    {
        vorl::patcher::ClipboardSession clipboard(&p->p_ob);
        const long types = clipboard.send("datatypes");
        // The types are bits, and more than one may be set. The patcher dictionary is tried first;
        // the older text is used only when the clipboard offers no dictionary, not as a second
        // attempt after a failed one.
        if (types & vorl::patcher::CLIPBOARD_PATCHER) {
            _dictionary *d = nullptr;
            if (clipboard.send("todictionary", &d) == 0 && d) {
                result = jpatchercontroller_pastefromdictionary(controller, d, flags);
                object_free(d);
            }
        } else if (types & vorl::patcher::CLIPBOARD_OLDFORM) {
            binbuf *b = binbuf_new();
            long marked = 0;
            // The clipboard fills in marked along with the text, and it is handed on as the
            // wrapped argument of the text paste.
            if (b && clipboard.send("tobinbuf", b, &marked) == 0)
                result = jpatchercontroller_pastefrombinbuf(controller, b, marked, flags);
            if (b)
                freeobject(reinterpret_cast<object *>(b));
        }
    }
    // Advanced after the paste, because OffsetScope reads the position during it. The step does
    // not depend on the result.
    c->pasteposition[0] += kPasteStep;
    c->pasteposition[1] += kPasteStep;
    return result;
}

long jpatchercontroller_paste(object *controller)
{
    atom flags;
    atom_setlong(&flags, PASTE_FLAGS);
    return jpatchercontroller_paste_imp(controller, gensym("paste"), 1, &flags);
}

namespace {

// Pastes at a point: the offset point is the point, not the paste position.
template <typename Paste>
long paste_at(object *controller, double x, double y, Paste paste)
{
    // Runs a paste with the point fixed by the caller. With the offset disabled, the OffsetScope
    // inside the paste neither overwrites the point nor clears it, so both are done here.
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    set_offset_point(p, x, y);
    const long disabled = jpatchercontroller_disableoffset(controller, 1);
    const long result = paste();
    // Puts back the earlier value instead of 0, so a caller that had already disabled the offset
    // keeps it disabled.
    jpatchercontroller_disableoffset(controller, disabled);
    set_offset_point(p, 0.0, 0.0);
    return result;
}

}  // namespace

long jpatchercontroller_pasteat(object *controller, double x, double y)
{
    // Goes through the normal paste message, so the choice of clipboard form, the transaction and
    // the advance of the paste position are the same as for a plain paste.
    return paste_at(controller, x, y, [controller] {
        atom flags;
        atom_setlong(&flags, PASTE_AT_FLAGS);
        return jpatchercontroller_paste_imp(controller, gensym("paste"), 1, &flags);
    });
}

long jpatchercontroller_pastedictobjat(object *controller, _dictionary *d, double x, double y)
{
    // Takes the dictionary directly, without the clipboard or the paste position. The dictionary
    // is not freed here and stays with the caller.
    return paste_at(controller, x, y,
                    [controller, d] { return jpatchercontroller_pastefromdictionary(controller, d, PASTE_AT_FLAGS); });
}

long jpatchercontroller_pastefromdictionary(object *controller, _dictionary *d, long flags)
{
    static symbol *const group = gensym("group");
    _jpatcher *p = edited_patcher(controller);
    if (!p || !d)
        return -1;
    // The order of these locals matters, since they are destroyed in reverse: the logs close
    // first, then the offset point is cleared, and the transaction ends last, around everything.
    Transaction transaction(controller, "pastefromdictionary");
    OffsetScope offset(as_controller(controller), p);
    object *grouped = nullptr;
    // grouped stays null when there is no "group" entry. That one pointer decides both which
    // dictionary is pasted and whether finish() groups the new boxes.
    dictionary_getdictionary(d, group, &grouped);
    PasteScope paste(controller, flags);
    // Styles the paste brought that none of its boxes uses are dropped; the patcher's own stay.
    vorlcore_jpatcher_prepastestyles(&p->p_ob);
    const long result = jpatcher_pastefromdictionary(p, grouped ? reinterpret_cast<_dictionary *>(grouped) : d);
    vorlcore_jpatcher_postpastestyles(&p->p_ob);
    // Must come after the paste has filled the logs and before the scope closes them.
    paste.finish(grouped != nullptr);
    return result;
}

long jpatchercontroller_pastefrombinbuf(object *controller, binbuf *b, long wrapped, long flags)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !b)
        return -1;
    // Checked before the transaction and the logs open, so refused text creates no boxes and no
    // undo step.
    if (!vorl::patcher::clipboard_oldform_is_patcher_only(b)) {
        object_error(&p->p_ob, "paste: the text holds messages for other receivers than the patcher");
        return -1;
    }
    Transaction transaction(controller, "pastefrombinbuf");
    OffsetScope offset(as_controller(controller), p);
    PasteScope paste(controller, flags);
    const long result = jpatcher_pastefrombinbuf(p, b, wrapped);
    // The text form has no "group" entry to look for, so the pasted boxes are not grouped as a
    // whole.
    paste.finish(false);
    return result;
}

void jpatchercontroller_processnewgroups(object *controller)
{
    static symbol *const wrapper = gensym("boxgroup_create_wrapper");
    // Reads the log of new groups, so it belongs between jboxgroup_beginlognewgroups and
    // jboxgroup_endlognewgroups, as in PasteScope::finish.
    const long groups = jboxgroup_loggedgroupscount();
    if (groups <= 0 || !jpatchercontroller_recording(controller))
        return;
    // One wrapper encloses the records of all logged groups, so a paste that brought three groups
    // adds three creations under a single entry.
    jpatchercontroller_wrapper_begin(controller, wrapper);
    for (long i = 0; i < groups; ++i) {
        long count = 0;
        atom *boxes = nullptr;
        if (jboxgroup_boxes_forloggedgroup(i, &count, &boxes) == 0)
            jpatchercontroller_recordgroupcreation(controller, count, boxes);
        sysmem_freeptr(boxes);
    }
    jpatchercontroller_wrapper_end(controller, 0);
}

long jpatchercontroller_disableoffset(object *controller, long value)
{
    if (!controller)
        return 0;
    _jpatchercontroller *c = as_controller(controller);
    const long old = c->offsetdisabled;
    // Stored as 0 or 1 whatever was passed, and the old value is returned so that a caller can
    // restore it when done.
    c->offsetdisabled = value != 0;
    return old;
}

long jpatchercontroller_duplicateboxes(object *controller, long count, atom *boxes)
{
    static symbol *const patchingmechanics = gensym("patchingmechanics");
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return -1;
    Transaction transaction(controller, "dup");
    _dictionary *d = nullptr;
    if (jpatchercontroller_copytodictionary(controller, count, boxes, &d) != 0)
        return -1;
    // Disabled in either case, so the nested paste leaves the point alone. The old value then
    // tells whether the caller had placed the point itself: if not, it becomes (15, 15); if so,
    // the caller's point is used.
    const long disabled = jpatchercontroller_disableoffset(controller, 1);
    if (!disabled)
        set_offset_point(p, kPasteStep, kPasteStep);
    long flags = kDuplicateFlags;
    // Limited to one box because auto-connection joins a single new box to what was selected
    // before.
    if (count == 1 && interface_preferences_getlong(patchingmechanics) && ShiftKeyDown())
        flags |= NEWOBJECTS_AUTOCONNECT;
    jpatcher_appendappversiontodictionary(d);
    const long result = jpatchercontroller_pastefromdictionary(controller, d, flags);
    set_offset_point(p, 0.0, 0.0);
    jpatchercontroller_disableoffset(controller, disabled);
    // The duplicate owns the dictionary it had copied, and the paste does not take it over.
    object_free(d);
    return result;
}

long jpatchercontroller_duplicateboxes_imp(object *controller, symbol *, long argc, atom *argv)
{
    return jpatchercontroller_duplicateboxes(controller, argc, argv);
}

void jpatchercontroller_addclipboardedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_copyboxes_imp), "copy", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_copyboxes_imp), "copycompressed", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_cutboxes_imp), "cut", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_paste_imp), "paste", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_duplicateboxes_imp), "duplicate", false);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_replaceboxes_imp), "replace", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_pastereplaceboxes_imp), "pastereplace", false);
    // These are not (symbol, argc, argv) handlers, so they are added with their own argument
    // types: "disableoffset" takes one integer, the other two are declared AT_DIRECT.
    class_addmethod(c, as_method(jpatchercontroller_pastedictobjat), "pastedictobjat", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_disableoffset), "disableoffset", AT_LONG, 0);
    class_addmethod(c, as_method(jpatchercontroller_reverttosaved), "reverttosaved", AT_DIRECT, 0);
}
