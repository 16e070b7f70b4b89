// fake_device_type.cpp: the made-up devices and the thread that calls them back.
#include "support/audiomidi/fake_device_type.h"

#include <algorithm>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "audiomidi/device/device_types.h"

namespace vorl::test {

namespace {

class FakeDevice : public juce::AudioIODevice {
public:
    FakeDevice(FakeDeviceType &type, const juce::String &output, const juce::String &input)
        : juce::AudioIODevice(output.isEmpty() ? input : output, type.getTypeName()), type_(type),
          offer_(type.devices), output_(output), input_(input)
    {
    }
    ~FakeDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override
    {
        return output_.isEmpty() ? juce::StringArray() : offer_.output_channels;
    }
    juce::StringArray getInputChannelNames() override
    {
        return input_.isEmpty() ? juce::StringArray() : offer_.input_channels;
    }
    juce::Array<double> getAvailableSampleRates() override { return offer_.rates; }
    juce::Array<int> getAvailableBufferSizes() override { return offer_.sizes; }
    int getDefaultBufferSize() override { return offer_.default_size; }

    juce::String open(const juce::BigInteger &inputs, const juce::BigInteger &outputs, double rate, int size) override
    {
        close();
        inputs_ = inputs;
        outputs_ = outputs;
        rate_ = offer_.run_rate != 0 ? offer_.run_rate : rate;
        size_ = offer_.run_size != 0 ? offer_.run_size : size;
        open_ = true;
        ++type_.opens;
        return {};
    }
    void close() override
    {
        stop();
        open_ = false;
    }
    bool isOpen() override { return open_; }

    void start(juce::AudioIODeviceCallback *callback) override
    {
        if (!open_ || !callback || playing_)
            return;
        callback->audioDeviceAboutToStart(this);
        {
            std::lock_guard held(lock_);
            callback_ = callback;
        }
        playing_ = true;
        running_ = true;
        thread_ = std::thread([this] { run(); });
    }
    void stop() override
    {
        if (!playing_)
            return;
        juce::AudioIODeviceCallback *stopped = nullptr;
        {
            std::lock_guard held(lock_);
            stopped = callback_;
            callback_ = nullptr;
        }
        running_ = false;
        thread_.join();
        playing_ = false;
        stopped->audioDeviceStopped();
    }
    bool isPlaying() override { return playing_; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return size_; }
    double getCurrentSampleRate() override { return rate_; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return outputs_; }
    juce::BigInteger getActiveInputChannels() const override { return inputs_; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    const juce::String &input() const { return input_; }
    const juce::String &output() const { return output_; }

private:
    // Calls back once a period with every open channel, until stopped.
    void run()
    {
        const int frames = offer_.callback_frames != 0 ? offer_.callback_frames : size_;
        const int inputs = inputs_.countNumberOfSetBits(), outputs = outputs_.countNumberOfSetBits();
        std::vector<std::vector<float>> in(static_cast<size_t>(inputs), std::vector<float>(static_cast<size_t>(frames), 0.25f));
        std::vector<std::vector<float>> out(static_cast<size_t>(outputs), std::vector<float>(static_cast<size_t>(frames), 1.0f));
        std::vector<const float *> in_pointers;
        std::vector<float *> out_pointers;
        for (auto &channel : in)
            in_pointers.push_back(channel.data());
        for (auto &channel : out)
            out_pointers.push_back(channel.data());
        auto next = std::chrono::steady_clock::now();
        while (running_) {
            {
                std::lock_guard held(lock_);
                if (callback_) {
                    for (auto &channel : out)
                        std::fill(channel.begin(), channel.end(), 1.0f);
                    callback_->audioDeviceIOCallbackWithContext(in_pointers.data(), inputs, out_pointers.data(),
                                                                outputs, frames, {});
                    if (!out.empty())
                        type_.last_output = out.front().back();
                }
            }
            next += offer_.period;
            std::this_thread::sleep_until(next);
        }
    }

    FakeDeviceType &type_;
    const FakeDevices offer_;
    const juce::String output_, input_;
    juce::BigInteger inputs_, outputs_;
    double rate_ = 0;
    int size_ = 0;
    bool open_ = false;
    std::atomic<bool> playing_{false}, running_{false};
    std::mutex lock_;
    juce::AudioIODeviceCallback *callback_ = nullptr;
    std::thread thread_;
};

}  // namespace

int FakeDeviceType::getIndexOfDevice(juce::AudioIODevice *device, bool asInput) const
{
    auto *fake = dynamic_cast<FakeDevice *>(device);
    if (!fake)
        return -1;
    return getDeviceNames(asInput).indexOf(asInput ? fake->input() : fake->output());
}

juce::AudioIODevice *FakeDeviceType::createDevice(const juce::String &outputDeviceName,
                                                  const juce::String &inputDeviceName)
{
    const bool output = devices.outputs.contains(outputDeviceName), input = devices.inputs.contains(inputDeviceName);
    if (!output && !input)
        return nullptr;
    return new FakeDevice(*this, output ? outputDeviceName : juce::String(), input ? inputDeviceName : juce::String());
}

FakeDeviceType &fake_device_type(const std::string &name)
{
    static std::mutex lock;
    static std::map<std::string, FakeDeviceType *> made;
    std::lock_guard held(lock);
    FakeDeviceType *&type = made[name];
    if (!type) {
        auto owned = std::make_unique<FakeDeviceType>(juce::String(name));
        type = owned.get();
        audiomidi::add_device_type(std::move(owned));
    }
    return *type;
}

}  // namespace vorl::test
