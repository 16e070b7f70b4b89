// jpatchercontroller.cpp: the patcher controller's class: making and freeing it with its undo manager,
// the questions the Undo and Redo menu items ask, undo, redo and revert.
#include "patcher/controller/jpatchercontroller.h"

#include <cstdint>
#include <set>
#include <functional>

#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/views/jpatcher_views.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"

namespace {

// A null controller gives a null manager, and the stack, menu and serial helpers below pass that
// null along instead of testing the controller again.
_undomanager *manager_of(object *x) { return x ? as_controller(x)->undomanager : nullptr; }

void *jpatchercontroller_new(object *patcher)
{
    // The lookup runs once and its answer is kept, null included, so jpatchercontroller_initclass
    // has to run before the first controller is made; after a failed lookup every later call here
    // answers null as well.
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_jpatchercontroller);
    auto *x = c ? static_cast<_jpatchercontroller *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->patcher = patcher;
    x->currentcommand = nullptr;
    x->coalescedfrom = nullptr;
    x->nesting = 0;
    x->coalescenext = 0;
    x->lastendtime = 0;
    x->currentview = nullptr;
    x->loadbangqueue = nullptr;
    x->logfile_name[0] = 0;
    x->autoedit = 0;
    x->creatingobject = 0;
    x->rememberedboxes = nullptr;
    x->rememberedlines = nullptr;
    x->pasteposition[0] = x->pasteposition[1] = 15.0;
    x->saveboxcommand = nullptr;
    x->savetextcommand = nullptr;
    // Made last because the manager is handed the controller, whose command, nesting and log name
    // fields hold their starting values by then.
    x->undomanager = undomanager_new(x);
    return x;
}

void jpatchercontroller_free(_jpatchercontroller *x)
{
    // The references make each pass work on the field itself, so the null below lands in the
    // controller and not in a copy. A transaction still open at this point loses its command here,
    // unfiled.
    for (_undoable_command *&held : {std::ref(x->currentcommand), std::ref(x->coalescedfrom),
                                     std::ref(x->saveboxcommand), std::ref(x->savetextcommand)}) {
        if (held)
            object_free(held);
        held = nullptr;
    }
    object_free(x->undomanager);
    // Cleared at once, so that manager_of answers null to anything the remaining steps call.
    x->undomanager = nullptr;
    jpatchercontroller_forgetloadbangs(&x->ob);
    delete x->rememberedboxes;
    delete x->rememberedlines;
    jpatchercontroller_deletelogfile(x);
}

// Index 0 is the newest command, the one undo or redo takes next. A missing stack and an empty one
// both come out as null, which canundo and canredo turn into 0.
_undoable_command *front(_linklist *stack)
{
    return stack ? static_cast<_undoable_command *>(linklist_getindex(stack, 0)) : nullptr;
}

_linklist *undo_stack(object *x) { return manager_of(x) ? manager_of(x)->undostack : nullptr; }
_linklist *redo_stack(object *x) { return manager_of(x) ? manager_of(x)->redostack : nullptr; }

long canundo(object *x) { return front(undo_stack(x)) ? 1 : 0; }
long canredo(object *x) { return front(redo_stack(x)) ? 1 : 0; }

// Answers an empty string, never null, when there is no command or it has no name. Otherwise the
// text is the command's own and lasts no longer than the command.
const char *name_of(_undoable_command *c) { return c && c->name ? c->name : ""; }
const char *topundoname(object *x) { return name_of(front(undo_stack(x))); }
const char *topredoname(object *x) { return name_of(front(redo_stack(x))); }

symbol *category_of(_undoable_command *c) { return c ? c->category : _common_symbols->s_empty; }
symbol *topundocategory(object *x) { return category_of(front(undo_stack(x))); }
symbol *topredocategory(object *x) { return category_of(front(redo_stack(x))); }

void *topserialnumber(object *x)
{
    // The number travels in the pointer-sized return value of a method: serial 7 comes back as the
    // pointer value 7, to be cast back and never followed.
    return reinterpret_cast<void *>(static_cast<intptr_t>(jpatchercontroller_topserialnumber(x)));
}

// A patcher's dictionary hands over the value of its "undo" entry, the form itself; a dictionary that
// holds the form under "undo" is read as well.
void restoreundofromdictionary(object *x, _dictionary *d)
{
    if (undomanager_holdsform(d))
        undomanager_fromdictionary(manager_of(x), d);
    else
        undomanager_fromform(manager_of(x), d);
}

_jpatcher *patcher_of(object *x) { return x ? reinterpret_cast<_jpatcher *>(as_controller(x)->patcher) : nullptr; }

// Undo, redo and revert run inside the same bracket as a transaction, without a command of their own.
long replay_bracket(object *x, long (*replay)(_undomanager *))
{
    // The controller must not be null here. Undo and redo ensure it through canundo and canredo,
    // which answer 0 for null, and revert tests it itself.
    _jpatchercontroller *c = as_controller(x);
    _jpatcher *p = patcher_of(x);
    // Holds back the load bangs of boxes the replay makes again until the patcher is whole. The
    // matching resume is in jpatchercontroller_endtransaction_loadbang below, so no path may leave
    // the function in between.
    loadbang_suspend();
    jpatcher_notifybegintransaction(p, c->currentview);
    // Replayed edits add what they changed to the view's selection, so it is emptied first;
    // otherwise the old selection would mix with the result.
    if (object *view = c->currentview) {
        object_attr_setvalueof(view, gensym("selectedboxes"), 0, nullptr);
        object_attr_setvalueof(view, gensym("selectedlines"), 0, nullptr);
    }
    // The answer is kept, not returned at once, because the closing steps have to run even when
    // the replay fails.
    const long result = replay(c->undomanager);
    jpatcher_notifyendtransaction(p, c->currentview);
    jpatchercontroller_endtransaction_loadbang(x);
    // Comes after the replay because the dirty state is worked out from the serial number on top
    // of the undo stack, which the replay has just moved.
    jpatcher_updatedirty(p);
    return result;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jpatchercontroller", as_method(jpatchercontroller_new),
                             as_method(jpatchercontroller_free), sizeof(_jpatchercontroller), nullptr, AT_OBJECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_begintransaction), "begintransaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_endtransaction), "endtransaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_canceltransaction), "canceltransaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(canundo), "canundo", AT_DIRECT, 0);
    class_addmethod(c, as_method(canredo), "canredo", AT_DIRECT, 0);
    class_addmethod(c, as_method(topundoname), "topundoname", AT_DIRECT, 0);
    class_addmethod(c, as_method(topredoname), "topredoname", AT_DIRECT, 0);
    class_addmethod(c, as_method(topserialnumber), "topserialnumber", AT_DIRECT, 0);
    class_addmethod(c, as_method(topundocategory), "topundocategory", AT_DIRECT, 0);
    class_addmethod(c, as_method(topredocategory), "topredocategory", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_undo), "undo", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchercontroller_redo), "redo", AT_DIRECT, 0);
    class_addmethod(c, as_method(restoreundofromdictionary), "restoreundofromdictionary", AT_DIRECT, 0);
    jpatchercontroller_addeditmethods(c);
    // The editing code's edits join through the class's registration hooks.
    run_class_registration(c);
    // Registered only after all methods are added, so whoever finds the class by name finds it
    // complete.
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// The edit messages a stored history may replay.
std::set<symbol *> &recorded_edits()
{
    static std::set<symbol *> names;
    return names;
}

}  // namespace

void jpatchercontroller_addeditmethod(vorlclass *c, method fn, const char *name, bool recorded)
{
    // Every edit becomes a message of the class, but only one added with recorded set enters the
    // set that jpatchercontroller_isrecordededit consults.
    class_addmethod(c, fn, name, AT_VARARGS, 0);
    if (recorded)
        recorded_edits().insert(gensym(name));
}

// Symbols are unique per name, so comparing pointers in the set compares names; a null selector is
// not an edit.
bool jpatchercontroller_isrecordededit(symbol *selector) { return selector && recorded_edits().count(selector); }

// With nothing to take, undo and redo change nothing: not even the view's selection.
long jpatchercontroller_undo(object *controller)
{
    return canundo(controller) ? replay_bracket(controller, undomanager_undo) : -1;
}

long jpatchercontroller_redo(object *controller)
{
    return canredo(controller) ? replay_bracket(controller, undomanager_redo) : -1;
}

void jpatchercontroller_revertchanges(object *controller)
{
    // Unlike undo and redo, this does not ask first whether there is anything to take: the bracket
    // runs, and empties the view's selection, even when the patcher already stands at its saved
    // state. The lambda supplies the result the bracket expects.
    if (controller)
        replay_bracket(controller, [](_undomanager *m) -> long {
            undomanager_revertchanges(m);
            return 0;
        });
}

int64_t jpatchercontroller_topserialnumber(object *controller)
{
    return undomanager_topserialnumber(manager_of(controller));
}

bool jpatchercontroller_isdirty(object *controller)
{
    _jpatcher *p = patcher_of(controller);
    // Tests for a different number, not a larger one. Saved at 12, a new edit makes 13 and the
    // patcher is dirty; undoing it brings 12 back on top and it is clean; undoing once more shows
    // 11 and it is dirty again.
    return p && jpatchercontroller_topserialnumber(controller) != p->savedserialnumber;
}

bool jpatchercontroller_recording(object *controller)
{
    _undomanager *m = manager_of(controller);
    // Not the plain opposite of jpatchercontroller_replaying: without a controller or manager both
    // answer false.
    return m && m->undoing == 0 && m->redoing == 0;
}

bool jpatchercontroller_replaying(object *controller)
{
    _undomanager *m = manager_of(controller);
    return m && (m->undoing != 0 || m->redoing != 0);
}

_undoable_command *jpatchercontroller_currentcommand(object *controller)
{
    return controller ? as_controller(controller)->currentcommand : nullptr;
}

void jpatchercontroller_saved(object *controller)
{
    _jpatcher *p = patcher_of(controller);
    if (!p)
        return;
    // Set before the log update is scheduled, since that update goes by whether the patcher is
    // clean.
    p->savedserialnumber = jpatchercontroller_topserialnumber(controller);
    undomanager_schedulelogupdate(manager_of(controller));
}

void jpatchercontroller_setpatcherview(object *controller, object *view)
{
    if (controller)
        as_controller(controller)->currentview = view;
}

void jpatchercontroller_initclass()
{
    // The static makes the class on the first call only, so repeated calls do not register it
    // twice.
    static vorlclass *const made = make_class();
    (void)made;
    undomanager_initclass();
}
