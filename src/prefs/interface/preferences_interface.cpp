// preferences_interface.cpp: the patcher layer's preference table answered from the preferences object,
// so that what a user sets there reaches the editing code; the system font and the localised tables
// keep the patcher layer's own answers.
#include "prefs/interface/preferences_interface.h"

#include "prefs/preferences/builtin_preferences.h"
#include "prefs/preferences/preferences.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

namespace {

class prefs_preferences_interface final : public interface_preferences {
public:
    symbol *preferences_getsym(symbol *name) override
    {
        symbol *value = object_attr_getsym(vorl::prefs::preferences_object(), name);
        return value ? value : _common_symbols->s_empty;
    }
    // Box painting asks for "syntaxcoloring" per box: a built-in preference is read where it is kept.
    long preferences_getlong(symbol *name) override
    {
        object *preferences = vorl::prefs::preferences_object();
        if (const long *value = vorl::prefs::builtin_long(name))
            return *value;
        return object_attr_getlong(preferences, name);
    }
    void *preferences_define(const char *name, const char *type, const char *label, const char *style,
                             const char *category, long attrflags, method get, method set, long flags) override
    {
        return ::preferences_define(name, type, label, style, category, attrflags, get, set, flags);
    }
};

}  // namespace

interface_preferences &vorl::prefs::preferences_interface()
{
    static prefs_preferences_interface table;
    return table;
}
