// paraminfo_tree.cpp: the description tree of a hub holder's parameters: each enabled parameter a
// branch at its OSC address with one leaf per property (names, type, visibility, enumeration, initial
// value, range, exponent, raw and normalised value), as nested dictionaries and as one OSC bundle of a
// message per leaf, cached until the next change. A dictionary that is a parameter's value carries a
// marker, so that the walk takes it as a leaf and not as a branch.
#include <string>
#include <vector>

#include "parameters/api/parameter_api.h"
#include "parameters/osc/paraminfo.h"
#include "parameters/utils/param_utils.h"
#include "patcher/services/jpatcher_osc.h"
#include "remote/osc/osc_util.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Key of the mark that paraminfo_getparaminfo sets on a dictionary value and walk_into_bundle
// looks for and removes.
symbol *value_marker()
{
    static symbol *const s = gensym("###paraminfo_value###");
    return s;
}

bool is_dictionary(const atom *a)
{
    return atom_gettype(a) == AT_OBJECT && object_classname(atom_getobj(a)) == _common_symbols->s_dictionary;
}

// Empty parts are kept: "a//b" gives "a", "" and "b", and a text without the separator gives
// itself as the only part.
std::vector<std::string> split(const std::string &text, char at)
{
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t next = text.find(at, start);
        parts.push_back(text.substr(start, next - start));
        if (next == std::string::npos)
            return parts;
        start = next + 1;
    }
}

// The key of a parameter in its branch: its OSC name with brackets escaped and a closing "/" dropped.
std::string tree_key(const char *name)
{
    // For example "vol[1]/" becomes "vol%5B1%5D"; other characters, slashes inside the name
    // included, pass unchanged.
    std::string key;
    for (const char *c = name; *c; ++c)
        key += *c == '[' ? std::string("%5B") : *c == ']' ? std::string("%5D") : std::string(1, *c);
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    return key;
}

// Puts one parameter's description into the tree: a long name with "/" nests by its segments.
void place(t_paraminfo *x, _param_object *r, _dictionary *tree, _dictionary *&params, _dictionary *description)
{
    static symbol *const param = gensym("param");
    const bool level = paraminfo_useparamlevel(x, r);
    // The "param" level is made when the first parameter needs it. The caller's params pointer
    // keeps it for the following calls, so a tree with no such parameter has no empty branch.
    if (level && !params)
        params = paraminfo_child(tree, param);
    _dictionary *home = level ? params : tree;
    symbol *custom = paraminfo_customoscname(r);
    const std::string longname = r->parameter_longname->name;
    // Only a long name is split. A custom name stays one key even with slashes in it, which is why
    // descend accepts keys that begin with "/".
    if (!custom && longname.find('/') != std::string::npos) {
        const std::vector<std::string> segments = split(longname, '/');
        _dictionary *nested = description;
        // Wraps from the innermost segment outwards: for "a/b/c/d" the description goes under "d"
        // and that under "c", leaving "a" and "b" to the code below. A "/" in the name means at
        // least two segments, so the unsigned index can't wrap below zero.
        for (size_t i = segments.size() - 1; i >= 2; --i) {
            _dictionary *outer = dictionary_new();
            dictionary_appenddictionary(outer, gensym(segments[i].c_str()), &nested->ob);
            nested = outer;
        }
        symbol *first = gensym(segments[0].c_str());
        object *existing = nullptr;
        if (segments.size() >= 2 && dictionary_getdictionary(home, first, &existing) == 0 && existing) {
            // Only the first level merges: its entry of the second segment is replaced.
            auto *merged = reinterpret_cast<_dictionary *>(existing);
            symbol *second = gensym(segments[1].c_str());
            dictionary_deleteentry(merged, second);
            dictionary_appenddictionary(merged, second, &nested->ob);
        } else {
            _dictionary *wrapped = nested;
            if (segments.size() >= 2) {
                wrapped = dictionary_new();
                dictionary_appenddictionary(wrapped, gensym(segments[1].c_str()), &nested->ob);
            }
            dictionary_deleteentry(home, first);
            dictionary_appenddictionary(home, first, &wrapped->ob);
        }
        return;
    }
    // From here the description belongs to the tree. An earlier parameter with the same key is
    // removed, so the last one placed wins.
    symbol *key = gensym(tree_key(custom ? custom->name : longname.c_str()).c_str());
    dictionary_deleteentry(home, key);
    dictionary_appenddictionary(home, key, &description->ob);
}

// The address of a branch's child: a key beginning with "/" is a path of its own.
void descend(std::string &address, const char *key)
{
    if (key[0] != '/')
        address += '/';
    address += key;
}

// Walks depth first and appends one message per leaf. The address is one string shared by the
// whole recursion, and each level restores it before it goes on. The walk takes the markers out of
// the dictionaries, so it must be given a tree that is thrown away afterwards.
void walk_into_bundle(_dictionary *d, std::string &address, osc_packet *packet)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(d, keys[i], &ac, &av) != 0)
            continue;
        auto *value = ac == 1 && is_dictionary(av) ? reinterpret_cast<_dictionary *>(atom_getobj(av)) : nullptr;
        if (value && !dictionary_hasentry(value, value_marker())) {
            const size_t before = address.size();
            descend(address, keys[i]->name);
            walk_into_bundle(value, address, packet);
            address.resize(before);
            continue;
        }
        // The marker is removed before the value is written, or it would be sent as part of the
        // parameter's value.
        if (value)
            dictionary_deleteentry(value, value_marker());
        // Here the slash is always added, unlike for branches, whose keys may bring their own.
        const std::string leaf = address + "/" + keys[i]->name;
        long offset = packet->length;
        long size = packet->capacity;
        char *buffer = packet->buffer;
        const long made = osc_util_VorlAtomsToOSCMessage(leaf.c_str(), ac, av, &offset, &size, &buffer);
        // The writer may have replaced the buffer, so pointer and capacity are taken back even
        // when it fails. The length moves only on success, and the next message then overwrites
        // whatever a failed one left.
        packet->buffer = buffer;
        packet->capacity = static_cast<int32_t>(size);
        if (made == 0)
            packet->length = static_cast<int32_t>(offset);
    }
    dictionary_freekeys(d, count, keys);
}

}  // namespace

// Finds or makes the dictionary under the key. It belongs to the parent either way, so callers
// must not free it.
_dictionary *paraminfo_child(_dictionary *parent, symbol *key)
{
    object *found = nullptr;
    if (dictionary_getdictionary(parent, key, &found) == 0 && found)
        return reinterpret_cast<_dictionary *>(found);
    _dictionary *made = dictionary_new();
    dictionary_appenddictionary(parent, key, &made->ob);
    return made;
}

// Builds one parameter's description: the provider's answer, then "raw" with the current value
// and, for numbers, "normalized". On 0 the caller owns the dictionary in out; box is optional and
// is written only once both the description and its box are there.
long paraminfo_getparaminfo(t_paraminfo *x, symbol *name, _dictionary **out, object **box)
{
    static symbol *const getinfo = gensym("getinfo");
    if (!x->hub || !x->infoprovider || !out)
        return -1;
    *out = nullptr;
    object *owner_box = nullptr;
    const long answer = reinterpret_cast<long>(object_method(x->infoprovider, getinfo, name, out, &owner_box));
    if (answer != 0)
        return answer;
    // An answer without a description or without an owner box counts as a failure. A description
    // that did come is freed here, since the caller gets null and could not free it.
    if (!*out || !owner_box) {
        if (*out)
            object_free(*out);
        *out = nullptr;
        return -1;
    }
    if (box)
        *box = owner_box;
    object *holder = &x->holder->p_ob;
    long count = 0;
    atom *atoms = nullptr;
    // A value that can't be read, or an empty one, is no error: the description simply lacks
    // "raw".
    if (parameter_api_getvalue_ext(holder, name, &count, &atoms) == 0 && count > 0) {
        std::vector<atom> copies(static_cast<size_t>(count));
        for (long i = 0; i < count; ++i)
            param_utils_atom_fix_objects(atoms + i, &copies[static_cast<size_t>(i)]);
        // Without the marker walk_into_bundle would take a dictionary value for a branch and send
        // its entries as parameters. The mark goes on the copy, before the copy is stored.
        if (is_dictionary(copies.data()))
            dictionary_appendlong(reinterpret_cast<_dictionary *>(atom_getobj(copies.data())), value_marker(), 1);
        // The description owns the copies' objects.
        dictionary_appendatoms(*out, gensym("raw"), count, copies.data());
    }
    sysmem_freeptr(atoms);
    symbol *type = nullptr;
    // Only the types "float" and "int" get a normalised value, read into an atom on the stack so
    // that nothing has to be freed.
    if (dictionary_getsym(*out, gensym("type"), &type) == 0 && (type == gensym("float") || type == gensym("int"))) {
        atom normalized;
        atom *one = &normalized;
        long n = 1;
        if (parameter_api_getnormalizedvalue(holder, name, &n, &one) == 0)
            dictionary_appendfloat(*out, gensym("normalized"), atom_getfloat(one));
    }
    return 0;
}

void paraminfo_getparamoscdictionary(t_paraminfo *x, _dictionary *result)
{
    if (!result)
        return;
    // The names are copied under the lock and the lock is let go, so the records and the provider
    // are asked without it.
    std::vector<symbol *> names;
    {
        std::lock_guard hold(*x->cache_lock);
        names.assign(x->known->begin(), x->known->end());
    }
    _dictionary *tree = dictionary_new();
    _dictionary *params = nullptr;
    for (symbol *name : names) {
        _param_object *r = paraminfo_record(x, name);
        _dictionary *description = nullptr;
        // The order of the tests matters: the description is made last, so a parameter that is
        // skipped leaves nothing to free.
        if (!r || !paraminfo_osc_enabled(x, r) || paraminfo_getparaminfo(x, name, &description, nullptr) != 0)
            continue;
        place(x, r, tree, params, description);
    }
    symbol *prefix = x->holder ? jpatcher_getoscprefix(x->holder) : nullptr;
    // With a prefix the whole tree becomes one entry of the result, which then owns it. Without
    // one its entries are merged into the result and the tree itself is freed here.
    if (prefix && prefix != _common_symbols->s_empty) {
        dictionary_deleteentry(result, prefix);
        dictionary_appenddictionary(result, prefix, &tree->ob);
        return;
    }
    dictionary_merge_to_existing(tree, result);
    object_free(tree);
}

// Answers the cached bundle while it is valid, otherwise builds the tree, flattens it and stores a
// copy. The caller's packet and the cache each keep a buffer of their own.
void paraminfo_getparamoscbundle(t_paraminfo *x, osc_packet *packet)
{
    if (!x->hub || !packet)
        return;
    {
        // This block ends before the tree is built, because paraminfo_getparamoscdictionary takes
        // the same lock for its list of names.
        std::lock_guard hold(*x->cache_lock);
        if (x->full_bundle_valid) {
            osc_packet_clonetoexisting(packet, &x->full_bundle);
            return;
        }
    }
    if (packet->capacity == 0 || !packet->buffer)
        osc_packet_init(packet, 8192, 1, nullptr);
    _dictionary *tree = dictionary_new();
    paraminfo_getparamoscdictionary(x, tree);
    std::string address;
    walk_into_bundle(tree, address, packet);
    // The tree owns the descriptions placed in it, so this one call releases them all once their
    // messages are written.
    object_free(tree);
    std::lock_guard hold(*x->cache_lock);
    osc_packet_clonetoexisting(&x->full_bundle, packet);
    x->full_bundle_valid = true;
}
