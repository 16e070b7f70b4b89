// loadbang_queue.cpp: the process-wide chain of patchers waiting for their load bang, and the bang of
// an outermost load. Each patcher keeps its successor in its own record, so the chain holds no
// references: a patcher leaves it when it is freed. Everything here runs on the main thread.
#include "patcher/lifecycle/loadbang_queue.h"

#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_errors.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/keystate.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr int64_t load_context = 8;
constexpr int64_t loadbang_variant = 0x401;

object *g_head = nullptr;
object *g_tail = nullptr;  // the oldest queued patcher, whose successor is null like a patcher's outside
bool g_in_loadbang = false;
bool g_disabled = false;
bool g_no_disable = false;

_jpatcher *as_patcher(object *x)
{
    return x && object_classname(x) == _common_symbols->s_jpatcher ? reinterpret_cast<_jpatcher *>(x) : nullptr;
}

// The successor of a queued patcher.
object *next_of(object *x) { return jpatcher_getnextloadbang(as_patcher(x)); }

// The tree's load bangs, innermost patchers first and the given patcher last, each patcher first
// taken out of the chain when asked.
void bang_tree(_jpatcher *p, bool leave_chain)
{
    jpatcher_loadbang_parameter(p);
    static symbol *const init = gensym("init");
    if (p->paramconnector)
        if (method m = zgetfn(p->paramconnector, init))
            m(p->paramconnector);
    jpatcher_traverse_flags(p, [](_jpatcher *x, void *leave) -> long {
        if (leave)
            loadbang_deleteobject(&x->p_ob);
        jpatcher_loadbang(x);
        return 0;
    }, leave_chain ? p : nullptr, JPATCHER_TRAVERSE_POSTORDER);
}

// A queued patcher has a successor, or is the head or the tail of the chain.
bool queued(object *patcher) { return next_of(patcher) || patcher == g_head || patcher == g_tail; }

}  // namespace

void loadbang_queueobject(object *patcher)
{
    _jpatcher *p = as_patcher(patcher);
    if (!p)
        return;
    // Queued again, it moves to the head: linking it twice would close the chain into a ring.
    if (queued(patcher))
        loadbang_deleteobject(patcher);
    jpatcher_setnextloadbang(p, g_head);
    if (!g_head)
        g_tail = patcher;
    g_head = patcher;
}

void loadbang_deleteobject(object *patcher)
{
    if (!patcher)
        return;
    object *previous = nullptr;
    for (object *at = g_head; at; previous = at, at = next_of(at)) {
        if (at != patcher)
            continue;
        object *next = next_of(at);
        if (previous)
            jpatcher_setnextloadbang(as_patcher(previous), next);
        else
            g_head = next;
        if (at == g_tail)
            g_tail = previous;
        jpatcher_setnextloadbang(as_patcher(at), nullptr);
        return;
    }
}

void loadbang_clearqueue()
{
    if (g_in_loadbang)
        return;
    while (object *head = g_head) {
        g_head = next_of(head);
        jpatcher_setnextloadbang(as_patcher(head), nullptr);
    }
    g_tail = nullptr;
}

void loadbang_dequeue()
{
    if (g_in_loadbang)
        return;
    g_in_loadbang = true;
    while (object *head = g_head) {
        eventcontext_begin(load_context, loadbang_variant, 0, head);
        bang_tree(as_patcher(head), true);
        eventcontext_end();
    }
    g_in_loadbang = false;
}

void loadbang_patcher(object *patcher)
{
    _jpatcher *p = as_patcher(patcher);
    if (CmdKeyDown() && ShiftKeyDown() && !g_no_disable) {
        g_disabled = true;
        if (p)
            jpatcher_error_obtrusive(p, nullptr, "loadbang inhibited (due to cmd and shift keys down)", nullptr,
                                     nullptr, gensym("loadbang_disable_noshow"));
    }
    if (p)
        bang_tree(p, false);
    g_disabled = false;
}

long loadbang_disabled() { return g_disabled ? 1 : 0; }

void noloadbangdisable_set(long flag) { g_no_disable = flag != 0; }

long noloadbangdisable_get() { return g_no_disable ? 1 : 0; }
