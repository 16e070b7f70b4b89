// registration_text.cpp: the name rules of class lookup: the suffix of external bundles and names
// compared ignoring case.
#include <cstring>

#include "kernel/object/registration_internal.h"
#include "kernel/utils/strutil.h"

namespace {

// The suffix of external bundles (type "iLaX"), matched ignoring case. The file layer's format table
// will own it once the kernel reaches that layer.
constexpr char external_suffix[] = ".qjo";

}  // namespace

namespace vorl {

int casefree_compare(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        const int ca = char_tolower(static_cast<unsigned char>(*a)) & 0xFF;
        const int cb = char_tolower(static_cast<unsigned char>(*b)) & 0xFF;
        if (ca != cb || !ca)
            return ca - cb;
    }
}

bool strip_external_suffix(const char *name, char (&out)[class_name_capacity])
{
    const size_t length = strnlen(name, class_name_capacity - 1);
    std::memcpy(out, name, length);
    out[length] = 0;
    constexpr size_t suffix_length = sizeof external_suffix - 1;
    if (length <= suffix_length || casefree_compare(out + length - suffix_length, external_suffix) != 0)
        return false;
    out[length - suffix_length] = 0;
    return true;
}

}  // namespace vorl
