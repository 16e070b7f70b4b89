// outlet.h: the outlet record and its connection nodes. An outlet keeps its connections as a doubly
// linked list of "dll" nodes, newest first; an inlet keeps back nodes of the same class naming the
// outlets that feed it. Sends walk the forward list without a lock; connecting and disconnecting
// change it under the owner's scheduler lock and publish each link with release stores, so that a
// walk on another thread sees whole nodes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "kernel/inout/rare_word.h"
#include "vorl/outlet.h"

namespace vorl::inout {
class ConnectionIndex;
}

// The monitor a connection tells of its messages, with its method found once when it was registered,
// so that a send calls it without a lookup. A record is never changed once published: registering
// another monitor publishes a new record, and the replaced ones stay until the connection is freed, as
// a send on another thread may still be reading one.
struct dll_monitor {
    object *ob;
    method fn;           // its method for the message it is told
    dll_monitor *older;  // the record this one replaced
};

// A connection node. On an outlet: target is the object or inlet connected, method_fn its method for
// the outlet's type (null for an untyped outlet). On an inlet: target is the outlet's forward node and
// method_fn the outlet. The monitor fields change under the connection lock while sends read them.
struct dll {
    object ob;
    dll *next;
    dll *prev;
    void *target;
    method method_fn;
    uint64_t monitor_flags;  // 0x1: the connection's monitor is told of each message; 0x2: a watchpoint
    dll_monitor *monitor;    // the current monitor, or null
    dll_monitor *retired_monitors;  // replaced records, freed with the connection
};

enum : int8_t {
    OUTLET_FLAG_DISABLED = 0x10,
    OUTLET_FLAG_CACHE_CUT = 0x20,  // the cached message was cut to its first atoms
    OUTLET_FLAG_EXACT = 0x40       // connections need an exact method match
};

struct outlet {
    messlist *method_ptr;  // the small header: method list and validity magic
    int64_t magic;
    dll *connections;      // the newest connection, or null
    object *owner;
    symbol *type;          // the message type the outlet declares, or null for an untyped outlet
    inlet *chained_inlet;  // the inlet whose target this outlet is, or null
    outlet *next;          // the next outlet of the owner's chain, towards the right
    // The cache of the last message sent, for patch-cord probes; guarded by the outlet lock.
    symbol *last_selector;
    atom last_atom;     // the only atom of a one-atom message; type 0 after a message without atoms
    int64_t last_count;
    atom *last_atoms;   // the atoms of a message of 2 to 10 atoms
    object *watcher;    // told "setdata" with each cached message
    uint64_t send_count;
    int8_t flags;
    // Finds and places connections without a walk of the list; made with the first connection.
    vorl::inout::ConnectionIndex *index;
};

namespace vorl::inout {

// Reading a link that another thread may be publishing.
inline dll *first(const outlet *x) { return std::atomic_ref(const_cast<dll *&>(x->connections)).load(std::memory_order_acquire); }
inline dll *after(const dll *node) { return std::atomic_ref(const_cast<dll *&>(node->next)).load(std::memory_order_acquire); }

// The classes, made on first use.
vorlclass *outlet_class();
vorlclass *dll_class();

bool is_outlet(const void *x);

// How many outlets are disabled, and how many connections tell a monitor of each message (bit 0x1 of
// their monitor flags). Both are rare states of the sends (rare_word.h): while either is non-zero the
// gates stay closed and every send takes the full path, which reads the outlet's flags and each
// connection's monitor flags; an ordinary send reads neither, a cache line it would otherwise touch on
// every outlet it sends through and every connection it walks.
extern rare_word<int32_t> s_outlets_disabled;
extern rare_word<int32_t> s_connections_watched;

// The flags byte, which another thread may change while a send reads it.
inline int8_t flags(const outlet *x) { return std::atomic_ref(const_cast<int8_t &>(x->flags)).load(std::memory_order_relaxed); }
// Set or clear bits of the flags byte; both answer the new byte.
inline int8_t set_flags(outlet *x, int8_t bits) { return std::atomic_ref(x->flags).fetch_or(bits) | bits; }
inline int8_t clear_flags(outlet *x, int8_t bits)
{
    return static_cast<int8_t>(std::atomic_ref(x->flags).fetch_and(static_cast<int8_t>(~bits)) & ~bits);
}

// The monitor flags of a connection, which another thread may change while a send reads them.
inline uint64_t monitor_flags(const dll *node)
{
    return std::atomic_ref(const_cast<uint64_t &>(node->monitor_flags)).load(std::memory_order_relaxed);
}

// The monitor a send tells, or null.
inline dll_monitor *current_monitor(const dll *node)
{
    return std::atomic_ref(const_cast<dll_monitor *&>(node->monitor)).load(std::memory_order_acquire);
}

// The first connection of x to target, or null.
dll *find_connection(outlet *x, const void *target);

// Asks the owner's patcher to remove the patch cords at one of the owner's inlets or outlets.
void free_lines_connected_to(object *owner, void *io);

}  // namespace vorl::inout

// Kernel-internal outlet calls.
outlet *c_outlet_new(void *owner, symbol *type);
// The connection check: 0 accepts, 1 refuses; verbose reports refusals.
short outlet_docheck(outlet *x, void *target, char verbose);
short outlet_connected(outlet *x, void *target);
void *outlet_get(outlet *x);
int64_t outlet_getorder(outlet *x, void *target);
char outlet_hasmultipleconnections(outlet *x);
// Reorders the connections so that each goes before those its target goes first of (goes_first answers
// non-zero when a goes first); the order of equal targets is kept.
void outlet_sortconnections(outlet *x, long (*goes_first)(void *a, void *b, void *context), void *context);
// Moves the newest connection (the first) to its place among the others, which are in order already.
void outlet_placenewestconnection(outlet *x, long (*goes_first)(void *a, void *b, void *context), void *context);
void checkchain(outlet *x);
// Relinks the owner's outlet chain in the given order, which holds every outlet of the chain once.
void outlet_chain_relink(object *owner, outlet *const *order, size_t count);
char outlet_setexact(outlet *x, long exact);
long outlet_getexact(outlet *x);
// Gives the outlet another message type (null: untyped); its connections look their methods up anew.
void outlet_settype(outlet *x, symbol *type);
void outlet_free(outlet *x);

dll *dll_new(dll *next);
void dll_free(dll *x);
// Tells the connection's monitor, if it has one, of a message sent through it.
inline void dll_notify(dll *x, symbol *s, long ac, atom *av)
{
    using Monitor = void *(*)(object *, symbol *, long, atom *);
    if (dll_monitor *m = vorl::inout::current_monitor(x))
        vorl::as_fn<Monitor>(m->fn)(m->ob, s, ac, av);
}

// The cache of the last message, read by patch-cord probes.
void outlet_cache(outlet *x, symbol *s, int64_t ac, const atom *av);
char outlet_cache_getdata(outlet *x, symbol **s, long *ac, atom **av, uint64_t *send_count);
void outlet_cache_clear(outlet *x);
// The object told "setdata" with each cached message (a patch cord probing the outlet): set it, or
// drop it when it is still the one given, so that a cord that stops probing never drops another's.
// Once dropped it is told nothing more, on any thread: it may be freed.
void outlet_setwatcher(outlet *x, object *watcher);
void outlet_dropwatcher(outlet *x, object *watcher);
// Whether outlets cache their messages (the preference "eventprobing"); off until it is set.
extern vorl::inout::rare_word<bool> g_outlet_cache;

// The outlets-disabled switch of an object's top patcher after a stack overflow.
int64_t object_patcher_outletsdisabled(void *x);
void object_patcher_disableoutlets(void *x);
