// jpatchercontroller_transactions.cpp: the controller's transactions. Edits record into the command of
// the open transaction; the outermost end files it on the undo stack, or merges it into the newest
// command when coalescing was asked; a cancel drops it, taking back what it did on request. Load bangs
// of boxes made meanwhile wait for the outermost end.
#include <chrono>
#include <cstring>

#include "patcher/boxes/jbox_busy.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

constexpr double coalesce_window_ms = 200.0;

// A steady clock, so a change of the system's time can neither stretch nor shrink the coalescing
// window.
double monotonic_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

vorl::patcher::TransactionClock g_clock = monotonic_ms;

_jpatcher *patcher_of(_jpatchercontroller *c) { return reinterpret_cast<_jpatcher *>(c->patcher); }

_undoable_command *newest(_jpatchercontroller *c)
{
    // Index 0 is the top of the undo stack, which is also where a cancelled reopening puts its
    // command back.
    return static_cast<_undoable_command *>(linklist_getindex(c->undomanager->undostack, 0));
}

bool same_name(_undoable_command *cmd, const char *name)
{
    // Names are compared by their text. A missing command or a missing name on either side counts
    // as different.
    return cmd && cmd->name && name && std::string_view(cmd->name) == name;
}

// A copy of a command as it was filed, to put back should the transaction that reopened it be cancelled.
_undoable_command *copy_of(_undoable_command *cmd)
{
    _undoable_command *copy = undoable_command_new(cmd->name);
    if (!copy)
        return nullptr;
    copy->serialnumber = cmd->serialnumber;
    copy->category = cmd->category;
    // Both lists are cloned item by item in their order, because the reopened command goes on
    // changing its own invocations while the copy has to stay as it was.
    for (auto [from, to] : {std::pair{cmd->dolist, copy->dolist}, std::pair{cmd->undolist, copy->undolist}})
        linklist_funall(from, [](void *item, void *list) -> long {
            if (_invocation *clone = invocation_clone(static_cast<_invocation *>(item)))
                linklist_append(static_cast<_linklist *>(list), clone);
            return 0;
        }, to);
    return copy;
}

// The newest command reopened for the transaction being begun, when coalescing applies.
_undoable_command *reopened(_jpatchercontroller *c, const char *name)
{
    // Four things must hold: coalescing was asked for, the name is given, the newest command bears
    // it, and less than 200 ms have passed. After an end at 1000 ms, a begin at 1150 reopens the
    // command and one at 1200 does not.
    if (!c->coalescenext || !name || !same_name(newest(c), name) ||
        g_clock() - c->lastendtime >= coalesce_window_ms)
        return nullptr;
    // The command leaves the stack while it is open. It gets back there through the normal end, or
    // as its copy in coalescedfrom after a cancel.
    _undoable_command *cmd = undomanager_popundo(c->undomanager);
    c->coalescedfrom = copy_of(cmd);
    return cmd;
}

void forget_copy(_jpatchercontroller *c)
{
    if (c->coalescedfrom)
        object_free(c->coalescedfrom);
    c->coalescedfrom = nullptr;
}

void with_undoing(_jpatchercontroller *c, _linklist *list)
{
    // A counter and not a flag, so a replay started within another leaves the outer one still
    // marked as undoing.
    ++c->undomanager->undoing;
    undoable_command_invokelist(list);
    --c->undomanager->undoing;
}

void notify_end(_jpatchercontroller *c)
{
    // The end notice goes out before the load bangs run. The second call also resumes the load
    // bangs suspended at the begin, so each outermost end has to pass through here.
    jpatcher_notifyendtransaction(patcher_of(c), c->currentview);
    jpatchercontroller_endtransaction_loadbang(&c->ob);
}

// The parameter hub of the top-level patcher, when it has one.
object *hub_of(_jpatcher *p)
{
    static symbol *const gethub = gensym("gethub");
    object *top = p ? jpatcher_get_toppatcher(&p->p_ob) : nullptr;
    // The method is looked up before it is called, so a top patcher that has no hub method simply
    // gives null.
    return top && zgetfn(top, gethub) ? static_cast<object *>(object_method(top, gethub)) : nullptr;
}

symbol *namespace_of(t_jbox *box)
{
    symbol *ns = object_class(box) ? class_namespace(object_class(box)) : nullptr;
    return ns ? ns : _common_symbols->s_nobox;
}

}  // namespace

namespace vorl::patcher {

TransactionClock set_transaction_clock(TransactionClock clock)
{
    // Null stands for the built-in clock in both directions, so handing the returned value back
    // restores the earlier state.
    const TransactionClock previous = g_clock == monotonic_ms ? nullptr : g_clock;
    g_clock = clock ? clock : monotonic_ms;
    return previous;
}

double transaction_clock_now() { return g_clock(); }

}  // namespace vorl::patcher

long jpatchercontroller_begintransaction(object *controller, const char *name)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !c->undomanager)
        return -1;
    // A nested begin just counts. Its name is ignored, and a pending request to coalesce stays for
    // the next outermost begin.
    if (c->currentcommand) {
        ++c->nesting;
        return 0;
    }
    c->currentcommand = reopened(c, name);
    // Cleared after reopened has read it, and cleared even if nothing was reopened, so one request
    // serves one transaction.
    c->coalescenext = 0;
    if (!c->currentcommand)
        c->currentcommand = undoable_command_new(name);
    c->nesting = 1;
    loadbang_suspend();
    jpatcher_notifybegintransaction(patcher_of(c), c->currentview);
    return 0;
}

long jpatchercontroller_endtransaction(object *controller)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !c->currentcommand || c->nesting <= 0)
        return -1;
    // Begin, begin, end, end takes the count through 1, 2, 1, 0, and the last end alone goes on to
    // file the command.
    if (--c->nesting > 0)
        return 0;
    _undoable_command *cmd = c->currentcommand;
    // The field is emptied before filing and notifying, so that an edit set off by those calls
    // begins a transaction of its own instead of writing into this command.
    c->currentcommand = nullptr;
    forget_copy(c);
    // A command without anything to redo is freed and leaves no undo step. In that case
    // lastendtime and the dirty state are not updated either.
    if (linklist_getsize(cmd->dolist) > 0) {
        // The keys serve to find edits to merge while the command is open. They are built from
        // object addresses, which must not be relied on once the command is stored.
        undoable_command_dropkeys(cmd);
        undomanager_pushundoablecommand(c->undomanager, cmd);
        c->lastendtime = g_clock();
        jpatcher_updatedirty(patcher_of(c));
    } else {
        object_free(cmd);
    }
    notify_end(c);
    return 0;
}

long jpatchercontroller_canceltransaction(object *controller, long rollback)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !c->currentcommand)
        return -1;
    // A nested cancel just lowers the count, whatever rollback says. What it recorded stays in the
    // command, and the outermost end or cancel decides on it.
    if (--c->nesting > 0)
        return 0;
    _undoable_command *cmd = c->currentcommand;
    c->currentcommand = nullptr;
    c->nesting = 0;
    // Both fields are taken into locals before the replay, which may run arbitrary edit methods on
    // this controller.
    _undoable_command *earlier = c->coalescedfrom;
    c->coalescedfrom = nullptr;
    if (rollback) {
        with_undoing(c, cmd->undolist);
        // A reopened command's undo list takes back its earlier edits too: they are done again.
        if (earlier)
            with_undoing(c, earlier->dolist);
    }
    object_free(cmd);
    // The command this transaction had reopened goes back as it was filed.
    if (earlier)
        linklist_insertindex(c->undomanager->undostack, earlier, 0);
    notify_end(c);
    return 0;
}

long jpatchercontroller_begintransaction_localized(object *controller, symbol *selector)
{
    static symbol *const transactions = gensym("transactions");
    const char *text = interface_preferences_localize(transactions, selector);
    // The localized text becomes the command's name, and coalescing compares that text. A selector
    // without a translation gives an empty name.
    return jpatchercontroller_begintransaction(controller, text ? text : "");
}

long jpatchercontroller_begintransaction_submenu_command(object *controller, const char *, symbol *mode)
{
    return jpatchercontroller_begintransaction_localized(controller, mode);
}

bool jpatchercontroller_transactionnamed(object *controller, symbol *selector)
{
    static symbol *const transactions = gensym("transactions");
    _undoable_command *cmd = controller && jpatchercontroller_insidetransaction(controller)
                                 ? jpatchercontroller_currentcommand(controller)
                                 : nullptr;
    const char *text = selector ? interface_preferences_localize(transactions, selector) : nullptr;
    if (!cmd || !cmd->name)
        return false;
    const char *wanted = text && *text ? text : selector->name;
    // A partial match is enough: the command's name may contain more than the wanted text. The
    // selector's own name is sought when there is no localized text.
    return std::strstr(cmd->name, wanted) != nullptr;
}

long jpatchercontroller_renametransaction_localized(object *controller, symbol *selector)
{
    static symbol *const transactions = gensym("transactions");
    _undoable_command *cmd = jpatchercontroller_currentcommand(controller);
    if (!cmd)
        return -1;
    const char *text = interface_preferences_localize(transactions, selector);
    // The new name is also the one a later transaction must bear to be coalesced with this
    // command.
    undoable_command_setname(cmd, text ? text : "");
    return 0;
}

void jpatchercontroller_coalesce_next_transaction(object *controller)
{
    if (controller)
        as_controller(controller)->coalescenext = 1;
}

void jpatchercontroller_wrapper_begin(object *controller, symbol *selector)
{
    // Opens nothing when the controller is not recording. The matching end makes the same test, so
    // the recording state must be the same at both calls.
    if (jpatchercontroller_recording(controller))
        jpatchercontroller_begintransaction_localized(controller, selector);
}

void jpatchercontroller_wrapper_end(object *controller, long discard)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!jpatchercontroller_recording(controller))
        return;
    if (!discard) {
        jpatchercontroller_endtransaction(controller);
        return;
    }
    if (!c->currentcommand || --c->nesting > 0)
        return;
    // Unlike a cancel with rollback, a discard does not run the undo list: the changes stay in the
    // patcher and just their record is dropped.
    object_free(c->currentcommand);
    c->currentcommand = nullptr;
    c->nesting = 0;
    // A reopened command is discarded with what the wrapper added to it; its earlier form stays.
    if (_undoable_command *earlier = c->coalescedfrom) {
        c->coalescedfrom = nullptr;
        linklist_insertindex(c->undomanager->undostack, earlier, 0);
    }
    notify_end(c);
}

long jpatchercontroller_insidetransaction(object *controller)
{
    return jpatchercontroller_currentcommand(controller) ? 1 : 0;
}

void jpatchercontroller_queueloadbangs(object *controller, long count, atom *boxes)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || count <= 0 || !boxes)
        return;
    if (!c->loadbangqueue)
        c->loadbangqueue = new std::vector<t_jbox *>;
    for (long i = 0; i < count; ++i) {
        auto *box = atom_gettype(boxes + i) == AT_OBJECT ? static_cast<t_jbox *>(atom_getobj(boxes + i)) : nullptr;
        if (!box)
            continue;
        // The raw pointer is stored, so the controller attaches to the box in the next step and
        // hears through jpatchercontroller_notify when it is freed.
        c->loadbangqueue->push_back(box);
        object_attach_byptr_register(controller, &box->b_ob, namespace_of(box));
    }
}

void jpatchercontroller_notify(object *controller, symbol *, symbol *message, object *sender, void *)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !c->loadbangqueue || message != _common_symbols->s_free)
        return;
    // The slot is set to null and not erased, and the readers of the queue skip null slots. The
    // loop does not stop at the first hit, so a box queued twice is cleared in both places.
    for (t_jbox *&box : *c->loadbangqueue)
        if (&box->b_ob == sender)
            box = nullptr;
}

void jpatchercontroller_forgetloadbangs(object *controller)
{
    _jpatchercontroller *c = as_controller(controller);
    if (!c || !c->loadbangqueue)
        return;
    std::vector<t_jbox *> *queue = c->loadbangqueue;
    c->loadbangqueue = nullptr;
    // Slots emptied by a notification are passed over, since there is no longer a box to detach
    // from.
    for (t_jbox *box : *queue)
        if (box)
            object_detach_byptr(controller, &box->b_ob);
    delete queue;
}

void jpatchercontroller_endtransaction_loadbang(object *controller)
{
    _jpatchercontroller *c = as_controller(controller);
    // Comes before the early return, because the suspension made at the begin must be lifted even
    // when no boxes were queued.
    loadbang_resume();
    if (!c || !c->loadbangqueue)
        return;
    // The queue is taken first: a load bang may begin an edit that queues boxes of its own.
    std::vector<t_jbox *> *queue = c->loadbangqueue;
    c->loadbangqueue = nullptr;
    std::vector<atom> banged;
    for (t_jbox *box : *queue) {
        if (!box)
            continue;
        object_detach_byptr(controller, &box->b_ob);
        object *held = jbox_get_object(box);
        if (held && zgetfn(held, _common_symbols->s_loadbang)) {
            // A load bang that edits its patcher may remove its own box: the box waits for the event's end.
            const vorl::patcher::BoxMethodScope running(box);
            object_method(held, _common_symbols->s_loadbang);
        }
        atom a;
        atom_setobj(&a, box);
        // Boxes are collected here whether or not the object in them has a load bang method, and
        // the hub gets the whole list in one message after the loop.
        banged.push_back(a);
    }
    delete queue;
    static symbol *const backtodefault_selected = gensym("backtodefault_selected");
    if (object *hub = hub_of(patcher_of(c)); hub && !banged.empty())
        object_method_typed(hub, backtodefault_selected, static_cast<long>(banged.size()), banged.data(), nullptr);
}
