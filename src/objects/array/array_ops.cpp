// array_ops.cpp: the class making, help texts and output filling shared by the "array." family.
#include "objects/array/array_ops.h"

#include <cstdio>

#include "kernel/containers/atomarray_nolock.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

namespace vorl::arrayobj {

namespace {
constexpr size_t assist_size = 512;
constexpr size_t helpname_size = 256;
}  // namespace

vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *))
{
    vorlclass *c = desc.argtype ? class_new(desc.name, desc.maker, desc.freer, desc.size, nullptr, desc.argtype, 0)
                                : class_new(desc.name, desc.maker, desc.freer, desc.size, nullptr, 0);
    arrayobj_setupclass(c, desc.incount, desc.outcount, 0);
    class_addmethod(c, desc.bang, "bang", 0);
    class_addmethod(c, desc.assist, "assist", AT_DIRECT, 0);
    if (more)
        more(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

void assist_from(long kind, long index, std::initializer_list<const char *> inlets,
                 std::initializer_list<const char *> outlets, char *text)
{
    const auto &list = kind == 1 ? inlets : outlets;
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        std::snprintf(text, assist_size, "%s", list.begin()[index]);
}

void write_helpname(symbol *name, char *buffer)
{
    if (buffer && name)
        std::snprintf(buffer, helpname_size, "%s", name->name);
}

void append_output(_atomarray *out, long count, const atom *atoms)
{
    if (!out || count <= 0 || !atoms)
        return;
    arrayobj_retain_atoms(count, atoms);
    atomarray_appendatoms_nolock(out, count, atoms);
}

void set_output(_atomarray *out, long count, const atom *atoms)
{
    if (!out)
        return;
    atomarray_dispose_nolock(out);
    append_output(out, count, atoms);
}

void prepare_held(const _atomarray *in, atom *block)
{
    const long count = static_cast<long>(in->count);
    for (long i = 0; i < count; ++i) {
        object *holder = nullptr;
        arrayobj_prep_atom_for_output(&in->atoms[i], &block[i], &holder, 0);
        if (holder)
            atom_setobj(&block[count + i], holder);
        else
            atom_setlong(&block[count + i], 0);
    }
}

void release_held(atom *block, long count)
{
    for (long i = 0; block && i < count; ++i)
        if (block[count + i].type == AT_OBJECT)
            object_release(block[count + i].value.obj);
}

}  // namespace vorl::arrayobj
