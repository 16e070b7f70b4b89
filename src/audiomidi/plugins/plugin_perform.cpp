// plugin_perform.cpp: preparing the plug-in and running its blocks in place on the engine's thread.
#include "audiomidi/plugins/plugin_perform.h"

#include <algorithm>
#include <climits>

#include "audiomidi/plugins/jpluginwrapper.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/lockfreequeue.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

// Channels a block wraps without allocating (one more slot ends the list).
constexpr int kFixedChannels = 31;
// The events a block's MIDI buffer holds before it grows.
constexpr size_t kMidiBytes = 4096;

// Counts the block among the performers before it reads the plug-in, and uncounts it at its end.
class PerformerTurn {
public:
    // The order matters: count first, then load. Code that clears the plug-in pointer and then
    // waits for a count of zero cannot miss a block that already holds the old pointer; with the
    // two swapped, a block could hold it while still uncounted. Both steps use the default
    // sequentially consistent order, which this reasoning needs.
    explicit PerformerTurn(_jpluginwrapper *x) : x_(x)
    {
        perform_count(x_).fetch_add(1);
        plugin_ = plugin_ref(x_).load();
    }
    ~PerformerTurn() { perform_count(x_).fetch_sub(1); }
    // A copy would subtract twice for one addition and let the count reach zero during a block.
    PerformerTurn(const PerformerTurn &) = delete;
    PerformerTurn &operator=(const PerformerTurn &) = delete;
    // May be null. The pointer is to be used only while this turn lives.
    juce::AudioPluginInstance *plugin() const { return plugin_; }

private:
    _jpluginwrapper *x_;
    juce::AudioPluginInstance *plugin_;
};

void prepare(_jpluginwrapper *x, juce::AudioPluginInstance &plugin, long rate, long block)
{
    const int frames = static_cast<int>(std::clamp<long>(block, 0, INT_MAX));
    // Blocks run in place, so one set of channels serves input and output: 2 in and 6 out need 6.
    const int channels = std::max(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    int samples = 0;
    // Channels times frames must fit the toolkit's buffers.
    if (__builtin_mul_overflow(channels, frames, &samples))
        return;
    plugin.prepareToPlay(static_cast<double>(rate), frames);
    x->storage->midi.ensureSize(kMidiBytes);
    x->storage->spare.setSize(channels, frames);
    // Without double precision this buffer gets no channels, which saves the memory. The plug-in's
    // precision must therefore be chosen before this function runs.
    x->storage->spare64.setSize(plugin.isUsingDoublePrecision() ? channels : 0, frames);
    jpluginwrapper_readcounts(x);
    // Stored last, because the perform methods test it: a block that sees it turn to 1 finds the
    // plug-in prepared and the storage sized.
    prepared_ref(x).store(1);
}

void *jpluginwrapper_prepare(_jpluginwrapper *x, long rate, long block, long doubleprecision)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin)
        return nullptr;
    // Doubles are used only when asked for and supported; otherwise the plug-in silently falls
    // back to single precision, and usingperform64 tells the caller which it got.
    const bool usedouble = doubleprecision != 0 && plugin->supportsDoublePrecisionProcessing();
    plugin->setProcessingPrecision(usedouble ? juce::AudioProcessor::doublePrecision
                                             : juce::AudioProcessor::singlePrecision);
    prepare(x, *plugin, rate, block);
    return nullptr;
}

// The precision is left as the last prepare message chose it; only the rate and the sizes change.
void *jpluginwrapper_setsamplerateandvectorsize(_jpluginwrapper *x, long rate, long block)
{
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x))
        prepare(x, *plugin, rate, block);
    return nullptr;
}

void take_midi(juce::MidiBuffer &midi, lockfreequeue *min, lockfreequeue *sx, int frames)
{
    // Keeps events inside the block: with 64 frames, position 70 becomes 63 and -3 becomes 0. An
    // empty block puts them all at 0.
    const auto at = [frames](int32_t position) { return std::clamp<int32_t>(position, 0, std::max(frames - 1, 0)); };
    QueuedMidiEvent event;
    // The queue is emptied in one go, so events never wait for a later block once this runs. A
    // null queue is skipped.
    while (min && lockfreequeue_pop(min, &event) == LOCKFREEQUEUE_DONE)
        midi.addEvent(event.bytes, midi_length_for_status(event.bytes[0]), at(event.position));
    QueuedSysexEvent sysex;
    while (sx && lockfreequeue_pop(sx, &sysex) == LOCKFREEQUEUE_DONE) {
        const uint8_t *data = sysex.data ? sysex.data : sysex.inlinedata;
        // Inline data cannot be longer than its 240-byte array, so a larger length is cut to that.
        // For an allocated block the record's length is taken as it stands.
        const int32_t most = sysex.data ? INT32_MAX : static_cast<int32_t>(sizeof sysex.inlinedata);
        if (sysex.length > 0)
            midi.addEvent(data, std::min(sysex.length, most), at(sysex.position));
        // Freed after addEvent, which copies the bytes, and outside the length test, so a block
        // with a length of 0 is released too.
        if (sysex.data)
            sysmem_freeptr(sysex.data);
    }
}

// Only the bytes an event has are copied: the rest of the record stays 0.
void give_midi(const juce::MidiBuffer &midi, lockfreequeue *mout)
{
    // Without an output queue the plug-in's MIDI is dropped; the buffer is cleared before the next
    // block.
    if (!mout)
        return;
    for (const juce::MidiMessageMetadata event : midi) {
        QueuedMidiEvent out{};
        std::copy_n(event.data, std::min(event.numBytes, 3), out.bytes);
        out.position = event.samplePosition;
        lockfreequeue_push(mout, &out);
    }
}

template <class Sample>
void run_block(_jpluginwrapper *x, juce::AudioPluginInstance &plugin, Sample **channels, long count, long frames,
               lockfreequeue *min, lockfreequeue *sx, lockfreequeue *mout, juce::AudioBuffer<Sample> &spare)
{
    // Each early return in this function comes before the queues are read, so a refused block
    // leaves its events waiting for the next one.
    if (count < 0 || frames < 0 || frames > INT_MAX || (count > 0 && !channels))
        return;
    // Channels the plug-in has beyond the engine's are silent ones of the block's storage.
    const long needed = std::max<long>(count, std::max(plugin.getTotalNumInputChannels(),
                                                       plugin.getTotalNumOutputChannels()));
    long total = 0;
    if (__builtin_mul_overflow(needed, frames, &total) || total > INT_MAX)
        return;
    const bool padded = needed > count;
    // The spare channels have the size set in prepare, so a padded block longer than that is
    // skipped. When the engine brings enough channels, this limit does not apply.
    if (padded && (frames > spare.getNumSamples() || needed - count > spare.getNumChannels()))
        return;
    Sample *fixed[kFixedChannels + 1];
    juce::HeapBlock<Sample *> allocated;
    Sample **list = padded ? fixed : channels;
    // Up to 31 channels fit the array on the stack with the closing null; 32 or more take a heap
    // list, which is freed when the block ends.
    if (padded && needed > kFixedChannels) {
        allocated.allocate(static_cast<size_t>(needed) + 1, false);
        list = allocated.get();
    }
    // The engine's own list serves as it is; a padded one is made here and ends with none.
    if (padded) {
        // The engine's pointers come first, so the plug-in writes its output straight into the
        // engine's memory.
        std::copy_n(channels, count, list);
        // With 2 engine channels and 6 needed, entries 2 to 5 point to spare channels 0 to 3. They
        // are zeroed in each block because the plug-in may have written into them in the previous
        // one.
        for (long i = count; i < needed; ++i) {
            list[i] = spare.getWritePointer(static_cast<int>(i - count));
            std::fill_n(list[i], frames, Sample(0));
        }
        list[needed] = nullptr;
    }
    juce::AudioBuffer<Sample> buffer(list, static_cast<int>(needed), static_cast<int>(frames));
    juce::MidiBuffer &midi = x->storage->midi;
    // One buffer carries events both ways: it is emptied, filled from the queues, changed by the
    // plug-in and then sent out. Without the clear, the last block's events would be played again.
    midi.clear();
    take_midi(midi, min, sx, static_cast<int>(frames));
    plugin.processBlock(buffer, midi);
    give_midi(midi, mout);
}

void *jpluginwrapper_perform(_jpluginwrapper *x, float **channels, long count, long frames, lockfreequeue *min,
                             lockfreequeue *sx, lockfreequeue *mout)
{
    // The turn must be a named object: a temporary would be uncounted at once. The plug-in is
    // taken from it alone, so the whole block works on one instance even if the object's pointer
    // changes meanwhile.
    const PerformerTurn turn(x);
    if (turn.plugin() && prepared_ref(x).load())
        run_block(x, *turn.plugin(), channels, count, frames, min, sx, mout, x->storage->spare);
    return nullptr;
}

void *jpluginwrapper_perform64(_jpluginwrapper *x, double **channels, long count, long frames, lockfreequeue *min,
                               lockfreequeue *sx, lockfreequeue *mout)
{
    const PerformerTurn turn(x);
    // The extra test is needed because a single-precision plug-in is not set up for doubles and
    // has no spare64 channels.
    if (turn.plugin() && prepared_ref(x).load() && turn.plugin()->isUsingDoublePrecision())
        run_block(x, *turn.plugin(), channels, count, frames, min, sx, mout, x->storage->spare64);
    return nullptr;
}

// This tells what the plug-in is able to do, whereas usingperform64 tells the mode it is in now.
// Both answer 0 without a plug-in.
void *jpluginwrapper_canperform64(_jpluginwrapper *x)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return method_answer(plugin && plugin->supportsDoublePrecisionProcessing() ? 1 : 0);
}

void *jpluginwrapper_usingperform64(_jpluginwrapper *x)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return method_answer(plugin && plugin->isUsingDoublePrecision() ? 1 : 0);
}

// The message is accepted and has no effect, as is updatecommand below.
void *jpluginwrapper_setpower(_jpluginwrapper *, long) { return nullptr; }
void *jpluginwrapper_updatecommand(_jpluginwrapper *, symbol *) { return nullptr; }

}  // namespace

// The low four bits of a channel message are its channel, so the range 0xC0 to 0xDF covers two
// kinds on 16 channels each: 0xC5 gives 2, 0x90 gives 3 and 0xF8 gives 1.
int midi_length_for_status(uint8_t status)
{
    if (status >= 0xF8 && status <= 0xFC)
        return 1;
    if (status >= 0xC0 && status <= 0xDF)
        return 2;
    return 3;
}

// The names are what callers send, and as_method evens out the different signatures. A handler
// left out here cannot be reached by name.
void jpluginwrapper_addperformmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpluginwrapper_prepare), "prepare", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_setsamplerateandvectorsize), "setsamplerateandvectorsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_perform), "perform", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_perform64), "perform64", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_canperform64), "canperform64", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_usingperform64), "usingperform64", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_setpower), "setpower", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_updatecommand), "updatecommand", AT_DIRECT, 0);
}

}  // namespace vorl::audiomidi
