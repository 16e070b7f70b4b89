// string_internals.cpp: the registration of the "string." family and "array.join" in their fixed
// order.
#include "objects/string/string_box.h"
#include "objects/string/string_ops.h"
#include "vorl/symbol.h"

namespace {

// The loop in string_internals_init calls these front to back, so a row's place here decides when
// its class is registered. A class added to the family needs a row of its own.
constexpr void (*family[])() = {
    string_concat_initclass,
    string_rotate_initclass,
    string_reverse_initclass,
    string_length_initclass,
    string_split_initclass,
    string_iter_initclass,
    string_tosymbol_initclass,
    string_toarray_initclass,
    string_indexof_initclass,
    string_compare_initclass,
    string_change_initclass,
    string_index_initclass,
    string_replace_initclass,
    string_substring_initclass,
    string_remove_initclass,
    string_startswith_initclass,
    string_trim_initclass,
    string_toupper_initclass,
    string_frombytes_initclass,
    string_prepend_initclass,
    string_passcmp_initclass,
    string_regexp_initclass,
    string_sprintf_initclass,
    array_join_initclass,
};

}  // namespace

void string_internals_init()
{
    // The result is dropped: the call only puts the name into the symbol table before the first
    // class is registered.
    gensym("emptystring");
    for (auto initclass : family)
        initclass();
}
