// jpatcher_versions.h: which interface a patcher dictionary was saved with, asked by the conversions
// that reading older files needs. While a patcher is built from its dictionary, the loader publishes
// that dictionary, so that boxes made during the load can ask about the file they come from.
#pragma once

struct _dictionary;

// The "modernui" entry of the dictionary's "appversion" (0 without "appversion" or without the entry);
// for a null dictionary, that of the dictionary being loaded, or 1 when none is.
long jpatcher_dictionary_modernui(_dictionary *d);

namespace vorl::patcher {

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
