// sysmidi_bench.cpp: the MIDI manager's input queue against the toolkit's collector of incoming MIDI.
// One iteration queues a 3-byte note as a driver does and takes it as the scheduler's poll does
// (sysmidi_enqbigpacket, then the poll's take); the peer adds the same note to a
// juce::MidiMessageCollector and takes its block of messages. Both report their allocations per
// iteration ("allocations": none for the queue up to 16 bytes).
#include <benchmark/benchmark.h>

#include <juce_audio_devices/juce_audio_devices.h>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "audiomidi/sysmidi/sysmidi.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

// A manager with one input port of a driver that does nothing.
midiportinfo *manager_with_a_port()
{
    vorl::bench::kernel_up();
    // The queue takes the global scheduler's list lock, as the poll does.
    static const bool scheduler_made = [] {
        if (!g_global_scheduler)
            sched_init();
        return true;
    }();
    (void)scheduler_made;
    set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
    sysmidi_createinstance();
    static vorlclass *const c = class_new("bench_mididriver", nullptr, nullptr, sizeof(sysmididriver), nullptr, 0);
    static sysmididriver *const driver = [] {
        auto *d = static_cast<sysmididriver *>(object_alloc(c));
        d->name = gensym("bench");
        d->available = 1;
        sysmidi_adddriver(d);
        return d;
    }();
    static midiportinfo *const port = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("bench in"), driver, 1,
                                                         SYSMIDI_PORT_ENABLE);
    return port;
}

void BM_sysmidi_enqueue_take(benchmark::State &state)
{
    midiportinfo *port = manager_with_a_port();
    const unsigned char note[3] = {0x90, 60, 100};
    vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        sysmidi_enqbigpacket(port, note, 3, 0, 1.0);
        vorl::sched::MidiPacket packet;
        benchmark::DoNotOptimize(interface_sysmidi_takepacket(packet));
        benchmark::DoNotOptimize(packet.inline_bytes[0]);
    }
    allocations.report(state);
}
BENCHMARK(BM_sysmidi_enqueue_take);

void BM_peer_midimessagecollector(benchmark::State &state)
{
    juce::MidiMessageCollector collector;
    collector.reset(48000.0);
    juce::MidiBuffer block;
    block.ensureSize(64);
    const juce::MidiMessage note = juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100));
    vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        collector.addMessageToQueue(note);
        collector.removeNextBlockOfMessages(block, 256);
        benchmark::DoNotOptimize(block.getNumEvents());
    }
    allocations.report(state);
}
BENCHMARK(BM_peer_midimessagecollector);

}  // namespace
