// dispatch_fixture.h: what the dispatch tests share: the kernel's object machinery started once, an
// object that records the calls it receives, and reading the console lines of one kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::test {

// An object that notes the last call it received: the method, the selector (for whole-message
// methods), the words and doubles it was given, and the atoms.
struct Probe {
    object ob;
    long calls;
    const char *method_name;
    symbol *selector;
    intptr_t words[8];
    double doubles[8];
    long ac;
    atom av[8];
};

using vorl::as_method;

// The room typedmess_checkandconverttypes asks of its output.
constexpr int converted_capacity = 9;

inline void note(Probe *x, const char *name)
{
    ++x->calls;
    x->method_name = name;
}

// A whole-message method: notes the selector and the atoms as they came.
inline void *record_anything(Probe *x, symbol *s, long ac, atom *av)
{
    note(x, "anything");
    x->selector = s;
    x->ac = ac;
    for (long i = 0; i < ac && i < 8; ++i)
        x->av[i] = av[i];
    return x;
}

// A class of probes with no methods yet.
inline vorlclass *probe_class(const char *name)
{
    return class_new(name, nullptr, nullptr, sizeof(Probe), nullptr, 0);
}

inline Probe *new_probe(vorlclass *c) { return static_cast<Probe *>(object_alloc(c)); }

// A bang method that notes the call and answers the probe.
inline void *record_bang(Probe *x)
{
    note(x, "bang");
    return x;
}

// A free method that counts the probes freed through it.
inline long g_frees = 0;
inline void count_free(Probe *) { ++g_frees; }

// The texts posted with the given kind since the double was last cleared.
inline std::vector<std::string> posted_texts_of_kind(long kind)
{
    std::vector<std::string> texts;
    for (const auto &line : core_double().lines())
        if (line.kind == kind)
            texts.push_back(line.text);
    return texts;
}

// Starts the object machinery once per test program and clears the console before each test.
class DispatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { obex_init(); }
    void SetUp() override { core_double().clear(); }
};

}  // namespace vorl::test
