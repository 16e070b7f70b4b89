// jpatchercontroller.h: the patcher controller, made by every patcher and freed with it. Every undoable
// edit of the patcher is one of its messages, grouped into transactions: an outermost transaction
// becomes one command of its undo manager. It also defers the load bangs of boxes made by an edit to the
// end of the transaction and keeps the name of the crash-recovery log.
#pragma once

#include <cstdint>
#include <vector>

#include "patcher/controller/undoable_command.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

struct _dictionary;
struct _undomanager;

struct _jpatchercontroller {
    object ob;
    object *patcher;
    _undomanager *undomanager;           // owned
    _undoable_command *currentcommand;   // the open transaction's command; null when none is open
    _undoable_command *coalescedfrom;    // the reopened command as it was filed, while it is reopened
    int64_t nesting;                     // begins of the open transaction not yet ended
    char coalescenext;                   // merge the next outermost transaction into the newest command
    double lastendtime;                  // ms of the transaction clock when a command was last filed
    object *currentview;                 // the view the next edits are made for
    std::vector<t_jbox *> *loadbangqueue;  // boxes whose load bang waits for the outermost end; owned
    char logfile_name[512];              // the crash-recovery log's bare name; empty while there is none
    char autoedit;                       // the next lone new object, message or comment box opens for typing
    char creatingobject;                 // a "createobject" runs: it reads and ends the new-box log itself
    std::vector<atom> *rememberedboxes;  // the view's selection before an auto-connecting edit; owned
    std::vector<atom> *rememberedlines;
    double pasteposition[2];             // where the next paste lands in the visible area, from its corner
    char offsetdisabled;                 // pastes leave the patcher's paste offset point to the caller
    _undoable_command *saveboxcommand;   // typing's spare commands: the edited box's re-creation,
    _undoable_command *savetextcommand;  // and its text and rectangles; owned, never filed
};

// The controller an object pointer names, as its methods receive it.
inline _jpatchercontroller *as_controller(object *x) { return reinterpret_cast<_jpatchercontroller *>(x); }

// Registers the class "jpatchercontroller" in "nobox", once, with the history's classes.
void jpatchercontroller_initclass();

// Transactions (begin and end are exported, vorl/jpatcher_api.h): the outermost end files the command
// when it recorded something, and names it by the begin's name; cancel drops the transaction, first
// taking back what it did when rollback is set. 0, or -1 with none open.
long jpatchercontroller_canceltransaction(object *controller, long rollback);
// Opens a transaction named by the "transactions" table's text for the selector (empty without one).
long jpatchercontroller_begintransaction_localized(object *controller, symbol *selector);
// Opens a transaction named by the label of a submenu's item (the align and distribute menus' modes),
// which the "transactions" table holds under the mode's name with the menu commands' labels.
long jpatchercontroller_begintransaction_submenu_command(object *controller, const char *menu, symbol *mode);
// Renames the open transaction's command by the table's text; -1 when none is open.
long jpatchercontroller_renametransaction_localized(object *controller, symbol *selector);
// The next outermost transaction joins the newest command when it has the same name and begins less
// than 200 ms after that command was filed.
void jpatchercontroller_coalesce_next_transaction(object *controller);
// An outer transaction around several edits; both do nothing while undo or redo replays. Ending with
// discard drops the command instead of filing it.
void jpatchercontroller_wrapper_begin(object *controller, symbol *selector);
void jpatchercontroller_wrapper_end(object *controller, long discard);
long jpatchercontroller_insidetransaction(object *controller);
// Whether the open transaction's name holds the "transactions" table's text for the selector (false
// with no transaction open or no controller).
bool jpatchercontroller_transactionnamed(object *controller, symbol *selector);

// The history. Undo and redo answer 0, or -1 when there is nothing to take; revert undoes back to the
// saved state and forgets the redo stack.
long jpatchercontroller_undo(object *controller);
long jpatchercontroller_redo(object *controller);
void jpatchercontroller_revertchanges(object *controller);
// The serial number of the newest command on the undo stack (the base serial when it is empty).
int64_t jpatchercontroller_topserialnumber(object *controller);
// Whether the patcher differs from its saved state: its current serial number is not the saved one.
bool jpatchercontroller_isdirty(object *controller);
// True while an edit would record: the undo manager neither undoes nor redoes.
bool jpatchercontroller_recording(object *controller);
// True while the undo manager undoes or redoes (false without a controller).
bool jpatchercontroller_replaying(object *controller);
// The command edits record into; null while no transaction is open.
_undoable_command *jpatchercontroller_currentcommand(object *controller);
// After a save: the patcher's saved serial number follows its current one, and the log is brought up
// to date (which deletes it, the patcher being clean).
void jpatchercontroller_saved(object *controller);

// Attribute edits, each one transaction (setattr and dictionary_setattr are exported): setattr takes
// cords as well as boxes; setcolorattr sets a colour; setpatcherattr sets the patcher's own; setdefaults
// puts the boxes' appearance back to their style and defaults (only colours with colorsonly, the style
// kept with keepstyle). 0, or -1 for bad arguments.
// The edit messages "setattr" (attribute, mode, count, values, boxes or cords), "setpatcherattr"
// (attribute, count, values) and "setglobalattr" (bound name, attribute, count, values; never recorded)
// as the controller receives them: 0, or -1 for bad atoms. While undo or redo replays, they only set.
long jpatchercontroller_setattr_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_setpatcherattr_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_setglobalattr_imp(object *controller, symbol *s, long argc, atom *argv);
// "setparameterattr" (long name, attribute, count, values): sets the attribute of the parameter of that
// long name in the patcher's hub; -1 without such a parameter or with two atoms or fewer. Undo sets the
// old value back on the parameter under the long name it has after the change.
long jpatchercontroller_setparameterattr_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_setparameterattr(object *controller, symbol *longname, symbol *name, long count, atom *values);
long jpatchercontroller_setcolorattr(object *controller, long count, atom *boxes, symbol *name, long mode,
                                     const t_jrgba *color);
long jpatchercontroller_setpatcherattr(object *controller, symbol *name, long argc, atom *argv);
long jpatchercontroller_setdefaults(object *controller, long count, atom *boxes, long keepstyle, long colorsonly,
                                    long patcher);

// Records each box's or cord's present value of the attribute into a list of the open command as a
// "setattr" call, merged per thing and attribute: the first value stays in the undo list, the last in
// the do list; after 0 records into the undo list (the state before a change), 1 into the do list.
// Atoms naming no box or cord are skipped. 0, or -1 with nothing recorded without an open transaction,
// things or name.
long jpatchercontroller_saveattr(object *controller, long after, long count, atom *things, symbol *name);
// A "setattr" call setting the thing's attribute to the values, for the caller to record; null when the
// thing has no moniker.
_invocation *jpatchercontroller_setattr_invocation(object *controller, symbol *name, long count, const atom *values,
                                                   object *thing);
// A replayed edit shows what it changed: the box or cord joins the view's selection.
void jpatchercontroller_selectinview(object *view, object *thing);

// The common ending of an outermost transaction: load bangs resume and the queued boxes that still
// exist are banged.
void jpatchercontroller_endtransaction_loadbang(object *controller);
// Adds the boxes to the load-bang queue, listening to each so that one freed meanwhile is dropped.
void jpatchercontroller_queueloadbangs(object *controller, long count, atom *boxes);

namespace vorl::patcher {
// The clock that transaction ends and coalescing read, in milliseconds; set by tests. Answers the
// clock it replaces; null puts the monotonic clock back.
using TransactionClock = double (*)();
TransactionClock set_transaction_clock(TransactionClock clock);
double transaction_clock_now();
}  // namespace vorl::patcher

// The box-group edits, made in the first view of the controller's patcher, each one step recorded with
// the boxes' monikers: create makes a group of the boxes (at least two), append adds them (at least two)
// to the one group they touch, remove and delete take them (at least one) out of their groups. While
// undo or redo replays they only do the edit. 0, or -1 on failure (nothing recorded).
long jpatchercontroller_jboxgroup_create(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_append(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_remove(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_delete(object *controller, long count, atom *boxes);
// Records the making of a group of the boxes that already stands (a paste made it): redo makes it, undo
// takes it apart. Nothing for fewer than two boxes or without an open transaction.
void jpatchercontroller_recordgroupcreation(object *controller, long count, atom *boxes);

// The span of the boxes (count 0: all of the patcher's) with the cords between them, as the view shows
// them: jpatcher_boxspan_flags with no flags (patcher/editing/jpatcher_spatial.h), which defines it.
// 0, or -1 without an out rectangle.
long jpatcher_boxspan(object *patcher, object *view, long count, atom *boxes, t_rect *span);
