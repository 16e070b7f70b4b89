// wiretap.cpp: the wiretap class: ids from a table of 1000, the taps listed in order of id, the
// monitor registered on the cord's connection, and the last message, the count and the history
// recorded from whatever thread the outlet sends on. Each tap's lock guards what it records; the
// sender only stores and sets the tap's qelem, so that the tap's clients hear of a new message on the
// main thread.
#include "patcher/editing/wiretap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/inout/outlet.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/wiretap_history.h"
#include "patcher/interface/interface_watchpoints.h"
#include "patcher/model/attribute_answers.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/atomprint.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jsonwriter.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Watches one outlet-to-inlet connection per tap and records what passes along it. wiretap_new
// fills a tap and registers it as a monitor; wiretap_monitor then stores messages under the tap's
// lock and sets the qelem, from which notify_clients hands a copy to the attribute's clients. The
// id table and the sorted list are shared by the taps and have no lock, so making, freeing and
// listing taps belong on the main thread. wiretap_initclass has to run before wiretap_new, and
// wiretap_remove before a monitoring tap is freed, since wiretap_free does not end the monitoring.
constexpr long kIds = 1000;

// ob has to stay first, as a tap is handed out as its object and cast back. The patcher, sender,
// receiver, cord and outlet are borrowed; wiretap_free leaves them alone.
struct _wiretap {
    object ob;
    symbol *senderclass;  // the sender's class name, the empty symbol without a sender
    object *patcher;
    object *sender;
    object *receiver;
    object *cord;
    outlet *out;
    int64_t id;
    long lastcount;
    atom *lastmessage;  // owned, lastcount atoms
    void *receiverinlet;
    int64_t messagecount;
    _history *history;  // owned
    int64_t historyon;
    int64_t flags;
    std::mutex *lock;   // owned; guards the last message, the count and the history
    qelem *notifier;    // owned; tells the clients of a new message on the main thread
};

vorlclass *g_class = nullptr;

// Made and changed on the main thread only: taps come and go with their cords.
struct Taps {
    std::array<bool, kIds> used{};  // entry i: id i + 1 is taken
    std::vector<_wiretap *> list;   // ascending id
};

Taps &taps()
{
    static Taps t;
    return t;
}

// With 1, 2 and 4 taken, a request for 2 falls through to the search, which stops at entry 2 and
// answers 3. A full table gives 0, an id without an entry.
int64_t take_id(long requested)
{
    auto &used = taps().used;
    if (requested >= 1 && requested <= kIds && !used[requested - 1]) {
        used[requested - 1] = true;
        return requested;
    }
    const auto free_slot = std::find(used.begin(), used.end(), false);
    if (free_slot == used.end())
        return 0;
    *free_slot = true;
    return free_slot - used.begin() + 1;
}

symbol *s_monitor() { static symbol *const s = gensym("monitor"); return s; }
symbol *s_lastmessage() { static symbol *const s = gensym("lastmessage"); return s; }

void watch(_wiretap *x)
{
    if (x->out)
        outlet_addmonitor(x->out, &x->ob, x->receiverinlet, s_monitor(), static_cast<uint64_t>(x->flags));
}

enum class Kind { Bang, Number, List, Anything };

// Only the first atom decides whether a number or list is numeric, so an int without atoms or a
// list starting with a symbol becomes Anything and keeps its selector. ac is tested before av is
// read.
Kind kind_of(symbol *s, long ac, const atom *av)
{
    const bool numeric = ac > 0 && (atom_gettype(av) == AT_LONG || atom_gettype(av) == AT_FLOAT);
    if (s == _common_symbols->s_bang)
        return Kind::Bang;
    if ((s == _common_symbols->s_int || s == _common_symbols->s_float) && numeric)
        return Kind::Number;
    if ((s == _common_symbols->s_list || !s || s == _common_symbols->s_empty) && numeric)
        return Kind::List;
    return Kind::Anything;
}

// The last message as the tap keeps it: a bang as the symbol "bang", a number or a list of numbers as
// its atoms, anything else as its selector followed by its atoms. The array is kept while the size
// stays.
void keep(_wiretap *x, symbol *s, long ac, const atom *av)
{
    const Kind kind = kind_of(s, ac, av);
    // A list 1 2 3 needs 3 atoms, set 5 needs 2 and int 5 needs 1; the count is never 0.
    const long count = kind == Kind::Bang || kind == Kind::Number ? 1 : kind == Kind::List ? ac : ac + 1;
    if (count != x->lastcount) {
        sysmem_freeptr(x->lastmessage);
        x->lastmessage = static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom))));
        // When memory is short the count becomes 0 to match the null pointer, so the next message
        // differs in size and tries to allocate again.
        x->lastcount = x->lastmessage ? count : 0;
        if (!x->lastmessage)
            return;
    }
    switch (kind) {
    case Kind::Bang:
        atom_setsym(x->lastmessage, _common_symbols->s_bang);
        break;
    case Kind::Number:
    case Kind::List:
        std::copy(av, av + count, x->lastmessage);
        break;
    case Kind::Anything:
        atom_setsym(x->lastmessage, s ? s : _common_symbols->s_empty);
        std::copy(av, av + ac, x->lastmessage + 1);
        break;
    }
}

// The receiver's class name, "to" and the message in one console line; a dictionary message shows the
// JSON text of the dictionary it names.
std::string post_text(_wiretap *x, symbol *s, long ac, const atom *av)
{
    std::string message;
    // The lookup retains the dictionary, hence the release below. For a name that is not
    // registered the atoms' text is shown instead.
    _dictionary *d = s == _common_symbols->s_dictionary && ac == 1 && atom_gettype(av) == AT_SYMBOL
                         ? dictobj_findregistered_retain(atom_getsym(av))
                         : nullptr;
    if (d) {
        t_jsonwriter *writer = jsonwriter_new();
        object_attr_setlong(writer, gensym("format"), 0);
        char **handle = nullptr;
        if (jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d)) == 0 &&
            jsonwriter_getoutput(writer, &handle) == 0 && handle && *handle)
            message = *handle;
        object_free(writer);
        dictobj_release(d);
    } else if (ac > 0) {
        long size = 0;
        char *text = nullptr;
        if (atom_gettext(ac, av, &size, &text, ATOMTEXT_NO_QUOTE) == 0 && text)
            message = text;
        sysmem_freeptr(text);
    }
    // Plain values drop the selector: int 5 to a receiver of class dial reads "(to dial)  5", with
    // two spaces, while set 5 reads "(to dial) set 5".
    const bool bare = !s || s == _common_symbols->s_empty || s == _common_symbols->s_int ||
                      s == _common_symbols->s_float || s == _common_symbols->s_list;
    const symbol *receiver = x->receiver ? object_classname(x->receiver) : _common_symbols->s_empty;
    return "(to " + std::string(receiver->name) + ") " + (bare ? "" : s->name) + " " + message;
}

// The attribute is set from a copy after the lock is released: a client that responds by reading
// lastmessage enters get_lastmessage, which takes the same lock, and a std::mutex cannot be taken
// twice by one thread. Messages overwritten before this runs are not passed on.
void notify_clients(_wiretap *x)
{
    std::vector<atom> last;
    {
        std::lock_guard hold(*x->lock);
        last.assign(x->lastmessage, x->lastmessage + x->lastcount);
    }
    object_attr_setvalueof(&x->ob, s_lastmessage(), static_cast<long>(last.size()), last.data());
}

void wiretap_monitor(_wiretap *x, symbol *s, long ac, atom *av)
{
    if (g_vorl_trace.load(std::memory_order_relaxed) == 0)
        return;
    int64_t flags = 0;
    {
        std::lock_guard hold(*x->lock);
        // keep comes first because the history stores the kept form: set 5 adds the two atoms set
        // and 5. If keep ran out of memory nothing is appended, yet the message still counts.
        keep(x, s, ac, av);
        ++x->messagecount;
        if (x->historyon)
            history_append(x->history, x->lastcount, x->lastmessage);
        flags = x->flags;
    }
    qelem_set(x->notifier);
    // This tests the copy of the flags taken under the lock, as set_flags may change the field
    // meanwhile. The text is built from the sender's arguments, so it needs no lock.
    if (flags & 4)
        vorlcore_object_poststring(&x->ob, 4, 7, post_text(x, s, ac, av).c_str());
}

long get_lastmessage(_wiretap *x, void *, long *ac, atom **av)
{
    // Held from sizing to copying, so that a message of another length cannot replace the array in
    // between.
    std::lock_guard hold(*x->lock);
    if (long err = vorl::patcher::out_atoms(x->lastcount, ac, av))
        return err;
    std::copy(x->lastmessage, x->lastmessage + x->lastcount, *av);
    return 0;
}

// Set only so that its clients hear of a new message; the value is the tap's own.
long set_lastmessage(_wiretap *, void *, long, atom *) { return 0; }

long set_flags(_wiretap *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    {
        std::lock_guard hold(*x->lock);
        x->flags = atom_getlong(av);
    }
    // The outlet was given the old flags by value, so storing the field is not enough; watch
    // passes it the new ones.
    watch(x);
    if (x->cord)
        jpatchline_notifychanged(reinterpret_cast<_jpatchline *>(x->cord));
    return 0;
}

void remove_method(_wiretap *x) { wiretap_remove(&x->ob); }

void info_method(_wiretap *x, object **sender, int64_t *id)
{
    if (sender)
        *sender = x->sender;
    if (id)
        *id = x->id;
}

void wiretap_free(_wiretap *x)
{
    // A tap with id 0 owns no entry, and its index would be -1.
    if (x->id > 0)
        taps().used[x->id - 1] = false;
    // The notifier goes before the last message and the lock because its callback uses both.
    qelem_free(x->notifier);
    history_free(x->history);
    sysmem_freeptr(x->lastmessage);
    x->lastmessage = nullptr;
    delete x->lock;
    auto &list = taps().list;
    list.erase(std::remove(list.begin(), list.end(), x), list.end());
}

}  // namespace

void wiretap_initclass()
{
    static vorlclass *const made = [] {
        vorlclass *c = class_new("wiretap", nullptr, vorl::as_method(wiretap_free), sizeof(_wiretap), nullptr, 0);
        constexpr long kReadOnly = 0x202;
        class_addattr(c, static_cast<object *>(attr_offset_new("id", _common_symbols->s_long, kReadOnly, nullptr,
                                                               nullptr, offsetof(_wiretap, id))));
        class_addattr(c, static_cast<object *>(attr_offset_new("flags", _common_symbols->s_long, 0, nullptr,
                                                               vorl::as_method(set_flags), offsetof(_wiretap, flags))));
        class_addattr(c, static_cast<object *>(attribute_new("lastmessage", _common_symbols->s_atom, 0,
                                                             vorl::as_method(get_lastmessage),
                                                             vorl::as_method(set_lastmessage))));
        class_addmethod(c, vorl::as_method(wiretap_monitor), "monitor", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(remove_method), "remove", 0);
        class_addmethod(c, vorl::as_method(info_method), "info", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
    history_initclass();
}

object *wiretap_new(outlet *out, object *sender, object *receiver, void *receiver_inlet, object *patcher,
                    object *cord, long id, long flags)
{
    if (!g_class)
        return nullptr;
    auto *x = static_cast<_wiretap *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // lastmessage and lastcount are not set here; keep relies on object_alloc giving cleared
    // memory.
    x->lock = new std::mutex;
    x->history = history_new(0);
    x->historyon = 1;
    x->notifier = qelem_new(x, vorl::as_method(notify_clients));
    x->id = take_id(id);
    x->senderclass = sender ? object_classname(sender) : _common_symbols->s_empty;
    x->patcher = patcher;
    x->sender = sender;
    x->receiver = receiver;
    x->cord = cord;
    x->out = out;
    x->receiverinlet = receiver_inlet;
    x->flags = flags;
    // The lock, history and notifier must exist by now, as the outlet may call wiretap_monitor
    // from another thread once the tap is registered.
    watch(x);
    static symbol *const base = gensym("wiretap");
    object_register_unique(_common_symbols->s_nobox, base, &x->ob);
    auto &list = taps().list;
    // Id 3 goes between 2 and 4. Taps with id 0 stand at the front, in the order they were made.
    list.insert(std::upper_bound(list.begin(), list.end(), x->id,
                                 [](int64_t tap_id, const _wiretap *t) { return tap_id < t->id; }),
                x);
    interface_tapviewer_addwiretap(&x->ob);
    return &x->ob;
}

// Ends only the monitoring: the tap keeps its id and its place in the list until it is freed. A
// null tap or one without an outlet is passed over.
void wiretap_remove(object *tap)
{
    auto *x = reinterpret_cast<_wiretap *>(tap);
    if (x && x->out)
        outlet_removemonitor(x->out, x->receiverinlet, s_monitor(), static_cast<uint64_t>(x->flags));
}

long wiretap_count() { return static_cast<long>(taps().list.size()); }

int64_t wiretap_messagecount(object *tap)
{
    auto *x = reinterpret_cast<_wiretap *>(tap);
    std::lock_guard hold(*x->lock);
    return x->messagecount;
}

// *length must be set before the call, since it is read to choose between the caller's buffer and
// a new one. A tap without a history answers -1.
long wiretap_historytext(object *tap, long *length, char **text)
{
    auto *x = reinterpret_cast<_wiretap *>(tap);
    std::lock_guard hold(*x->lock);
    return history_totext_count(x->history, x->history ? x->history->count : 0, 0, length, text);
}

void wiretap_redraw()
{
    for (_wiretap *x : taps().list)
        if (x->cord)
            jpatchline_notifychanged(reinterpret_cast<_jpatchline *>(x->cord));
    interface_tapviewer_redraw();
}

namespace {

_wiretap *as_tap(object *tap) { return reinterpret_cast<_wiretap *>(tap); }

}  // namespace

// The caller gets its own copy, so freeing taps while walking it does not disturb the walk; the
// pointers do not keep taps alive.
std::vector<object *> wiretap_list()
{
    std::vector<object *> out;
    for (_wiretap *x : taps().list)
        out.push_back(&x->ob);
    return out;
}

symbol *wiretap_senderclass(object *tap) { return as_tap(tap)->senderclass; }
object *wiretap_patcher(object *tap) { return as_tap(tap)->patcher; }
object *wiretap_cord(object *tap) { return as_tap(tap)->cord; }

void wiretap_resetcount(object *tap)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    as_tap(tap)->messagecount = 0;
}

long wiretap_historyon(object *tap)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    return as_tap(tap)->historyon != 0;
}

void wiretap_sethistoryon(object *tap, long on)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    as_tap(tap)->historyon = on != 0;
}

long wiretap_historycount(object *tap)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    return as_tap(tap)->history ? as_tap(tap)->history->count : 0;
}

void wiretap_clearhistory(object *tap)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    // start must return to 0 along with count, because history_append fills an unwrapped ring at
    // index count and takes start to be 0.
    if (_history *h = as_tap(tap)->history)
        h->start = h->count = 0;
}

long wiretap_historybefore_newest(object *tap, long max, atom *out)
{
    std::lock_guard hold(*as_tap(tap)->lock);
    const _history *h = as_tap(tap)->history;
    if (!h || h->count < 2 || !out)
        return 0;
    const long newest = (h->start + h->count - 1) % h->capacity;
    const long n = std::min(max, h->count - 1);
    // Adding the capacity keeps the index from going negative. With capacity 2048, start 3 and a
    // full ring, newest is 2, so the atoms come from 1, 0, 2047 and so on downwards.
    for (long k = 1; k <= n; ++k)
        out[k - 1] = h->buffer[(newest - k + h->capacity) % h->capacity];
    return n;
}
