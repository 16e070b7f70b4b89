// paraminfo_dispatch.cpp: OSC arriving by UDP. The receiver's thread only queues each datagram (at most
// queue_limit + 1 wait); the scheduler drains the queue and dispatches every message of a datagram to
// the known parameters whose addresses its pattern matches. A datagram comes from the network: every
// size in it is checked against the bytes left before anything is read, and one that does not hold
// together is dropped whole, reported at most once a second.
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "parameters/api/parameter_api.h"
#include "parameters/osc/paraminfo.h"
#include "remote/osc/osc_match.h"
#include "remote/osc/osc_util.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

using Handler = void (*)(t_paraminfo *, symbol *name, long count, atom *atoms);

void setscaledvalue(t_paraminfo *x, symbol *name, long count, atom *atoms)
{
    if (count <= 0 || !atoms)
        return;
    parameter_api_setvalue_ext(&x->holder->p_ob, name, count, atoms);
    paraminfo_flagparamforupdate(x, name);
}

void setnormalizedvalue(t_paraminfo *x, symbol *name, long count, atom *atoms)
{
    parameter_api_info info{};
    if (count <= 0 || !atoms || parameter_api_getinfo(&x->holder->p_ob, name, &info) != 0 || !info.owner ||
        info.type < 0 || info.type > 2)
        return;
    double normalized = atom_getfloat(atoms);
    normalized = normalized < 0 ? 0 : normalized > 1 ? 1 : normalized;
    double real = 0;
    object_parameter_value_set(info.owner, 0, &normalized, &real, 1);
    paraminfo_flagparamforupdate(x, name);
}

struct ValueMethod {
    const char *suffix;
    Handler handler;
};
constexpr ValueMethod kRawMethod{"/raw", setscaledvalue};
constexpr ValueMethod kNormalizedMethod{"/normalized", setnormalizedvalue};

bool matches(const char *pattern, const char *address)
{
    int pattern_at = 0, address_at = 0;
    return osc_match_pattern(pattern, address, &pattern_at, &address_at) == OSC_MATCH_FULL;
}

// Reports a datagram that was dropped, at most once a second for all of them.
void report_malformed(t_paraminfo *x, const char *what)
{
    static std::atomic<int64_t> last{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    int64_t before = last.load();
    if (now > before && last.compare_exchange_strong(before, now))
        object_error(&x->ob, "%s", what);
}

// The pattern run over every known parameter's addresses: a bare address sets a parameter in the
// modes that send one, a suffixed one the raw or normalised value in every mode. A parameter is looked
// up only when its address matches, and must still take OSC then.
long dispatch_pattern(t_paraminfo *x, const char *pattern, long count, atom *atoms)
{
    const auto addresses = paraminfo_dispatch_addresses(x);
    long dispatched = 0;
    const auto run = [&](const paraminfo_address_entry &e, const ValueMethod &m) {
        _param_object *r = paraminfo_record(x, e.name);
        if (!r || !paraminfo_osc_enabled(x, r))
            return;
        m.handler(x, e.name, count, atoms);
        ++dispatched;
    };
    for (const paraminfo_address_entry &e : *addresses) {
        // The address is matched once: where the pattern goes on past it, only its rest is matched
        // against the suffixes.
        int pattern_at = 0, address_at = 0;
        const int code = osc_match_pattern(pattern, e.address.c_str(), &pattern_at, &address_at);
        if (code == OSC_MATCH_FULL) {
            if (e.mode == PARAMINFO_RAW || e.mode == PARAMINFO_NORMALIZED)
                run(e, e.mode == PARAMINFO_RAW ? kRawMethod : kNormalizedMethod);
        } else if (code == OSC_MATCH_ADDRESS_CONSUMED) {
            const char *rest = pattern + pattern_at;
            if (matches(rest, kRawMethod.suffix))
                run(e, kRawMethod);
            if (matches(rest, kNormalizedMethod.suffix))
                run(e, kNormalizedMethod);
        }
    }
    return dispatched;
}

// Reads one OSC message of the bytes: false when its address is not terminated within them or its
// arguments do not read whole. A bundle inside a bundle is read as nothing: it matches no parameter.
bool read_message(const char *message, long size, std::vector<paraminfo_message> &into)
{
    if (size <= 0 || !std::memchr(message, 0, static_cast<size_t>(size)))
        return false;
    if (std::strcmp(message, "#bundle") == 0)
        return true;
    paraminfo_message read;
    read.pattern = message;
    if (osc_util_OSCMessagePayloadToVorlAtoms(size, message, &read.count, &read.atoms) != 0)
        return false;
    into.push_back(std::move(read));
    return true;
}

// The messages of a bundle, each element a size and that many bytes within the packet; false when one
// is not, or does not read.
bool read_bundle(const char *data, long length, std::vector<paraminfo_message> &into)
{
    for (long at = kOscBundleHeaderSize; at < length;) {
        if (length - at < 4)
            return false;
        const int32_t size = osc_util_readInt32(data + at);
        if (size <= 0 || size > length - at - 4 || !read_message(data + at + 4, size, into))
            return false;
        at += 4 + size;
    }
    return true;
}

}  // namespace

paraminfo_message::paraminfo_message(paraminfo_message &&other) noexcept
    : pattern(other.pattern), count(std::exchange(other.count, 0)), atoms(std::exchange(other.atoms, nullptr))
{
}

paraminfo_message::~paraminfo_message()
{
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT)
            object_free(atom_getobj(atoms + i));
    sysmem_freeptr(atoms);
}

bool paraminfo_read_datagram(long length, const char *data, std::vector<paraminfo_message> &into)
{
    if (length <= 0 || !data)
        return false;
    const bool bundle = length >= 8 && std::memcmp(data, "#bundle", 8) == 0;
    return bundle ? read_bundle(data, length, into) : read_message(data, length, into);
}

void paraminfo_enqueuedgram(t_paraminfo *x, _udpdatagram *datagram)
{
    if (!datagram)
        return;
    {
        std::lock_guard hold(*x->queue_lock);
        if (static_cast<long>(x->queue->size()) > x->queue_limit)
            return;
        object_retain(&datagram->ob);
        x->queue->push_back(datagram);
    }
    clock_fdelay(x->queue_clock, 0);
}

void paraminfo_clock_tick(t_paraminfo *x)
{
    static symbol *const modified_extern = gensym("modified_extern");
    for (;;) {
        _udpdatagram *datagram = nullptr;
        {
            std::lock_guard hold(*x->queue_lock);
            if (x->queue->empty())
                return;
            datagram = x->queue->front();
            x->queue->pop_front();
        }
        if (paraminfo_fullpacket(x, datagram->length, datagram->buffer) > 0)
            object_notify(x, modified_extern, nullptr);
        object_release(&datagram->ob);
    }
}

long paraminfo_fullpacket(t_paraminfo *x, long length, char *data)
{
    if (length <= 0 || !data)
        return 0;
    if (length % 4 != 0)
        report_malformed(x, "malformed bundle: size is not a multiple of 4 bytes");
    {
        std::lock_guard hold(*x->cache_lock);
        if (x->known->empty())
            return 0;
    }
    paraminfo_invalidatecache(x);
    std::vector<paraminfo_message> messages;
    if (!paraminfo_read_datagram(length, data, messages)) {
        report_malformed(x, "malformed OSC datagram: dropped");
        return 0;
    }
    long dispatched = 0;
    for (paraminfo_message &m : messages)
        dispatched += dispatch_pattern(x, m.pattern, m.count, m.atoms);
    return dispatched;
}

long paraminfo_dispatchvorlmsg(t_paraminfo *x, symbol *selector, long count, atom *atoms)
{
    return selector ? dispatch_pattern(x, selector->name, count, atoms) : 0;
}
