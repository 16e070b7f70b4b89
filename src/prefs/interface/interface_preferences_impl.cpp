// interface_preferences_impl.cpp: vorlapp_prefs, the patcher layer's preference table answered from the
// preferences, so that what a user sets there reaches the editing code and new patchers; a localised
// table's label comes from the element labels when they hold it, else the patcher layer's own, translated.
#include "prefs/interface/interface_preferences_impl.h"

#include "prefs/preferences/builtin_preferences.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/defaults.h"

namespace {

class vorlapp_prefs final : public interface_preferences {
public:
    symbol *systemfontname() override { return ::preferences_getsystemfontname(); }
    symbol *defaultfontname() override { return ::preferences_getdefaultfontname(); }
    double defaultfontsize() override { return ::preferences_getdefaultfontsize(); }
    symbol *getsym(symbol *name) override
    {
        symbol *value = object_attr_getsym(vorl::prefs::preferences_object(), name);
        return value ? value : _common_symbols->s_empty;
    }
    // Box painting asks for "syntaxcoloring" per box: a built-in preference is read where it is kept.
    long getlong(symbol *name) override
    {
        if (const long *value = vorl::prefs::builtin_long(name))
            return *value;
        return object_attr_getlong(vorl::prefs::preferences_object(), name);
    }
    const char *lookupstring(symbol *table, symbol *key) override
    {
        symbol *label = nullptr;
        if (::localize_lookupstring(table, key, &label) == 0 && label)
            return label->name;
        const char *own = interface_preferences::lookupstring(table, key);
        return own ? str_tr(own) : own;
    }
    void *define_preference(const char *name, const char *type, const char *label, const char *style,
                            const char *category, long attrflags, method get, method set, long flags) override
    {
        return ::preferences_define(name, type, label, style, category, attrflags, get, set, flags);
    }
    void *define_option(const char *name, const char *label, const char *category, char *flag, method notifier,
                        long flags) override
    {
        return ::preferences_defineoption(name, label, category, flag, notifier, flags);
    }
    void follow_defaults(object *patcher) override { ::defaults_attachpatcher(patcher); }
    void leave_defaults(object *patcher) override { ::defaults_detachpatcher(patcher); }
    void defaults_changed(object *patcher, symbol *message, void *sender, void *data) override
    {
        ::defaults_patcher_notify(patcher, message, sender, data);
    }
};

}  // namespace

interface_preferences &vorl::prefs::preferences_interface()
{
    static vorlapp_prefs table;
    return table;
}
