// preferences_lifecycle.cpp: the preferences file over the run: restored into the global object at
// start-up, written from a qelem on the main thread after every change of a saved preference (once for
// any number of changes before it runs) and at shut-down, with the clients told after the restore and
// after each save.
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation_languages.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kFile = "vorlpreferences.vorlpref";
constexpr const char *kKey = "preferences";

struct preferences_watcher {
    object ob;
    qelem *q;
};

symbol *s_syntaxcolorset = nullptr;    // the syntax colour set of the file as the early start-up read it
_dictionary *s_file = nullptr;         // the whole file as read at start-up
_dictionary *s_restored = nullptr;     // its "preferences", which preferences_getatomforkey answers from
preferences_watcher *s_watcher = nullptr;
std::vector<preferences_client> s_clients;

bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

void tell_clients(long kind, short path)
{
    const std::vector<preferences_client> clients = s_clients;  // a client may add another
    for (preferences_client fn : clients)
        fn(kind, path);
}

// Writes the file (nothing without a settings folder) and tells the clients.
void save_and_tell()
{
    object *x = vorl::prefs::preferences_object();
    short path = 0;
    if (!x || preferences_path(1, &path) != 0)
        return;
    preferences_savefile(x, kKey, kFile, path, 0);
    tell_clients(2, path);
}

void watcher_update(preferences_watcher *) { save_and_tell(); }

void watcher_notify(preferences_watcher *x, symbol *, symbol *msg, void *, void *data)
{
    if (msg == _common_symbols->s_attr_modified && data && object_attr_getlong(data, gensym("save")))
        qelem_set(x->q);
}

void watcher_free(preferences_watcher *x)
{
    if (object *global = vorl::prefs::preferences_object())
        object_detach_byptr(&x->ob, global);
    qelem_free(x->q);
}

vorlclass *watcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("preferences_watcher", nullptr, vorl::as_method(watcher_free),
                                    sizeof(preferences_watcher), nullptr, 0);
        class_addmethod(made, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

preferences_watcher *watcher_new(object *global)
{
    auto *x = static_cast<preferences_watcher *>(object_alloc(watcher_class()));
    if (!x)
        return nullptr;
    x->q = qelem_new(x, vorl::as_method(watcher_update));
    object_attach_byptr_register(&x->ob, global, _common_symbols->s_nobox);
    return x;
}

void forget_restored()
{
    if (s_file)
        object_free(s_file);
    s_file = nullptr;
    s_restored = nullptr;
}

}  // namespace

void preferences_addclient(preferences_client fn)
{
    if (fn)
        s_clients.push_back(fn);
}

// The early start-up declares the language preference, makes sure the settings folder exists before
// anything reads from it, and takes from the file, long before it is restored, the syntax colour set
// the colour themes compare with their own when they are set up. The file's web-view remote debugging
// port, which the early start-up would hand to the web view, has no taker: there is no web view, and
// the port stays a plain preference restored with the others.
void preferences_preload(void)
{
    translation_initpreferences();
    short path = 0;
    if (preferences_path(1, &path) != 0)
        return;
    _dictionary *whole = vorl::prefs::read_preferences_file(kFile, path);
    if (!whole)
        return;
    object *inner = nullptr;
    symbol *set = nullptr;
    if (dictionary_getdictionary(whole, gensym(kKey), &inner) == VORL_ERR_NONE && inner &&
        dictionary_getsym(reinterpret_cast<_dictionary *>(inner), gensym("syntaxcolorset"), &set) == VORL_ERR_NONE)
        s_syntaxcolorset = set;
    object_free(whole);
}

symbol *vorl::prefs::stored_syntaxcolorset() { return s_syntaxcolorset; }

void preferences_startup(void)
{
    object *x = vorl::prefs::preferences_object();
    short path = 0;
    if (!x || preferences_path(1, &path) != 0)
        return;
    forget_restored();
    // Without a file to restore, the preferences that have defaults are given them again.
    if (preferences_restore(x, kFile, kKey, path, &s_file, &s_restored) != 0)
        preferences_defaults();
    tell_clients(1, path);
    if (!s_watcher)
        s_watcher = watcher_new(x);
}

void preferences_shutdown(void)
{
    if (s_watcher)
        object_free(s_watcher);
    s_watcher = nullptr;
    if (!hosted())
        save_and_tell();
    forget_restored();
}

void preferences_savenow(void) { save_and_tell(); }

long preferences_getatomforkey(const char *key, atom *a)
{
    if (!s_restored || !key || !a)
        return VORL_ERR_GENERIC;
    return dictionary_getatom(s_restored, gensym(key), a) == VORL_ERR_NONE ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
