// string_internals.cpp: the registration of the "string." family and "array.join" in their fixed
// order. Every class of the family has its place in the table; one whose code is not in the
// application yet has no function and is passed over, so that the order stays whole as the classes
// arrive.
#include "objects/string/string_box.h"
#include "objects/string/string_ops.h"
#include "vorl/symbol.h"

namespace {

struct Member {
    const char *name;
    void (*initclass)();
};

constexpr Member family[] = {
    {"string.concat", nullptr},
    {"string.rotate", string_rotate_initclass},
    {"string.reverse", string_reverse_initclass},
    {"string.length", string_length_initclass},
    {"string.split", string_split_initclass},
    {"string.iter", string_iter_initclass},
    {"string.tosymbol", string_tosymbol_initclass},
    {"string.toarray", nullptr},
    {"string.indexof", nullptr},
    {"string.compare", nullptr},
    {"string.change", nullptr},
    {"string.index", string_index_initclass},
    {"string.replace", nullptr},
    {"string.substring", string_substring_initclass},
    {"string.remove", string_remove_initclass},
    {"string.startswith", nullptr},
    {"string.trim", string_trim_initclass},
    {"string.toupper", string_toupper_initclass},
    {"string.frombytes", string_frombytes_initclass},
    {"string.prepend", nullptr},
    {"string.passcmp", nullptr},
    {"string.regexp", nullptr},
    {"string.sprintf", nullptr},
    {"array.join", nullptr},
};

}  // namespace

void string_internals_init()
{
    gensym("emptystring");
    for (const Member &c : family)
        if (c.initclass)
            c.initclass();
}
