// jpatcher_prototype.cpp: handing obex entries down a patcher tree. The copies never own their values:
// the ownership bit is set on each, so that a value is freed once, by the table it came from.
#include "patcher/prototypes/jpatcher_prototype.h"

#include "patcher/model/jpatcher.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::patcher {

namespace {

// A PrototypeTable picks its source table on construction, apply copies the entries into a
// patcher's obex, and the destructor puts back the symbol binding and frees a table made for want
// of one. Since the copies point at values the source owns, the source must outlive the patchers
// that received them.
constexpr long kHandedDown = 0x200;

symbol *next_binding()
{
    static symbol *const s = gensym("##nextobexprototype##");
    return s;
}

symbol *obexprototype()
{
    static symbol *const s = gensym("##obexprototype##");
    return s;
}

struct CopyTarget {
    _jpatcher *patcher;
    _hashtab *handed_down;  // null for a subpatcher
};

long copy_entry(void *item, void *arg)
{
    auto *entry = static_cast<_hashtab_entry *>(item);
    auto *target = static_cast<CopyTarget *>(arg);
    // The entry's other flags are kept, so 0x200 is still set on the copy.
    const long flags = static_cast<long>(entry->flags) | HASHTAB_FLAG_NOT_OWNED;
    object_obex_storeflags(target->patcher, entry->key, entry->value, flags);
    // Entries without 0x200 stop at the top-level patcher: they enter its obex but not the table
    // its subpatchers take.
    if (target->handed_down && (entry->flags & kHandedDown))
        hashtab_storeflags(target->handed_down, entry->key, entry->value, flags);
    return 0;
}

}  // namespace

PrototypeTable::PrototypeTable(_jpatcher *parent) : parent_(parent)
{
    if (parent_) {
        object *inherited = nullptr;
        if (object_obex_lookup(parent_, obexprototype(), &inherited) == 0)
            table_ = reinterpret_cast<_hashtab *>(inherited);
    } else {
        previous_binding_ = next_binding()->thing;
        // A top-level patcher made while this object lives finds no binding and starts from an
        // empty table, not from this one.
        next_binding()->thing = nullptr;
        table_ = static_cast<_hashtab *>(previous_binding_);
    }
    if (!table_) {
        table_ = hashtab_new(0);
        owned_ = true;
    }
}

PrototypeTable::~PrototypeTable()
{
    if (!parent_)
        next_binding()->thing = previous_binding_;
    if (owned_)
        object_free(table_);
}

void PrototypeTable::apply(_jpatcher *p) const
{
    // A table made by the constructor is still empty and ends here, so no obex keeps a pointer to
    // what the destructor frees.
    if (!table_ || hashtab_getsize(table_) == 0)
        return;
    CopyTarget target{p, parent_ ? nullptr : hashtab_new(0)};
    hashtab_funall(table_, copy_entry, &target);
    // Flags of 0 leave the new table to the patcher's obex; the parent's table, in the other
    // branch, is only referred to.
    if (target.handed_down)
        object_obex_storeflags(p, obexprototype(), reinterpret_cast<object *>(target.handed_down), 0);
    else
        object_obex_storeflags(p, obexprototype(), reinterpret_cast<object *>(table_), HASHTAB_FLAG_NOT_OWNED);
}

}  // namespace vorl::patcher
