// docdict.cpp: the documentation dictionaries' keys, sub-dictionaries and texts.
#include "views/reference/docdict.h"

#include "vorl/symbol.h"

namespace vorl::views::reference {

// Turns dictionary calls that report a status and fill an out parameter into plain return values,
// so failure reads as an empty vector or null. A null dictionary is accepted throughout, so a
// failed subdictionary result can go straight into ordered_keys or text_entry.
std::vector<symbol *> ordered_keys(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    std::vector<symbol *> out;
    if (!d || dictionary_getkeys_ordered(d, &count, &keys) != 0 || !keys)
        return out;
    out.assign(keys, keys + count);
    // The keys are copied into the vector first, because this releases the array.
    dictionary_freekeys(d, count, keys);
    return out;
}

_dictionary *subdictionary(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    if (!d || !key || !dictionary_entryisdictionary(d, key) || dictionary_getdictionary(d, key, &found) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(found);
}

symbol *text_entry(_dictionary *d, symbol *key)
{
    if (!d || !key)
        return nullptr;
    symbol *s = nullptr;
    if (dictionary_getsym(d, key, &s) == 0 && s && s->name[0])
        return s;
    // A symbol that is absent or empty falls through to here.
    const char *text = nullptr;
    if (dictionary_entryisstring(d, key) && dictionary_getstring(d, key, &text) == 0 && text && text[0])
        return gensym(text);
    return nullptr;
}

}  // namespace vorl::views::reference
