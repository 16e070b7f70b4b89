// inout_fixture.h: what the inlet, outlet and send tests share: receivers that log what reaches them
// (in one log, so that order across receivers shows), relays that pass an int on, and small doubles
// of a patcher and a box, which the kernel reaches only through an object's store and by message.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Every call a receiver gets, as "name selector arguments".
inline std::vector<std::string> &call_log()
{
    static std::vector<std::string> log;
    return log;
}

struct Receiver {
    object ob;
    const char *name;
    outlet *out;     // for receivers that also send
    int64_t inlet;   // for proxy owners: where the number is stuffed
    int64_t seen_inlet;
};

inline std::string atom_text(const atom &a)
{
    switch (a.type) {
    case AT_LONG:
        return std::to_string(a.value.longval);
    case AT_FLOAT: {
        std::string t = std::to_string(a.value.floatval);
        t.erase(t.find_last_not_of('0') + 1);
        return t.back() == '.' ? t.substr(0, t.size() - 1) : t;
    }
    case AT_SYMBOL:
        return a.value.sym->name;
    default:
        return "?";
    }
}

inline void log_call(Receiver *x, std::string text) { call_log().push_back(std::string(x->name) + " " + text); }

inline void *rec_bang(Receiver *x)
{
    log_call(x, "bang");
    return nullptr;
}
inline void *rec_int(Receiver *x, int64_t n)
{
    log_call(x, "int " + std::to_string(n));
    return nullptr;
}
inline void *rec_float(Receiver *x, double f)
{
    atom a{AT_FLOAT, {.floatval = f}};
    log_call(x, "float " + atom_text(a));
    return nullptr;
}
inline void *rec_message(Receiver *x, symbol *s, long ac, atom *av)
{
    std::string text = s->name;
    for (long i = 0; i < ac; ++i)
        text += " " + atom_text(av[i]);
    log_call(x, text);
    return nullptr;
}
inline void *rec_in1(Receiver *x, int64_t n)
{
    log_call(x, "in1 " + std::to_string(n));
    return nullptr;
}
inline void *rec_ft2(Receiver *x, double f)
{
    atom a{AT_FLOAT, {.floatval = f}};
    log_call(x, "ft2 " + atom_text(a));
    return nullptr;
}

// Which methods a receiver class has.
enum Methods : unsigned {
    M_BANG = 1,
    M_INT = 2,
    M_FLOAT = 4,
    M_LIST = 8,
    M_ANYTHING = 16,
    M_NUMBERED = 32,  // in1 and ft2
    M_ALL = M_BANG | M_INT | M_FLOAT | M_LIST | M_ANYTHING
};

inline vorlclass *receiver_class(const char *class_name, unsigned methods)
{
    vorlclass *c = class_new(class_name, nullptr, nullptr, sizeof(Receiver), nullptr, 0);
    if (methods & M_BANG)
        class_addmethod(c, as_method(rec_bang), "bang", 0);
    if (methods & M_INT)
        class_addmethod(c, as_method(rec_int), "int", AT_LONG, 0);
    if (methods & M_FLOAT)
        class_addmethod(c, as_method(rec_float), "float", AT_FLOAT, 0);
    if (methods & M_LIST)
        class_addmethod(c, as_method(rec_message), "list", AT_VARARGS, 0);
    if (methods & M_ANYTHING)
        class_addmethod(c, as_method(rec_message), "anything", AT_VARARGS, 0);
    if (methods & M_NUMBERED) {
        class_addmethod(c, as_method(rec_in1), "in1", AT_LONG, 0);
        class_addmethod(c, as_method(rec_ft2), "ft2", AT_FLOAT, 0);
    }
    return c;
}

inline Receiver *new_receiver(vorlclass *c, const char *name)
{
    auto *x = static_cast<Receiver *>(object_alloc(c));
    x->name = name;
    return x;
}

// A relay passes each int on through its int outlet.
inline void *relay_int(Receiver *x, int64_t n) { return outlet_int(x->out, n); }

inline vorlclass *relay_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("relay", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(made, as_method(relay_int), "int", AT_LONG, 0);
        return made;
    }();
    return c;
}

inline Receiver *new_relay(const char *name = "relay")
{
    Receiver *x = new_receiver(relay_class(), name);
    x->out = intout(x);
    return x;
}

// The patcher double answers "freelinesconnectedto" by logging it; objects are placed in it by
// storing it (and a box) in their stores, as the box layer does.
inline void *patcher_freelines(Receiver *x, object *box, void *flag, void *io)
{
    log_call(x, std::string("freelinesconnectedto ") + (box ? "box " : "nobox ") + (flag ? "1" : "0") +
                    (io ? " io" : " none"));
    return nullptr;
}

inline Receiver *new_patcher_double(const char *name = "patcher")
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("patcherdouble", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(made, as_method(patcher_freelines), "freelinesconnectedto", AT_DIRECT, 0);
        return made;
    }();
    return new_receiver(c, name);
}

inline void place_in(object *x, Receiver *patcher, object *box)
{
    object_obex_store(x, _common_symbols->s_pound_P, &patcher->ob);
    if (box)
        object_obex_store(x, _common_symbols->s_pound_B, box);
}

// A posted line as the tests compare it: its text, its kind and the object it names.
struct Posted {
    std::string text;
    long kind;
    const object *x;
    bool operator==(const Posted &) const = default;
    friend void PrintTo(const Posted &p, std::ostream *os) { *os << "{" << p.text << ", kind " << p.kind << "}"; }
};

inline std::vector<Posted> posted_lines()
{
    std::vector<Posted> lines;
    for (const PostedLine &line : core_double().lines())
        lines.push_back({line.text, line.kind, line.x});
    return lines;
}

class InoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { objects_up(); }
    void SetUp() override
    {
        core_double().clear();
        call_log().clear();
    }
};

}  // namespace vorl::test
