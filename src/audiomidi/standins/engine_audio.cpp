// engine_audio.cpp: opening, running and closing the stand-in engine's device.
#include "audiomidi/standins/engine_audio.h"

#include <cstring>

#include "audiomidi/engine/engine_interface.h"
#include "kernel/base/method_call.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

// Starts and stops an audio device that plays silence, sending it messages by name. Starting tries
// the device types in order, keeps the first device with a default output, then gives it a
// callback, devices, rate and buffer size before it runs. The caller owns the started device and
// must hand it back to be stopped and freed.
template <class... Args>
void ask(object *x, const char *method, Args... args)
{
    call_method(x, gensym(method), args...);
}

void render_silence(object *, const float *const *, int64_t, float *const *outputs, int64_t outputcount, int64_t frames)
{
    // All bytes zero is 0.0 in a float, so memset gives silence.
    for (int64_t channel = 0; channel < outputcount; ++channel)
        std::memset(outputs[channel], 0, sizeof(float) * static_cast<size_t>(frames));
}

// The device name of a direction at the type's default index ("None" at 0).
symbol *default_device(object *device, long direction)
{
    long index = 0, count = 0;
    symbol **names = nullptr;
    ask(device, "getdefaultdeviceindex", direction, &index);
    ask(device, "getdevicenames", direction, &names, &count);
    symbol *name = index > 0 && index < count ? names[index] : nullptr;
    // Frees only the array; the symbol picked from it stays usable.
    sysmem_freeptr(names);
    return name;
}

// A device object of the first type with an output device.
object *preferred_device(object *engine)
{
    auto *list = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jaw_typelist")));
    if (!list)
        return nullptr;
    symbol **types = nullptr;
    long count = 0;
    ask(list, "gettypes", &types, &count);
    object *chosen = nullptr;
    // Ends at the first device kept; those without an output are freed on the way.
    for (long i = 0; i < count && !chosen; ++i) {
        auto *device = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jaudiowrapper"), engine, types[i]));
        if (device && default_device(device, 1))
            chosen = device;
        else if (device)
            object_free(device);
    }
    object_free(list);
    return chosen;
}

}  // namespace

object *engine_audio_start(object *engine)
{
    object *device = preferred_device(engine);
    if (!device)
        return nullptr;
    // Set before "start", so the device has something to render from its first buffer. The cast
    // has the compiler check the callback's signature, which ask, taking any arguments, would not.
    ask(device, "setiocallback", static_cast<engine_iocallback>(render_silence));
    ask(device, "createdevice", default_device(device, 0), default_device(device, 1));
    double rate = 0;
    long size = 0;
    // The defaults are asked for after "createdevice", once the device has been chosen.
    ask(device, "getdefaultsamplerate", &rate);
    ask(device, "getdefaultvectorsize", &size);
    ask(device, "setsamplerate", static_cast<long>(rate));
    ask(device, "setvectorsize", size);
    ask(device, "start");
    return device;
}

void engine_audio_stop(object *device)
{
    if (!device)
        return;
    ask(device, "stop");
    object_free(device);
}

}  // namespace vorl::audiomidi
