// mapping_key_names.cpp: readable key names through the toolkit's key descriptions: a description that
// names a key becomes that key's code under the keyboard layout with its modifiers, else the
// parameter layer's names apply.
#include "views/glue/mapping_key_names.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "parameters/mappings/parameter_map_names.h"
#include "vorl/symbol.h"

namespace {

symbol *described_key(const char *text)
{
    const juce::KeyPress key = juce::KeyPress::createFromDescription(juce::String::fromUTF8(text));
    if (!key.isValid())
        return nullptr;
    const long modifiers = vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0);
    return vorl::parameters::key_srcname_from_keypress(vorl_keycode_from_juce_keycode(key.getKeyCode()), modifiers);
}

symbol *setreadablename(object *, symbol *readable)
{
    return readable ? vorl::parameters::key_srcname_from_readable(readable->name, described_key) : nullptr;
}

}  // namespace

void parameter_map_source_key_register_window(vorlclass *c)
{
    class_replacemethod(c, vorl::as_method(setreadablename), "setreadablename", AT_DIRECT, 0);
}
