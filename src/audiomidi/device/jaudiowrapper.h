// jaudiowrapper.h: the audio device object "jaudiowrapper", through which the audio engine reaches one
// device of one device type of the toolkit: it lists types, devices, rates, buffer sizes and channels,
// opens the device with every channel, starts and stops it, forwards the device's audio callback to the
// engine's function while the device runs at the rate and size asked, tells the engine's global object
// "dsp" when the device starts or stops and when it runs otherwise than asked, and gives the engine's
// worker threads real-time scheduling from the buffer period. Made in "nobox" with (owner, type name)
// and driven only by method name with untyped arguments; it takes no lock, the engine serialises its
// calls.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdint>

#include "audiomidi/engine/engine_interface.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {
class WrapperCallback;
}

struct _jaudiowrapper {
    object header;
    object *owner;                         // the engine's object, first argument of both callbacks
    juce::AudioIODeviceType *devicetype;   // an entry of the class-level list, not owned
    juce::AudioIODevice *device;           // owned; none until made
    vorl::audiomidi::engine_iocallback iocallback;              // read on the audio thread
    vorl::audiomidi::engine_hardwarecallback hardwarecallback;
    vorl::audiomidi::WrapperCallback *devicecallback;           // owned
    double samplerate;                     // requested; 0 until set
    int64_t vectorsize;                    // requested; 0 until set
    symbol *inputname, *outputname;        // of the last "createdevice"; none until then
};

// Registers "jaw_typelist" and "jaudiowrapper" in "nobox" and makes the device types once.
void jaudiowrapper_initclass();

// The methods, as the class registers them.
void *jaudiowrapper_new(object *owner, symbol *type_name);
void jaudiowrapper_free(_jaudiowrapper *x);

void *jaudiowrapper_getsamplerates(_jaudiowrapper *x, double **rates, long *count);
void *jaudiowrapper_getvectorsizes(_jaudiowrapper *x, long **sizes, long *count);
void *jaudiowrapper_getdevicenames(_jaudiowrapper *x, long direction, symbol ***names, long *count);
void *jaudiowrapper_getnuminputchannels(_jaudiowrapper *x, long *count);
void *jaudiowrapper_getnumoutputchannels(_jaudiowrapper *x, long *count);
void *jaudiowrapper_getinputchannelnames(_jaudiowrapper *x, symbol ***names, long *count);
void *jaudiowrapper_getoutputchannelnames(_jaudiowrapper *x, symbol ***names, long *count);
void *jaudiowrapper_getdefaultdeviceindex(_jaudiowrapper *x, long direction, long *index);
void *jaudiowrapper_getcurrentinputdeviceindex(_jaudiowrapper *x, long *index);
void *jaudiowrapper_getcurrentoutputdeviceindex(_jaudiowrapper *x, long *index);
void *jaudiowrapper_getdefaultvectorsize(_jaudiowrapper *x, long *size);
void *jaudiowrapper_getdefaultsamplerate(_jaudiowrapper *x, double *rate);

void *jaudiowrapper_setsamplerate(_jaudiowrapper *x, long rate);
void *jaudiowrapper_setvectorsize(_jaudiowrapper *x, long size);
void *jaudiowrapper_createdevice(_jaudiowrapper *x, symbol *input, symbol *output);
void *jaudiowrapper_setiocallback(_jaudiowrapper *x, vorl::audiomidi::engine_iocallback fn);
void *jaudiowrapper_sethardwarecallback(_jaudiowrapper *x, vorl::audiomidi::engine_hardwarecallback fn);
void *jaudiowrapper_start(_jaudiowrapper *x);
void *jaudiowrapper_stop(_jaudiowrapper *x);
void *jaudiowrapper_audiocaptureauth(_jaudiowrapper *x, long granted);
// Opening with every channel at the requested rate and size; nothing without a device or when it is open.
void jaudiowrapper_open(_jaudiowrapper *x);

void *jaudiowrapper_audiothreadcount(_jaudiowrapper *x);
void *jaudiowrapper_audiothreadjoin(_jaudiowrapper *x);
void *jaudiowrapper_audiothreadleave(_jaudiowrapper *x, void *token);
