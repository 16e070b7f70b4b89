// array_buffer_services.cpp: the audio engine's buffer functions found by their symbols, and buffer
// references.
#include "objects/array/array_buffer_services.h"

#include <array>
#include <atomic>
#include <mutex>

#include "vorl/obex.h"

namespace vorl::arrayobj {

namespace {

// The order matters: buffer_services picks each name by its index, and bind casts what it finds to
// the slot's type, so a swapped pair would be called through the wrong signature.
constexpr std::array<const char *, 6> service_names = {
    "##buffer_ref_new##",      "##buffer_ref_getobject##", "##buffer_getframecount##",
    "##buffer_getchannelcount##", "##buffer_locksamples##",   "##buffer_unlocksamples##",
};

// Filled once every service has been found; the flag publishes the filled table to other threads.
BufferServices s_found{};
std::atomic<bool> s_complete{false};

template <typename Fn>
bool bind(Fn &slot, const char *name)
{
    // A slot filled by an earlier call is kept, so a retry looks up only the symbols still
    // unbound.
    if (!slot)
        slot = reinterpret_cast<Fn>(gensym(name)->thing);
    return slot != nullptr;
}

}  // namespace

const BufferServices *buffer_services()
{
    if (s_complete.load(std::memory_order_acquire))
        return &s_found;
    static std::mutex lookup;
    std::lock_guard hold(lookup);
    BufferServices &s = s_found;
    // The single & runs every bind even after one has failed, so one call fills all the slots it
    // can; && would stop at the first null.
    const bool all = bind(s.ref_new, service_names[0]) & bind(s.ref_getobject, service_names[1]) &
                     bind(s.getframecount, service_names[2]) & bind(s.getchannelcount, service_names[3]) &
                     bind(s.locksamples, service_names[4]) & bind(s.unlocksamples, service_names[5]);
    if (all)
        s_complete.store(true, std::memory_order_release);
    return all ? &s_found : nullptr;
}

BufferRef::BufferRef(const BufferServices &services, object *owner, symbol *name)
{
    if (!name || !*name->name)
        return;
    ref_ = services.ref_new(owner, name);
    // A reference without a buffer stays in ref_, so the destructor still frees it although
    // buffer() is null.
    buffer_ = ref_ ? services.ref_getobject(ref_) : nullptr;
}

BufferRef::~BufferRef()
{
    if (ref_)
        object_free(ref_);
}

}  // namespace vorl::arrayobj
