// noltpatcher.cpp: the stand-in of the export product's patcher class.
#include "patcher/services/noltpatcher.h"

#include <cstddef>
#include <new>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

struct t_noltpatcher {
    // The object header has to stay the first member, because pointers are cast between object and
    // t_noltpatcher.
    object ob;
    long compilestatus;  // 1 compiling, 2 finished with warnings, 3 failed
    symbol *statusdesc;
    long error;
    // This follows from synced: noltpatcher_setsynced looks the id up and sets it through the
    // attribute.
    symbol *remotetarget;  // the synchronised remote's id
    long synced;           // its index in the remote list; negative: none
    // Both vectors are held by pointer because object_alloc runs no C++ constructors;
    // noltpatcher_new makes them and noltpatcher_free deletes them.
    std::vector<vorl::patcher::NoltRemote> *remotes;
    std::vector<std::string> *heard;
};

// Non-null once the class is registered, which also makes it the guard against registering twice.
vorlclass *s_class = nullptr;

// The check before each cast: symbols are unique for their text, so comparing pointers compares
// the class names. Other objects and null give null.
t_noltpatcher *as_nolt(object *x)
{
    return x && object_classname(x) == gensym("noltpatcher") ? reinterpret_cast<t_noltpatcher *>(x) : nullptr;
}

void *noltpatcher_new()
{
    // The class must be registered by now, since the object is allocated from s_class.
    auto *x = static_cast<t_noltpatcher *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->compilestatus = 0;
    // Text fields start as the empty symbol, not null, so a reader can use the name without a
    // test.
    x->statusdesc = _common_symbols->s_empty;
    x->error = 0;
    x->remotetarget = _common_symbols->s_empty;
    x->synced = -1;
    x->remotes = new std::vector<vorl::patcher::NoltRemote>();
    x->heard = new std::vector<std::string>();
    return x;
}

// Only the vectors are deleted. The texts the remotes point to belong to the symbol table.
void noltpatcher_free(t_noltpatcher *x)
{
    delete x->remotes;
    delete x->heard;
}

void noltpatcher_noltstatus(t_noltpatcher *x) { x->heard->push_back("noltstatus"); }

// A new list of new dictionaries ("id" and, when it has one, "label"); the caller owns it.
void noltpatcher_remotemenu(t_noltpatcher *x, _linklist **out)
{
    if (!out)
        return;
    static symbol *const id = gensym("id"), *const label = gensym("label");
    _linklist *list = linklist_new();
    // Separators are listed like any other remote, so a position in this list is the same number
    // as synced. A remote with no label gets a dictionary with "id" alone.
    for (const vorl::patcher::NoltRemote &remote : *x->remotes) {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, id, gensym(remote.id));
        if (remote.label)
            dictionary_appendsym(d, label, gensym(remote.label));
        linklist_append(list, d);
    }
    *out = list;
}

// The index is given as it was set, even when it lies outside the list.
void noltpatcher_synced_remote_index(t_noltpatcher *x, atom *out)
{
    if (out)
        atom_setlong(out, x->synced);
}

void noltpatcher_noltremote(t_noltpatcher *x, symbol *, long argc, atom *argv)
{
    // The line grows with the arguments present: none gives "noltremote", 2 gives "noltremote 2",
    // and 2 with the symbol abc gives "noltremote 2 abc". Further arguments are left out.
    std::string line = "noltremote";
    if (argc > 0)
        line += " " + std::to_string(atom_getlong(argv));
    if (argc > 1)
        line += std::string(" ") + atom_getsym(argv + 1)->name;
    x->heard->push_back(line);
}

}  // namespace

void noltpatcher_initclass()
{
    using vorl::as_method;
    if (s_class)
        return;
    vorlclass *c = class_new("noltpatcher", as_method(noltpatcher_new), as_method(noltpatcher_free),
                             sizeof(t_noltpatcher), nullptr, 0);
    class_addmethod(c, as_method(noltpatcher_noltstatus), "noltstatus", AT_DIRECT, 0);
    class_addmethod(c, as_method(noltpatcher_remotemenu), "remotemenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(noltpatcher_synced_remote_index), "synced_remote_index", AT_DIRECT, 0);
    class_addmethod(c, as_method(noltpatcher_noltremote), "noltremote", AT_VARARGS, 0);
    // Each attribute is tied to a field by its offset and has no getter or setter of its own, so
    // the type given has to match the type of the field.
    const auto attribute = [c](const char *name, symbol *type, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    };
    attribute("compilestatus", _common_symbols->s_long, offsetof(t_noltpatcher, compilestatus));
    attribute("statusdesc", _common_symbols->s_symbol, offsetof(t_noltpatcher, statusdesc));
    attribute("error", _common_symbols->s_long, offsetof(t_noltpatcher, error));
    attribute("remotetarget", _common_symbols->s_symbol, offsetof(t_noltpatcher, remotetarget));
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
}

namespace vorl::patcher {

// The result is a plain object because the struct is known only in this file; the functions below
// check the class again.
object *noltpatcher_owning(object *view)
{
    object *owner = view ? object_attr_getobj(view, _common_symbols->s_owner) : nullptr;
    return as_nolt(owner) ? owner : nullptr;
}

void noltpatcher_setremotes(object *x, const std::vector<NoltRemote> &remotes)
{
    if (t_noltpatcher *nolt = as_nolt(x)) {
        // Kept as the symbol table's own texts, which live as long as the program.
        nolt->remotes->clear();
        for (const NoltRemote &remote : remotes)
            nolt->remotes->push_back({gensym(remote.id)->name, remote.label ? gensym(remote.label)->name : nullptr});
        // Sent once, after the list is complete, so a client that asks for "remotemenu" in answer
        // gets the new targets.
        object_notify(x, gensym("remotelist"), nullptr);
    }
}

void noltpatcher_setsynced(object *x, long index)
{
    t_noltpatcher *nolt = as_nolt(x);
    if (!nolt)
        return;
    // The index is stored before the attribute is set, so a client that hears of "remotetarget"
    // and asks for the index gets the new one.
    nolt->synced = index;
    // With three remotes, 2 selects the third id, while 3 and -1 both give the empty symbol;
    // synced keeps the number in each case.
    const bool inList = index >= 0 && static_cast<size_t>(index) < nolt->remotes->size();
    object_attr_setsym(x, gensym("remotetarget"),
                       inList ? gensym((*nolt->remotes)[static_cast<size_t>(index)].id) : _common_symbols->s_empty);
}

// The reference is to the live record, which grows with later messages and ends with the object.
// The static empty list gives other objects something valid to refer to.
const std::vector<std::string> &noltpatcher_heard(object *x)
{
    static const std::vector<std::string> none;
    t_noltpatcher *nolt = as_nolt(x);
    return nolt ? *nolt->heard : none;
}

}  // namespace vorl::patcher
