// array_group.cpp: "array.group", which cuts a stream of values into groups of equal size: every
// group completed goes out as one array, the incomplete rest waits in the outlet's array for the next
// values, and "bang" flushes it.
#include <cstdio>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

constexpr long in_values = 0;
constexpr long out_group = arrayobj_max_ports;

// The complete groups of one bang, one after the other, and the incomplete rest set aside while they
// go out; each atom holds a reference of its own. Kept by the object between bangs so that a steady
// stream reuses the storage; a bang run from inside an output finds none kept and makes its own.
struct Completed {
    std::vector<atom> groups;
    std::vector<atom> rest;
};

struct Group {
    object ob;
    long size;  // G, never negative
    Completed *spare;
};

vorlclass *s_group = nullptr;

void *group_new(long size)
{
    auto *x = static_cast<Group *>(object_alloc(s_group));
    if (!x)
        return nullptr;
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    x->size = size < 0 ? 0 : size;
    x->spare = new Completed();
    return x;
}

void group_free(Group *x) { delete x->spare; }

void keep(std::vector<atom> &into, long count, const atom *atoms)
{
    arrayobj_retain_atoms(count, atoms);
    into.insert(into.end(), atoms, atoms + count);
}

void release(std::vector<atom> &atoms)
{
    for (atom &a : atoms)
        if (a.type == AT_OBJECT)
            object_release(a.value.obj);
    atoms.clear();
}

// The group array becomes the atoms (each retained for it) under its lock.
void set_group(Group *x, long count, const atom *atoms)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 0, 1);
    arr::set_output(h.arrays[out_group], count, atoms);
    arrayobj_unlock(&x->ob, &h);
}

// The object's storage for the completed groups, or new storage for a bang run inside the outputs of
// another, which holds the object's.
std::unique_ptr<Completed> take_storage(Group *x)
{
    std::unique_ptr<Completed> done(std::exchange(x->spare, nullptr));
    return done ? std::move(done) : std::make_unique<Completed>();
}

void give_back(Group *x, std::unique_ptr<Completed> done)
{
    release(done->groups);
    release(done->rest);
    if (!x->spare)
        x->spare = done.release();
}

// Appends the values to the incomplete group, moving every group completed to done and then setting
// the incomplete rest aside there too. A size of 0 only collects.
void gather(long size, std::span<const atom> values, _atomarray *group, Completed &done)
{
    const long count = static_cast<long>(values.size());
    if (size == 0) {
        arr::append_output(group, count, values.data());
        return;
    }
    for (long taken = 0; taken < count;) {
        const long room = size - static_cast<long>(group->count);
        const long m = count - taken < room ? count - taken : room;
        arr::append_output(group, m, values.data() + taken);
        taken += m;
        if (static_cast<long>(group->count) == size) {
            keep(done.groups, size, group->atoms);
            atomarray_dispose_nolock(group);
        }
    }
    if (!done.groups.empty())
        keep(done.rest, static_cast<long>(group->count), group->atoms);
}

// With the locks released: each completed group in turn becomes the group array and goes out, then
// the rest is put back.
void send_completed(Group *x, long size, const Completed &done)
{
    if (done.groups.empty())
        return;
    for (size_t at = 0; at < done.groups.size(); at += static_cast<size_t>(size)) {
        set_group(x, size, done.groups.data() + at);
        arrayobj_send_outlets(&x->ob);
    }
    set_group(x, static_cast<long>(done.rest.size()), done.rest.data());
}

void group_bang(Group *x)
{
    std::unique_ptr<Completed> done = take_storage(x);
    const long size = x->size;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 1);
    _atomarray *in = h.arrays[in_values];
    _atomarray *group = h.arrays[out_group];
    bool flush = false;
    if (in && group) {
        flush = in->count == 0;
        gather(size, {in->atoms, static_cast<size_t>(in->count)}, group, *done);
        atomarray_dispose_nolock(in);
    }
    arrayobj_unlock(&x->ob, &h);
    if (flush) {
        arrayobj_send_outlets(&x->ob);
        set_group(x, 0, nullptr);
    }
    send_completed(x, size, *done);
    give_back(x, std::move(done));
}

// A number at the left inlet is an input of one element, consumed by its bang at once: it goes
// straight into the group.
void group_number(Group *x, const atom &a)
{
    std::unique_ptr<Completed> done = take_storage(x);
    const long size = x->size;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 0, 1);
    if (_atomarray *group = h.arrays[out_group])
        gather(size, {&a, 1}, group, *done);
    arrayobj_unlock(&x->ob, &h);
    send_completed(x, size, *done);
    give_back(x, std::move(done));
}

void group_clear(Group *x)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 1);
    for (_atomarray *a : {h.arrays[in_values], h.arrays[out_group]})
        if (a)
            atomarray_dispose_nolock(a);
    arrayobj_unlock(&x->ob, &h);
}

void group_in1(Group *x, long n)
{
    x->size = n < 0 ? 0 : n;
    group_clear(x);
}

void group_assist(Group *x, void *, long m, long a, char *s)
{
    char size[128];
    std::snprintf(size, sizeof size, "number of elements to group (currently %ld)", x->size);
    arr::assist_from(m, a, {"array in", size}, {"grouped array"}, s);
}

}  // namespace

void array_group_initclass()
{
    s_group = arr::op_class({"array.group", as_method(group_new), as_method(group_free), sizeof(Group), 1, 1,
                             as_method(group_bang), as_method(group_assist), AT_LONG_OPT},
                            [](vorlclass *c) {
                                class_addmethod(c, as_method(group_clear), "clear", 0);
                                class_addmethod(c, as_method(group_in1), "in1", AT_LONG_OPT, 0);
                                arr::add_number_methods<Group, group_number>(c);
                            },
                            0x1 | 0x2);
}
