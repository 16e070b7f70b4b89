// preferences_dictionary.cpp: reading and writing a dictionary file of the preferences folder.
#include "prefs/preferences/preferences_dictionary.h"

#include "files/textprefs/textpreferences.h"
#include "vorl/core.h"

// Null arguments give -2, and a failed folder lookup returns its own error with *d already null; a
// dictionary that is read belongs to the caller, who frees it.
long preferences_readdictionary(const char *filename, _dictionary **d)
{
    if (!filename || !d)
        return -2;
    *d = nullptr;
    short folder = 0;
    if (long err = preferences_path(nullptr, 1, &folder))
        return err;
    return dictionary_read(filename, folder, d);
}

long preferences_writedictionary(_dictionary *d, const char *filename)
{
    if (!d || !filename)
        return -2;
    // A development target gets 0, the same as success, though no file is written.
    if (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT)
        return 0;
    short folder = 0;
    if (long err = preferences_path(nullptr, 1, &folder))
        return err;
    return dictionary_write(d, filename, folder);
}
