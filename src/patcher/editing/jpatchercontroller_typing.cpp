// jpatchercontroller_typing.cpp: typing into boxes. Entering a text either keeps the box (undo puts the
// old text and rectangles back) or makes a new box of it (undo removes the new box and re-creates the
// old one with its cords); the spare commands made when typing began hold both ways back, and entering
// copies the one that applies. Groups are dissolved around the entering and made again after it, since
// the box they hold may be replaced.
#include "patcher/editing/jpatchercontroller_typing.h"

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;

// When typing begins, two spare commands are filled on the side: one that can re-create the box
// and one that can restore its text and rectangles. Entering then changes the text, sends the box
// its "enter" message and checks the patcher's log of new objects to learn whether a new box
// resulted. That decides which spare is cloned into the open command and what is recorded for
// redo, after which both spares are freed. Setting a text is the simpler path: it uses no spares
// and records the text directly before and after the change.
void drop(_undoable_command *&command)
{
    if (command)
        object_free(command);
    command = nullptr;
}

// The text an atom carries: a symbol's name or a "string" object's text; null for anything else.
const char *text_of(const atom *a)
{
    static symbol *const string = gensym("string");
    if (atom_gettype(a) == AT_SYMBOL)
        return atom_getsym(a)->name;
    // The class is checked before the cast, so an object of another class gives null and is not
    // read as a string.
    auto *x = atom_gettype(a) == AT_OBJECT ? static_cast<object *>(atom_getobj(a)) : nullptr;
    return x && object_classname(x) == string ? string_getptr(reinterpret_cast<_string *>(x)) : nullptr;
}

// Records both rectangles as they are at the moment of the call, so it is called before a change
// for the undo list and after it for the do list.
void save_rects(object *controller, undoable_list list, t_jbox *box)
{
    atom a;
    atom_setobj(&a, box);
    for (symbol *kind : {_common_symbols->s_patching_rect, _common_symbols->s_presentation_rect})
        jpatchercontroller_dosaveboxrects(controller, list, kind, 1, &a);
}

// Clones of the spare command's undo calls, in their order, go to the front of the open command's undo
// list.
void copy_undo(_jpatchercontroller *c, _undoable_command *spare)
{
    // Without a spare command or an open command there is nothing to copy from or into.
    if (!spare || !c->currentcommand)
        return;
    std::vector<_invocation *> calls;
    linklist_funall(spare->undolist, [](void *item, void *into) -> long {
        static_cast<std::vector<_invocation *> *>(into)->push_back(static_cast<_invocation *>(item));
        return 0;
    }, &calls);
    // Each added call lands at the front of the undo list, so going backwards keeps the order: a,
    // b, c are added as c, b, a and end up as a, b, c. They are cloned because the spare command
    // is freed later.
    for (auto at = calls.rbegin(); at != calls.rend(); ++at)
        undoable_command_add_invocation(c->currentcommand, UNDOABLE_UNDOLIST, 0, invocation_clone(*at), nullptr,
                                        nullptr);
}

// The ids of the boxes of each group the box belongs to.
std::vector<std::vector<atom>> groups_holding(_jpatcher *p, t_jbox *box)
{
    std::vector<std::vector<atom>> found;
    // Goes through all groups of the patcher, as the box may be in more than one.
    for (void *item : jpatcher_listitems(vorl::patcher::boxgroups(p))) {
        long count = 0;
        atom *boxes = nullptr;
        jboxgroup_getboxes(static_cast<_jboxgroup *>(item), &count, &boxes);
        std::vector<atom> ids;
        bool holds = false;
        for (long i = 0; i < count; ++i) {
            auto *member = static_cast<t_jbox *>(atom_getobj(boxes + i));
            // The loop does not stop at the box, because the ids of all members are needed to make
            // the group again.
            holds = holds || member == box;
            atom id;
            atom_setsym(&id, member->id);
            ids.push_back(id);
        }
        sysmem_freeptr(boxes);
        if (holds)
            found.push_back(std::move(ids));
    }
    return found;
}

void settext_of_box(t_jbox *box, const char *text)
{
    object_method(box, _common_symbols->s_settext, text);
}

}  // namespace

// Records the text field's present text as a call that would set it again. It must therefore run
// before the change for undo and after it for redo. Without a text field it records nothing and
// answers -1.
long jpatchercontroller_savetext(object *controller, undoable_list list, t_jbox *box, long entering, long setboxtext)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !box || !box->textfield)
        return -1;
    std::vector<atom> args(3);
    args[0] = vorl::patcher::moniker_atom(p, &box->b_ob);
    // The atoms follow the layout both handlers read: box, width flag, text. The width flag is 0,
    // so replaying the call does not fit the width anew; the rectangles are recorded separately.
    atom_setlong(&args[1], 0);
    atom_setobj(&args[2], string_new(interface_textfield_gettext(box->textfield)));
    // The fourth atom is added only on request; jpatchercontroller_settext_imp takes a missing one
    // as 0.
    if (setboxtext) {
        atom flag;
        atom_setlong(&flag, 1);
        args.push_back(flag);
    }
    vorl::patcher::record(controller, list, 0, entering ? _common_symbols->s_entertext : _common_symbols->s_settext,
                          args);
    return 0;
}

void jpatchercontroller_beginentertext(object *controller, t_jbox *box)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !box)
        return;
    // Spares left from an earlier typing describe an older state of a box and must not be used for
    // this one.
    drop(c->saveboxcommand);
    drop(c->savetextcommand);
    _undoable_command *current = c->currentcommand;
    atom a;
    atom_setobj(&a, box);
    c->saveboxcommand = undoable_command_new("savebox");
    // Recording goes into the current command, so each spare takes that place in turn while it is
    // filled. The command that was open before, or null, is put back at the end.
    c->currentcommand = c->saveboxcommand;
    jpatchercontroller_saveboxes(controller, c->saveboxcommand, UNDOABLE_UNDOLIST, NEWOBJECTS_SELECT, 1, &a);
    c->savetextcommand = undoable_command_new("savetext");
    c->currentcommand = c->savetextcommand;
    jpatchercontroller_savetext(controller, UNDOABLE_UNDOLIST, box, 1, 0);
    save_rects(controller, UNDOABLE_UNDOLIST, box);
    c->currentcommand = current;
}

long jpatchercontroller_entertext_imp(object *controller, symbol *, long argc, atom *argv)
{
    static symbol *const typing = gensym("typing");
    _jpatchercontroller *c = as_controller(controller);
    _jpatcher *p = edited_patcher(controller);
    t_jbox *box = p && argc >= 2 && argv ? jpatcher_boxfromatom(p, argv) : nullptr;
    if (!box)
        return -1;
    const long fixwidth = atom_getlong(argv + 1);
    // The text is optional here: without it the box is entered with the text it already has.
    const char *text = argc >= 3 ? text_of(argv + 2) : nullptr;
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        // Typing not announced by its text field is taken as beginning now, before the text changes.
        if (!c->savetextcommand)
            jpatchercontroller_beginentertext(controller, box);
        // Logging starts before the box is entered, since the log's size is what later tells a new
        // box from a kept one.
        jpatcher_beginlognewobjects(p);
    }
    if (text)
        settext_of_box(box, text);
    // Inside a transaction that is already open the entering becomes part of it; only a
    // transaction opened here is closed here.
    const bool opened = recording && !c->currentcommand;
    if (opened)
        jpatchercontroller_begintransaction_localized(controller, typing);
    const std::vector<std::vector<atom>> groups = groups_holding(p, box);
    // The deletion goes through the controller and comes after the transaction was opened, so it
    // belongs to the same step.
    for (const std::vector<atom> &ids : groups)
        jpatchercontroller_jboxgroup_delete(controller, static_cast<long>(ids.size()), const_cast<atom *>(ids.data()));
    // The box pointer may be dead once the box has been entered, so the moniker is made first and
    // box is looked up again from it. From then on box is the kept box, its replacement, or null.
    _dictionary *moniker = jpatcher_monikerforobject(p, &box->b_ob);
    if (zgetfn(box, _common_symbols->s_enter))
        object_method(box, _common_symbols->s_enter);
    box = reinterpret_cast<t_jbox *>(jpatcher_objectformoniker(p, reinterpret_cast<object *>(moniker)));
    if (box && fixwidth)
        jpatchercontroller_dofixwidth(box, c->currentview);
    if (recording && box) {
        atom entered;
        atom_setobj(&entered, box);
        // A logged new object means the text produced a new box. Redo then removes the old box and
        // creates the new one, in that order.
        if (jpatcher_getnewobjectssize(p) > 0) {
            atom old;
            // The recorded call needs its own clone, because this moniker is freed below.
            atom_setobj(&old, dictionary_clone(moniker));
            vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, _common_symbols->s_removeobjects, {old});
            jpatchercontroller_saveboxes(controller, c->currentcommand, UNDOABLE_DOLIST, NEWOBJECTS_SELECT, 1, &entered);
            // The re-creation of the old box is put in first and the removal of the new one after
            // it. As later calls go to the front, undo removes the new box before the old one
            // returns.
            copy_undo(c, c->saveboxcommand);
            vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, _common_symbols->s_removeobjects,
                                  {vorl::patcher::moniker_atom(p, &box->b_ob)});
        } else {
            // The same box was kept. Redo takes its text and rectangles as they are now, while
            // undo uses the spare filled when typing began, because the old values can no longer
            // be read from the box.
            jpatchercontroller_savetext(controller, UNDOABLE_DOLIST, box, 1, 0);
            save_rects(controller, UNDOABLE_DOLIST, box);
            copy_undo(c, c->savetextcommand);
        }
        // Used once: the next typing begins afresh.
        drop(c->saveboxcommand);
        drop(c->savetextcommand);
    }
    object_free(moniker);
    // The groups are made again by id before the transaction closes, so this too is part of the
    // step and covers a box that was replaced.
    for (const std::vector<atom> &ids : groups)
        jpatchercontroller_jboxgroup_create(controller, static_cast<long>(ids.size()), const_cast<atom *>(ids.data()));
    // Without recording neither a log nor a transaction was begun here, so there is none to end.
    if (!recording)
        return 0;
    if (opened)
        jpatchercontroller_endtransaction(controller);
    jpatcher_endlognewobjects(p);
    return 0;
}

// Calls the handler directly with the box itself in the first atom, where recorded calls have a
// moniker; jpatcher_boxfromatom is used for both.
long jpatchercontroller_entertext(object *controller, t_jbox *box, long fixwidth, const char *text)
{
    constexpr int64_t ui_kind = 2;
    constexpr int64_t typing_value = 769;
    std::vector<atom> args(2);
    atom_setobj(&args[0], box);
    atom_setlong(&args[1], fixwidth);
    // A null text adds no third atom, which leaves the box's text alone. Otherwise the string
    // object lives until the handler has returned.
    _string *kept = text ? string_new(text) : nullptr;
    if (kept) {
        atom a;
        atom_setobj(&a, kept);
        args.push_back(a);
    }
    // The event context covers just the handler call and must be ended on the way out.
    eventcontext_begin(ui_kind, 0, typing_value, nullptr);
    const long result = jpatchercontroller_entertext_imp(controller, _common_symbols->s_entertext,
                                                         static_cast<long>(args.size()), args.data());
    eventcontext_end();
    if (kept)
        object_free(kept);
    return result;
}

// Unlike entering, this requires a text, sends no "enter" and opens no transaction, so its calls
// go into whatever command the caller has open.
long jpatchercontroller_settext_imp(object *controller, symbol *, long argc, atom *argv)
{
    _jpatcher *p = edited_patcher(controller);
    t_jbox *box = p && argc >= 3 && argv ? jpatcher_boxfromatom(p, argv) : nullptr;
    const char *text = box ? text_of(argv + 2) : nullptr;
    if (!text)
        return -1;
    const long fixwidth = atom_getlong(argv + 1);
    const long setboxtext = argc >= 4 ? atom_getlong(argv + 3) : 0;
    const bool recording = jpatchercontroller_recording(controller);
    if (recording) {
        jpatchercontroller_savetext(controller, UNDOABLE_UNDOLIST, box, 0, setboxtext);
        // The rectangles are saved only if the width is to be fitted, as that is the step here
        // that resizes the box.
        if (fixwidth)
            save_rects(controller, UNDOABLE_UNDOLIST, box);
    }
    // The text is copied first: it may be the text field's own, which the change replaces.
    const std::string copy = text;
    settext_of_box(box, copy.c_str());
    if (fixwidth)
        jpatchercontroller_dofixwidth(box, as_controller(controller)->currentview);
    // On request the text is also parsed into the box's own binbuf, so that it agrees with what
    // the text field shows.
    if (setboxtext && box->text) {
        // binbuf_text takes the address of a character pointer, hence the local variable; the
        // characters stay those of copy.
        char *parsed = const_cast<char *>(copy.c_str());
        binbuf_text(box->text, &parsed, static_cast<long>(copy.size()));
    }
    if (recording) {
        // Reads the text back from the text field after the change, so redo sets what the field
        // really holds.
        jpatchercontroller_savetext(controller, UNDOABLE_DOLIST, box, 0, setboxtext);
        if (fixwidth)
            save_rects(controller, UNDOABLE_DOLIST, box);
    }
    return 0;
}

// The names must match the selectors that jpatchercontroller_savetext records, since undo and redo
// reach these handlers through them.
void jpatchercontroller_addtypingedits(vorlclass *c)
{
    using vorl::as_method;
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_entertext_imp), "entertext", true);
    jpatchercontroller_addeditmethod(c, as_method(jpatchercontroller_settext_imp), "settext", true);
}
