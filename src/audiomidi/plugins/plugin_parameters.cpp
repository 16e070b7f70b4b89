// plugin_parameters.cpp: the plug-in's parameters, programs, name, latency and sub-plug-in table as the
// engine asks for them.
#include <cstring>

#include "audiomidi/plugins/jpluginwrapper.h"
#include "audiomidi/plugins/plugin_formats.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"

namespace vorl::audiomidi {

namespace {

// The most characters a parameter's texts are asked for.
constexpr int kTextChars = 1024;

// The range is checked while the index is still a long, so a huge value cannot wrap into a valid
// int in the cast. Null stands for both a missing plug-in and an index outside 0 to size - 1, and
// callers that must tell the two apart test the plug-in first.
juce::AudioProcessorParameter *parameter_at(juce::AudioPluginInstance *plugin, long index)
{
    if (!plugin || index < 0 || index >= plugin->getParameters().size())
        return nullptr;
    return plugin->getParameters()[static_cast<int>(index)];
}

void *jpluginwrapper_refreshparameters(_jpluginwrapper *x)
{
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x)) {
        plugin->refreshParameterList();
        // The counts are copies kept on the object, so they must be read again after the list was
        // rebuilt.
        jpluginwrapper_readcounts(x);
    }
    return nullptr;
}

void *jpluginwrapper_setparameter(_jpluginwrapper *x, long index, const double *value)
{
    // The value is narrowed to float and passed on without clamping: the caller keeps it in the
    // toolkit's normalised range of 0 to 1. Notifying the host also tells the parameter's
    // listeners, which a plain setValue would not do.
    if (juce::AudioProcessorParameter *p = parameter_at(wrapped_plugin(x), index); p && value)
        p->setValueNotifyingHost(static_cast<float>(*value));
    return nullptr;
}

// The value travels through the pointer because the method's own result is a pointer and carries
// nothing here. With a pointer given, something is always written: 0.0 when there is no such
// parameter.
void *jpluginwrapper_getparameter(_jpluginwrapper *x, long index, double *value)
{
    if (value) {
        const juce::AudioProcessorParameter *p = parameter_at(wrapped_plugin(x), index);
        *value = p ? p->getValue() : 0.0;
    }
    return nullptr;
}

// A text of the parameter into the caller's buffer: empty for an index outside the list, nothing at
// all without a plug-in.
template <class Text>
void *parameter_text(_jpluginwrapper *x, long index, char *buffer, long size, Text text)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!buffer || size <= 0)
        return nullptr;
    // The buffer still gets its terminator here, so a caller that prints it reads an empty text
    // and not leftover bytes.
    if (!plugin) {
        buffer[0] = 0;
        return nullptr;
    }
    const juce::AudioProcessorParameter *p = parameter_at(plugin, index);
    // The String that text() returns lives until the end of this statement, so its characters must
    // be copied within it. Keeping the raw pointer in a variable first would leave it dangling.
    strncpy_zero(buffer, p ? text(*p).toRawUTF8() : "", size);
    return nullptr;
}

void *jpluginwrapper_getparametername(_jpluginwrapper *x, long index, char *buffer, long size)
{
    return parameter_text(x, index, buffer, size,
                          [](const juce::AudioProcessorParameter &p) { return p.getName(kTextChars); });
}

void *jpluginwrapper_getparametertext(_jpluginwrapper *x, long index, char *buffer, long size)
{
    return parameter_text(x, index, buffer, size,
                          [](const juce::AudioProcessorParameter &p) { return p.getCurrentValueAsText(); });
}

void *jpluginwrapper_getparameterlabel(_jpluginwrapper *x, long index, char *buffer, long size)
{
    return parameter_text(x, index, buffer, size, [](const juce::AudioProcessorParameter &p) { return p.getLabel(); });
}

// This is a linear search that respects case. With two parameters called "Gain" at 2 and 5 the
// answer is 2, and the second can be reached by index alone. The answer -1 covers a missing
// plug-in, a null name and a name not found.
void *jpluginwrapper_getparameterindex(_jpluginwrapper *x, symbol *name)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin || !name)
        return method_answer(-1);
    const juce::String wanted = juce::String::fromUTF8(name->name);
    const juce::Array<juce::AudioProcessorParameter *> &parameters = plugin->getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i]->getName(kTextChars) == wanted)
            return method_answer(i);
    return method_answer(-1);
}

void *jpluginwrapper_getparameterautomatable(_jpluginwrapper *x, long index)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin)
        return method_answer(0);
    const juce::AudioProcessorParameter *p = parameter_at(plugin, index);
    // The negation binds first, so this reads (no parameter or automatable). An index outside the
    // list therefore answers 1, while a missing plug-in was answered 0 above.
    return method_answer(!p || p->isAutomatable() ? 1 : 0);
}

void *jpluginwrapper_getparameterdefault(_jpluginwrapper *x, long index, double *value)
{
    if (value) {
        const juce::AudioProcessorParameter *p = parameter_at(wrapped_plugin(x), index);
        *value = p ? p->getDefaultValue() : 0.0;
    }
    return nullptr;
}

// The result is a status and the number goes through the pointer: -1 when there is no such
// parameter, with the value left untouched, else 0. A null text is converted as an empty one, and
// a null value pointer skips the conversion but still answers 0.
void *jpluginwrapper_getparametervalue_fromtext(_jpluginwrapper *x, long index, const char *text, double *value)
{
    const juce::AudioProcessorParameter *p = parameter_at(wrapped_plugin(x), index);
    if (!p)
        return method_answer(-1);
    if (value)
        *value = p->getValueForText(juce::String::fromUTF8(text ? text : ""));
    return method_answer(0);
}

void *jpluginwrapper_setprogram(_jpluginwrapper *x, long index)
{
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x))
        plugin->setCurrentProgram(static_cast<int>(index));
    return nullptr;
}

void *jpluginwrapper_getprogramname(_jpluginwrapper *x, long index, const char **name)
{
    // The program name is a temporary String, so it is turned into a symbol whose text can be
    // handed out after the String is gone. Without a plug-in the caller's pointer is left as it
    // was, so the caller should set it beforehand.
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x); plugin && name)
        *name = gensym(plugin->getProgramName(static_cast<int>(index)).toRawUTF8())->name;
    return nullptr;
}

void *jpluginwrapper_setprogramname(_jpluginwrapper *x, symbol *name)
{
    // The new name goes to the program that is current now; to rename another one, it must be
    // selected with setprogram first.
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x); plugin && name)
        plugin->changeProgramName(plugin->getCurrentProgram(), juce::String::fromUTF8(name->name));
    return nullptr;
}

void *jpluginwrapper_getpluginname(_jpluginwrapper *x, const char **name)
{
    // As with program names, the text handed out belongs to a symbol, and the caller must not free
    // it.
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x); plugin && name)
        *name = gensym(plugin->getName().toRawUTF8())->name;
    return nullptr;
}

void *jpluginwrapper_setlatency(_jpluginwrapper *x, long samples)
{
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x))
        plugin->setLatencySamples(static_cast<int>(samples));
    return nullptr;
}

// Worked out on the first call: the plug-ins of the file (or of the title) when it holds several.
void *jpluginwrapper_getidtab(_jpluginwrapper *x, _hashtab **table)
{
    // The flag is separate from the table because a null table is a valid result: without it, a
    // file with a single plug-in would be scanned again at each call.
    if (!x->idtabdone && !x->idtab && x->format) {
        // A plug-in known by an identifier has no file on disk, so the title stands in for the
        // path.
        const juce::String file = x->pluginfile && x->pluginfile->exists() ? x->pluginfile->getFullPathName()
                                                                           : juce::String::fromUTF8(x->title->name);
        const auto names = plugin_names_for_file(*x->format, file);
        // One name needs no choice, so the table stays null and the caller receives null. With
        // three plug-ins the table maps three name symbols to their ids.
        if (names.size() > 1) {
            x->idtab = hashtab_new(0);
            for (const auto &[name, id] : names)
                hashtab_storelong(x->idtab, gensym(name.toRawUTF8()), static_cast<long>(id));
        }
    }
    // Set whatever the outcome, even when no format was there to ask, so later calls return the
    // stored result while the flag stays set.
    x->idtabdone = 1;
    if (table)
        *table = x->idtab;
    return nullptr;
}

// The answer is 1 in all cases, so this method never holds up a close.
void *jpluginwrapper_canclose(_jpluginwrapper *) { return method_answer(1); }

}  // namespace

// Without a plug-in the old counts stay. Both a refresh of the parameters and a successful prepare
// end up here, since either may change the counts.
void jpluginwrapper_readcounts(_jpluginwrapper *x)
{
    if (juce::AudioPluginInstance *plugin = wrapped_plugin(x)) {
        x->parametercount = plugin->getParameters().size();
        x->programcount = plugin->getNumPrograms();
    }
}

void jpluginwrapper_addparametermethods(vorlclass *c)
{
    // The handlers have different signatures, so as_method brings each to the common method type.
    // A new handler needs a row here to be reachable by name, and that name is what callers send.
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(jpluginwrapper_refreshparameters), "refreshparameters"},
        {as_method(jpluginwrapper_setparameter), "setparameter"},
        {as_method(jpluginwrapper_getparameter), "getparameter"},
        {as_method(jpluginwrapper_getparametername), "getparametername"},
        {as_method(jpluginwrapper_getparametertext), "getparametertext"},
        {as_method(jpluginwrapper_getparameterlabel), "getparameterlabel"},
        {as_method(jpluginwrapper_getparameterindex), "getparameterindex"},
        {as_method(jpluginwrapper_getparameterautomatable), "getparameterautomatable"},
        {as_method(jpluginwrapper_getparameterdefault), "getparameterdefault"},
        {as_method(jpluginwrapper_getparametervalue_fromtext), "getparametervalue_fromtext"},
        {as_method(jpluginwrapper_setprogram), "setprogram"},
        {as_method(jpluginwrapper_getprogramname), "getprogramname"},
        {as_method(jpluginwrapper_setprogramname), "setprogramname"},
        {as_method(jpluginwrapper_getpluginname), "getpluginname"},
        {as_method(jpluginwrapper_setlatency), "setlatency"},
        {as_method(jpluginwrapper_getidtab), "getidtab"},
        {as_method(jpluginwrapper_canclose), "canclose"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
}

}  // namespace vorl::audiomidi
