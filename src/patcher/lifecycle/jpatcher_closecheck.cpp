// jpatcher_closecheck.cpp: a patcher refuses to close while one of its objects is being stepped in
// the debugger or asks to stay open, and tells its objects when a close was cancelled.
#include "patcher/lifecycle/jpatcher_closecheck.h"

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_errors.h"
#include "kernel/inout/msg_stack.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// The debugger is asked first, so an object being stepped is not sent "forbidclose" in the middle
// of its call. The record is written only when the answer is 1; a null box, object or record
// counts as no objection.
long jpatcher_forbid_cb(t_jbox *box, jpatcher_forbid_record *record)
{
    object *x = box ? jbox_getobject(box) : nullptr;
    if (!x || !record)
        return 0;
    if (msg_stack_contains_object(x))
        record->reason = JPATCHER_FORBID_DEBUGGER;
    else if (zgetfn(x, _common_symbols->s_forbidclose) && object_method(x, _common_symbols->s_forbidclose))
        record->reason = JPATCHER_FORBID_OBJECT;
    else
        return 0;
    record->holder = x;
    return 1;
}

long jpatcher_forbidclose(_jpatcher *p)
{
    if (!p || !p->boxes)
        return 0;
    // Starts with no reason, so when no box objects both reports below are skipped and the result
    // is 0.
    jpatcher_forbid_record record{p, JPATCHER_FORBID_NONE, nullptr};
    // Stops at the first objection, so later boxes are not asked and the user sees one report
    // rather than one for each box.
    for (void *box : jpatcher_listitems(p->boxes))
        if (jpatcher_forbid_cb(static_cast<t_jbox *>(box), &record))
            break;
    if (record.reason == JPATCHER_FORBID_DEBUGGER)
        jpatcher_error_obtrusive(p, record.holder,
                                 gensym_tr("patcher cannot be closed because objects are in use by debugger")->name,
                                 nullptr, nullptr, nullptr);
    else if (record.reason == JPATCHER_FORBID_OBJECT)
        object_warn(record.holder, "%s", gensym_tr("patcher cannot be closed at this time")->name);
    return record.reason != JPATCHER_FORBID_NONE;
}

void jpatcher_close_canceled_cb(t_jbox *box)
{
    static symbol *const close_canceled = gensym("close_canceled");
    object *x = box ? jbox_getobject(box) : nullptr;
    // Objects without the method are passed over, as is a box that holds no object.
    if (x && zgetfn(x, close_canceled))
        object_method(x, close_canceled);
}

void jpatcher_close_canceled(_jpatcher *p)
{
    if (!p || !p->boxes)
        return;
    // Unlike the check in jpatcher_forbidclose, this walk does not stop early, so objects that
    // were never asked also hear of the cancelled close.
    for (void *box : jpatcher_listitems(p->boxes))
        jpatcher_close_canceled_cb(static_cast<t_jbox *>(box));
}
