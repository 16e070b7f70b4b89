// dependency.cpp: the class "dependency", one file a dependency list found, with its name, type,
// flags, folder and the files that referred to it.
#include <cstring>

#include "database/dependencies/dependencylist.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

// Null until dependency_initclass has run, which also uses it to tell that the class exists.
vorlclass *s_dependency_class = nullptr;

// Frees the two arrays only, not the symbols they point to. Pointers and counts are cleared
// together, since holds trusts the count.
void dependency_free(t_dependency *x)
{
    if (x->sources)
        sysmem_freeptr(x->sources);
    x->sources = nullptr;
    x->sourcecount = 0;
    if (x->origins)
        sysmem_freeptr(x->origins);
    x->origins = nullptr;
    x->origincount = 0;
}

// Compares addresses, not texts, so the names must come from gensym, which gives equal texts the
// same symbol. With a count of 0 the array may be null.
bool holds(symbol *const *names, long count, symbol *name)
{
    for (long i = 0; i < count; ++i)
        if (names[i] == name)
            return true;
    return false;
}

// Works on the caller's own pointer and count by reference. Order of arrival is kept, and a null
// name or one already held changes nothing.
void add_once(symbol **&names, long &count, symbol *name)
{
    if (!name || holds(names, count, name))
        return;
    const long bytes = (count + 1) * static_cast<long>(sizeof(symbol *));
    // The array grows by one place at a time. The first name needs a new block, as there is none
    // to resize yet.
    auto *grown = static_cast<symbol **>(names ? sysmem_resizeptr(names, bytes) : sysmem_newptr(bytes));
    if (!grown)
        return;
    // Stored only once the growth has succeeded: after a failure the old array and count still
    // belong together.
    names = grown;
    names[count++] = name;
}

void add_offset_attr(const char *name, symbol *type, long flags, long offset, method getter = nullptr)
{
    class_addattr(s_dependency_class, static_cast<object *>(attr_offset_new(name, type, flags, getter, nullptr, offset)));
}

}  // namespace

void dependency_initclass()
{
    if (s_dependency_class)
        return;
    // The class pointer has to be set before the attributes are added, because add_offset_attr
    // adds to it.
    s_dependency_class = class_new("dependency", nullptr, vorl::as_method(dependency_free), sizeof(t_dependency),
                                   nullptr, 0);
    add_offset_attr("name", _common_symbols->s_symbol, 0, offsetof(t_dependency, name));
    add_offset_attr("type", _common_symbols->s_long, 0, offsetof(t_dependency, type));
    // The field is a pointer to an array whose length is kept elsewhere, so it cannot be read as
    // one symbol at an offset. The getter turns it into atoms, and both set flags keep a plain
    // write from replacing the pointer.
    add_offset_attr("sources", _common_symbols->s_symbol, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                    offsetof(t_dependency, sources), vorl::as_method(dependency_attrgetsources));
    add_offset_attr("flags", _common_symbols->s_long, 0, offsetof(t_dependency, flags));
    add_offset_attr("path", gensym("filepath"), 0, offsetof(t_dependency, path));
    class_register(_common_symbols->s_nobox, s_dependency_class);
}

t_dependency *dependency_new(symbol *name, long type)
{
    dependency_initclass();
    auto *x = static_cast<t_dependency *>(object_alloc(s_dependency_class));
    if (!x)
        return nullptr;
    // An entry's name is never null from here on; the name search and the file lookups read its
    // text without a check.
    x->name = name ? name : _common_symbols->s_empty;
    x->type = type;
    x->sources = nullptr;
    x->sourcecount = 0;
    x->flags = 0;
    x->path = 0;
    x->moddate = 0;
    x->size = 0;
    x->client = nullptr;
    x->origins = nullptr;
    x->origincount = 0;
    return x;
}

long dependency_attrgetsources(t_dependency *x, void *, long *ac, atom **av)
{
    if (!ac || !av)
        return VORL_ERR_GENERIC;
    // With two sources, a block of three atoms is filled in place and the count becomes 2. A block
    // of one atom is too small, so the pointer is replaced by a new block; a caller that passed
    // its own has to keep its address.
    if (!*av || *ac < x->sourcecount) {
        *av = x->sourcecount > 0 ? static_cast<atom *>(sysmem_newptr(x->sourcecount * static_cast<long>(sizeof(atom))))
                                 : nullptr;
        // A null block is an error only when there are sources to store.
        if (x->sourcecount > 0 && !*av)
            return VORL_ERR_GENERIC;
    }
    for (long i = 0; i < x->sourcecount; ++i)
        atom_setsym(*av + i, x->sources[i]);
    *ac = x->sourcecount;
    return VORL_ERR_NONE;
}

bool dependency_hassource(const t_dependency *x, symbol *source) { return holds(x->sources, x->sourcecount, source); }

bool dependency_hasorigin(const t_dependency *x, symbol *file) { return holds(x->origins, x->origincount, file); }

void dependency_addsource(t_dependency *x, symbol *source) { add_once(x->sources, x->sourcecount, source); }

void dependency_addorigin(t_dependency *x, symbol *file)
{
    // The list's walkfile is the empty symbol until a file is walked, and that is not an origin.
    // dependency_addsource has no such test and does record the empty symbol.
    if (file && file->name[0])
        add_once(x->origins, x->origincount, file);
}
