// binarydata.cpp: bytes as printable text and back. The bytes are read as one little-endian bit
// stream (bit 0 is the lowest bit of the first byte) and each character carries the next six bits,
// zero-padded past the end. The alphabet and the bit order are this format's own; it is not base64.
#include <array>
#include <cstdint>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/base/method_call.h"
#include "vorl/binarydata.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

constexpr char kAlphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
constexpr uint8_t kInvalid = 255;

const std::array<uint8_t, 256> &decoding()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        t.fill(kInvalid);
        for (uint8_t v = 0; v < 64; ++v)
            t[static_cast<unsigned char>(kAlphabet[v])] = v;
        return t;
    }();
    return table;
}

// The characters that n bytes make: ceil(8n / 6).
long text_length(long n) { return (8 * n + 5) / 6; }

uint8_t six_bits_at(const uint8_t *bytes, long n, long bit)
{
    const long at = bit / 8;
    const int shift = static_cast<int>(bit % 8);
    unsigned value = bytes[at] >> shift;
    if (shift > 2 && at + 1 < n)
        value |= static_cast<unsigned>(bytes[at + 1]) << (8 - shift);
    return static_cast<uint8_t>(value & 63);
}

// Ors the six bits into the block at the bit position; what falls beyond its n bytes is dropped.
void store_six_bits(uint8_t *bytes, long n, long bit, uint8_t value)
{
    const long at = bit / 8;
    const int shift = static_cast<int>(bit % 8);
    if (at >= n)
        return;
    bytes[at] |= static_cast<uint8_t>(value << shift);
    if (shift > 2 && at + 1 < n)
        bytes[at + 1] |= static_cast<uint8_t>(value >> (8 - shift));
}

}  // namespace

void atomarray_initdecodingtable() { decoding(); }

vorl_err binarydata_appendtodictionary(const void *bytes, long count, symbol *key, symbol *tag, _dictionary *d)
{
    if (count < 0 || (count > 0 && !bytes))
        return VORL_ERR_GENERIC;
    const long length = text_length(count);
    auto *text = static_cast<char *>(sysmem_newptr(static_cast<size_t>(length) + 1));
    if (!text)
        return VORL_ERR_GENERIC;
    const auto *in = static_cast<const uint8_t *>(bytes);
    for (long i = 0; i < length; ++i)
        text[i] = kAlphabet[six_bits_at(in, count, 6 * i)];
    text[length] = '\0';

    _string *holder = string_new(nullptr);
    if (!holder) {
        sysmem_freeptr(text);
        return VORL_ERR_GENERIC;
    }
    string_setptr(holder, text);
    atom atoms[3] = {};
    atom_setlong(&atoms[0], count);
    atom_setsym(&atoms[1], tag);
    atom_setobj(&atoms[2], holder);
    _atomarray *entry = atomarray_new(3, atoms);
    if (!entry) {
        object_free(holder);
        return VORL_ERR_GENERIC;
    }
    // The entry owns its text, so that the dictionary frees both together.
    atomarray_flags(entry, ATOMARRAY_FLAG_FREECHILDREN);
    if (dictionary_appendatomarray(d, key, &entry->ob) != VORL_ERR_NONE) {
        object_free(entry);
        return VORL_ERR_GENERIC;
    }
    return VORL_ERR_NONE;
}

vorl_err atomarray_decodebinarydata(_atomarray *x, char **bytes, long *count, symbol **tag)
{
    if (!x || !bytes || !count || !tag)
        return VORL_ERR_GENERIC;
    *bytes = nullptr;
    *count = 0;
    *tag = nullptr;
    const std::array<uint8_t, 256> &table = decoding();

    long ac = 0;
    atom *av = nullptr;
    atomarray_getatoms(x, &ac, &av);
    if (ac < 3 || !av)
        return VORL_ERR_GENERIC;
    const long n = atom_getlong(&av[0]);
    object *holder = av[2].type == AT_OBJECT ? static_cast<object *>(av[2].value.obj) : nullptr;
    if (n <= 0 || !holder)
        return VORL_ERR_GENERIC;
    auto *block = static_cast<uint8_t *>(sysmem_newptrclear(static_cast<size_t>(n)));
    if (!block)
        return VORL_ERR_GENERIC;
    const auto *text = static_cast<const unsigned char *>(vorl::call_method(holder, _common_symbols->s_getptr));
    for (long i = 0; text && text[i]; ++i) {
        const uint8_t value = table[text[i]];
        if (value == kInvalid) {
            sysmem_freeptr(block);
            return VORL_ERR_GENERIC;
        }
        store_six_bits(block, n, 6 * i, value);
    }
    *bytes = reinterpret_cast<char *>(block);
    *count = n;
    *tag = atom_getsym(&av[1]);
    return VORL_ERR_NONE;
}
