// nametab_files.cpp: the objects a file defines. A file is named by its stem: a suffix of a patcher,
// text file or external is cut off first. The list of a file counts its own name as one more object
// after its entries.
#include <array>
#include <cstring>
#include <string_view>

#include "kernel/nametab/nametab.h"
#include "kernel/object/registration_internal.h"
#include "vorl/atom.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace {

constexpr long stem_capacity = 256;

// The suffixes registered for the file types a name-table file may have (texts, patchers and the
// externals of every platform), compared ignoring case. Help-file suffixes are not substituted, so
// they stay on. The file layer's format table will own these once the kernel reaches that layer.
constexpr std::array<std::string_view, 9> stripped_suffixes = {
    ".txt", ".qjo", ".qje", ".qje64", ".qjl_i386", ".qjl_x86_64", ".qjl_aarch64", ".pat", ".qjb"};

symbol *stem_of(const char *filename)
{
    char stem[stem_capacity];
    strncpy_zero(stem, filename, stem_capacity);
    if (char *dot = std::strrchr(stem, '.'))
        for (std::string_view suffix : stripped_suffixes)
            if (suffix.size() == std::strlen(dot) && vorl::casefree_compare(dot, suffix.data()) == 0) {
                *dot = 0;
                break;
            }
    return gensym(stem);
}

}  // namespace

_linklist *nametab_oblist(const char *filename, symbol **stem)
{
    symbol *s = stem_of(filename ? filename : "");
    if (stem)
        *stem = s;
    return vorl::nametab::objectlist(s);
}

long nametab_objectcount(const char *filename)
{
    return linklist_getsize(nametab_oblist(filename, nullptr)) + 1;
}

int nametab_objectname(const char *filename, symbol **out)
{
    // An empty list gives the stem and 0, as index 0 of it does.
    return nametab_objectname_index(filename, 0, out);
}

int nametab_objectname_index(const char *filename, long index, symbol **out)
{
    symbol *stem = nullptr;
    _linklist *list = nametab_oblist(filename, &stem);
    const long count = linklist_getsize(list);
    if (index >= 0 && index < count) {
        *out = static_cast<nametab_objectentry *>(linklist_getindex(list, index))->object;
        return 1;
    }
    *out = stem;
    return count > 0 && index == count ? 1 : 0;
}
