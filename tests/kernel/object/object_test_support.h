// object_test_support.h: what the object tests share: the kernel brought up as far as objects need
// (containers, class namespaces, the global scheduler, the constructor object) and atom builders.
#pragma once

#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/case_name.h"
#include "support/kernel/core_double.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::test {

inline void objects_up()
{
    obex_init();
    qnew_init();
    core_double().clear();
}

// An atom described before the symbol table exists (test tables are built before main): a long, a
// float, or a symbol's text.
struct AtomValue {
    char type;  // 'l', 'f' or 's'
    double number;
    const char *text;

    atom make() const
    {
        return type == 'l' ? long_atom(static_cast<long>(number)) : type == 'f' ? float_atom(number) : sym_atom(text);
    }
};

inline AtomValue L(long n) { return {'l', static_cast<double>(n), nullptr}; }
inline AtomValue F(double f) { return {'f', f, nullptr}; }
inline AtomValue S(const char *text) { return {'s', 0, text}; }

inline std::vector<atom> make_atoms(const std::vector<AtomValue> &values)
{
    std::vector<atom> atoms;
    for (const AtomValue &value : values)
        atoms.push_back(value.make());
    return atoms;
}

// The lines posted with the given kind.
inline std::vector<PostedLine> posted_of_kind(long kind)
{
    std::vector<PostedLine> found;
    for (const PostedLine &line : core_double().lines())
        if (line.kind == kind)
            found.push_back(line);
    return found;
}

}  // namespace vorl::test
