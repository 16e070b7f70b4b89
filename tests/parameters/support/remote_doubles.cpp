// remote_doubles.cpp: the stand-ins for the partner host's remote-like boxes.
#include "remote_doubles.h"

#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Makes the key from the object's address, which no two living objects share. It is worked out
// again in remote_free and must come out the same there, so it depends on nothing that can change.
symbol *key_of(RemoteDouble *x) { return gensym(("remote-" + std::to_string(reinterpret_cast<uintptr_t>(x))).c_str()); }

// Chooses by class name: "zarn.modulate~" goes to "_modulate_hash" and anything else to
// "_remote_hash".
symbol *table_key(RemoteDouble *x)
{
    static symbol *const modulate = gensym("zarn.modulate~");
    return gensym(object_classname(x) == modulate ? "_modulate_hash" : "_remote_hash");
}

// Enters the table of the hub holder of the patcher being made.
void enter(RemoteDouble *x)
{
    // The symbol #P is bound to the patcher while its boxes are being made. Outside that time it
    // is null, the object enters no table, and x->table stays null.
    auto *patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    if (!patcher)
        return;
    auto *holder = reinterpret_cast<object *>(jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(patcher)));
    object *table = nullptr;
    // The first box of its kind in a patcher creates the table and stores it with the holder;
    // later ones find and share it.
    if (object_obex_lookup(holder, table_key(x), &table) != 0 || !table) {
        table = &hashtab_new(0)->ob;
        object_obex_store(holder, table_key(x), table);
    }
    hashtab_storeflags(reinterpret_cast<_hashtab *>(table), key_of(x), &x->ob, 1);
    x->table = table;
}

void *remote_new(symbol *s, long ac, atom *av)
{
    vorlclass *c = class_findbyname(_common_symbols->s_box, s);
    auto *x = c ? static_cast<RemoteDouble *>(object_alloc(c)) : nullptr;
    if (x) {
        // Tells "no index received" from a real index 0.
        x->index = -1;
        // Attributes typed in the box are applied before the object enters the table, so lastindex
        // already has its value when the hub can first find it.
        attr_args_process(x, static_cast<short>(ac), av);
        enter(x);
    }
    return x;
}

void remote_free(RemoteDouble *x)
{
    // Removes the entry so the table is not left pointing at freed memory. Without a table there
    // is nothing to undo.
    if (x->table)
        hashtab_chuckkey(reinterpret_cast<_hashtab *>(x->table), key_of(x));
}

void remote_index(RemoteDouble *x, long index) { x->index = index; }
void remote_relink(RemoteDouble *x) { ++x->relinks; }

void make(const char *name)
{
    // Both classes share this constructor, which finds the class to allocate from the name it was
    // called with.
    vorlclass *c = class_new(name, as_method(remote_new), as_method(remote_free), sizeof(RemoteDouble), nullptr,
                             AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(RemoteDouble, obex));
    class_addmethod(c, as_method(remote_index), "index", AT_DIRECT, 0);
    class_addmethod(c, as_method(remote_relink), "relink", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("lastindex", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(RemoteDouble, lastindex))));
    class_register(_common_symbols->s_box, c);
}

}  // namespace

void remote_doubles_up()
{
    // The static makes later calls do nothing, so every test may call this without registering the
    // names twice.
    static const bool made = [] {
        make("zarn.remote~");
        make("zarn.modulate~");
        return true;
    }();
    (void)made;
}

}  // namespace vorl::test
