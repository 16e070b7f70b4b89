// direct_methods.h: adding a list of methods that are called directly, never by message, to a class
// in one call, as the kernel's own classes are made.
#pragma once

#include <initializer_list>

#include "vorl/class.h"

// One method that is not callable by message (argument type AT_DIRECT), for class_adddirectmethods.
struct direct_method {
    const char *selector;
    method fn;
};

// Adds each method to the class with the single argument type AT_DIRECT.
inline void class_adddirectmethods(vorlclass *c, std::initializer_list<direct_method> methods)
{
    for (const direct_method &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_DIRECT, 0);
}
