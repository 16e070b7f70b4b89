// array_paths.cpp: index paths into a named array and its nested arrays ("2", "[2][0][1]", "2[0][1]",
// an int, negative indices counting from the end), walked under the array's lock, and the edits and
// the read that use them.
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/containers/atomarray_lock.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_box.h"
#include "objects/array/arrayobj.h"
#include "vorl/dictobj.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::arrayobj::ArrayBox;

// The indices a path atom gives; empty when it gives none.
std::vector<long> path_of(const atom *index)
{
    if (index->type == AT_LONG)
        return {static_cast<long>(index->value.longval)};
    if (index->type == AT_FLOAT)
        return {static_cast<long>(index->value.floatval)};
    std::vector<long> path;
    if (index->type != AT_SYMBOL || !index->value.sym)
        return path;
    for (const char *at = index->value.sym->name; at && *at; at = std::strchr(at + 1, '[')) {
        long n = 0;
        if (std::sscanf(at, "%ld", &n) == 1 || std::sscanf(at, "[%ld]", &n) == 1)
            path.push_back(n);
        else
            break;
    }
    return path;
}

long from_end(long i, long count) { return i < 0 ? i + count : i; }

// Walks every index of the path but the last, from the array x holds, and hands the array reached and
// the last index to step: its answer, or -1 when the path leads nowhere.
template <typename Lock, typename Step>
long walk(ArrayBox *x, const atom *index, Step step)
{
    const std::vector<long> path = path_of(index);
    vorl::arrayobj::Held value(x);
    if (path.empty() || !value)
        return -1;
    arrayobj_lock_object(&x->ob);
    long answer = -1;
    {
        Lock hold(value.get());
        _atomarray *a = value.get();
        size_t depth = 0;
        for (; depth + 1 < path.size(); ++depth) {
            const long i = from_end(path[depth], static_cast<long>(a->count));
            if (i < 0 || i >= a->count || !atomisatomarray(&a->atoms[i]))
                break;
            a = reinterpret_cast<_atomarray *>(a->atoms[i].value.obj);
        }
        if (depth + 1 == path.size())
            answer = step(a, from_end(path.back(), static_cast<long>(a->count)));
    }
    arrayobj_unlock_object(&x->ob);
    return answer;
}

bool inside(_atomarray *a, long i) { return i >= 0 && i < a->count; }

void free_held(const atom &a)
{
    if (a.type == AT_OBJECT && a.value.obj)
        freeobject(a.value.obj);
}

// "insert" and "replace": the first converted atom the index, the second the atom stored.
void write_at(ArrayBox *x, long argc, atom *argv, bool insert)
{
    if (argc < 2)
        return;
    std::vector<atom> atoms(static_cast<size_t>(argc));
    const long n = dictobj_convertatoms2(argc, argv, atoms.data());
    long answer = -1;
    atom dropped{};
    if (n >= 2) {
        answer = walk<vorl::atomarray::WriteLock>(x, &atoms[0], [&](_atomarray *a, long i) {
            if (insert) {
                if (i < 0)
                    return -1L;
                atomarray_insertatom_atindex_nolock(a, i < a->count ? i : static_cast<long>(a->count), &atoms[1]);
                return 0L;
            }
            if (!inside(a, i))
                return -1L;
            dropped = a->atoms[i];
            atomarray_setindex_nolock(a, i, &atoms[1]);
            return 0L;
        });
    }
    // Clones made for atoms that were not stored are freed, so that nothing leaks.
    for (long k = 0; k < n; ++k)
        if (k != 1 || answer != 0)
            free_held(atoms[static_cast<size_t>(k)]);
    vorl::arrayobj::changed(x);
    if (answer == 0)
        free_held(dropped);
}

}  // namespace

namespace vorl::arrayobj {

long get_at(ArrayBox *x, const atom *index, atom *element, object **holder)
{
    return walk<vorl::atomarray::ReadLock>(x, index, [&](_atomarray *a, long i) {
        if (!inside(a, i))
            return -1L;
        arrayobj_prep_atom_for_output(&a->atoms[i], element, holder, 0);
        return 0L;
    });
}

void remove(ArrayBox *x, long argc, atom *argv)
{
    if (argc < 1)
        return;
    atom removed;
    const long answer = walk<vorl::atomarray::WriteLock>(x, argv, [&](_atomarray *a, long i) {
        if (!inside(a, i))
            return -1L;
        removed = a->atoms[i];
        atomarray_deleteindex_nolock(a, i, 0);
        return 0L;
    });
    if (answer == 0) {
        changed(x);
        free_held(removed);
    }
}

void insert(ArrayBox *x, long argc, atom *argv) { write_at(x, argc, argv, true); }
void replace(ArrayBox *x, long argc, atom *argv) { write_at(x, argc, argv, false); }

}  // namespace vorl::arrayobj
