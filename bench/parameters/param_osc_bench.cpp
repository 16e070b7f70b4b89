// param_osc_bench.cpp: the parameters' OSC face against liblo, the peer, in the same run.
// - A change out: 256 changes of a box's parameter, each leaving its hub holder as one datagram through
//   the patcher's UDP sender, until all 256 have arrived at a socket of 127.0.0.1; against lo_send of the
//   same message (address and float) 256 times to the same kind of socket, until all have arrived.
// - Wildcard messages in: 10^4 messages "/s?nth/param/p<i>" over 1,000 parameters, each dispatched by
//   the parameter info (the pattern matched against every parameter's address, the one it names set);
//   against a liblo server with 1,000 methods dispatching the same messages (lo_server_dispatch_data),
//   its handlers storing the float.
#include <benchmark/benchmark.h>
#include <lo/lo.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "hub_bench_patcher.h"
#include "parameters/osc/paraminfo.h"
#include "patcher/services/jpatcher_osc.h"
#include "remote/osc/osc_util.h"
#include "remote/udp/udp_init.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/osc_packet.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::bench::parameters;

constexpr int kChanges = 256;
constexpr int kWildcardMessages = 10000;
constexpr int kOscParameters = 1000;

// A UDP socket of 127.0.0.1 that the benchmark reads what arrives from.
struct Inbox {
    int fd = -1;
    long port = 0;
    Inbox()
    {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof local;
        const int big = 1 << 22;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        timeval patience{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) == 0)
            port = ntohs(local.sin_port);
    }
    ~Inbox() { close(fd); }
    // Whether n datagrams arrived, none of them later than the socket's patience.
    bool take(int n) const
    {
        char buffer[2048];
        for (int i = 0; i < n; ++i)
            if (recv(fd, buffer, sizeof buffer, 0) <= 0)
                return false;
        return true;
    }
};

// The hub holder of the patcher as the parameters' OSC face needs it: prefix synth, the "/param" level,
// raw values; with a destination, its changes are sent there.
object *osc_holder(HubPatcher &hp, long port)
{
    udp_init();
    object *p = hp.patcher;
    object_attr_setlong(p, gensym("oscprefixmode"), 3);
    object_attr_setsym(p, gensym("oscprefix"), gensym("synth"));
    object_attr_setlong(p, gensym("oscuseparamprefix"), 1);
    object_attr_setlong(p, gensym("oscparamenableddefault"), 1);
    object_attr_setlong(p, gensym("oscvaluemode"), 1);
    if (port > 0) {
        object_attr_setsym(p, gensym("oscsendudpaddr"), gensym("127.0.0.1"));
        object_attr_setlong(p, gensym("oscsendudpport"), port);
        object_attr_setlong(p, gensym("oscsendmode"), 3);
    }
    return jpatcher_getparaminfo(reinterpret_cast<_jpatcher *>(p));
}

// The hub tells its clients of a box's change when it ticks.
void tick_hub()
{
    scheduler *s = scheduler_get();
    double now = 0;
    scheduler_gettime_nocache(s, &now);
    scheduler_run(s, now + 1);
}

void BM_osc_change_out(benchmark::State &state)
{
    Inbox inbox;
    HubPatcher hp(1);
    if (!hp.ready() || !osc_holder(hp, inbox.port)) {
        state.SkipWithError("no parameter info");
        return;
    }
    auto *box = reinterpret_cast<HubBenchBox *>(hp.boxes[0]);
    double value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            box->value = value = value >= 100 ? 0 : value + 1;
            object_notify(&box->ob, _common_symbols->s_modified, nullptr);
            tick_hub();
        }
        if (!inbox.take(kChanges)) {
            state.SkipWithError("a change did not arrive");
            break;
        }
    }
    state.SetLabel("256 changes, each one datagram");
}
BENCHMARK(BM_osc_change_out)->Unit(benchmark::kMicrosecond);

// The floor of a change out: the same 256 datagrams (the bundle of one parameter) handed to a patcher's
// UDP sender, whose thread sends them, as the Parts route every datagram a patcher sends.
void BM_osc_change_out_floor(benchmark::State &state)
{
    Inbox inbox;
    HubPatcher hp(1);
    auto *info = hp.ready() ? osc_holder(hp, inbox.port) : nullptr;
    object *sender = info ? reinterpret_cast<_jpatcher *>(hp.patcher)->udpsender : nullptr;
    if (!sender) {
        state.SkipWithError("no sender");
        return;
    }
    osc_packet bundle{0, 0, nullptr};
    object_method(info, gensym("getoscvaluesforallparams"), &bundle);
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            _udpdatagram *d = udpdatagram_new(bundle.length);
            udpdatagram_copyto(d, bundle.buffer, bundle.length);
            object_method(sender, gensym("enqueue_dgram"), d);
        }
        if (!inbox.take(kChanges)) {
            state.SkipWithError("a datagram did not arrive");
            break;
        }
    }
    osc_packet_freecontents(&bundle);
    state.SetLabel("floor: 256 datagrams through the patcher's sender");
}
BENCHMARK(BM_osc_change_out_floor)->Unit(benchmark::kMicrosecond);

void BM_lo_send(benchmark::State &state)
{
    Inbox inbox;
    lo_address to = lo_address_new("127.0.0.1", std::to_string(inbox.port).c_str());
    float value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            value = value >= 100 ? 0 : value + 1;
            lo_send(to, "/synth/param/p0", "f", value);
        }
        if (!inbox.take(kChanges)) {
            state.SkipWithError("a message did not arrive");
            break;
        }
    }
    lo_address_free(to);
    state.SetLabel("256 lo_send of the same message");
}
BENCHMARK(BM_lo_send)->Unit(benchmark::kMicrosecond);

// The messages "/s?nth/param/p<i % 1000>" with one float each, as OSC bytes.
std::vector<std::string> wildcard_messages()
{
    std::vector<std::string> messages;
    for (int i = 0; i < kWildcardMessages; ++i) {
        const atom value = [i] {
            atom a;
            atom_setfloat(&a, i % 127);
            return a;
        }();
        long offset = 0, size = 0;
        char *buffer = nullptr;
        const std::string address = "/s?nth/param/p" + std::to_string(i % kOscParameters);
        osc_util_VorlAtomsToOSCMessage(address.c_str(), 1, &value, &offset, &size, &buffer);
        // The element's size comes first; the message follows it.
        messages.emplace_back(buffer + 4, static_cast<size_t>(offset - 4));
        sysmem_freeptr(buffer);
    }
    return messages;
}

void BM_osc_wildcard_in(benchmark::State &state)
{
    HubPatcher hp(kOscParameters);
    auto *info = hp.ready() ? reinterpret_cast<t_paraminfo *>(osc_holder(hp, 0)) : nullptr;
    if (!info) {
        state.SkipWithError("no parameter info");
        return;
    }
    const std::vector<std::string> messages = wildcard_messages();
    long dispatched = 0;
    for (auto _ : state)
        for (const std::string &m : messages)
            dispatched += paraminfo_fullpacket(info, static_cast<long>(m.size()), const_cast<char *>(m.data()));
    if (dispatched != static_cast<long>(state.iterations()) * kWildcardMessages)
        state.SkipWithError("a message did not set its one parameter");
    state.SetLabel("10^4 wildcard messages over 1,000 parameters");
}
BENCHMARK(BM_osc_wildcard_in)->Unit(benchmark::kMillisecond);

int store_float(const char *, const char *, lo_arg **argv, int, lo_message, void *slot)
{
    *static_cast<float *>(slot) = argv[0]->f;
    return 0;
}

void BM_lo_server_wildcard_in(benchmark::State &state)
{
    lo_server server = lo_server_new_with_proto(nullptr, LO_UDP, nullptr);
    std::vector<float> slots(kOscParameters);
    for (int i = 0; i < kOscParameters; ++i)
        lo_server_add_method(server, ("/synth/param/p" + std::to_string(i)).c_str(), "f", store_float, &slots[i]);
    const std::vector<std::string> messages = wildcard_messages();
    for (auto _ : state)
        for (const std::string &m : messages)
            lo_server_dispatch_data(server, const_cast<char *>(m.data()), m.size());
    lo_server_free(server);
    state.SetLabel("liblo: the same messages to 1,000 methods");
}
BENCHMARK(BM_lo_server_wildcard_in)->Unit(benchmark::kMillisecond);

}  // namespace
