// dictionary_keys.cpp: the keys of a dictionary in their order.
#include "support/kernel/dictionary_keys.h"

#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {

std::vector<std::string> ordered_keys(_dictionary *d)
{
    std::vector<std::string> names;
    long count = 0;
    symbol **keys = nullptr;
    if (d && dictionary_getkeys_ordered(d, &count, &keys) == 0) {
        for (long i = 0; i < count; ++i)
            names.emplace_back(keys[i]->name);
        dictionary_freekeys(d, count, keys);
    }
    return names;
}

}  // namespace vorl::test
