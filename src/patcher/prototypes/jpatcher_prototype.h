// jpatcher_prototype.h: the prototype table, the obex entries a patcher hands down to the patchers made
// under it.
#pragma once

#include "patcher/model/jpatcher.h"

namespace vorl::patcher {

// The table a patcher takes while it is made: a top-level patcher takes the one bound to
// "##nextobexprototype##" (unbound meanwhile), a subpatcher its parent's "##obexprototype##"; either
// gets an empty table of its own when there is none.
class PrototypeTable {
public:
    explicit PrototypeTable(_jpatcher *parent);
    ~PrototypeTable();
    PrototypeTable(const PrototypeTable &) = delete;
    PrototypeTable &operator=(const PrototypeTable &) = delete;

    // Copies every entry into the patcher's obex, not owned there; a top-level patcher also keeps the
    // entries flagged 0x200 in a table of its own stored as "##obexprototype##", a subpatcher stores
    // its parent's table there.
    void apply(_jpatcher *p) const;

private:
    _jpatcher *parent_;
    _hashtab *table_ = nullptr;
    void *previous_binding_ = nullptr;
    bool owned_ = false;
};

}  // namespace vorl::patcher
