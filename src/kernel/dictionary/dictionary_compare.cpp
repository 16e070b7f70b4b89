// dictionary_compare.cpp: deep equality of dictionaries and of the atom lists they hold. Numbers
// compare by value (floats within a relative tolerance, a long never equals a float), nested
// dictionaries, atom arrays and "string" objects by content, and lists either in order or as
// multisets. Each read locks its dictionary or array only for that read: a comparison is not atomic
// against concurrent changes.
#include <cstring>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

namespace {

constexpr double kFloatTolerance = 1e-6;

bool floats_match(double x, double y) { return fuzzy_floatcmp(x, y, kFloatTolerance) != 0; }

// Whether two atoms of the same tag match; unordered reaches lists inside objects.
bool same_value(const atom &a, const atom &b, long unordered)
{
    switch (a.type) {
    case AT_LONG: return a.value.longval == b.value.longval;
    case AT_FLOAT: return floats_match(a.value.floatval, b.value.floatval);
    case AT_SYMBOL: return a.value.sym == b.value.sym;
    case AT_OBJECT: return dictionary_atoms_compare_objatom(const_cast<atom *>(&a), const_cast<atom *>(&b), unordered) == 0;
    default: return false;
    }
}

// A list value's atoms, read under the array's read lock.
void array_atoms(_atomarray *x, long &count, atom *&atoms)
{
    vorl::atomarray::ReadLock hold(x);
    count = static_cast<long>(x->count);
    atoms = x->atoms;
}

long compare_strings(object *a, object *b)
{
    auto *sa = reinterpret_cast<_string *>(a);
    auto *sb = reinterpret_cast<_string *>(b);
    return with_string_text(sa, [&](const char *ta) {
        return with_string_text(sb, [&](const char *tb) { return std::strcmp(ta ? ta : "", tb ? tb : "") ? 1L : 0L; });
    });
}

// 0 when every key of a is in b with an equivalent value. Keys are looked up, not compared by
// position, so the slot count and rebuild history of the key tables do not matter.
long compare_values_by_key(_dictionary *a, _dictionary *b, long count, symbol **keys, long unordered)
{
    for (long i = 0; i < count; ++i) {
        long na = 0, nb = 0;
        atom *va = nullptr, *vb = nullptr;
        if (dictionary_getatoms_ext(a, keys[i], 1, &na, &va) != VORL_ERR_NONE ||
            dictionary_getatoms_ext(b, keys[i], 1, &nb, &vb) != VORL_ERR_NONE)
            return 1;
        if (dictionary_atoms_compare(na, va, nb, vb, unordered))
            return 1;
    }
    return 0;
}

}  // namespace

long dictionary_compare(_dictionary *a, _dictionary *b, long unordered)
{
    if (a == b)
        return 0;
    if (!a || !b)
        return 1;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(a, &count, &keys) != VORL_ERR_NONE)
        return 1;
    long result = count != dictionary_getentrycount(b);
    if (!result)
        result = compare_values_by_key(a, b, count, keys, static_cast<int8_t>(unordered));
    dictionary_freekeys(a, count, keys);
    return result;
}

long dictionary_atoms_compare(long na, atom *a, long nb, atom *b, long unordered)
{
    if (na != nb)
        return 1;
    if (static_cast<int8_t>(unordered))
        return dictionary_atoms_compare_unordered(na, a, na, b);
    for (long i = 0; i < na; ++i)
        if (a[i].type != b[i].type || !same_value(a[i], b[i], 0))
            return 1;
    return 0;
}

long dictionary_atoms_compare_unordered(long na, atom *a, long nb, atom *b)
{
    if (na != nb)
        return 1;
    if (na <= 0)
        return 0;
    // Matched atoms of the copy have their tag cleared so that each is used once.
    const auto bytes = static_cast<size_t>(nb) * sizeof(atom);
    auto *pool = bytes / sizeof(atom) == static_cast<size_t>(nb) ? static_cast<atom *>(sysmem_newptr(bytes)) : nullptr;
    if (!pool)
        return 1;  // Unable to look: the lists cannot be called equivalent.
    std::memcpy(pool, b, static_cast<size_t>(nb) * sizeof(atom));
    long result = 0;
    for (long i = 0; i < na && !result; ++i) {
        bool found = false;
        for (long j = 0; j < nb && !found; ++j) {
            if (pool[j].type != a[i].type || !same_value(a[i], pool[j], 1))
                continue;
            pool[j].type = AT_NONE;
            found = true;
        }
        result = found ? 0 : 1;
    }
    sysmem_freeptr(pool);
    return result;
}

long dictionary_atoms_compare_objatom(atom *a, atom *b, long unordered)
{
    object *oa = a->value.obj;
    object *ob = b->value.obj;
    if (oa == ob)
        return 0;
    if (!oa || !ob)
        return 1;
    symbol *class_name = object_classname(oa);
    if (class_name != object_classname(ob))
        return 1;
    if (class_name == _common_symbols->s_string)
        return compare_strings(oa, ob);
    if (class_name == _common_symbols->s_atomarray) {
        long na = 0, nb = 0;
        atom *va = nullptr, *vb = nullptr;
        array_atoms(reinterpret_cast<_atomarray *>(oa), na, va);
        array_atoms(reinterpret_cast<_atomarray *>(ob), nb, vb);
        return dictionary_atoms_compare(na, va, nb, vb, unordered);
    }
    if (class_name == _common_symbols->s_dictionary)
        return dictionary_compare(reinterpret_cast<_dictionary *>(oa), reinterpret_cast<_dictionary *>(ob), unordered);
    return 0;
}
