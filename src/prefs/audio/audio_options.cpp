// audio_options.cpp: the audio preferences the driver in use has: its devices and its named options.
// A driver names its options itself; the two option preferences take those names as their labels,
// which the bridges then ask the engine for, and the preferences of options and devices the driver
// lacks are disabled.
#include "prefs/audio/audio_preferences.h"

#include "kernel/base/object_valid.h"
#include "prefs/preferences/preferences.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Only preferences that are declared are marked: the engine may be there before the Audio tab is.
void set_enabled(object *global, const char *name, bool enabled)
{
    if (class_attr_get(object_class(global), gensym(name)))
        object_attr_setdisabled(global, gensym(name), enabled ? 0 : 1);
}

void set_label(object *global, const char *name, symbol *label)
{
    if (!class_attr_get(object_class(global), gensym(name)))
        return;
    atom a;
    atom_setsym(&a, label);
    class_attr_addattr_atoms(object_class(global), name, "label", _common_symbols->s_symbol, 0, 1, &a);
}

}  // namespace

void audiopreferences_setoptions()
{
    object *dsp = vorl::symbol_boundobject(gensym("dsp"));
    object *global = vorl::prefs::preferences_object();
    if (!dsp || !global)
        return;
    long count = 0;
    object_method(dsp, gensym("optioncount"), &count);
    bool input = false;
    bool output = false;
    symbol *labels[2] = {nullptr, nullptr};
    for (long i = 0; i < count; ++i) {
        symbol *name = gensym("");
        object_method(dsp, gensym("optionname"), reinterpret_cast<void *>(i), &name);
        if (name == gensym("Input Device"))
            input = true;
        else if (name == gensym("Output Device"))
            output = true;
        else if (name && name != gensym(""))
            labels[labels[0] ? 1 : 0] = name;  // with more than two, the last names the second
    }
    set_enabled(global, "dsp_inputdevice", input);
    set_enabled(global, "dsp_outputdevice", output);
    const char *option[2] = {"dsp_option1", "dsp_option2"};
    const char *unnamed[2] = {"Option 1", "Option 2"};
    for (int i = 0; i < 2; ++i) {
        set_enabled(global, option[i], labels[i] != nullptr);
        // The preference's own label, translated as it was when declared.
        set_label(global, option[i], labels[i] ? labels[i] : gensym_tr(unnamed[i]));
    }
}
