// class_support.h: what the class tests share: a plain instance layout, the object machinery brought
// up once, and classes with many distinct methods.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kernel/core/init.h"
#include "kernel/class/class_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct Thing {
    object ob;
    long value;
};

// The object machinery: containers, class namespaces and the kernel's own classes.
inline void start_obex()
{
    vorl_core_init_base();
    obex_init();
}

// Methods that answer their own index, so that a wrong entry is told from the right one.
template <int I>
void *numbered(void *)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(I));
}

inline constexpr int numbered_count = 64;

template <int... I>
method numbered_method_at(int i, std::integer_sequence<int, I...>)
{
    static const method table[] = {vorl::as_method(numbered<I>)...};
    return table[i];
}

inline method numbered_method(int i)
{
    return numbered_method_at(i, std::make_integer_sequence<int, numbered_count>{});
}

inline std::string selector_name(int i) { return "m" + std::to_string(i); }

// A class of Things with the methods m0 to m<n-1> (numbered<i>, one long argument each).
inline vorlclass *class_with_methods(const char *name, int n)
{
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Thing), nullptr, 0);
    for (int i = 0; i < n; ++i)
        class_addmethod(c, numbered_method(i), selector_name(i).c_str(), AT_LONG, 0);
    return c;
}

}  // namespace vorl::test
