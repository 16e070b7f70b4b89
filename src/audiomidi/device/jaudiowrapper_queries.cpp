// jaudiowrapper_queries.cpp: what an audio device object tells the engine about its type and device:
// rates, buffer sizes, devices, channels and the defaults. Arrays handed out are new allocator blocks,
// the engine's to free.
#include <algorithm>

#include "audiomidi/device/channel_names.h"
#include "audiomidi/device/jaudiowrapper.h"
#include "vorl/sysmem.h"

namespace {

// The type's device names of a direction after a rescan, "None" first.
juce::StringArray device_list(_jaudiowrapper *x, long direction)
{
    // "None" takes position 0 and moves the toolkit's devices up by one: its device 0 is at
    // position 1 here. Without a type it is the only entry.
    juce::StringArray names("None");
    if (x->devicetype) {
        x->devicetype->scanForDevices();
        // Direction 0 means input and any other value output, while the toolkit's flag is true for
        // input.
        names.addArray(x->devicetype->getDeviceNames(direction == 0));
    }
    return names;
}

// Copies a toolkit array into a block the engine can free, converting each element to T on the
// way, for instance int buffer sizes to long. A failed allocation gives null and a count of 0.
template <class T, class Values>
T *block_of(const Values &values, long *count)
{
    *count = values.size();
    auto *block = static_cast<T *>(sysmem_newptr(sizeof(T) * static_cast<size_t>(values.size())));
    if (!block)
        *count = 0;
    else
        std::copy(values.begin(), values.end(), block);
    return block;
}

void *channel_names(_jaudiowrapper *x, bool input, symbol ***names, long *count)
{
    // Without a device only the count is written and *names keeps its old value, so callers must
    // go by the count.
    if (!x->device) {
        *count = 0;
        return nullptr;
    }
    *names = jaudiowrapper_stringarraytosymbols(
        input ? x->device->getInputChannelNames() : x->device->getOutputChannelNames(), input ? "Input" : "Output",
        count);
    return nullptr;
}

void *channel_count(_jaudiowrapper *x, bool input, long *count)
{
    *count = x->device ? (input ? x->device->getInputChannelNames() : x->device->getOutputChannelNames()).size() : 0;
    return nullptr;
}

// The position of the name in the device list of the direction; 0 when it is not there or no device.
void *current_index(_jaudiowrapper *x, long direction, symbol *name, long *index)
{
    *index = 0;
    // Position 0 is "None", so this early answer reads as no device selected.
    if (!x->device || !name)
        return nullptr;
    long count = 0;
    // Built exactly as getdevicenames builds its list, with the same rescan and empty prefix, so
    // the index fits the array the engine gets there. With "None", "A", "B" the name "B" gives 2.
    symbol **names = jaudiowrapper_stringarraytosymbols(device_list(x, direction), "", &count);
    for (long i = 0; i < count; ++i)
        if (names[i] == name) {
            *index = i;
            // Of several devices with the same name the first one counts.
            break;
        }
    // Frees only the array; the symbols in it are not touched.
    sysmem_freeptr(names);
    return nullptr;
}

}  // namespace

void *jaudiowrapper_getsamplerates(_jaudiowrapper *x, double **rates, long *count)
{
    *rates = nullptr;
    *count = 0;
    // block_of sets the count again, so the zeros above stand only when there is no device.
    if (x->device)
        *rates = block_of<double>(x->device->getAvailableSampleRates(), count);
    return nullptr;
}

void *jaudiowrapper_getvectorsizes(_jaudiowrapper *x, long **sizes, long *count)
{
    *sizes = nullptr;
    *count = 0;
    if (x->device)
        *sizes = block_of<long>(x->device->getAvailableBufferSizes(), count);
    return nullptr;
}

// The rescan inside device_list may change the order or number of devices, so an index from an
// earlier call may no longer fit.
void *jaudiowrapper_getdevicenames(_jaudiowrapper *x, long direction, symbol ***names, long *count)
{
    *names = jaudiowrapper_stringarraytosymbols(device_list(x, direction), "", count);
    return nullptr;
}

void *jaudiowrapper_getnuminputchannels(_jaudiowrapper *x, long *count) { return channel_count(x, true, count); }
void *jaudiowrapper_getnumoutputchannels(_jaudiowrapper *x, long *count) { return channel_count(x, false, count); }

void *jaudiowrapper_getinputchannelnames(_jaudiowrapper *x, symbol ***names, long *count)
{
    return channel_names(x, true, names, count);
}

void *jaudiowrapper_getoutputchannelnames(_jaudiowrapper *x, symbol ***names, long *count)
{
    return channel_names(x, false, names, count);
}

void *jaudiowrapper_getdefaultdeviceindex(_jaudiowrapper *x, long direction, long *index)
{
    // The toolkit's index is moved up by one to make room for "None": 2 becomes 3, and -1, no
    // default, becomes 0. Unlike getdevicenames this does not rescan, so it answers from the last
    // scan.
    const bool input = direction == 0;
    *index = x->devicetype && !x->devicetype->getDeviceNames(input).isEmpty()
                 ? 1 + x->devicetype->getDefaultDeviceIndex(input)
                 : 0;
    return nullptr;
}

void *jaudiowrapper_getcurrentinputdeviceindex(_jaudiowrapper *x, long *index)
{
    return current_index(x, 0, x->inputname, index);
}

void *jaudiowrapper_getcurrentoutputdeviceindex(_jaudiowrapper *x, long *index)
{
    return current_index(x, 1, x->outputname, index);
}

// Without a device the answer is 512.
void *jaudiowrapper_getdefaultvectorsize(_jaudiowrapper *x, long *size)
{
    *size = x->device ? x->device->getDefaultBufferSize() : 512;
    return nullptr;
}

void *jaudiowrapper_getdefaultsamplerate(_jaudiowrapper *x, double *rate)
{
    *rate = 44100;
    if (x->device) {
        const juce::Array<double> rates = x->device->getAvailableSampleRates();
        // 44100 stays when the device lists it or lists no rates at all. A device with only 48000
        // and 96000 gives 48000, the first in its list.
        if (!rates.isEmpty() && !rates.contains(44100.0))
            *rate = rates.getFirst();
    }
    return nullptr;
}
