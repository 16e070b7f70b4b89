// atoms_support.cpp: the atom makers, descriptions and whole-text helpers of the atom tests.
#include "atoms_support.h"

#include <array>
#include <cstdio>
#include <map>
#include <mutex>

#include "kernel/atoms/atomtext.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Puts a type and a value together into an atom, the one step behind all the makers below. Their
// atoms go through write_all into text and through read_all back into atoms, and describe() turns
// either side into strings that a test can compare.
atom make(short type, union word value)
{
    atom a;
    a.type = type;
    a.value = value;
    return a;
}

}  // namespace

void *new_object(const char *class_name)
{
    // Classes are never freed; the table outlives the exit-time leak check so they stay reachable.
    static std::mutex mutex;
    static auto *const classes = new std::map<std::string, vorlclass *>;
    // The lock covers both the lookup and class_new, so two threads asking for the same new name
    // cannot make the class twice.
    std::lock_guard lock(mutex);
    // A name not seen before gets a null entry here; c refers to that entry, so the assignment
    // below also stores the class for later calls.
    vorlclass *&c = (*classes)[class_name];
    if (!c)
        c = class_new(class_name, nullptr, nullptr, sizeof(object), nullptr, 0);
    return object_alloc(c);
}

inline namespace atom_makers {

atom L(long value) { return make(AT_LONG, word{.longval = value}); }
atom F(double value) { return make(AT_FLOAT, word{.floatval = value}); }
atom S(const char *text) { return make(AT_SYMBOL, word{.sym = gensym(text)}); }
atom O(void *o) { return make(AT_OBJECT, word{.obj = static_cast<object *>(o)}); }
atom D(long n) { return make(AT_DOLLAR, word{.longval = n}); }
// The text goes in without its dollar: DS("1x") stands for $1x.
atom DS(const char *text) { return make(AT_DOLLAR_SYMBOL, word{.sym = gensym(text)}); }
atom SEMI() { return make(AT_SEMICOLON, word{.longval = 0}); }
atom COMMA() { return make(AT_COMMA, word{.longval = 0}); }
atom TYPED(short type) { return make(type, word{.longval = 0}); }

}  // namespace atom_makers

// Without strings an object atom gives just "object" and its pointer is not followed, so atoms
// with made-up object pointers can be described too.
std::string describe(const atom &a, bool strings)
{
    char number[64];
    switch (a.type) {
    case AT_LONG: return "long " + std::to_string(a.value.longval);
    case AT_FLOAT:
        // 17 significant digits tell any two different finite doubles apart, and %g keeps the sign
        // of -0, so equal descriptions mean equal floats.
        std::snprintf(number, sizeof number, "%.17g", a.value.floatval);
        return std::string("float ") + number;
    case AT_SYMBOL: return "symbol [" + std::string(a.value.sym->name) + "]";
    case AT_OBJECT:
        // The cast below holds only for string objects, so the type is checked first; other
        // objects fall through to "object".
        if (strings && atomisstring(&a)) {
            const char *text = string_getptr(reinterpret_cast<_string *>(a.value.obj));
            return "string [" + std::string(text ? text : "") + "]";
        }
        return "object";
    case AT_SEMICOLON: return ";";
    case AT_COMMA: return ",";
    case AT_DOLLAR: return "dollar " + std::to_string(a.value.longval);
    case AT_DOLLAR_SYMBOL: return "dollarsym [" + std::string(a.value.sym->name) + "]";
    default: return "type " + std::to_string(a.type);
    }
}

std::string describe(const std::vector<atom> &atoms, bool strings)
{
    std::string text;
    for (const atom &a : atoms)
        text += (text.empty() ? "" : " | ") + describe(a, strings);
    return text;
}

std::vector<atom> read_all(std::string_view text, long flags, Lexer lexer)
{
    // The lexers take a char **, so the text is copied into memory that can be written.
    std::vector<char> source(text.begin(), text.end());
    source.push_back('#');  // a byte past the length, which no read may take in
    // Taken after push_back, which may move the characters to a new block.
    char *p = source.data();
    std::vector<char> token(kAtomTextSize);
    std::vector<atom> atoms;
    long pos = 0;
    const long length = static_cast<long>(text.size());
    for (;;) {
        atom a;
        long got = 0;
        // selected follows the choice made with cmdlex_setoldreadatom; the others name their lexer
        // outright. readatom_old has no flags parameter, so flags has no effect there.
        switch (lexer) {
        case Lexer::selected: got = readatom_flags(token.data(), &p, &pos, length, &a, flags); break;
        case Lexer::fresh: got = readatom_new_flags(token.data(), &p, &pos, length, &a, flags); break;
        case Lexer::stepwise: got = readatom_new_stepwise(token.data(), &p, &pos, length, &a, flags); break;
        case Lexer::old: got = readatom_old(token.data(), &p, &pos, length, &a); break;
        }
        // A reader answers 0 when no atom is left. The atom is then not filled in, so it is not
        // added.
        if (!got)
            return atoms;
        atoms.push_back(a);
    }
}

// The atoms keep their pointers after this, so they have to be described before it and not freed
// twice.
void free_objects(const std::vector<atom> &atoms)
{
    for (const atom &a : atoms)
        if (a.type == AT_OBJECT && a.value.obj)
            object_free(a.value.obj);
}

std::string write_all(const std::vector<atom> &atoms, long print_flags)
{
    std::string text;
    // The text arrives in pieces, in order, and each is appended as it comes.
    write_atoms(atoms, print_flags, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace vorl::test
