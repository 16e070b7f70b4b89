// jpatcher_versions.h: the "appversion" record of patcher dictionaries, written with every patcher and
// asked by the conversions that reading older files needs. While a patcher is built from its dictionary, the loader publishes
// that dictionary, so that boxes made during the load can ask about the file they come from.
#pragma once

#include "vorl/base.h"

struct _dictionary;

// The "modernui" entry of the dictionary's "appversion" (0 without "appversion" or without the entry);
// for a null dictionary, that of the dictionary being loaded, or 1 when none is.
long jpatcher_dictionary_modernui(_dictionary *d);
// The "major" entry of the loading dictionary's "appversion"; the application's own major version when
// no dictionary is being loaded or it lacks either.
long jpatcher_dictionary_version();
// Adds "appversion": "major", "minor" and "revision" (the third, second and first hexadecimal digit of
// the application's version word), "architecture" "x64" and "modernui" 1. 0, or -1 without a
// dictionary or when none can be made.
long jpatcher_appendappversiontodictionary(_dictionary *d);
// A new "appversion" for documents that lack one: 5, 0, 0, "x86" and no "modernui".
_dictionary *jpatcher_fallback_version();

namespace vorl::patcher {

// The font size of a document from before sizes were kept in points (file version 0), in points: 4/3
// of it over the height-to-character-height ratio of the font of that name at that size.
double fontsize_in_points(symbol *fontname, double size);

// Publishes a patcher dictionary as the one being loaded for its lifetime (loads nest).
class LoadingDictionary {
public:
    explicit LoadingDictionary(_dictionary *d);
    ~LoadingDictionary();
    LoadingDictionary(const LoadingDictionary &) = delete;
    LoadingDictionary &operator=(const LoadingDictionary &) = delete;

private:
    _dictionary *outer_;
};

}  // namespace vorl::patcher
