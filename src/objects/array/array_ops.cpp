// array_ops.cpp: the class making and output filling shared by the "array." family.
#include "objects/array/array_ops.h"

#include "kernel/containers/atomarray_nolock.h"
#include "kernel/inout/outlet_list_long.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::arrayobj {

// Makes the family's classes through the shared valueobj maker and moves atoms from arrays into
// output arrays or outlets. Filling pairs a retain with the append, so the output array has its
// own reference to each held object. For sending, prepare_held collects holders beside the
// prepared atoms and release_held lets them go afterwards. The attribute helpers add the attribute
// to the class first, because its default, style and label are then attached by name.
vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *), long flags)
{
    return valueobj::op_class(desc, arrayobj_setupclass, flags, more);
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
    // The atoms must not lie in the output array itself, which is emptied before they are read.
    atomarray_dispose_nolock(out);
    append_output(out, count, atoms);
}

void prepare_held(const _atomarray *in, atom *block)
{
    const long count = static_cast<long>(in->count);
    for (long i = 0; i < count; ++i) {
        // Reset for each element, so that one without a holder does not record the previous
        // element's, which would then be released twice.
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
    // The count must be the one prepare_held worked with, since it locates the holders: for 3
    // elements they are atoms 3 to 5. A null block is passed over.
    for (long i = 0; block && i < count; ++i)
        if (block[count + i].type == AT_OBJECT)
            object_release(block[count + i].value.obj);
}

void send_element(outlet *out, const atom &e)
{
    static symbol *const unknown = gensym("<unknown");
    if (e.type == AT_SYMBOL)
        outlet_anything(out, e.value.sym, 0, nullptr);
    else if (e.type == AT_FLOAT)
        outlet_float(out, e.value.floatval);
    else if (e.type == AT_LONG)
        outlet_int(out, e.value.longval);
    else
        outlet_anything(out, unknown, 0, nullptr);
}

void send_list(outlet *out, long count, atom *atoms) { outlet_list_long(out, nullptr, count, atoms); }

object *add_attr(vorlclass *c, const char *name, symbol *type, long offset, const char *initial, const char *style,
                 const char *label)
{
    auto *attr = static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset));
    class_addattr(c, attr);
    class_attr_addattr_parse(c, name, "default", type, 0, initial);
    if (style)
        class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, style);
    // Passed as one symbol, so the blanks in a label do not split it as they would in parsed text.
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
    return attr;
}

object *add_enum_attr(vorlclass *c, const char *name, long offset, const char *label, const char *values)
{
    object *attr = add_attr(c, name, _common_symbols->s_long, offset, "0", "enumindex", label);
    class_attr_addattr_parse(c, name, "enumvals", _common_symbols->s_symbol, 0, values);
    return attr;
}

}  // namespace vorl::arrayobj
