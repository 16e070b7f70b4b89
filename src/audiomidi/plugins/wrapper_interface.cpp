// wrapper_interface.cpp: parameter changes to the owner and the play head from its transport.
#include "audiomidi/plugins/wrapper_interface.h"

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/message.h"

namespace vorl::audiomidi {

// Relays a hosted plug-in's notifications to its owner object and turns the owner's sync record
// into a play-head position. getPosition asks the owner for the record, sample rate and transport
// kind on each call, and position_from_sync computes the answer from those arguments alone.
// Without an owner, notifications are dropped and the position is empty.
void WrapperInterface::audioProcessorParameterChanged(juce::AudioProcessor *, int index, float value)
{
    if (!owner_)
        return;
    symbol *const name = gensym("parameterchanged");
    const method fn = object_method_direct_getmethod(owner_, name);
    void *const target = object_method_direct_getobject(owner_, name);
    if (fn && target)
        as_fn<void (*)(void *, long, float)>(fn)(target, index, value);
}

void WrapperInterface::audioProcessorChanged(juce::AudioProcessor *, const ChangeDetails &)
{
    if (owner_)
        call_method(owner_, gensym("processorchanged"));
}

juce::Optional<juce::AudioPlayHead::PositionInfo> WrapperInterface::getPosition() const
{
    if (!owner_)
        return {};
    const auto *record = static_cast<const itm_syncinfo *>(call_method(owner_, gensym("timeupdate")));
    return position_from_sync(record, object_attr_getfloat(owner_, gensym("sr")),
                              object_attr_getlong(owner_, gensym("legacytransport")) != 0);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> position_from_sync(const itm_syncinfo *record, double samplerate,
                                                                     bool legacytransport)
{
    if (!record)
        return {};
    juce::AudioPlayHead::PositionInfo info;
    const double tempo = (record->flags & ITM_SYNC_TEMPO) ? record->tempo : 120.0;
    // The toolkit's signature starts as 4/4, which stands when the record has none.
    juce::AudioPlayHead::TimeSignature signature;
    if (record->flags & ITM_SYNC_TIMESIGNATURE) {
        signature.numerator = static_cast<int>(record->numerator);
        signature.denominator = static_cast<int>(record->denominator);
    }
    info.setBpm(tempo);
    info.setTimeSignature(signature);
    info.setEditOriginTime(0.0);
    // Without a position the fields stay unset, so the plug-in can tell an unknown position from
    // zero.
    if (record->flags & ITM_SYNC_POSITION) {
        const double quarters = record->quarters;
        // At tempo 120, 8 quarters are 8 / 120 * 60 = 4 seconds, or 176,400 samples at 44,100 Hz.
        const double seconds = quarters / tempo * 60.0;
        info.setPpqPosition(quarters);
        // Beats count from 1. In 4/4, quarters 9.5 at beat 2 with fraction 0.5 gives 9.5 - 1.5 =
        // 8, the start of the bar.
        info.setPpqPositionOfLastBarStart(quarters - (static_cast<double>(record->beat - 1) + record->beatfraction));
        info.setTimeInSeconds(seconds);
        info.setTimeInSamples(static_cast<int64_t>(seconds * samplerate));
    }
    // Without the running flag the toolkit's default of not playing stands, even for the older
    // transport.
    if (record->flags & ITM_SYNC_RUNNING)
        info.setIsPlaying(legacytransport || record->running != 0);
    return info;
}

}  // namespace vorl::audiomidi
