// jpluginwrapper_attributes.cpp: the host object's attributes: the values read at creation and
// preparation, those asked of the plug-in each time, the editor window's rectangle and the bus sizes.
#include <algorithm>
#include <cstddef>

#include "audiomidi/plugins/jpluginwrapper.h"
#include "audiomidi/plugins/plugin_formats.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

namespace vorl::audiomidi {

namespace {

// Neither users nor code may set an attribute with these flags, so those with a getter are given
// no setter.
constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;
// Caps both the question of how many channels a bus can take and the downward search in
// set_bus_channels.
constexpr int kChannelLimit = 64;

// The common end of the integer getters: makes room for one atom in the caller's pair if needed
// and stores the value there. Without memory the error is returned and nothing is written.
long put_long(long value, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, value);
    return 0;
}

// Asks the plug-in at each read, whereas the field of the same name keeps the answer from
// creation. Like the other getters here it answers 0 without a plug-in.
long acceptsmidi_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return put_long(plugin && plugin->acceptsMidi() ? 1 : 0, ac, av);
}

// In samples. A plug-in can change its latency while it runs, so the value kept at creation is not
// used.
long initialdelay_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return put_long(plugin ? plugin->getLatencySamples() : 0, ac, av);
}

long presetcount_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return put_long(plugin ? plugin_user_preset_count(*plugin) : 0, ac, av);
}

// Counts the channels of all input buses, while numinputs_set changes the main bus only. With a
// stereo main bus and a stereo side chain this reads 4; setting 1 makes the main bus mono, and it
// then reads 3 if the side chain keeps its layout.
long numinputs_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return put_long(plugin ? plugin->getTotalNumInputChannels() : 0, ac, av);
}

long numoutputs_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    const juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    return put_long(plugin ? plugin->getTotalNumOutputChannels() : 0, ac, av);
}

// Bus 0 is the main one. A plug-in may have no bus on a side, as an instrument without audio
// input, and that counts as 0 channels.
long main_channels(_jpluginwrapper *x, bool input)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    const juce::AudioProcessor::Bus *bus = plugin ? plugin->getBus(input, 0) : nullptr;
    return bus ? bus->getNumberOfChannels() : 0;
}

long nummaininputs_get(_jpluginwrapper *x, void *, long *ac, atom **av) { return put_long(main_channels(x, true), ac, av); }
long nummainoutputs_get(_jpluginwrapper *x, void *, long *ac, atom **av) { return put_long(main_channels(x, false), ac, av); }

// The main bus of one side takes k channels, or the most below k that it takes: 0 when nothing was to
// change, -1 when no count was applied.
long set_bus_channels(_jpluginwrapper *x, bool input, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const long k = atom_getlong(av);
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    juce::AudioProcessor::Bus *bus = plugin ? plugin->getBus(input, 0) : nullptr;
    // A missing bus, or one that can take no channels, leaves nothing to set and is no error.
    if (!bus || bus->getMaxSupportedChannels(kChannelLimit) == 0)
        return 0;
    // A plug-in that denies support for the very layout it has now is left alone, and that too
    // counts as success.
    if (!plugin->checkBusesLayoutSupported(plugin->getBusesLayout()))
        return 0;
    // A disabled layout means that the bus has none with this count. It is refused here, since
    // applying it would switch the bus off.
    const auto apply = [bus](long count) {
        const juce::AudioChannelSet layout = bus->supportedLayoutWithChannels(static_cast<int>(count));
        return !layout.isDisabled() && bus->setCurrentLayout(layout);
    };
    // The exact count is tried first and uncapped, so a request for 100 reaches the bus as 100
    // before the search starts at 64.
    if (k > 0 && apply(k))
        return 0;
    // For k = 6 on a bus that takes only mono or stereo, 6 down to 3 are passed over, 2 is applied
    // and the answer is 0. With k at 0 or below the loop never runs, and the request ends in the
    // warning and -1.
    for (long count = std::min<long>(k, kChannelLimit); count >= 1; --count)
        if (bus->isNumberOfChannelsSupported(static_cast<int>(count)) && apply(count))
            return 0;
    vorllogger_log(nullptr, VORLLOG_WARN, input ? "could not set %ld inputs\n" : "could not set %ld outputs\n", k);
    return -1;
}

long numinputs_set(_jpluginwrapper *x, void *, long ac, atom *av) { return set_bus_channels(x, true, ac, av); }
long numoutputs_set(_jpluginwrapper *x, void *, long ac, atom *av) { return set_bus_channels(x, false, ac, av); }

// The window's rectangle; 0, 0, 500, 200 without a window, and its place with that size while it is
// at most one pixel wide and high.
long windowrect_get(_jpluginwrapper *x, void *, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc_array(4, ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    juce::Rectangle<int> r(0, 0, 500, 200);
    if (x->window) {
        r = x->window->getBounds();
        if (r.getWidth() <= 1 && r.getHeight() <= 1)
            r.setSize(500, 200);
    }
    const double values[] = {double(r.getX()), double(r.getY()), double(r.getWidth()), double(r.getHeight())};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, values[i]);
    *ac = 4;
    return 0;
}

long windowrect_set(_jpluginwrapper *, void *, long ac, atom *) { return ac >= 4 ? 0 : -1; }

}  // namespace

void jpluginwrapper_addattributes(vorlclass *c)
{
    // These attributes read and write the field directly, so the type symbol must match the
    // field's C type: s_char for a char, s_int32 for an int32_t, s_long for the int64_t uniqueid.
    // A wrong one would touch neighbouring bytes.
    const auto offset = [c](const char *name, symbol *type, long flags, long at) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, nullptr, nullptr, at)));
    };
    // These go through functions, for values that the plug-in or the window holds; a null setter
    // goes with kReadOnly.
    const auto computed = [c](const char *name, symbol *type, long flags, method get, method set) {
        class_addattr(c, static_cast<object *>(attribute_new(name, type, flags, get, set)));
    };
    const auto *s = _common_symbols;
    offset("title", s->s_symbol, 0, offsetof(_jpluginwrapper, title));
    offset("dirty", s->s_char, 0, offsetof(_jpluginwrapper, dirty));
    offset("listwindow", s->s_char, 0, offsetof(_jpluginwrapper, listwindow));
    computed("windowrect", s->s_float64, 0, as_method(windowrect_get), as_method(windowrect_set));
    computed("acceptsmidi", s->s_char, kReadOnly, as_method(acceptsmidi_get), nullptr);
    offset("producesmidi", s->s_char, kReadOnly, offsetof(_jpluginwrapper, producesmidi));
    offset("parametercount", s->s_int32, kReadOnly, offsetof(_jpluginwrapper, parametercount));
    offset("programcount", s->s_int32, kReadOnly, offsetof(_jpluginwrapper, programcount));
    computed("presetcount", s->s_int32, kReadOnly, as_method(presetcount_get), nullptr);
    offset("haseditor", s->s_char, kReadOnly, offsetof(_jpluginwrapper, haseditor));
    offset("issynth", s->s_char, kReadOnly, offsetof(_jpluginwrapper, issynth));
    offset("uniqueid", s->s_long, kReadOnly, offsetof(_jpluginwrapper, uniqueid));
    computed("initialdelay", s->s_int32, kReadOnly, as_method(initialdelay_get), nullptr);
    offset("savesuserpresets", s->s_char, kReadOnly, offsetof(_jpluginwrapper, savesuserpresets));
    computed("numinputs", s->s_int32, 0, as_method(numinputs_get), as_method(numinputs_set));
    computed("numoutputs", s->s_int32, 0, as_method(numoutputs_get), as_method(numoutputs_set));
    computed("nummaininputs", s->s_int32, kReadOnly, as_method(nummaininputs_get), nullptr);
    computed("nummainoutputs", s->s_int32, kReadOnly, as_method(nummainoutputs_get), nullptr);
}

}  // namespace vorl::audiomidi
