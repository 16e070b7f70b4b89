// undomanager.cpp: the undo and redo stacks with their serial numbers: filing a finished command,
// undo, redo and reverting to the saved state. Serial numbers never change once given, so the current
// serial number follows the command at the front of the undo stack.
#include "patcher/controller/undomanager.h"

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_class = nullptr;

void undomanager_free(_undomanager *x)
{
    qelem_free(x->logqelem);
    object_free(x->undostack);
    object_free(x->redostack);
}

_undoable_command *front(_linklist *stack) { return static_cast<_undoable_command *>(linklist_getindex(stack, 0)); }

// Takes the front command off the stack without freeing it.
_undoable_command *take_front(_linklist *stack)
{
    _undoable_command *c = front(stack);
    if (c)
        linklist_chuckindex(stack, 0);
    return c;
}

// Replays one list of the front command of one stack and moves the command to the front of the other.
long replay(_undomanager *x, _linklist *from, _linklist *to, bool undoing)
{
    _undoable_command *c = take_front(from);
    if (!c)
        return -1;
    uint8_t &counter = undoing ? x->undoing : x->redoing;
    ++counter;
    x->replaying = c;
    undoable_command_invokelist(undoing ? c->undolist : c->dolist);
    x->replaying = nullptr;
    --counter;
    linklist_insertindex(to, c, 0);
    undomanager_schedulelogupdate(x);
    return 0;
}

int64_t saved_serial(_undomanager *x)
{
    auto *p = x->owner ? reinterpret_cast<_jpatcher *>(x->owner->patcher) : nullptr;
    return p ? p->savedserialnumber : 0;
}

}  // namespace

void undomanager_initclass()
{
    static const bool made = [] {
        g_class = class_new("undomanager", vorl::as_method(undomanager_new), vorl::as_method(undomanager_free),
                            sizeof(_undomanager), nullptr, AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, g_class);
        invocation_initclass();
        gensym("nosave");
        return true;
    }();
    (void)made;
}

_undomanager *undomanager_new(_jpatchercontroller *owner)
{
    undomanager_initclass();
    auto *x = static_cast<_undomanager *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->undostack = linklist_new();
    x->redostack = linklist_new();
    x->serialcounter = 0;
    x->baseserial = 0;
    x->replaying = nullptr;
    x->logqelem = qelem_new(x, vorl::as_method(undomanager_doupdatelogfile));
    x->undoing = 0;
    x->redoing = 0;
    x->restoring = 0;
    return x;
}

void undomanager_pushundoablecommand(_undomanager *x, _undoable_command *command)
{
    if (!x || !command)
        return;
    command->serialnumber = ++x->serialcounter;
    undoable_command_changed(command);
    linklist_insertindex(x->undostack, command, 0);
    linklist_clear(x->redostack);
    undomanager_schedulelogupdate(x);
}

long undomanager_undo(_undomanager *x) { return x ? replay(x, x->undostack, x->redostack, true) : -1; }

long undomanager_redo(_undomanager *x) { return x ? replay(x, x->redostack, x->undostack, false) : -1; }

void undomanager_revertchanges(_undomanager *x)
{
    if (!x)
        return;
    const int64_t saved = saved_serial(x);
    while (_undoable_command *c = front(x->undostack)) {
        if (c->serialnumber == saved || undomanager_undo(x) != 0)
            break;
    }
    linklist_clear(x->redostack);
    undomanager_schedulelogupdate(x);
}

int64_t undomanager_topserialnumber(_undomanager *x)
{
    if (!x)
        return 0;
    _undoable_command *c = front(x->undostack);
    return c ? c->serialnumber : x->baseserial;
}

_undoable_command *undomanager_popundo(_undomanager *x) { return x ? take_front(x->undostack) : nullptr; }
