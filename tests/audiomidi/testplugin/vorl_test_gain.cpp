// vorl_test_gain.cpp: the test plug-in VorlTestGain. Its one parameter, "Gain" (0 to 1, normalised as
// it is), scales every channel in place; every MIDI event it is given it gives back unchanged, at the
// same position; its state is the gain; its editor is a slider on the gain over a plain background, so
// that a picture of it is the same on every machine. Its main buses take one or two channels, the same
// on both sides.
#include <juce_audio_processors/juce_audio_processors.h>

namespace {

class TestGainEditor final : public juce::AudioProcessorEditor {
public:
    TestGainEditor(juce::AudioProcessor &processor, juce::RangedAudioParameter &gain)
        : juce::AudioProcessorEditor(processor), attachment_(gain, slider_)
    {
        slider_.setSliderStyle(juce::Slider::LinearHorizontal);
        slider_.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible(slider_);
        setSize(300, 200);
    }

    void paint(juce::Graphics &g) override { g.fillAll(juce::Colour(0xff204060)); }
    void resized() override { slider_.setBounds(20, 80, getWidth() - 40, 40); }

private:
    juce::Slider slider_;
    juce::SliderParameterAttachment attachment_;
};

class TestGain final : public juce::AudioProcessor {
public:
    TestGain()
        : juce::AudioProcessor(BusesProperties()
                                   .withInput("Input", juce::AudioChannelSet::stereo(), true)
                                   .withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
        gain_ = new juce::AudioParameterFloat(juce::ParameterID("gain", 1), "Gain",
                                              juce::NormalisableRange<float>(0.0f, 1.0f), 1.0f);
        addParameter(gain_);
    }

    const juce::String getName() const override { return "VorlTestGain"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "Default"; }
    void changeProgramName(int, const juce::String &) override {}

    bool isBusesLayoutSupported(const BusesLayout &layout) const override
    {
        const auto in = layout.getMainInputChannelSet(), out = layout.getMainOutputChannelSet();
        return in == out && (out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo());
    }

    void prepareToPlay(double, int) override {}
    void releaseResources() override {}

    // The events stay in the buffer, which the host reads back as the plug-in's output.
    void processBlock(juce::AudioBuffer<float> &buffer, juce::MidiBuffer &) override
    {
        buffer.applyGain(gain_->get());
    }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor *createEditor() override { return new TestGainEditor(*this, *gain_); }

    void getStateInformation(juce::MemoryBlock &data) override
    {
        juce::MemoryOutputStream(data, false).writeFloat(gain_->get());
    }
    void setStateInformation(const void *data, int size) override
    {
        if (size >= 4)
            *gain_ = juce::MemoryInputStream(data, static_cast<size_t>(size), false).readFloat();
    }

private:
    juce::AudioParameterFloat *gain_;
};

}  // namespace

juce::AudioProcessor *JUCE_CALLTYPE createPluginFilter() { return new TestGain(); }
