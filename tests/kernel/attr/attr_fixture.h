// attr_fixture.h: what the attribute tests share: an owner class whose attributes cover the kinds
// (offset values, offset arrays with and without a count, value attributes), which records the
// notifications and dumps it receives, and helpers to read values as plain vectors.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace vorl::test {

struct Heard {
    std::string message;
    void *data;
};

struct Dump {
    std::string name;
    std::vector<atom> atoms;
};

struct Owner {
    object ob;
    void *obex;
    long number;
    symbol *label;
    double values[4];
    int64_t list_count;
    long list[4];
    std::vector<Heard> *heard;
    std::vector<Dump> *dumps;
};

inline void *owner_notify(Owner *x, symbol *, symbol *message, object *, void *data)
{
    x->heard->push_back({message->name, data});
    return nullptr;
}

inline void *owner_dumpout(Owner *x, symbol *name, long ac, atom *av)
{
    x->dumps->push_back({name->name, std::vector<atom>(av, av + ac)});
    return nullptr;
}

inline void *owner_free(Owner *x)
{
    delete x->heard;
    delete x->dumps;
    return nullptr;
}

inline void add_offset(vorlclass *c, const char *name, symbol *type, size_t offset, long flags = 0)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, nullptr, nullptr, long(offset))));
}

// A class of owners that record what they hear, with no attributes yet.
inline vorlclass *owner_class_new(const char *name)
{
    vorlclass *made = class_new(name, nullptr, as_method(owner_free), sizeof(Owner), nullptr, 0);
    class_obexoffset_set(made, offsetof(Owner, obex));
    class_addmethod(made, as_method(owner_notify), "notify", AT_DIRECT, 0);
    class_addmethod(made, as_method(owner_dumpout), "dumpout", AT_DIRECT, 0);
    return made;
}

inline vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = owner_class_new("attrtest_owner");
        const auto *cs = _common_symbols;
        add_offset(made, "number", cs->s_long, offsetof(Owner, number));
        add_offset(made, "label", cs->s_symbol, offsetof(Owner, label));
        add_offset(made, "locked", cs->s_long, offsetof(Owner, number), ATTR_NOSET_USER | ATTR_NOGET_USER);
        class_addattr(made, static_cast<object *>(attr_offset_array_new("values", cs->s_float64, 4, 0, nullptr,
                                                                        nullptr, 0, offsetof(Owner, values))));
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "list", cs->s_long, 4, 0, nullptr, nullptr, offsetof(Owner, list_count),
                                offsetof(Owner, list))));
        class_addattr(made, static_cast<object *>(attribute_new("shared", cs->s_long, 0, nullptr, nullptr)));
        class_register(cs->s_nobox, made);
        return made;
    }();
    return c;
}

// A new owner (of the fixture's class unless another is given) that hears its own notifications.
inline Owner *new_owner(vorlclass *c = owner_class())
{
    auto *x = static_cast<Owner *>(object_alloc(c));
    x->heard = new std::vector<Heard>;
    x->dumps = new std::vector<Dump>;
    object_obex_autostimulate_set(&x->ob, 1);
    return x;
}

// The messages an owner heard, in order.
inline std::vector<std::string> heard_messages(const Owner *x)
{
    std::vector<std::string> texts;
    for (const Heard &h : *x->heard)
        texts.push_back(h.message);
    return texts;
}

// An attribute's value read into a new block, as a vector.
inline std::vector<atom> value_of(void *x, const char *name)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, gensym(name), &ac, &av);
    std::vector<atom> atoms(av, av + ac);
    sysmem_freeptr(av);
    return atoms;
}

// The same read straight from an attribute's "get" message, with no owner object interface between.
inline std::vector<atom> get_atoms(void *attr, void *owner)
{
    long ac = 0;
    atom *av = nullptr;
    call_method(attr, _common_symbols->s_get, owner, &ac, &av);
    std::vector<atom> atoms(av, av + ac);
    sysmem_freeptr(av);
    return atoms;
}

inline void set_atoms(void *attr, void *owner, std::vector<atom> atoms)
{
    call_method(attr, _common_symbols->s_set, owner, long(atoms.size()), atoms.data());
}

// Gives an attribute an attribute of its own holding the value.
inline void give_property(void *attr, const char *name, symbol *type, std::vector<atom> value)
{
    void *property = attribute_new(name, type, 0, nullptr, nullptr);
    set_atoms(property, nullptr, std::move(value));
    object_addattr(attr, static_cast<object *>(property));
}

inline std::vector<long> longs(const std::vector<atom> &atoms)
{
    std::vector<long> values;
    for (const atom &a : atoms)
        values.push_back(atom_getlong(&a));
    return values;
}

inline std::vector<double> doubles(const std::vector<atom> &atoms)
{
    std::vector<double> values;
    for (const atom &a : atoms)
        values.push_back(atom_getfloat(&a));
    return values;
}

inline std::string text_of(const std::vector<atom> &atoms)
{
    std::string text;
    for (const atom &a : atoms) {
        if (!text.empty())
            text += ' ';
        text += a.type == AT_DOLLAR ? "$" + std::to_string(a.value.longval) : atom_string(&a);
    }
    return text;
}

class AttrTest : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

}  // namespace vorl::test
