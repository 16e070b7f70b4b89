// jpatcher_class.cpp: the class "jpatcher": its registration with the attributes that construction
// sets, the global patcher-name table that "globalpatchername" keeps, and the quit task that frees it.
#include <atomic>
#include <cstddef>

#include "kernel/dispatch/method_cast.h"
#include "patcher/attribute_answers.h"
#include "patcher/jbox_messages.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_bangs.h"
#include "patcher/jpatcher_lookup.h"
#include "patcher/jpatcher_save.h"
#include "patcher/jpatchline.h"
#include "patcher/jpatchline_messages.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_patcher_class = nullptr;
std::atomic<_hashtab *> g_global_names{nullptr};

// Moves the patcher's entry in the global patcher-name table to the new name; after the quit task the
// table is gone and nothing changes.
long set_globalpatchername(_jpatcher *p, void *, long argc, atom *argv)
{
    _hashtab *table = g_global_names.load(std::memory_order_acquire);
    if (!table)
        return 0;
    symbol *name = argc > 0 && argv ? atom_getsym(argv) : _common_symbols->s_empty;
    object *holder = nullptr;
    if (p->globalpatchername && p->globalpatchername != _common_symbols->s_empty &&
        hashtab_lookup(table, p->globalpatchername, &holder) == 0 && holder == &p->p_ob) {
        hashtab_chuckkey(table, p->globalpatchername);
    }
    p->globalpatchername = _common_symbols->s_empty;
    if (name && name != _common_symbols->s_empty) {
        hashtab_storeflags(table, name, &p->p_ob, HASHTAB_FLAG_NOT_OWNED);
        p->globalpatchername = name;
    }
    return 0;
}

void add(vorlclass *c, const char *name, symbol *type, long offset, method setter = nullptr)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
}

// The read-only views of the patcher's structure, hidden from inspectors.
constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;

void structure(vorlclass *c, const char *name, symbol *type, long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, kReadOnly, nullptr, nullptr, offset)));
    class_attr_addattr_parse(c, name, "invisible", _common_symbols->s_long, 0, "1");
}

using structure_getter = long (*)(_jpatcher *, void *, long *, atom **);

void structure(vorlclass *c, const char *name, symbol *type, structure_getter get)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, kReadOnly, vorl::as_method(get), nullptr)));
    class_attr_addattr_parse(c, name, "invisible", _common_symbols->s_long, 0, "1");
}

object *list_end(_linklist *list, bool head)
{
    const long size = list ? linklist_getsize(list) : 0;
    return size > 0 ? static_cast<object *>(linklist_getindex(list, head ? 0 : size - 1)) : nullptr;
}

void add_structure(vorlclass *c)
{
    symbol *const object_type = _common_symbols->s_object;
    structure(c, "count", _common_symbols->s_long, +[](_jpatcher *p, void *, long *ac, atom **av) -> long {
        return vorl::patcher::out_long(p->boxes ? linklist_getsize(p->boxes) : 0, ac, av);
    });
    structure(c, "firstobject", object_type, +[](_jpatcher *p, void *, long *ac, atom **av) -> long {
        return vorl::patcher::out_object(list_end(p->boxes, true), ac, av);
    });
    structure(c, "lastobject", object_type, +[](_jpatcher *p, void *, long *ac, atom **av) -> long {
        return vorl::patcher::out_object(list_end(p->boxes, false), ac, av);
    });
    structure(c, "firstline", object_type, +[](_jpatcher *p, void *, long *ac, atom **av) -> long {
        return vorl::patcher::out_object(list_end(p->lines, true), ac, av);
    });
    structure(c, "firstview", object_type, +[](_jpatcher *p, void *, long *ac, atom **av) -> long {
        return vorl::patcher::out_object(list_end(p->views, true), ac, av);
    });
}

void add_attributes(vorlclass *c)
{
    symbol *const sym_type = _common_symbols->s_symbol;
    symbol *const char_type = _common_symbols->s_char;
    structure(c, "box", _common_symbols->s_object, offsetof(_jpatcher, box));
    add(c, "locked", char_type, offsetof(_jpatcher, locked));
    add(c, "presentation", char_type, offsetof(_jpatcher, presentation));
    add(c, "openinpresentation", char_type, offsetof(_jpatcher, openinpresentation));
    add_structure(c);
    add(c, "title", sym_type, offsetof(_jpatcher, title));
    add(c, "name", sym_type, offsetof(_jpatcher, name));
    add(c, "filename", sym_type, offsetof(_jpatcher, filename));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("defrect", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, offsetof(_jpatcher, defrect))));
    add(c, "classnamespace", sym_type, offsetof(_jpatcher, classnamespace));
    add(c, "fontname", sym_type, offsetof(_jpatcher, fontname));
    add(c, "fontsize", _common_symbols->s_float64, offsetof(_jpatcher, fontsize));
    add(c, "importing", char_type, offsetof(_jpatcher, importing));
    add(c, "globalpatchername", sym_type, offsetof(_jpatcher, globalpatchername),
        vorl::as_method(set_globalpatchername));
    _hashtab *names = hashtab_new(497);
    hashtab_flags(names, HASHTAB_FLAG_NOT_OWNED);
    object_register(_common_symbols->s_nobox, gensym("__pattr_marker_tab"), reinterpret_cast<object *>(names));
    g_global_names.store(names, std::memory_order_release);
    add(c, "boxidprefix", sym_type, offsetof(_jpatcher, boxidprefix));
    add(c, "tracing", char_type, offsetof(_jpatcher, tracing));
    // Read-only: the patcher at the top of this one's chain of parents.
    class_addattr(c, static_cast<object *>(attribute_new(
                         "toppatcher", _common_symbols->s_object, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                         vorl::as_method(+[](_jpatcher *p, void *, long *ac, atom **av) -> long {
                             return vorl::patcher::out_object(&jpatcher_gettoppatcher(p)->p_ob, ac, av);
                         }),
                         nullptr)));
    structure(c, "controller", _common_symbols->s_object, offsetof(_jpatcher, controller));
}

// The global scripting-name notifier: an object that listeners attach to; it has no state of its own.
object *make_varname_notifier()
{
    vorlclass *c = class_new("varname_notifier", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    auto *notifier = static_cast<object *>(object_alloc(c));
    if (notifier)
        object_register(_common_symbols->s_nobox, symbol_unique(), notifier);
    gensym("##varname_notifier##")->thing = notifier;
    return notifier;
}

object *g_varname_notifier = nullptr;

vorlclass *make_class()
{
    vorlclass *c = class_new("jpatcher", vorl::as_method(jpatcher_new), vorl::as_method(jpatcher_free),
                             sizeof(_jpatcher), nullptr, AT_VARARGS, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_BY_REFERENCE;
    class_obexoffset_set(c, offsetof(_jpatcher, obex));
    add_attributes(c);
    jpatcher_embedding_addmethods(c);
    jpatcher_bangs_addmethods(c);
    jpatcher_save_addmethods(c);
    jpatcher_walks_addmethods(c);
    jpatchline_messages_addmethods(c);
    jbox_messages_addmethods(c);
    run_class_registration(c);
    class_register(_common_symbols->s_nobox, c);
    jpatcher_classfactory_initclass();
    jpatchline_initclass();
    patcherutils_init();
    g_varname_notifier = make_varname_notifier();
    quittask_install(
        [](void *) -> void * {
            jpatcher_quittask();
            return nullptr;
        },
        nullptr);
    return c;
}

}  // namespace

namespace vorl::patcher {

vorlclass *patcher_class() { return g_patcher_class; }

object *varname_notifier() { return g_varname_notifier; }

void forget_globalpatchername(_jpatcher *p)
{
    _hashtab *table = g_global_names.load(std::memory_order_acquire);
    object *holder = nullptr;
    if (table && p->globalpatchername && p->globalpatchername != _common_symbols->s_empty &&
        hashtab_lookup(table, p->globalpatchername, &holder) == 0 && holder == &p->p_ob)
        hashtab_chuckkey(table, p->globalpatchername);
}

}  // namespace vorl::patcher

void jpatcher_initclass()
{
    static vorlclass *const made = make_class();
    g_patcher_class = made;
}

void jpatcher_quittask()
{
    _hashtab *table = g_global_names.exchange(nullptr, std::memory_order_acq_rel);
    if (table)
        object_free(table);
}
