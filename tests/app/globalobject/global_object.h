// global_object.h: the global object "vorl" of the globalobject tests, made once per test program with
// the kernel's objects up, and sending it a message as a patcher would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/core/vorl_object.h"
#include "kernel/object/object_test_support.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

inline object *global_object()
{
    static object *const x = [] {
        m_obj_init();
        return static_cast<object *>(gensym("vorl")->thing);
    }();
    return x;
}

// The command of that name, made with the target when the menus do not know it yet.
inline t_jcommand *menu_command(const char *name, const char *target = "vorl")
{
    if (t_jcommand *known = jcommand_lookup(gensym(name)))
        return known;
    return jcommand_new(gensym(name), gensym(name), gensym(target), nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
}

class GlobalObject : public testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        ASSERT_NE(global_object(), nullptr);
    }
    static void send(const char *message, const std::vector<AtomValue> &values)
    {
        std::vector<atom> atoms = make_atoms(values);
        typedmess(global_object(), gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
};

}  // namespace vorl::test
