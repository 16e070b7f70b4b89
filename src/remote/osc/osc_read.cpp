// osc_read.cpp: received OSC messages and bundles into atoms and dictionaries. Every read is checked
// against the bytes that are there: a datagram's sizes and strings are the sender's to choose, so a
// size or a string that runs past the end ends the conversion instead of being followed.
#include <algorithm>
#include <iterator>
#include <bit>
#include <cstring>
#include <optional>

#include "remote/osc/osc_bytes.h"
#include "remote/osc/osc_util.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::osc::padded;
using vorl::osc::read_be32;

// The length of the string at `at`, or nothing when no zero byte ends it before `size`.
std::optional<size_t> string_length(const char *bytes, size_t size, size_t at)
{
    if (at >= size)
        return std::nullopt;
    const void *zero = std::memchr(bytes + at, 0, size - at);
    return zero ? std::optional(static_cast<size_t>(static_cast<const char *>(zero) - (bytes + at))) : std::nullopt;
}

// Frees the objects the converted atoms hold (not their block).
void free_objects(long count, atom *atoms)
{
    for (long i = 0; i < count; ++i)
        if (atoms[i].type == AT_OBJECT && atoms[i].value.obj)
            object_free(atoms[i].value.obj);
}

// Stores the converted arguments under the key (one atom as itself, several as a list), which takes
// their objects.
void store_entry(_dictionary *d, symbol *key, long count, atom *atoms)
{
    const vorl_err stored = count == 1 ? dictionary_appendatom(d, key, atoms) : dictionary_appendatoms(d, key, count, atoms);
    if (stored != VORL_ERR_NONE)
        free_objects(count, atoms);
}

// Room for the arguments of most messages without allocating: the block handed back is this one when
// the message has no more arguments than it holds.
struct Scratch {
    atom *atoms = nullptr;
    size_t capacity = 0;
};

long read_payload(const char *message, size_t size, int depth, long *count, atom **atoms, Scratch scratch = {});
long read_bundle(const char *bytes, size_t size, int depth, _dictionary *d);

// One message as an entry of the dictionary: its address, its arguments; nothing when they do not convert.
void store_message(const char *message, size_t size, int depth, _dictionary *d)
{
    const std::optional<size_t> address = string_length(message, size, 0);
    if (!address)
        return;
    atom room[16];
    const Scratch scratch{room, std::size(room)};
    long count = 0;
    atom *atoms = nullptr;
    const long result = read_payload(message, size, depth, &count, &atoms, scratch);
    if (result == 0)
        store_entry(d, gensym(message), count, atoms);
    else
        free_objects(count, atoms);
    if (atoms != room)
        sysmem_freeptr(atoms);
}

// A blob's bytes: a bundle read into a new dictionary, or one message stored in one.
_dictionary *blob_dictionary(const char *bytes, size_t size, int depth)
{
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    if (size >= 8 && std::memcmp(bytes, "#bundle", 8) == 0)
        read_bundle(bytes, size, depth, d);
    else
        store_message(bytes, size, depth, d);
    return d;
}

// One argument of the tag at `at`, moving `at` past it; false when it is not there whole or not read.
bool read_argument(char tag, const char *message, size_t size, int depth, size_t &at, atom &out)
{
    const size_t left = at <= size ? size - at : 0;
    switch (tag) {
        case 'i':
            if (left < 4)
                return false;
            atom_setlong(&out, static_cast<int32_t>(read_be32(message + at)));
            at += 4;
            return true;
        case 'f':
            if (left < 4)
                return false;
            atom_setfloat(&out, std::bit_cast<float>(read_be32(message + at)));
            at += 4;
            return true;
        case 'd':
            if (left < 8)
                return false;
            atom_setfloat(&out, std::bit_cast<double>(vorl::osc::read_be64(message + at)));
            at += 8;
            return true;
        case 's': {
            const std::optional<size_t> length = string_length(message, size, at);
            if (!length)
                return false;
            atom_setobj(&out, string_new(message + at));
            at += padded(*length);
            return true;
        }
        case 'b': {
            if (left < 4 || depth >= kOscMaxNesting)
                return false;
            const int32_t bytes = static_cast<int32_t>(read_be32(message + at));
            if (bytes < 0 || static_cast<size_t>(bytes) > left - 4)
                return false;
            _dictionary *d = blob_dictionary(message + at + 4, static_cast<size_t>(bytes), depth + 1);
            if (!d)
                return false;
            atom_setobj(&out, d);
            // The blob's bytes are padded to four, as OSC 1.0 has it: a further argument starts there.
            at = std::min(size, at + 4 + ((static_cast<size_t>(bytes) + 3) & ~size_t{3}));
            return true;
        }
        default: return false;
    }
}

long read_payload(const char *message, size_t size, int depth, long *count, atom **atoms, Scratch scratch)
{
    *count = 0;
    *atoms = nullptr;
    if (!message || size == 0)
        return 0;
    const std::optional<size_t> address = string_length(message, size, 0);
    if (!address)
        return -1;
    const size_t tags_at = padded(*address);
    if (tags_at >= size)
        return 0;  // an address without a type tag string: no arguments
    const std::optional<size_t> tags = string_length(message, size, tags_at);
    if (!tags || *tags == 0 || message[tags_at] != ',' || static_cast<long>(*tags) - 1 > kOscMaxAtoms)
        return -1;
    *atoms = *tags <= scratch.capacity ? scratch.atoms : static_cast<atom *>(sysmem_newptrclear(sizeof(atom) * *tags));
    if (!*atoms)
        return -1;
    size_t at = tags_at + padded(*tags);
    for (size_t i = 1; i < *tags; ++i) {
        if (!read_argument(message[tags_at + i], message, size, depth, at, (*atoms)[*count]))
            return -1;
        ++*count;
    }
    return 0;
}

long read_bundle(const char *bytes, size_t size, int depth, _dictionary *d)
{
    if (!bytes || size <= static_cast<size_t>(kOscBundleHeaderSize))
        return 0;
    if (size % 4 != 0 || std::memcmp(bytes, "#bundle", 8) != 0)
        return -1;
    for (size_t at = kOscBundleHeaderSize; at + 4 <= size;) {
        const int32_t element = static_cast<int32_t>(read_be32(bytes + at));
        if (element < 0 || static_cast<size_t>(element) > size - at - 4)
            break;
        store_message(bytes + at + 4, static_cast<size_t>(element), depth, d);
        at += static_cast<size_t>(element) + 4;
    }
    return 0;
}

size_t byte_count(long size) { return size > 0 ? static_cast<size_t>(size) : 0; }

}  // namespace

long osc_util_OSCMessagePayloadToVorlAtoms(long size, const char *message, long *count, atom **atoms)
{
    return read_payload(message, byte_count(size), 0, count, atoms);
}

long osc_util_OSCMessageToVorlAtoms(long size, const char *message, symbol **selector, long *count, atom **atoms)
{
    const std::optional<size_t> address = message ? string_length(message, byte_count(size), 0) : std::nullopt;
    *selector = gensym(address ? message : "");
    return read_payload(message, byte_count(size), 0, count, atoms);
}

long osc_util_OSCBundleToDictionary(long size, const char *bytes, _dictionary *dictionary)
{
    if (!dictionary)
        return -1;
    return read_bundle(bytes, byte_count(size), 0, dictionary);
}
