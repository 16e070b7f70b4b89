// wrapper_interface.h: what the hosted plug-in meets of its host object: a listener whose parameter
// changes reach the owner's "parameterchanged" directly, on the plug-in's own thread, and whose other
// changes reach its "processorchanged"; and the play head, read from the record the owner's
// "timeupdate" gives (the transport's sync record).
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "vorl/itm.h"
#include "vorl/object.h"

namespace vorl::audiomidi {

class WrapperInterface final : public juce::AudioProcessorListener, public juce::AudioPlayHead {
public:
    explicit WrapperInterface(object *owner) : owner_(owner) {}

    void audioProcessorParameterChanged(juce::AudioProcessor *, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor *, const ChangeDetails &) override;
    juce::Optional<PositionInfo> getPosition() const override;

private:
    object *owner_;
};

// The play head's answer for a sync record, the owner's sample rate and whether its transport is the
// older one that always counts as playing; none without a record.
juce::Optional<juce::AudioPlayHead::PositionInfo> position_from_sync(const itm_syncinfo *record, double samplerate,
                                                                     bool legacytransport);

}  // namespace vorl::audiomidi
