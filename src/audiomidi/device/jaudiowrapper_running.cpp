// jaudiowrapper_running.cpp: making, opening, starting, stopping and reopening an audio device
// object's device, and the engine's callbacks and requested rate and size.
#include <atomic>

#include "audiomidi/device/jaudiowrapper.h"
#include "audiomidi/device/wrapper_callback.h"
#include "desktop/avauthchecker.h"
#include "logging/vorllog.h"

namespace {

// Takes a device through its states: made closed by "createdevice", opened and played by "start",
// stopped and closed by "stop". The requested rate and size live in the object and reach the
// device only when it opens, so changing them on an open device closes and reopens it. Opening may
// fail without a report, which is why isOpen is asked before each start.
juce::String name_of(symbol *name) { return name ? juce::String::fromUTF8(name->name) : juce::String(); }

// Every channel of a direction: bits 0 to count-1.
juce::BigInteger every_channel(int count)
{
    // A count of 2 sets bits 0 and 1; a count of 0 leaves the set empty, which opens no channel in
    // that direction.
    juce::BigInteger channels;
    if (count > 0)
        channels.setRange(0, count, true);
    return channels;
}

// After a change of rate or size: an open device opens again with them, playing again when it was.
void jaudiowrapper_reopen(_jaudiowrapper *x)
{
    if (!x->device || !x->device->isOpen())
        return;
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_reopen");
    // Read before the stop, which would lose the answer.
    const bool playing = x->device->isPlaying();
    if (playing)
        x->device->stop();
    // The close has to come first, since jaudiowrapper_open does nothing for an open device.
    x->device->close();
    jaudiowrapper_open(x);
    // The device may refuse the new rate or size; it then stays closed and silent even though it
    // was playing before.
    if (playing && x->device->isOpen())
        x->device->start(x->devicecallback);
}

}  // namespace

void jaudiowrapper_open(_jaudiowrapper *x)
{
    if (!x->device || x->device->isOpen())
        return;
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_open");
    const int inputs = x->device->getInputChannelNames().size();
    // Permission matters only for a device with inputs. Opening goes ahead below whichever branch
    // is taken, and the answer to a request comes later through "audiocaptureauth".
    if (inputs > 0 && !avauthchecker_hasaudioauthorization()) {
        if (avauthchecker_hasrequestedaudioauthorization())
            avauthchecker_warnaudiocapturedenied();
        else
            avauthchecker_requestaudioauthorization(&x->header);
    }
    // The device's error text is not looked at: a device that did not open stays closed.
    x->device->open(every_channel(inputs), every_channel(x->device->getOutputChannelNames().size()), x->samplerate,
                    static_cast<int>(x->vectorsize));
}

void *jaudiowrapper_setsamplerate(_jaudiowrapper *x, long rate)
{
    // An unchanged rate is ignored, which spares a playing device the interruption of a reopen.
    if (static_cast<double>(rate) != x->samplerate) {
        vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_setsamplerate: sr=%d", static_cast<int>(rate));
        // Stored before the reopen, because jaudiowrapper_open reads the rate from the object.
        x->samplerate = static_cast<double>(rate);
        jaudiowrapper_reopen(x);
    }
    return nullptr;
}

void *jaudiowrapper_setvectorsize(_jaudiowrapper *x, long size)
{
    if (size != x->vectorsize) {
        vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_setvectorsize: vs=%d", static_cast<int>(size));
        // As with the rate, the new size must be in place before the device opens again. A closed
        // device picks it up at its next start.
        x->vectorsize = size;
        jaudiowrapper_reopen(x);
    }
    return nullptr;
}

void *jaudiowrapper_createdevice(_jaudiowrapper *x, symbol *input, symbol *output)
{
    // The old device is gone before the new one is made, so the two never exist side by side. The
    // pointer stays null when there is no type.
    delete x->device;
    x->device = nullptr;
    // Kept so that the current-index queries can find these names in the device list.
    x->inputname = input;
    x->outputname = output;
    if (x->devicetype)
        x->device = x->devicetype->createDevice(name_of(output), name_of(input));
    return nullptr;
}

void *jaudiowrapper_setiocallback(_jaudiowrapper *x, vorl::audiomidi::engine_iocallback fn)
{
    // The audio thread may read this pointer at the same moment; the atomic store lets it see
    // either the old function or the new one whole.
    std::atomic_ref(x->iocallback).store(fn, std::memory_order_release);
    return nullptr;
}

void *jaudiowrapper_sethardwarecallback(_jaudiowrapper *x, vorl::audiomidi::engine_hardwarecallback fn)
{
    x->hardwarecallback = fn;
    return nullptr;
}

void *jaudiowrapper_start(_jaudiowrapper *x)
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_start");
    // Does nothing when the device is already open, so it keeps the rate and size it was opened
    // with.
    jaudiowrapper_open(x);
    if (x->device && x->device->isOpen())
        x->device->start(x->devicecallback);
    return nullptr;
}

void *jaudiowrapper_stop(_jaudiowrapper *x)
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_stop");
    if (x->device && x->device->isOpen()) {
        x->device->stop();
        // Closing as well as stopping makes the next start open the device afresh with the rate
        // and size requested by then.
        x->device->close();
    }
    return nullptr;
}

void *jaudiowrapper_audiocaptureauth(_jaudiowrapper *, long granted)
{
    // Only a refusal is acted on, with a warning; the device is left as it is either way.
    if (!granted)
        avauthchecker_warnaudiocapturedenied();
    return nullptr;
}
