// paraminfo_query.cpp: the OSCQuery answer of a hub holder's parameters: the description bundle read
// back into the protocol's tree, branches with "FULL_PATH" and "CONTENTS", leaves with "FULL_PATH",
// "TYPE", "ACCESS" and "VALUE"; values are writable (access 3) only under "/raw" and "/normalized".
#include <cstring>
#include <string>
#include <vector>

#include "parameters/osc/paraminfo.h"
#include "remote/osc/osc_util.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

// Each key is interned once by gensym, so a lookup compares symbol pointers and needs no new
// gensym per node.
struct QueryKeys {
    symbol *full_path = gensym("FULL_PATH");
    symbol *contents = gensym("CONTENTS");
    symbol *type = gensym("TYPE");
    symbol *access = gensym("ACCESS");
    symbol *value = gensym("VALUE");
};

// The set is built on the first call and shared by later ones, so no symbol is made during static
// initialisation.
const QueryKeys &keys()
{
    static const QueryKeys k;
    return k;
}

// Gives one letter per atom, so a long, a float and a symbol together read "ids" in the leaf's
// "TYPE".
char type_letter(const atom *a)
{
    switch (atom_gettype(a)) {
    case AT_LONG: return 'i';
    case AT_FLOAT: return 'd';
    case AT_SYMBOL: return 's';
    default: return 's';  // a "string" object, or any other value shown as its text
    }
}

// Any old entry goes first, so a node visited again ends with one current text under the key.
void replace_sym(_dictionary *d, symbol *key, const std::string &text)
{
    dictionary_deleteentry(d, key);
    dictionary_appendsym(d, key, gensym(text.c_str()));
}

}  // namespace

// Writes the leaf entries into a node that may already exist; its other entries stay. The atoms
// remain the caller's, as only copies are stored. For a long 3 and a "string" object holding ab,
// "TYPE" becomes "is" and "VALUE" becomes 3 and ab.
void paraminfo_makeleafdict(_dictionary *node, const char *address, long count, atom *atoms, long access)
{
    const QueryKeys &k = keys();
    std::string types;
    std::vector<atom> values(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        types += type_letter(atoms + i);
        // Texts are kept as symbols: the tree is answered as JSON, where both are strings.
        const char *text = nullptr;
        if (atom_gettype(atoms + i) == AT_OBJECT && object_classname(atom_getobj(atoms + i)) == gensym("string")) {
            text = string_getptr(reinterpret_cast<_string *>(atom_getobj(atoms + i)));
            atom_setsym(&values[static_cast<size_t>(i)], gensym(text ? text : ""));
        } else if (atom_gettype(atoms + i) == AT_OBJECT) {
            // An object with no text form is answered as an empty symbol, so no object pointer
            // gets into the tree.
            atom_setsym(&values[static_cast<size_t>(i)], _common_symbols->s_empty);
        } else {
            values[static_cast<size_t>(i)] = atoms[i];
        }
    }
    replace_sym(node, k.full_path, address);
    replace_sym(node, k.type, types);
    dictionary_deleteentry(node, k.access);
    dictionary_appendlong(node, k.access, access);
    dictionary_deleteentry(node, k.value);
    dictionary_appendatoms(node, k.value, count, values.data());
}

void paraminfo_oscquery(t_paraminfo *x, _dictionary *result, void *, void *, const char *path, long pathlength)
{
    if (!result)
        return;
    osc_packet packet{0, 0, nullptr};
    paraminfo_getparamoscbundle(x, &packet);
    // A null path, a length of zero or less and a lone "/" all ask for the whole tree.
    const bool filtered = path && pathlength > 0 && !(pathlength == 1 && path[0] == '/');
    const std::string filter = filtered ? std::string(path, strnlen(path, static_cast<size_t>(pathlength))) : "";
    const QueryKeys &k = keys();
    // Each bundle element is a four byte size followed by its message, so the loop needs at least
    // four bytes left to read the next size.
    for (long at = kOscBundleHeaderSize; at + 4 <= packet.length;) {
        const int32_t size = osc_util_readInt32(packet.buffer + at);
        // A size that is not positive or runs past the packet ends the walk. With 40 bytes in the
        // packet and at 16, the largest size accepted is 20.
        if (size <= 0 || size > packet.length - at - 4)
            break;
        const char *message = packet.buffer + at + 4;
        // The position moves on before the filter is tested, because a filtered message leaves by
        // continue and would otherwise be read for ever.
        at += 4 + size;
        const std::string address(message, strnlen(message, static_cast<size_t>(size)));
        std::string relative;
        if (filtered) {
            // The match must end at a segment border: the filter "/a" takes "/a" and "/a/b" but
            // not "/ab".
            if (address.compare(0, filter.size(), filter) != 0 ||
                (address.size() > filter.size() && address[filter.size()] != '/'))
                continue;
            relative = address.substr(filter.size());
            if (!relative.empty())
                relative.erase(0, 1);
        } else {
            relative = address.empty() ? "" : address.substr(1);
        }
        const long access = address.find("/raw") != std::string::npos || address.find("/normalized") != std::string::npos
                                ? 3
                                : 1;
        _dictionary *node = result;
        if (!relative.empty()) {
            // This is the length of the part cut off in front, which turns a position in the
            // relative path into one in the full address. For "/p/vol/raw" under the filter "/p",
            // base is 3 and the first segment ends at 3, so that branch gets "/p/vol".
            const size_t base = address.size() - relative.size();
            for (size_t start = 0;;) {
                const size_t end = relative.find('/', start);
                const std::string segment = relative.substr(start, end - start);
                node = paraminfo_child(node, gensym(segment.c_str()));
                if (end == std::string::npos)
                    break;
                object *contents = nullptr;
                // A branch that already has contents is entered as it is; otherwise it gets its
                // path and an empty contents dictionary. Messages with a common beginning
                // therefore share their branches.
                if (dictionary_getdictionary(node, k.contents, &contents) == 0 && contents) {
                    node = reinterpret_cast<_dictionary *>(contents);
                } else {
                    replace_sym(node, k.full_path, address.substr(0, base + end));
                    node = paraminfo_child(node, k.contents);
                }
                start = end + 1;
            }
        }
        paraminfo_message value;
        // With an exact match of the filter, node is still the result itself, so the leaf entries
        // land at the top. A message that can't be converted writes no leaf entries.
        if (osc_util_OSCMessagePayloadToVorlAtoms(size, message, &value.count, &value.atoms) == 0)
            paraminfo_makeleafdict(node, address.c_str(), value.count, value.atoms, access);
    }
    osc_packet_freecontents(&packet);
}
