// vorl_displays_listener.cpp: the displays' log lines and their record in the support information.
#include "views/windows/vorl_displays_listener.h"

#include <algorithm>
#include <vector>

#include "logging/vorllog.h"
#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

const juce::Displays &displays() { return juce::Desktop::getInstance().getDisplays(); }

// The support information's dictionary, or null when nothing is bound to its name.
_dictionary *support_information()
{
    static symbol *const name = gensym("#vorl:supportinfo");
    static symbol *const dictionary = gensym("dictionary");
    void *bound = name->thing;
    return bound && object_classname(bound) == dictionary ? static_cast<_dictionary *>(bound) : nullptr;
}

// Whether two lists show the same displays where they matter here: places, main display and scale.
bool same_displays(const juce::Array<juce::Displays::Display> &a, const juce::Array<juce::Displays::Display> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.totalArea == y.totalArea && x.userArea == y.userArea && x.isMain == y.isMain && x.scale == y.scale;
    });
}

}  // namespace

VorlDisplaysChangeListener::VorlDisplaysChangeListener()
{
    watcher.addChangeListener(this);
    updateDisplayInfo();
}

VorlDisplaysChangeListener::~VorlDisplaysChangeListener() { watcher.removeChangeListener(this); }

void VorlDisplaysChangeListener::changeListenerCallback(juce::ChangeBroadcaster *)
{
    vorllogger_log(nullptr, VORLLOG_INFO, "Displays changed");
    updateDisplayInfo();
}

void VorlDisplaysChangeListener::updateDisplayInfo()
{
    const juce::Array<juce::Displays::Display> &all = displays().displays;
    const size_t count = static_cast<size_t>(all.size());
    vorllogger_log(nullptr, VORLLOG_INFO, "Displays: %zu display%s attached", count, count > 1 ? "s" : "");
    _dictionary *support = support_information();
    std::vector<atom> entries;
    for (const juce::Displays::Display &display : all) {
        const juce::String rect = display.totalArea.toString();
        vorllogger_log(nullptr, VORLLOG_INFO, "  %s %s scale=%f",
                       display.isMain ? "primary display:" : "secondary display:", rect.toRawUTF8(), display.scale);
        if (!support)
            continue;
        _dictionary *entry = dictionary_new();
        dictionary_appendsym(entry, gensym("rect"), gensym(rect.toRawUTF8()));
        dictionary_appendlong(entry, gensym("primary"), display.isMain ? 1 : 0);
        dictionary_appendfloat(entry, gensym("scale"), display.scale);
        entries.emplace_back();
        atom_setobj(&entries.back(), entry);
    }
    if (support)
        dictionary_appendatoms(support, gensym("displays"), static_cast<long>(entries.size()), entries.data());
}

// A refresh tells the toolkit's windows of a change itself; the listeners hear of it here.
void VorlDisplaysChangeListener::DisplaysWatcher::timerCallback()
{
    auto &current = const_cast<juce::Displays &>(displays());
    const juce::Array<juce::Displays::Display> before = current.displays;
    current.refresh();
    if (!same_displays(current.displays, before))
        sendChangeMessage();
}

}  // namespace vorl::views
