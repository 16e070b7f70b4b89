// consumed_document.cpp: the patcher dictionary a load drops once made, and the giving up of its
// boxes' and cords' dictionaries.
#include "files/loader/consumed_document.h"

#include "vorl/commonsyms.h"
#include "vorl/object.h"

namespace vorl::loader {

namespace {

// Loads run on the main thread; a load nested in another (an abstraction's) marks its own document.
const _dictionary *s_consumed = nullptr;

}  // namespace

ConsumedDocument::ConsumedDocument(const _dictionary *patcher) : previous_(s_consumed) { s_consumed = patcher; }

ConsumedDocument::~ConsumedDocument() { s_consumed = previous_; }

_atomarray *consumed_array(_dictionary *patcher, symbol *key)
{
    object *array = nullptr;
    if (!patcher || patcher != s_consumed || dictionary_getatomarray(patcher, key, &array) != 0 || !array)
        return nullptr;
    return reinterpret_cast<_atomarray *>(array);
}

void give_up(_atomarray *array, long index)
{
    // The reader's arrays take no lock, and the array hands out its own atoms: the element is emptied in
    // place before its dictionary goes, so that freeing the document later does not free it again.
    long count = 0;
    atom *atoms = nullptr;
    if (atomarray_getatoms(array, &count, &atoms) != 0 || !atoms || index < 0 || index >= count ||
        atom_gettype(atoms + index) != AT_OBJECT)
        return;
    auto *dictionary = static_cast<object *>(atom_getobj(atoms + index));
    atoms[index] = atom{};
    if (dictionary)
        object_free(dictionary);
}

}  // namespace vorl::loader
