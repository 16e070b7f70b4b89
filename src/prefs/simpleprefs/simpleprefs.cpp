// simpleprefs.cpp: the simple preferences, one dictionary kept in "vorlsimplepreferences.json" of the
// settings folder. A watcher attached to the dictionary's key table hears every key stored, from any
// thread, and sets a qelem, so that the file is written on the main thread once for any number of
// changes before it runs.
#include "prefs/simpleprefs/simpleprefs.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/notify.h"
#include "vorl/preferences.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kFile = "vorlsimplepreferences.json";

struct simpleprefs_watcher {
    object ob;
    qelem *q;
};

simpleprefs_watcher *s_watcher = nullptr;

void watcher_notify(simpleprefs_watcher *x, symbol *, symbol *msg, void *, void *)
{
    if (msg == _common_symbols->s_hashtab_entry_new)
        qelem_set(x->q);
}

void watcher_update(simpleprefs_watcher *) { simpleprefs_watcher_qfn(); }

vorlclass *watcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("simpleprefs_watcher", nullptr, nullptr, sizeof(simpleprefs_watcher), nullptr, 0);
        class_addmethod(made, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

_dictionary *simpleprefs_dictionary(void)
{
    static _dictionary *const d = dictionary_new();
    return d;
}

// What the file holds joins what parts of the application stored before it was read, which they keep.
void simpleprefs_init(void)
{
    if (s_watcher)
        return;
    vorlclass *c = watcher_class();
    _dictionary *d = simpleprefs_dictionary();
    _dictionary *read = nullptr;
    if (preferences_readdictionary(kFile, &read) == 0 && read) {
        dictionary_copyunique(d, read);
        object_free(read);
    }
    s_watcher = static_cast<simpleprefs_watcher *>(object_alloc(c));
    if (!s_watcher)
        return;
    s_watcher->q = qelem_new(s_watcher, vorl::as_method(watcher_update));
    // The key table keeps no extension in which its registration could be found by its address: it is
    // attached to by the name it is registered under.
    symbol *name = symbol_unique();
    auto *keys = reinterpret_cast<object *>(d->keys);
    if (object_register(_common_symbols->s_nobox, name, keys) == keys)
        object_attach(_common_symbols->s_nobox, name, &s_watcher->ob);
}

void simpleprefs_watcher_qfn(void)
{
    if (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT)
        return;
    short path = 0;
    if (preferences_path(1, &path) == 0)
        dictionary_write(simpleprefs_dictionary(), kFile, path);
}
