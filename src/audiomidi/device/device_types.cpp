// device_types.cpp: the class-level list of device types and the class "jaw_typelist" over it.
#include "audiomidi/device/device_types.h"

#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/object.h"

namespace vorl::audiomidi {

namespace {

// Keeps one shared list of device types beside a parallel list of name symbols, both filled by the
// same helper so that an index means the same entry in each. The first setup fills them from the
// toolkit's manager and installs the shutdown as a quit task. Adding a type runs the setup first,
// so the platform's types come ahead of it. Lookups hand out borrowed pointers, which end with the
// shutdown, and nothing here takes a lock.
struct DeviceTypes {
    std::unique_ptr<juce::AudioDeviceManager> manager;
    std::vector<std::unique_ptr<juce::AudioIODeviceType>> types;
    std::vector<symbol *> names;
};

// Made once by the setup, until the quit task.
DeviceTypes *s_types = nullptr;

void add(std::unique_ptr<juce::AudioIODeviceType> type)
{
    // The name is read before the move, which leaves the pointer empty.
    s_types->names.push_back(gensym(type->getTypeName().toRawUTF8()));
    s_types->types.push_back(std::move(type));
}

}  // namespace

juce::AudioIODeviceType *device_type_named(symbol *name)
{
    if (!s_types)
        return nullptr;
    // Symbols are compared by pointer, not by text; of two types with the same name the earlier
    // one is found.
    for (size_t i = 0; i < s_types->names.size(); ++i)
        if (s_types->names[i] == name)
            return s_types->types[i].get();
    return nullptr;
}

juce::AudioIODeviceType *first_device_type()
{
    return s_types && !s_types->types.empty() ? s_types->types.front().get() : nullptr;
}

symbol **device_type_names(long *count)
{
    *count = s_types ? static_cast<long>(s_types->names.size()) : 0;
    // This is the vector's own buffer, so a later add_device_type may move it and leave an array
    // handed out earlier dangling.
    return s_types && !s_types->names.empty() ? s_types->names.data() : nullptr;
}

void add_device_type(std::unique_ptr<juce::AudioIODeviceType> type)
{
    jaudiowrapper_setup();
    if (type)
        add(std::move(type));
}

}  // namespace vorl::audiomidi

void jaudiowrapper_setup()
{
    using namespace vorl::audiomidi;
    if (s_types)
        return;
    // The list must exist before the loop below, because add writes through s_types.
    s_types = new DeviceTypes;
    s_types->manager = std::make_unique<juce::AudioDeviceManager>();
    juce::OwnedArray<juce::AudioIODeviceType> made;
    s_types->manager->createAudioDeviceTypes(made);
    // removeAndReturn gives up the array's ownership, so its destructor does not delete the types
    // as well; taking index 0 each time keeps their order.
    while (!made.isEmpty())
        add(std::unique_ptr<juce::AudioIODeviceType>(made.removeAndReturn(0)));
    quittask_install(jaudiowrapper_shutdown, nullptr);
}

void *jaudiowrapper_shutdown(void *)
{
    using namespace vorl::audiomidi;
    if (!s_types)
        return nullptr;
    // Popped one by one because a vector does not promise the order in which it destroys its
    // elements.
    while (!s_types->types.empty())
        s_types->types.pop_back();
    s_types->manager.reset();
    delete s_types;
    s_types = nullptr;
    return nullptr;
}

namespace {

// "gettypes": the class-level array of names itself and its count.
void *jaw_typelist_gettypes(object *, symbol ***names, long *count)
{
    long n = 0;
    symbol **all = vorl::audiomidi::device_type_names(&n);
    if (names)
        *names = all;
    if (count)
        *count = n;
    return nullptr;
}

vorlclass *s_typelist = nullptr;

void *jaw_typelist_new() { return object_alloc(s_typelist); }

}  // namespace

void jaw_typelist_initclass()
{
    if (s_typelist)
        return;
    s_typelist = class_new("jaw_typelist", vorl::as_method(jaw_typelist_new), nullptr, sizeof(object), nullptr, 0);
    class_addmethod(s_typelist, vorl::as_method(jaw_typelist_gettypes), "gettypes", AT_DIRECT, 0);
    class_register(gensym("nobox"), s_typelist);
}
