// jpatcher_versions.cpp: the interface mark of patcher dictionaries and the dictionary being loaded.
// Patchers load on the main thread only, so the published dictionary is that thread's.
#include "patcher/jpatcher_versions.h"

#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

thread_local _dictionary *t_loading = nullptr;

}  // namespace

long jpatcher_dictionary_modernui(_dictionary *d)
{
    if (!d)
        d = t_loading;
    if (!d)
        return 1;
    object *version = nullptr;
    if (dictionary_getdictionary(d, gensym("appversion"), &version) != 0 || !version)
        return 0;
    long modern = 0;
    dictionary_getlong(reinterpret_cast<_dictionary *>(version), gensym("modernui"), &modern);
    return modern;
}

namespace vorl::patcher {

LoadingDictionary::LoadingDictionary(_dictionary *d) : outer_(t_loading) { t_loading = d; }

LoadingDictionary::~LoadingDictionary() { t_loading = outer_; }

}  // namespace vorl::patcher
