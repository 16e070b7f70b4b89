// attr_types.cpp: the value types of attributes: which type symbol names which storage, how wide one
// stored value is, and how an atom becomes a stored value and back.
#include <cstring>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::attr {

namespace {

// Copying through memcpy avoids any demand on the alignment of the address and any cast between
// unrelated pointer types. T must be trivially copyable, and sizeof(T) bytes must be readable at
// the address.
template <class T>
T read_as(const void *where)
{
    T value;
    std::memcpy(&value, where, sizeof value);
    return value;
}

// The byte count comes from T, so the caller has to cast the value to the exact stored type first;
// a wider T would write into the next value of the block.
template <class T>
void write_as(void *where, T value)
{
    std::memcpy(where, &value, sizeof value);
}

}  // namespace

// Symbols are compared by address, which works because gensym gives one symbol per name. A type
// that matches nothing yields none, which the callers treat as having no storage.
value_type type_of(const symbol *type)
{
    static symbol *const atom_long = gensym("atom_long");
    const auto *cs = _common_symbols;
    if (type == cs->s_char)
        return value_type::char8;
    if (type == cs->s_long || type == atom_long)
        return value_type::int64;
    if (type == cs->s_int32)
        return value_type::int32;
    if (type == cs->s_float64)
        return value_type::float64;
    if (type == cs->s_float32)
        return value_type::float32;
    if (type == cs->s_symbol)
        return value_type::symbol_ptr;
    if (type == cs->s_object || type == cs->s_pointer)
        return value_type::object_ptr;
    if (type == cs->s_atom)
        return value_type::whole_atom;
    if (type == cs->s_filepath)
        return value_type::filepath;
    return value_type::none;
}

// The result must equal the number of bytes that store_value writes for the same type, since
// blocks are sized as count times this width: three float32 values take 12 bytes. An unknown type
// is reported and gives 0, so callers have to handle 0 before they allocate.
long width_of(symbol *type)
{
    switch (type_of(type)) {
    case value_type::char8:
        return 1;
    case value_type::filepath:
        return 2;
    case value_type::int32:
    case value_type::float32:
        return 4;
    case value_type::int64:
    case value_type::float64:
    case value_type::symbol_ptr:
    case value_type::object_ptr:
        return 8;
    case value_type::whole_atom:
        return sizeof(atom);
    case value_type::none:
        break;
    }
    post("attribute: unknown type '%s'", type ? type->name : "NULL");
    return 0;
}

// Takes a type that is already resolved and reports nothing. Unlike width_of it gives 0 for
// filepath, where width_of gives 2, so the two are not interchangeable.
long element_stride(value_type t)
{
    switch (t) {
    case value_type::char8:
        return 1;
    case value_type::int32:
    case value_type::float32:
        return 4;
    case value_type::whole_atom:
        return sizeof(atom);
    case value_type::int64:
    case value_type::float64:
    case value_type::symbol_ptr:
    case value_type::object_ptr:
        return 8;
    case value_type::filepath:
    case value_type::none:
        break;
    }
    return 0;
}

// Integer types are narrowed by the casts without clamping: an atom holding 300 is stored in a
// char8 as 44, and -1 as 255. With none nothing is written, so the address is not touched.
void store_value(value_type t, void *where, const atom &a)
{
    switch (t) {
    case value_type::char8:
        write_as(where, static_cast<uint8_t>(atom_getlong(&a)));
        break;
    case value_type::int32:
        write_as(where, static_cast<int32_t>(atom_getlong(&a)));
        break;
    case value_type::int64:
        write_as(where, static_cast<int64_t>(atom_getlong(&a)));
        break;
    case value_type::float32:
        write_as(where, static_cast<float>(atom_getfloat(&a)));
        break;
    case value_type::float64:
        write_as(where, atom_getfloat(&a));
        break;
    case value_type::symbol_ptr:
        write_as(where, atom_getsym(&a));
        break;
    case value_type::object_ptr:
        write_as(where, atom_getobj(&a));
        break;
    case value_type::whole_atom:
        write_as(where, a);
        break;
    case value_type::filepath:
        write_as(where, static_cast<int16_t>(atom_getlong(&a)));
        break;
    case value_type::none:
        break;
    }
}

// The inverse of store_value, and each case must read with the same T that was written there. A
// char8 is unsigned, so a stored 255 comes back as 255 and not as -1. With none the answer is a
// long 0 and the address is not read, so it may be null.
atom load_value(value_type t, const void *where)
{
    atom a{};
    switch (t) {
    case value_type::char8:
        atom_setlong(&a, read_as<uint8_t>(where));
        break;
    case value_type::int32:
        atom_setlong(&a, read_as<int32_t>(where));
        break;
    case value_type::int64:
        atom_setlong(&a, read_as<int64_t>(where));
        break;
    case value_type::float32:
        atom_setfloat(&a, read_as<float>(where));
        break;
    case value_type::float64:
        atom_setfloat(&a, read_as<double>(where));
        break;
    case value_type::symbol_ptr:
        atom_setsym(&a, read_as<symbol *>(where));
        break;
    case value_type::object_ptr:
        atom_setobj(&a, read_as<object *>(where));
        break;
    case value_type::whole_atom:
        a = read_as<atom>(where);
        break;
    case value_type::filepath:
        atom_setlong(&a, read_as<int16_t>(where));
        break;
    case value_type::none:
        atom_setlong(&a, 0);
        break;
    }
    return a;
}

// An array supplied by the caller is used as it is and its size is not compared with n, so the
// caller must limit its writes to *ac itself.
bool prepare_atoms(long n, long *ac, atom **av)
{
    if (*ac && *av)
        return true;
    *av = static_cast<atom *>(sysmem_newptr(static_cast<size_t>(n) * sizeof(atom)));
    // Only a failure changes *ac here; after a successful allocation the caller still has to see
    // that it holds the number of atoms.
    if (!*av) {
        *ac = 0;
        return false;
    }
    return true;
}

}  // namespace vorl::attr
