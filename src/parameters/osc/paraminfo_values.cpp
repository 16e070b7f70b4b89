// paraminfo_values.cpp: each parameter's values as its own OSC bundle, rebuilt only after the parameter
// was flagged, and the bundles answered from them: every parameter's (cached until the next change), the
// most recent one's, or those of named parameters. The cache lock is never held while the hub or a
// parameter is asked.
#include <vector>

#include "parameters/api/parameter_api.h"
#include "parameters/osc/paraminfo.h"
#include "remote/osc/osc_util.h"
#include "vorl/atomarray.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kPacketStep = 8192;

// A packet that holds only a bundle header, with room for the first messages.
void start_bundle(osc_packet *packet) { osc_packet_init(packet, kPacketStep, 1, nullptr); }

// Appends one message to the packet's bundle; the packet is left as it was when memory runs out.
void append_message(osc_packet *packet, const std::string &address, long count, const atom *atoms)
{
    long offset = packet->length;
    long size = packet->capacity;
    char *buffer = packet->buffer;
    const long made = osc_util_VorlAtomsToOSCMessage(address.c_str(), count, atoms, &offset, &size, &buffer);
    packet->buffer = buffer;
    packet->capacity = static_cast<int32_t>(size);
    if (made == 0)
        packet->length = static_cast<int32_t>(offset);
}

// Appends the messages of a bundle (without its header) to the packet.
void append_messages(osc_packet *packet, const osc_packet *bundle)
{
    if (bundle->length > kOscBundleHeaderSize)
        osc_packet_appendptr(packet, bundle->length - kOscBundleHeaderSize, bundle->buffer + kOscBundleHeaderSize);
}

// The messages of one parameter in its value mode: the owner's atoms, and for numbers the normalised
// value, each at the address with the suffix the mode asks for.
void write_values(t_paraminfo *x, _param_object *r, symbol *name, osc_packet *bundle)
{
    const long mode = paraminfo_getvaluemode(x, r);
    const std::string address = paraminfo_address(x, r);
    object *holder = &x->holder->p_ob;
    if (mode == PARAMINFO_RAW || mode == PARAMINFO_RAW_SUFFIX || mode == PARAMINFO_RAW_AND_NORMALIZED) {
        long count = 0;
        atom *atoms = nullptr;
        if (parameter_api_getvalue_ext(holder, name, &count, &atoms) == 0)
            append_message(bundle, mode == PARAMINFO_RAW ? address : address + "/raw", count, atoms);
        sysmem_freeptr(atoms);
    }
    const bool numeric = r->parameter_type == 0 || r->parameter_type == 1;
    if (numeric && mode >= PARAMINFO_NORMALIZED) {
        atom normalized;
        atom *one = &normalized;
        long count = 1;
        if (parameter_api_getnormalizedvalue(holder, name, &count, &one) == 0)
            append_message(bundle, mode == PARAMINFO_NORMALIZED ? address : address + "/normalized", 1, one);
    }
}

// A packet a thread writes bundles into again and again.
struct ScratchPacket {
    osc_packet packet{0, 0, nullptr};
    ~ScratchPacket() { osc_packet_freecontents(&packet); }
    // Back to a bare bundle header: false when there is no buffer.
    bool restart()
    {
        if (!packet.buffer)
            start_bundle(&packet);
        packet.length = static_cast<int32_t>(kOscBundleHeaderSize);
        return packet.buffer != nullptr;
    }
};

}  // namespace

void paraminfo_flagparamforupdate(t_paraminfo *x, symbol *name)
{
    if (!name)
        return;
    std::lock_guard hold(*x->cache_lock);
    x->stale->insert(name);
    if (x->known->insert(name).second)
        paraminfo_addresses_changed_nolock(x);
    x->most_recent = name;
}

void paraminfo_flagallparamsforupdate(t_paraminfo *x)
{
    static symbol *const getparamnames = gensym("api_getparamnames");
    if (!x->hub)
        return;
    auto *names = static_cast<_atomarray *>(object_method(x->hub, getparamnames, reinterpret_cast<void *>(0xFF)));
    if (!names)
        return;
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(names, &count, &atoms);
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL)
            paraminfo_flagparamforupdate(x, atom_getsym(atoms + i));
    object_free(names);
}

void paraminfo_invalidatecache(t_paraminfo *x)
{
    std::lock_guard hold(*x->cache_lock);
    x->all_values_valid = false;
    x->full_bundle_valid = false;
}

osc_packet *paraminfo_removeparam_nolock(t_paraminfo *x, symbol *name)
{
    osc_packet *bundle = nullptr;
    if (auto found = x->bundles->find(name); found != x->bundles->end()) {
        bundle = found->second;
        x->bundles->erase(found);
    }
    x->stale->erase(name);
    if (x->known->erase(name) > 0)
        paraminfo_addresses_changed_nolock(x);
    return bundle;
}

void paraminfo_removeparam(t_paraminfo *x, symbol *name)
{
    osc_packet *bundle = nullptr;
    {
        std::lock_guard hold(*x->cache_lock);
        bundle = paraminfo_removeparam_nolock(x, name);
    }
    // Out of the table the bundle is no one's: it goes, and a parameter that returns starts anew.
    osc_packet_deepfree(bundle);
}

void paraminfo_updatevalues(t_paraminfo *x)
{
    std::vector<symbol *> names;
    {
        std::lock_guard hold(*x->cache_lock);
        names.assign(x->stale->begin(), x->stale->end());
        x->stale->clear();
    }
    if (names.empty())
        return;
    for (symbol *name : names) {
        _param_object *r = paraminfo_record(x, name);
        if (!r || !paraminfo_osc_enabled(x, r))
            continue;
        // The bundle is written outside the lock into this thread's scratch packet, which keeps its
        // buffer from one rebuild to the next, then copied into the parameter's entry.
        thread_local ScratchPacket scratch;
        if (!scratch.restart())
            continue;
        write_values(x, r, name, &scratch.packet);
        std::lock_guard hold(*x->cache_lock);
        osc_packet *&entry = (*x->bundles)[name];
        if (!entry && !(entry = osc_packet_alloc(0)))
            continue;
        osc_packet_clonetoexisting(entry, &scratch.packet);
    }
    paraminfo_invalidatecache(x);
}

void paraminfo_getoscvaluesforallparams(t_paraminfo *x, osc_packet *packet)
{
    if (!x->hub || !packet)
        return;
    {
        std::lock_guard hold(*x->cache_lock);
        if (x->all_values_valid) {
            osc_packet_clonetoexisting(packet, &x->all_values);
            return;
        }
    }
    start_bundle(packet);
    paraminfo_updatevalues(x);
    std::lock_guard hold(*x->cache_lock);
    for (const auto &[name, bundle] : *x->bundles)
        append_messages(packet, bundle);
    osc_packet_clonetoexisting(&x->all_values, packet);
    x->all_values_valid = true;
}

void paraminfo_getoscvaluesformostrecentparam(t_paraminfo *x, osc_packet *packet)
{
    if (!x->hub || !packet)
        return;
    paraminfo_updatevalues(x);
    std::lock_guard hold(*x->cache_lock);
    if (!x->most_recent)
        return;
    if (auto found = x->bundles->find(x->most_recent); found != x->bundles->end())
        osc_packet_clonetoexisting(packet, found->second);
}

void paraminfo_getoscvaluesforparams(t_paraminfo *x, osc_packet *packet, long count, atom *names)
{
    if (!x->hub || !packet)
        return;
    paraminfo_updatevalues(x);
    std::lock_guard hold(*x->cache_lock);
    if (packet->capacity == 0 || !packet->buffer)
        start_bundle(packet);
    for (long i = 0; i < count && names; ++i) {
        if (atom_gettype(names + i) != AT_SYMBOL)
            continue;
        if (auto found = x->bundles->find(atom_getsym(names + i)); found != x->bundles->end())
            append_messages(packet, found->second);
    }
}
