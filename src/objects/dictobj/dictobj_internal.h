// dictobj_internal.h: what the dictionary conversions share inside the objects layer: errors
// silenced per thread around one key-path resolution, the reader behind "parse", the key-colon
// converter, the depth at which recursion over nested data stops, and the value kinds by namespace.
#pragma once

#include <string>

#include "vorl/dictobj.h"

namespace vorl::dictobj {

// Recursion over nested data (key-colon text, schema checks, dictionaries to atoms) stops here with
// an error, so that hostile data cannot exhaust the stack.
constexpr int max_depth = 256;
// The error posted when it does.
void post_too_deep(object *owner, const char *what);

// While it lives, key-path resolution on this thread posts nothing when quiet is non-zero; the earlier
// setting comes back when it ends. Each thread has its own setting.
class QuietScope {
public:
    explicit QuietScope(long quiet);
    ~QuietScope();
    QuietScope(const QuietScope &) = delete;
    QuietScope &operator=(const QuietScope &) = delete;

private:
    bool saved_;
};
bool quiet();

// The key text of an atom: a symbol, a long's decimal text, a string object's text; null otherwise.
symbol *atom_to_key(const atom *a);

// The namespace of a value object ("dictionary", "array", "string"), or null for any other object.
symbol *value_namespace(object *x);

// The message atoms read as "parse" reads them: 0 and a new dictionary, atom array or string object
// in *out, or non-zero.
vorl_err objectfromatoms_extended(object **out, long count, const atom *atoms);
// Key-colon text to JSON; strict refuses text without a top-level colon. 0 and the text, or -1.
vorl_err jsonfromstring_validate(std::string &json, const std::string &text, bool strict);
// Atoms written as the key-colon converter reads them: symbols unescaped, numeric-looking ones quoted.
std::string atoms_as_text(long count, const atom *atoms);

// How many times the last dictionarytoatoms of this thread grew its block.
long last_block_growths();

}  // namespace vorl::dictobj
