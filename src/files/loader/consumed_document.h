// consumed_document.h: a patcher document that its load drops as soon as the patcher is made. Such a
// document gives up each box's and each cord's dictionary once the box or cord is made from it, so
// that a large patcher and the whole document it was read from never lie in memory side by side.
// Documents that are kept (in the parse cache of a bulk load, for the next patcher of the same
// abstraction, or by the caller that parsed them) stay whole.
#pragma once

#include "vorl/atomarray.h"
#include "vorl/dictionary.h"

namespace vorl::loader {

// While an instance lives, the patcher dictionary is one that its load drops once made.
class ConsumedDocument {
public:
    explicit ConsumedDocument(const _dictionary *patcher);
    ~ConsumedDocument();
    ConsumedDocument(const ConsumedDocument &) = delete;
    ConsumedDocument &operator=(const ConsumedDocument &) = delete;

private:
    const _dictionary *previous_;
};

// The array under the key of a patcher dictionary that is being consumed, or null: the document is
// kept, or holds no such array.
_atomarray *consumed_array(_dictionary *patcher, symbol *key);

// Frees the dictionary at the index of a consumed array and leaves nothing in its place.
void give_up(_atomarray *array, long index);

}  // namespace vorl::loader
