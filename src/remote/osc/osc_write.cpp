// osc_write.cpp: atoms into one OSC message inside a bundle, and the bundle header. The message is
// written into a block that doubles when too small, so that a bundle of many messages grows seldom.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "kernel/base/method_call.h"
#include "remote/osc/osc_bytes.h"
#include "remote/osc/osc_util.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::osc::padded;
using vorl::osc::write_be32;

constexpr long kFirstBlock = 64;

// The message's block, grown so that it holds `needed` bytes.
struct Block {
    long *size;
    char **buffer;

    bool hold(long needed)
    {
        if (needed <= *size)
            return true;
        long grown = std::max(*size, kFirstBlock);
        while (grown < needed)
            grown *= 2;
        char *block = vorl::osc::grow_block(*buffer, static_cast<size_t>(std::max(*size, 0L)), static_cast<size_t>(grown));
        if (!block)
            return false;
        *buffer = block;
        *size = grown;
        return true;
    }
};

// The JSON text of an object, or nothing when the writer cannot write it.
std::optional<std::string> json_text(const atom *a)
{
    static symbol *const writeatom = gensym("writeatom");
    auto *writer = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_jsonwriter));
    if (!writer)
        return std::nullopt;
    std::optional<std::string> text;
    char **output = nullptr;
    if (!vorl::call_method(writer, writeatom, a) && !vorl::call_method(writer, _common_symbols->s_getoutput, &output) &&
        output && *output)
        text = *output;
    object_free(writer);  // and its output with it
    return text;
}

}  // namespace

long osc_util_writeOSCBundleHeader(char *buffer, const char *timetag)
{
    std::memcpy(buffer, "#bundle", 8);
    if (timetag)
        std::memcpy(buffer + 8, timetag, 8);
    else
        std::memset(buffer + 8, 0, 8);
    return kOscBundleHeaderSize;
}

int32_t osc_util_readInt32(const char *at) { return static_cast<int32_t>(vorl::osc::read_be32(at)); }

long osc_util_VorlAtomsToOSCMessage(const char *address, long count, const atom *atoms, long *offset, long *size,
                                    char **buffer)
{
    if (!address)
        address = "";
    count = atoms ? std::max(count, 0L) : 0;
    const long start = *offset;
    const long address_area = static_cast<long>(padded(std::strlen(address)));
    const long tag_area = (count + 2 + 3) & ~3L;
    Block block{size, buffer};
    if (!block.hold(start + 4 + address_area + tag_area))
        return -4;
    // The message's own bytes are zeroed as it is written (its areas here, each argument's padding
    // below); zeroing the whole rest of the block for every message would make a bundle cost the
    // square of its size.
    std::memset(*buffer + start, 0, static_cast<size_t>(4 + address_area + tag_area));
    std::memcpy(*buffer + start + 4, address, std::strlen(address));
    long tag = start + 4 + address_area;
    (*buffer)[tag++] = ',';
    long end = start + 4 + address_area + tag_area;
    auto put = [&](char type, const void *bytes, long length, long area) {
        if (!block.hold(end + area))
            return false;
        (*buffer)[tag++] = type;
        std::memcpy(*buffer + end, bytes, static_cast<size_t>(length));
        std::memset(*buffer + end + length, 0, static_cast<size_t>(area - length));
        end += area;
        return true;
    };
    for (long i = 0; i < count; ++i) {
        const atom &a = atoms[i];
        bool written = true;
        if (a.type == AT_LONG) {
            char word[4];
            write_be32(word, static_cast<uint32_t>(a.value.longval));
            written = put('i', word, 4, 4);
        } else if (a.type == AT_FLOAT) {
            char word[4];
            write_be32(word, std::bit_cast<uint32_t>(static_cast<float>(a.value.floatval)));
            written = put('f', word, 4, 4);
        } else if (a.type == AT_SYMBOL && a.value.sym) {
            const char *text = a.value.sym->name;
            const size_t length = std::strlen(text);
            written = put('s', text, static_cast<long>(length), static_cast<long>(padded(length)));
        } else if (a.type == AT_OBJECT && a.value.obj) {
            const std::optional<std::string> text = json_text(&a);
            if (!text) {
                cpost("VorlAtomsToOSCMessage: dropped invalid OBJ value\n");
                continue;
            }
            written = put('s', text->data(), static_cast<long>(text->size()), static_cast<long>(padded(text->size())));
        }
        if (!written)
            return -4;
    }
    write_be32(*buffer + start, static_cast<uint32_t>(end - start - 4));
    *offset = end;
    return 0;
}
