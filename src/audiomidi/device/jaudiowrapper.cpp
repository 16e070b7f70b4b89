// jaudiowrapper.cpp: the class registration of the audio device objects and an object's life.
#include "audiomidi/device/jaudiowrapper.h"

#include "audiomidi/device/device_types.h"
#include "audiomidi/device/wrapper_callback.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"

namespace {

// Registers the device object's class and makes and frees its objects. Registration also prepares
// the class-level list of device types, from which a new object picks its type by name. The object
// then makes the type's default device, still unopened, and listens to the type through a callback
// that also serves the device once started. Freeing takes these apart again but leaves the type
// alone, since the list owns it.
vorlclass *s_class = nullptr;

// The type a new object is made over: the named one, else the first.
juce::AudioIODeviceType *type_for(symbol *name)
{
    // A null symbol, the empty symbol and a symbol with empty text all mean that no type was
    // chosen, so the first is taken without a message.
    if (!name || name == _common_symbols->s_empty || !*name->name)
        return vorl::audiomidi::first_device_type();
    if (juce::AudioIODeviceType *type = vorl::audiomidi::device_type_named(name))
        return type;
    // An unknown name is reported but does not fail the object, which goes on with the first type.
    object_error(nullptr, "unknown audio device type %s", name->name);
    return vorl::audiomidi::first_device_type();
}

// The type's default device name of a direction, "" when it lists none.
juce::String default_device(juce::AudioIODeviceType *type, bool input)
{
    const juce::StringArray names = type->getDeviceNames(input);
    const int index = type->getDefaultDeviceIndex(input);
    // The index is checked against the list, so -1 or an empty list gives an empty name instead of
    // a read out of range.
    return index >= 0 && index < names.size() ? names[index] : juce::String();
}

}  // namespace

void jaudiowrapper_initclass()
{
    using vorl::as_method;
    jaw_typelist_initclass();
    // Guards only this class; the two calls around it have guards of their own, so the whole
    // function may run again without effect.
    if (!s_class) {
        s_class = class_new("jaudiowrapper", as_method(jaudiowrapper_new), as_method(jaudiowrapper_free),
                            sizeof(_jaudiowrapper), nullptr, AT_DIRECT, 0);
        // Every row is registered as AT_DIRECT with no argument types, so nothing here checks a
        // call: the caller must pass exactly the arguments of the function's signature.
        const struct {
            method fn;
            const char *name;
        } methods[] = {
            {as_method(jaudiowrapper_getsamplerates), "getsamplerates"},
            {as_method(jaudiowrapper_getvectorsizes), "getvectorsizes"},
            {as_method(jaudiowrapper_getdevicenames), "getdevicenames"},
            {as_method(jaudiowrapper_getnuminputchannels), "getnuminputchannels"},
            {as_method(jaudiowrapper_getnumoutputchannels), "getnumoutputchannels"},
            {as_method(jaudiowrapper_getinputchannelnames), "getinputchannelnames"},
            {as_method(jaudiowrapper_getoutputchannelnames), "getoutputchannelnames"},
            {as_method(jaudiowrapper_getdefaultdeviceindex), "getdefaultdeviceindex"},
            {as_method(jaudiowrapper_getcurrentinputdeviceindex), "getcurrentinputdeviceindex"},
            {as_method(jaudiowrapper_getcurrentoutputdeviceindex), "getcurrentoutputdeviceindex"},
            {as_method(jaudiowrapper_getdefaultvectorsize), "getdefaultvectorsize"},
            {as_method(jaudiowrapper_getdefaultsamplerate), "getdefaultsamplerate"},
            {as_method(jaudiowrapper_setsamplerate), "setsamplerate"},
            {as_method(jaudiowrapper_setvectorsize), "setvectorsize"},
            {as_method(jaudiowrapper_createdevice), "createdevice"},
            {as_method(jaudiowrapper_setiocallback), "setiocallback"},
            {as_method(jaudiowrapper_sethardwarecallback), "sethardwarecallback"},
            {as_method(jaudiowrapper_start), "start"},
            {as_method(jaudiowrapper_stop), "stop"},
            {as_method(jaudiowrapper_audiothreadcount), "audiothreadcount"},
            {as_method(jaudiowrapper_audiothreadjoin), "audiothreadjoin"},
            {as_method(jaudiowrapper_audiothreadleave), "audiothreadleave"},
            {as_method(jaudiowrapper_audiocaptureauth), "audiocaptureauth"},
        };
        for (const auto &m : methods)
            class_addmethod(s_class, m.fn, m.name, AT_DIRECT, 0);
        // The permission's answer comes as a message with the flag.
        class_addtypedwrapper(s_class, as_method(jaudiowrapper_audiocaptureauth), "audiocaptureauth", AT_LONG, 0);
        class_register(_common_symbols->s_nobox, s_class);
    }
    jaudiowrapper_setup();
}

void *jaudiowrapper_new(object *owner, symbol *type_name)
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_new");
    auto *x = static_cast<_jaudiowrapper *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    juce::AudioIODeviceType *type = type_for(type_name);
    // Without any type the object is still returned, with no device and no callback; the methods
    // therefore test device and devicetype before using them.
    if (!type)
        return x;
    // The toolkit wants a scan before a type is asked for its device names or for a device, so
    // this comes before default_device and createDevice.
    type->scanForDevices();
    x->devicetype = type;
    // createDevice takes the output name first, then the input name. The names are not stored in
    // the object, so the current-index queries answer 0 until "createdevice" has been called.
    x->device = type->createDevice(default_device(type, false), default_device(type, true));
    x->devicecallback = new vorl::audiomidi::WrapperCallback(x);
    type->addListener(x->devicecallback);
    return x;
}

void jaudiowrapper_free(_jaudiowrapper *x)
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "jaudiowrapper_free");
    // The device goes before the callback, because a running device may still be calling it.
    delete x->device;
    x->device = nullptr;
    if (x->devicecallback) {
        // The type keeps a plain pointer to its listener, so it must be removed before the delete.
        // A callback exists only where a type was found, so devicetype is not null here.
        x->devicetype->removeListener(x->devicecallback);
        delete x->devicecallback;
    }
}
