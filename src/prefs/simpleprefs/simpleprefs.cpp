// simpleprefs.cpp: the one dictionary of simple preferences.
#include "prefs/simpleprefs/simpleprefs.h"

_dictionary *simpleprefs_dictionary(void)
{
    static _dictionary *const d = dictionary_new();
    return d;
}
