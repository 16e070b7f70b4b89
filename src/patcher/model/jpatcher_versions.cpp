// jpatcher_versions.cpp: the interface mark of patcher dictionaries, the dictionary being loaded and the
// font sizes of the oldest documents. Patchers load on the main thread only, so the published
// dictionary is that thread's.
#include "patcher/model/jpatcher_versions.h"

#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"

namespace {

// Null outside any load. It only borrows the dictionary: nothing here frees it, and
// LoadingDictionary alone sets and restores it.
thread_local _dictionary *t_loading = nullptr;

symbol *s_appversion() { static symbol *const s = gensym("appversion"); return s; }

// One hexadecimal digit per part, so each ranges from 0 to 15: 0x512 gives major 5 here, and minor
// 1 and revision 2 in jpatcher_appendappversiontodictionary.
long major_of(long version) { return (version >> 8) & 0xf; }

// Major, minor, revision and architecture, the entries both records share.
_dictionary *version_record(long major, long minor, long revision, const char *architecture)
{
    _dictionary *v = dictionary_new();
    if (!v)
        return nullptr;
    dictionary_appendlong(v, gensym("major"), major);
    dictionary_appendlong(v, gensym("minor"), minor);
    dictionary_appendlong(v, gensym("revision"), revision);
    dictionary_appendsym(v, gensym("architecture"), gensym(architecture));
    return v;
}

}  // namespace

long jpatcher_dictionary_modernui(_dictionary *d)
{
    if (!d)
        d = t_loading;
    if (!d)
        return 1;
    object *version = nullptr;
    if (dictionary_getdictionary(d, s_appversion(), &version) != 0 || !version)
        return 0;
    long modern = 0;
    dictionary_getlong(reinterpret_cast<_dictionary *>(version), gensym("modernui"), &modern);
    return modern;
}

long jpatcher_dictionary_version()
{
    object *version = nullptr;
    long major = 0;
    // Lookups answer 0 on success; the first failing link of this chain falls through to the
    // application's own major version.
    if (t_loading && dictionary_getdictionary(t_loading, s_appversion(), &version) == 0 && version &&
        dictionary_getlong(reinterpret_cast<_dictionary *>(version), gensym("major"), &major) == 0)
        return major;
    return major_of(vorlversion());
}

long jpatcher_appendappversiontodictionary(_dictionary *d)
{
    const long version = vorlversion();
    // A null d makes no record, so the one test below covers both failures and leaves nothing to
    // free.
    _dictionary *v = d ? version_record(major_of(version), (version >> 4) & 0xf, version & 0xf, "x64") : nullptr;
    if (!v)
        return -1;
    // Added here rather than in version_record, so that the fallback record lacks it and
    // jpatcher_dictionary_modernui answers 0 for such documents.
    dictionary_appendlong(v, gensym("modernui"), 1);
    dictionary_appenddictionary(d, s_appversion(), reinterpret_cast<object *>(v));
    return 0;
}

_dictionary *jpatcher_fallback_version() { return version_record(5, 0, 0, "x86"); }

namespace vorl::patcher {

// The initializer saves the outer dictionary before the body replaces it, so nested loads must end
// in reverse order, as scoped objects do. A null d hides the outer load meanwhile.
LoadingDictionary::LoadingDictionary(_dictionary *d) : outer_(t_loading) { t_loading = d; }

LoadingDictionary::~LoadingDictionary() { t_loading = outer_; }

double fontsize_in_points(symbol *fontname, double size)
{
    t_jfont *font = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, size);
    const double ratio = jfont_get_heighttocharheightratio(font);
    jfont_destroy(font);
    // For example, size 12 with a ratio of 1.25 gives 12 * 1.3333 / 1.25 = 12.8.
    return size * 1.333333333333 / ratio;
}

}  // namespace vorl::patcher
