// buffer_message.cpp: a message buffer written as its message's text.
#include "support/patcher/buffer_message.h"

#include <vector>

#include "patcher/boxes/jnewobj.h"
#include "vorl/atomprint.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Turns a buffer into atoms, drops one closing semicolon and formats the rest as text, so a buffer
// holding "set 1 ;" gives "set 1". An empty buffer is allowed.
std::string buffer_message(binbuf *b)
{
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(b);
    if (!atoms.empty() && atom_gettype(&atoms.back()) == AT_SEMICOLON)
        atoms.pop_back();
    long size = 0;
    char *text = nullptr;
    atom_gettext(static_cast<long>(atoms.size()), atoms.data(), &size, &text, 0);
    // The formatter allocates the text, so it is copied into a string before being freed; a null
    // text becomes an empty string.
    std::string copy = text ? text : "";
    sysmem_freeptr(text);
    return copy;
}

}  // namespace vorl::test
