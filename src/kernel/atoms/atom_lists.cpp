// atom_lists.cpp: atom lists handed out as memory blocks or written into the caller's array when
// the caller brings one (count and pointer both non-zero); lists from a text or an object's value; and
// lists whose objects are cloned rather than shared, or whose string objects become the symbols of
// their texts.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/atoms/atom_internal.h"
#include "kernel/atoms/atomtext.h"
#include "kernel/base/method_call.h"
#include "kernel/base/object_valid.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

atom *vorl::new_atoms(long count)
{
    if (count < 1 || static_cast<unsigned long>(count) > SIZE_MAX / sizeof(atom))
        return nullptr;
    return static_cast<atom *>(sysmem_newptrclear(static_cast<size_t>(count) * sizeof(atom)));
}

// Atom lists handed out as memory blocks, or written into the caller's array when the
// caller brings one (count and pointer both non-zero).
namespace {

using vorl::new_atoms;

bool caller_array(const long *ac, atom *const *av) { return *ac && *av; }

void set_flag(char *alloc, char value)
{
    if (alloc)
        *alloc = value;
}

// A new block of count atoms for the caller's pointers, which hold no array of the caller's.
vorl_err allocate(long count, long *ac, atom **av, char *alloc)
{
    *ac = 0;
    *av = new_atoms(count);
    if (!*av)
        return VORL_ERR_OUT_OF_MEM;
    set_flag(alloc, 1);
    *ac = count;
    return VORL_ERR_NONE;
}

}  // namespace

vorl_err atom_alloc(long *ac, atom **av, char *alloc)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    if (caller_array(ac, av)) {
        set_flag(alloc, 0);
        return VORL_ERR_NONE;
    }
    return allocate(1, ac, av, alloc);
}

vorl_err atom_alloc_array(long minsize, long *ac, atom **av, char *alloc)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    if (caller_array(ac, av)) {
        set_flag(alloc, 0);
        if (*ac < minsize)
            return VORL_ERR_GENERIC;
        *ac = minsize;
        return VORL_ERR_NONE;
    }
    return allocate(minsize, ac, av, alloc);
}

atom *atom_dynamic_start(atom *local_array, long local_count, long needed_count)
{
    if (needed_count <= 0 || needed_count <= local_count)
        return local_array;
    return new_atoms(needed_count);
}

void atom_dynamic_end(const atom *local_array, atom *array)
{
    if (array && array != local_array)
        sysmem_freeptr(array);
}

vorl_err copyatoms(long ac, const atom *av, long *outc, atom **outv)
{
    if (!outc || !outv)
        return VORL_ERR_GENERIC;
    const long count = std::max(ac, 0L);
    if (count && !av)
        return VORL_ERR_GENERIC;
    if (caller_array(outc, outv)) {
        const long copied = std::clamp(*outc, 0L, count);
        if (copied)
            std::memcpy(*outv, av, static_cast<size_t>(copied) * sizeof(atom));
        *outc = copied;
        return VORL_ERR_NONE;
    }
    *outv = new_atoms(count);
    if (!*outv) {
        *outc = 0;
        return VORL_ERR_GENERIC;
    }
    std::memcpy(*outv, av, static_cast<size_t>(count) * sizeof(atom));
    *outc = count;
    return VORL_ERR_NONE;
}

// Atom lists from a text, from a message buffer and from an object's value.
namespace {

// A parsed list holds at most this many atoms.
constexpr long max_parsed = 1048576;

// Reads the text's atoms with the process's lexer straight into out, at most capacity of them, or
// only counts them when out is null (freeing the "string" objects that long tokens make); answers the
// number read. Each atom is read into its place: copying it there afterwards would load it whole just
// after the lexer stored it field by field, which stalls.
long parse(const char *text, long flags, atom *out, long capacity)
{
    const long length = static_cast<long>(std::strlen(text));
    if (out)
        return readatoms_flags(text, length, out, capacity, flags);
    std::array<char, vorl::kAtomTextSize> token;
    char *source = const_cast<char *>(text);  // the lexers only read it
    long pos = 0, n = 0;
    atom counted;
    for (; n < capacity; ++n) {
        if (!readatom_flags(token.data(), &source, &pos, length, &counted, flags))
            break;
        if (counted.type == AT_OBJECT)
            object_free(counted.value.obj);
    }
    return n;
}

}  // namespace

vorl_err atom_setparse_flags(long *ac, atom **av, const char *text, long flags)
{
    if (!ac || !av)
        return 0;
    const bool caller = *ac && *av;
    if (!text || !*text) {
        *ac = 0;
        return 0;
    }
    if (caller) {
        *ac = parse(text, flags, *av, std::max(*ac, 0L));
        return 0;
    }
    // The counting pass frees the "string" objects that long tokens make; the filling pass makes them again.
    const long total = parse(text, flags, nullptr, max_parsed);
    *av = new_atoms(total);
    *ac = *av ? parse(text, flags, *av, total) : 0;
    return 0;
}

vorl_err atom_setparse(long *ac, atom **av, const char *text) { return atom_setparse_flags(ac, av, text, 0); }

vorl_err atom_setobjval(long *ac, atom **av, void *o)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    return reinterpret_cast<intptr_t>(vorl::call_method(o, _common_symbols->s_getvalueof, ac, av));
}

vorl_err atom_setattrval(long *ac, atom **av, symbol *attrname, void *o)
{
    return static_cast<vorl_err>(object_attr_getvalueof(o, attrname, ac, av));
}

// Atom lists whose objects are cloned rather than shared, and string objects turned
// into the symbols of their texts. Both send messages to the objects the atoms hold.
vorl_err cloneatoms(long ac, const atom *av, long *outc, atom **outv)
{
    const vorl_err err = copyatoms(ac, av, outc, outv);
    if (err != VORL_ERR_NONE)
        return err;
    static symbol *const object_clone = gensym("object_clone");
    for (long i = 0; i < *outc; ++i) {
        atom &a = (*outv)[i];
        auto *x = a.type == AT_OBJECT ? a.value.obj : nullptr;
        if (!x)
            continue;
        void *clone = vorl::object_isvalid(x) ? object_method(x, object_clone) : nullptr;
        if (clone)
            a.value.obj = static_cast<object *>(clone);
        else
            cpost("cloneatoms: non-clonable object; class is %s", object_classname(x)->name);
    }
    return VORL_ERR_NONE;
}

symbol *vorl::string_textsym(object *x)
{
    const auto *text = static_cast<const char *>(object_method(x, _common_symbols->s_getptr));
    return gensym(text ? text : "");
}

void string_toatom(atom *a)
{
    if (!atomisstring(a))
        return;
    object *x = a->value.obj;
    symbol *s = vorl::string_textsym(x);
    object_free(x);
    atom_setsym(a, s);
}
