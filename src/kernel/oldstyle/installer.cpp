// installer.cpp: opening and finishing installer records. A finished class has the method list of the
// old interface: the class entry (without the marker of class_new), the record's entries in order and
// a terminator, with no "classname" entry.
#include "kernel/oldstyle/installer.h"

#include <cstring>

#include "kernel/nametab/nametab.h"
#include "kernel/class/class_internal.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

constexpr long initial_entries = 10;

thread_local installer_record *t_install = nullptr;

// The constructor object's entry named like the class: a class that has one is made by message.
messlist *qnew_entry(symbol *name)
{
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    return qnew && name ? class_lookup_entry(object_class(qnew), name) : nullptr;
}

vorlclass *build_class(installer_record &r)
{
    auto *c = static_cast<vorlclass *>(sysmem_newptr(sizeof(vorlclass)));
    auto *list = static_cast<messlist *>(sysmem_newptrclear((r.count + 2) * sizeof(messlist)));
    if (!c || !list) {
        sysmem_freeptr(c);
        sysmem_freeptr(list);
        return nullptr;
    }
    *c = r.image;
    list[0].sym = reinterpret_cast<symbol *>(c);
    if (r.count)
        std::memcpy(list + 1, r.entries, r.count * sizeof(messlist));
    c->method_list = list;
    c->method_count = r.count + 2;
    if (!c->ctor_entry)
        c->ctor_entry = list;
    if (r.path) {
        class_setpath(c, r.path);
        c->flags |= CLASS_FLAG_BOX;
    } else if (messlist *entry = qnew_entry(c->name)) {
        // The constructor object's own entry replaces the copy setup made of it.
        if (c->ctor_entry != list)
            sysmem_freeptr(c->ctor_entry);
        c->flags |= CLASS_FLAG_BOX;
        c->ctor_entry = entry;
    }
    if (c->flags & CLASS_FLAG_BOX)
        class_addmethod(c, vorl::as_method(object_sendbox), "sendbox", AT_VARARGS, 0);
    return c;
}

// The other object names of the class's file join the alias list; then every alias becomes a copy of
// the class under that name, in the class's namespace.
void register_aliases(installer_record &r, vorlclass *c)
{
    if (c->file_name)
        if (_linklist *names = nametab_oblist(c->file_name->name, nullptr))
            linklist_funall(
                names,
                [](void *entry, void *) -> long {
                    nametab_makealias(static_cast<nametab_objectentry *>(entry));
                    return 0;
                },
                nullptr);
    for (installer_alias *a = r.aliases; a; a = a->next)
        if (a->name != c->name)
            class_alias(c, a->name);
}

// The class an external's entry point registered: the one named by the file without its external
// suffix, in "box" (a class found only in "nobox" gains no aliases).
vorlclass *class_of_file(const installer_record &r)
{
    if (!r.file_name)
        return nullptr;
    char stem[vorl::class_name_capacity];
    vorl::strip_external_suffix(r.file_name->name, stem);
    return class_getifloaded(_common_symbols->s_box, gensym(stem));
}

void free_aliases(installer_record &r)
{
    while (installer_alias *a = r.aliases) {
        r.aliases = a->next;
        sysmem_freeptr(a);
    }
}

}  // namespace

installer_record *installer_current() { return t_install; }

void c_setup(messlist *ctor_entry, symbol *class_name, short path, symbol *file_name)
{
    auto *r = static_cast<installer_record *>(sysmem_newptrclear(sizeof(installer_record)));
    auto *entries = static_cast<messlist *>(sysmem_newptrclear(initial_entries * sizeof(messlist)));
    if (!r || !entries) {
        sysmem_freeptr(r);
        sysmem_freeptr(entries);
        return;
    }
    r->entries = entries;
    r->capacity = initial_entries;
    r->ctor_entry = ctor_entry;
    r->image.name = class_name;
    r->image.file_name = file_name;
    r->file_name = file_name;
    r->path = path;
    r->below = t_install;
    t_install = r;
}

installer_record *c_install(messlist **handle)
{
    installer_record *r = t_install;
    if (!r)
        return nullptr;
    // The class slot: given, or the one setup was handed. Without one the entry point made its classes
    // itself (an external of the class interface); the class named by its file then gains the aliases.
    messlist **slot = handle ? handle : r->handle;
    if (!slot) {
        if (vorlclass *c = class_of_file(*r))
            register_aliases(*r, c);
    } else if (!r->refused) {
        if (vorlclass *c = build_class(*r)) {
            // A class without a name (an empty one made for newobject) cannot be found by name.
            if (c->name) {
                if (r->path)
                    check_alias(r->file_name ? r->file_name->name : nullptr, c->name);
                class_doregister(c->flags & CLASS_FLAG_BOX ? _common_symbols->s_box : _common_symbols->s_nobox, c);
            }
            *slot = c->method_list;
            if (c->name)
                register_aliases(*r, c);
        }
    }
    free_aliases(*r);
    t_install = r->below;
    sysmem_freeptr(r->entries);
    sysmem_freeptr(r);
    return t_install;
}

void check_alias(const char *file_name, symbol *class_name)
{
    installer_record *r = t_install;
    if (!r || !file_name || !class_name)
        return;
    char stem[vorl::class_name_capacity];
    vorl::strip_external_suffix(file_name, stem);
    if (std::strcmp(file_name, class_name->name) == 0 || std::strcmp(stem, class_name->name) == 0)
        return;
    if (auto *a = static_cast<installer_alias *>(sysmem_newptr(sizeof(installer_alias)))) {
        *a = installer_alias{r->aliases, gensym(stem)};
        r->aliases = a;
    }
}

vorlclass *install_kernel_class(void (*fill)())
{
    messlist *list = nullptr;
    c_setup(nullptr, nullptr, 0, nullptr);
    fill();
    c_install(&list);
    return list ? installed_class(list) : nullptr;
}
