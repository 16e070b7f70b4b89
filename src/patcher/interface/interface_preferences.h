// interface_preferences.h: what the patcher layer asks of the preferences, which a layer above keeps:
// the family of the system font (systemfontsym and systemfontname answer it). With nothing above the
// patcher layer it is "Arial".
#pragma once

#include "vorl/base.h"

class interface_preferences {
public:
    virtual ~interface_preferences() = default;
    virtual symbol *preferences_getsystemfontname();
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_preferences *set_preferences_interface(interface_preferences *table);

symbol *interface_preferences_getsystemfontname();
