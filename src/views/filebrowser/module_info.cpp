// module_info.cpp: the table of the packages' module information.
#include "views/filebrowser/module_info.h"

#include <string_view>
#include <unordered_map>

#include "vorl/symbol.h"

namespace {

// Package name to prefix (null for none).
std::unordered_map<symbol *, symbol *> &modules()
{
    // Built on first use, so a "definemodule" that arrives early still finds a table.
    static std::unordered_map<symbol *, symbol *> table;
    return table;
}

}  // namespace

void vorl_definemodule(object *, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || !*atom_getsym(av)->name)
        return;
    // A second atom that is not a symbol counts as no prefix; the package is still recorded, so
    // its lookup gives 0 with null and not -1.
    symbol *prefix = atom_gettype(av + 1) == AT_SYMBOL ? atom_getsym(av + 1) : nullptr;
    if (prefix && (!*prefix->name || std::string_view(prefix->name) == "xx"))
        prefix = nullptr;
    modules()[atom_getsym(av)] = prefix;
}

long moduleinfo_getprefix(symbol *package, symbol **prefix)
{
    const auto found = modules().find(package);
    if (found == modules().end())
        return -1;
    if (prefix)
        *prefix = found->second;
    return 0;
}
