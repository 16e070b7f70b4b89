// vorlcache.cpp: the cache folder and its index. The index is one dictionary kept for the process and
// written whole to "cacheinfo.json" on every recorded use: at once, and once more from a qelem on the
// main thread after the next scheduler poll, so that a write lost to a busy moment is made good.
#include "files/cachefolder/vorlcache.h"

#include <cstring>

#include "files/textprefs/textpreferences.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace {

using vorl::as_method;

// Remembers, for each name used, when it was last accessed and which source file it came from, so
// that a later check can tell whether that source is still the same file with the same date. The
// calls that look up the folder, check a name or record a use start the cache themselves if it is
// not yet running. They share one folder, one index and one instance, whose clock and qelem carry
// the deferred write. Shutdown returns this state to its starting values, after which the next
// such call begins again.
struct t_vorlcache {
    object ob;
    vorlclock *clock;
    qelem *writer;
};

constexpr const char *index_name = "cacheinfo.json";

vorlclass *s_class = nullptr;
t_vorlcache *s_instance = nullptr;
_dictionary *s_index = nullptr;
// Stays 0 until the folder is found or made; vorlcache_write refuses to write while it is 0.
short s_folder = 0;
bool s_initialised = false;

// Runs from the clock and only sets the qelem, so the file is not written inside the clock's own
// call.
void vorlcache_tick(t_vorlcache *x) { qelem_set(x->writer); }

void vorlcache_qfn(t_vorlcache *) { vorlcache_write(); }

void vorlcache_free(t_vorlcache *x)
{
    // The clock goes before the qelem because its tick uses x->writer.
    if (x->clock)
        clock_free(x->clock);
    if (x->writer)
        qelem_free(x->writer);
}

void *vorlcache_new()
{
    auto *x = static_cast<t_vorlcache *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->clock = clock_new(x, as_method(vorlcache_tick));
    x->writer = qelem_new(x, as_method(vorlcache_qfn));
    return x;
}

void *shutdown_at_quit(void *)
{
    vorlcache_shutdown();
    return nullptr;
}

// The class and its instance are made once; a failed search for the folder does not make them again.
void make_instance()
{
    if (!s_class) {
        s_class = class_new("vorlcache", as_method(vorlcache_new), as_method(vorlcache_free), sizeof(t_vorlcache),
                            nullptr, 0);
        class_register(_common_symbols->s_nobox, s_class);
    }
    // After a shutdown the instance is null but the class remains, so a restart makes only the
    // instance again.
    if (!s_instance) {
        s_instance = static_cast<t_vorlcache *>(vorlcache_new());
        quittask_install(shutdown_at_quit, nullptr);
    }
}

// Gives null for a null name, an index not yet read or a name without an entry. The result belongs
// to the index, so callers change it in place and do not free it.
_dictionary *entry_of(const char *name)
{
    object *entry = nullptr;
    if (!name || !s_index || dictionary_getdictionary(s_index, gensym(name), &entry) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(entry);
}

}  // namespace

void vorlcache_init()
{
    if (s_initialised)
        return;
    make_instance();
    short prefs = 0;
    if (preferences_path("", 1, &prefs) != 0)
        return;
    short folder = 0;
    // A path identifier of 0 counts as not found, even when the call reports success.
    if (path_getpath(prefs, "Cache", &folder) != VORL_ERR_NONE || !folder) {
        if (path_createfolder(prefs, "Cache", &folder) != VORL_ERR_NONE || !folder)
            return;
    }
    s_folder = folder;
    _dictionary *read = nullptr;
    // A missing or unreadable index is no failure: the cache starts with an empty one.
    if (dictionary_read(index_name, folder, &read) != VORL_ERR_NONE || !read)
        read = dictionary_new();
    s_index = read;
    // Set last, so an early return above leaves the flag false and the next call tries again.
    s_initialised = true;
}

_dictionary *vorlcache_index() { return s_index; }

long vorlcache_write()
{
    if (!s_index || !s_folder)
        return VORL_ERR_GENERIC;
    return dictionary_write(s_index, index_name, s_folder);
}

void vorlcache_shutdown()
{
    // Freeing the instance runs vorlcache_free, which ends the deferred write before the index it
    // would use is freed.
    if (s_instance)
        object_free(s_instance);
    s_instance = nullptr;
    if (s_index)
        object_free(s_index);
    s_index = nullptr;
    s_folder = 0;
    s_initialised = false;
}

short vorlcache_getpath(void)
{
    vorlcache_init();
    return s_folder;
}

long vorlcache_checkfile(const char *name, short path, const char *filename)
{
    vorlcache_init();
    _dictionary *entry = entry_of(name);
    if (!entry)
        return 0;
    // Without a source folder there is nothing to compare, so the existence of the entry is
    // enough.
    if (!path)
        return 1;
    long recorded_date = 0;
    const char *recorded_path = nullptr;
    uint64_t modified = 0;
    char source[VORL_PATH_CHARS];
    if (dictionary_getlong(entry, gensym("modified"), &recorded_date) != VORL_ERR_NONE ||
        dictionary_getstring(entry, gensym("path"), &recorded_path) != VORL_ERR_NONE || !recorded_path ||
        path_getfiledatesandsize(filename, path, nullptr, &modified, nullptr, nullptr) != VORL_ERR_NONE ||
        path_topathname(path, filename, source) != VORL_ERR_NONE)
        return 0;
    // Both must agree: with 5000 recorded, a source now dated 5001 gives 0, and so does a file
    // dated 5000 at another path.
    return static_cast<uint64_t>(recorded_date) == modified && std::strcmp(recorded_path, source) == 0 ? 1 : 0;
}

void vorlcache_usefile(const char *name, short path, const char *filename)
{
    const int64_t now = systime_seconds_local();
    vorlcache_init();
    if (!s_initialised || !name)
        return;
    _dictionary *entry = entry_of(name);
    const bool made = !entry;
    if (made)
        entry = dictionary_new();
    dictionary_appendlong(entry, gensym("last_accessed"), static_cast<long>(now));
    if (path && filename) {
        char source[VORL_PATH_CHARS];
        // Path and date are recorded independently. If either is absent from the entry,
        // vorlcache_checkfile answers 0 whenever it is given a source folder.
        if (path_topathname(path, filename, source) == VORL_ERR_NONE)
            dictionary_appendstring(entry, gensym("path"), source);
        uint64_t modified = 0;
        if (path_getfiledatesandsize(filename, path, nullptr, &modified, nullptr, nullptr) == VORL_ERR_NONE)
            dictionary_appendlong(entry, gensym("modified"), static_cast<long>(modified));
    }
    // A new entry joins the index only once it is filled; an existing one was changed in place and
    // needs no adding.
    if (made)
        dictionary_appenddictionary(s_index, gensym(name), &entry->ob);
    vorlcache_write();
    clock_set(s_instance->clock, 0);
}
