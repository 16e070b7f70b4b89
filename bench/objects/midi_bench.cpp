// midi_bench.cpp: MIDI input reaching the port objects: packets of channel messages split by the
// scheduler's dispatch, passed through the "notein" distribution point to every "notein" box, each
// filtering and sending on to a counter.
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/int_counter.h"
#include "../support/objects_up.h"
#include "vorl/commonsyms.h"
#include "vorl/midipacket.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// 10^5 note messages, on and off, over the 16 channels of one port, to 10 "notein" boxes listening to
// every port (no manager is installed: each message's port is the benchmark's own record).
void BM_ChannelMessagesToNoteins(benchmark::State &state)
{
    vorl::bench::objects_up();
    constexpr long boxes = 10;
    constexpr long messages = 100000;
    std::vector<object *> noteins;
    vorl::bench::IntCounter *sink = vorl::bench::new_int_counter();
    for (long i = 0; i < boxes; ++i) {
        object *box = static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("notein"), 0, nullptr));
        outlet_add(outlet_nth(box, 0), sink);
        noteins.push_back(box);
    }
    std::vector<unsigned char> packet;
    for (long i = 0; i < messages; ++i) {
        packet.push_back(static_cast<unsigned char>((i % 2 ? 0x80 : 0x90) | (i % 16)));
        packet.push_back(static_cast<unsigned char>(i % 128));
        packet.push_back(100);
    }
    midiportinfo port{};
    port.name = gensym("bench port");
    port.enable = 1;
    for (auto _ : state)
        sched_midipacket_scheduler(&port, packet.data(), static_cast<long>(packet.size()), nullptr, 0.0);
    benchmark::DoNotOptimize(sink->sum);
    state.SetItemsProcessed(state.iterations() * messages);
    for (object *box : noteins)
        object_free(box);
    object_free(sink);
}
BENCHMARK(BM_ChannelMessagesToNoteins)->Unit(benchmark::kMillisecond);

}  // namespace
