// interface_preferences.h: what the patcher layer asks of the preferences, which a layer above keeps:
// the family of the system font (systemfontsym and systemfontname answer it), the font new patchers
// start with, the preferences the editing code reads, the texts of the localised string tables and
// declaring a preference or an option. With nothing above the patcher layer the system font is
// "Arial", new patchers start in Arial 12, every preference has its default, the table "transactions"
// names the patcher's own edits and nothing can be declared.
#pragma once

#include "vorl/object.h"

class interface_preferences {
public:
    virtual ~interface_preferences() = default;
    virtual symbol *systemfontname();
    // The font new patchers start with.
    virtual symbol *defaultfontname();
    virtual double defaultfontsize();
    // A preference whose value is a name ("crashrecovery": "Ask", "Always" or "Never"); the empty
    // symbol for one the preferences do not know.
    virtual symbol *getsym(symbol *name);
    // An on/off or numeric preference ("loadbangonpaste"); 0 for one the preferences do not know.
    virtual long getlong(symbol *name);
    // The text a localised string table ("transactions") holds for the key; null when it has none.
    virtual const char *lookupstring(symbol *table, symbol *key);
    // Declares a preference of the type on the preferences (its label, style, category and accessors);
    // its attribute, or null when there are no preferences to declare it on.
    virtual void *define_preference(const char *name, const char *type, const char *label, const char *style,
                                    const char *category, long attrflags, method get, method set, long flags);
    void *interface_preferences_defineoption(const char *name, const char *label, const char *category, char *flag,
                                             method notifier, long flags);
    // Declares an on/off option held in the byte at flag; its attribute, or null.
    virtual void *define_option(const char *name, const char *label, const char *category, char *flag, method notifier,
                                long flags);
    // The object defaults a patcher follows from its making until it is freed, and their notifications
    // ("defaultvaluechanged", "defaultupdatetransaction") handed on; with nothing above, no defaults.
    virtual void follow_defaults(object *patcher);
    virtual void leave_defaults(object *patcher);
    virtual void defaults_changed(object *patcher, symbol *message, void *sender, void *data);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_preferences *set_preferences_interface(interface_preferences *table);

symbol *interface_preferences_getsystemfontname();
symbol *interface_preferences_getdefaultfontname();
double interface_preferences_getdefaultfontsize();
symbol *interface_preferences_getsym(symbol *name);
long interface_preferences_getlong(symbol *name);
const char *interface_preferences_localize(symbol *table, symbol *key);
void *interface_preferences_define(const char *name, const char *type, const char *label, const char *style,
                                   const char *category, long attrflags, method get, method set, long flags);
void *interface_preferences_defineoption(const char *name, const char *label, const char *category, char *flag,
                                         method notifier, long flags);
void interface_preferences_followdefaults(object *patcher);
void interface_preferences_leavedefaults(object *patcher);
void interface_preferences_defaultschanged(object *patcher, symbol *message, void *sender, void *data);
