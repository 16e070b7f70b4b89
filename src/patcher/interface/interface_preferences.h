// interface_preferences.h: what the patcher layer asks of the preferences, which a layer above keeps:
// the family of the system font (systemfontsym and systemfontname answer it), the preferences the
// editing code reads and the texts of the localised string tables. With nothing above the patcher layer
// the system font is "Arial", every preference has its default and the table "transactions" names the
// patcher's own edits.
#pragma once

#include "vorl/base.h"

class interface_preferences {
public:
    virtual ~interface_preferences() = default;
    virtual symbol *preferences_getsystemfontname();
    // A preference whose value is a name ("crashrecovery": "Ask", "Always" or "Never"); the empty
    // symbol for one the preferences do not know.
    virtual symbol *preferences_getsym(symbol *name);
    // An on/off or numeric preference ("loadbangonpaste"); 0 for one the preferences do not know.
    virtual long preferences_getlong(symbol *name);
    // The text a localised string table ("transactions") holds for the key; null when it has none.
    virtual const char *localize_lookupstring(symbol *table, symbol *key);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_preferences *set_preferences_interface(interface_preferences *table);

symbol *interface_preferences_getsystemfontname();
symbol *interface_preferences_getsym(symbol *name);
long interface_preferences_getlong(symbol *name);
const char *interface_preferences_localize(symbol *table, symbol *key);
