// patcherview_settings.cpp: a new view's settings from the preferences and the simple preferences.
#include "views/patcherview/patcherview_settings.h"


#include "patcher/editing/jpatcher_toolbarmods.h"
#include "prefs/preferences/preferences.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "vorl/attribute.h"

namespace vorl::views {

namespace {

// Fills a new view's fields from two stores, the preferences first and the simple preferences
// behind them, and passes stored tool-bar changes on to the view's patcher.
char view_preference(const char *name)
{
    long value = preferences_getlong(name);
    if (value == 2)
        dictionary_getdeflong(simpleprefs_dictionary(), gensym(name), &value, 0);
    return static_cast<char>(value);
}

}  // namespace

void read_view_preferences(_patcherview *x)
{
    x->autolockunselected = view_preference("autolockunselected");
    // Set to 1 for every view; unlike its neighbours, it is not read from a preference.
    x->operateselected = 1;
    x->patchingmargin = view_preference("patchingmargin");
}

symbol *default_toolbarmods_key(symbol *classnamespace) { return jpatcher_toolbarmods_defaultkey(classnamespace); }

void apply_default_toolbarmods(_patcherview *x)
{
    // The key depends on the patcher's "classnamespace", so x->patcher must be set before this
    // runs.
    symbol *key = default_toolbarmods_key(object_attr_getsym(x->patcher, gensym("classnamespace")));
    object *mods = nullptr;
    // Without a stored dictionary the patcher is left untouched.
    if (dictionary_getdictionary(simpleprefs_dictionary(), key, &mods) == 0 && mods)
        jpatcher_toolbarmods_fromdictionary(reinterpret_cast<_jpatcher *>(x->patcher),
                                            reinterpret_cast<_dictionary *>(mods));
}

}  // namespace vorl::views
