// compression.cpp: compressed patcher text. The JSON is compressed into one zlib stream (level 9, a
// 32 KB window), whose bytes are written as their count, a '.', and six bits per character of the
// alphabet below, taken least significant bit first; with marker lines the characters are cut into
// lines of 60 between a begin and an end line, each line ended by a carriage return.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include <zlib.h>

#include "vorl/compression.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

constexpr std::string_view alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
constexpr std::string_view begin_line = "----------begin_vorl5_patcher----------";
constexpr std::string_view end_line = "-----------end_vorl5_patcher-----------";
// Both marker lines are this long; a begin line must start this far before the end of the text.
constexpr std::size_t marker_size = begin_line.size();
constexpr std::size_t characters_per_line = 60;
constexpr char line_end = '\r';
constexpr std::size_t output_step = 32768;
constexpr std::size_t output_reserve = 1023;
// Text pasted from outside may claim any size: no patcher comes near this.
constexpr std::size_t largest_output = std::size_t{256} << 20;

static_assert(end_line.size() == marker_size, "both marker lines have one length");

// The value of a character of the range '+' to 'z'; characters of that range outside the alphabet
// count as 0.
constexpr std::array<unsigned char, 128> character_values = [] {
    std::array<unsigned char, 128> values{};
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    return values;
}();

bool is_data_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}

std::string compress(const char *text, long length)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    const auto size = static_cast<uLong>(std::max<long>(length, 0));
    std::string out(deflateBound(&stream, size), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text ? text : ""));
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string encode(std::string_view bytes)
{
    std::string out = std::to_string(bytes.size()) + '.';
    const std::size_t characters = (bytes.size() * 8 + 5) / 6;
    for (std::size_t i = 0; i < characters; ++i) {
        unsigned value = 0;
        for (unsigned bit = 0; bit < 6; ++bit) {
            const std::size_t at = i * 6 + bit;
            if (at / 8 < bytes.size() && (static_cast<unsigned char>(bytes[at / 8]) >> (at % 8) & 1))
                value |= 1u << bit;
        }
        out += alphabet[value];
    }
    return out;
}

bool replace_contents(char **handle, std::string_view text)
{
    if (!handle || sysmem_resizehandle(handle, static_cast<long>(text.size())))
        return false;
    std::memcpy(*handle, text.data(), text.size());
    return true;
}

// Where the begin line starts, or npos: it must start before length - marker_size and before a zero
// byte.
std::size_t find_begin(const char *text, long length)
{
    if (!text)
        return std::string_view::npos;
    for (long i = 0; i < length - static_cast<long>(marker_size) && text[i]; ++i)
        if (text[i] == '-' && !std::memcmp(text + i, begin_line.data(), marker_size))
            return static_cast<std::size_t>(i);
    return std::string_view::npos;
}

// The bytes the characters stand for. The count before the first '.' is cut to what the characters
// can fill: bytes past them would only be zeros, and a pasted count could ask for any size.
bool decode(std::string_view data, std::string &bytes)
{
    const std::size_t point = data.find('.');
    const std::string_view digits = data.substr(0, point);
    std::string_view characters = point == std::string_view::npos ? std::string_view{} : data.substr(point + 1);
    const std::size_t fillable = (characters.size() * 6 + 7) / 8;
    std::size_t count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        count = std::min(count * 10 + static_cast<std::size_t>(c - '0'), fillable);
    }
    try {
        bytes.assign(count, '\0');
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::size_t bit = 0;
    for (const char c : characters) {
        if (c < '+' || c > 'z')
            continue;
        const unsigned value = character_values[static_cast<unsigned char>(c)];
        for (unsigned i = 0; i < 6; ++i, ++bit)
            if (bit / 8 < count && (value >> i & 1))
                bytes[bit / 8] = static_cast<char>(bytes[bit / 8] | 1 << (bit % 8));
    }
    return true;
}

// Inflates the bytes into the handle, zero-terminated; damaged data keeps what came out of it.
vorl_err inflate_into(std::string &bytes, char **handle)
{
    if (!handle)
        return VORL_ERR_GENERIC;
    z_stream stream{};
    if (inflateInit2(&stream, 15) != Z_OK)
        return VORL_ERR_GENERIC;
    stream.next_in = reinterpret_cast<Bytef *>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::size_t produced = 0;
    vorl_err result = VORL_ERR_NONE;
    for (;;) {
        auto capacity = static_cast<std::size_t>(sysmem_handlesize(handle));
        if (capacity - produced <= output_reserve) {
            if (capacity >= largest_output) {
                error("compressed patcher text: the decompressed text would exceed %zu MiB", largest_output >> 20);
                result = VORL_ERR_GENERIC;
                produced = 0;
                break;
            }
            // At least a step, and half again for large outputs, so that growing stays linear
            // where the allocator copies on every resize.
            capacity += std::max(output_step, capacity / 2);
            capacity = std::min(capacity, largest_output);
            if (sysmem_resizehandle(handle, static_cast<long>(capacity))) {
                result = VORL_ERR_GENERIC;
                produced = 0;
                break;
            }
        }
        stream.next_out = reinterpret_cast<Bytef *>(*handle + produced);
        stream.avail_out = static_cast<uInt>(capacity - produced);
        const int status = inflate(&stream, Z_NO_FLUSH);
        produced = stream.total_out;
        if (status != Z_OK)
            break;
    }
    inflateEnd(&stream);
    sysmem_resizehandle(handle, static_cast<long>(produced));
    sysmem_nullterminatehandle(handle);
    return result;
}

vorl_err decode_and_inflate(std::string_view data, char **handle)
{
    std::string bytes;
    if (!decode(data, bytes))
        return VORL_ERR_GENERIC;
    return inflate_into(bytes, handle);
}

}  // namespace

vorl_err compression_compressjson(const char *text, long length, char **handle)
{
    const std::string data = encode(compress(text, length));
    std::string out = "<pre><code>";
    out += line_end;
    out.append(begin_line) += line_end;
    for (std::size_t at = 0; at < data.size(); at += characters_per_line)
        out.append(data.substr(at, characters_per_line)) += line_end;
    out.append(end_line) += line_end;
    out += "</code></pre>";
    out += line_end;
    out += '\0';
    replace_contents(handle, out);
    return VORL_ERR_NONE;
}

vorl_err compression_compressjson_headless(const char *text, long length, char **handle)
{
    std::string out = encode(compress(text, length));
    out += '\0';
    replace_contents(handle, out);
    return VORL_ERR_NONE;
}

long compression_istextcompressedjson(const char *text, long length)
{
    return find_begin(text, length) != std::string_view::npos;
}

vorl_err compression_decompressjson(const char *text, long length, char **handle)
{
    const std::size_t begin = find_begin(text, length);
    if (begin == std::string_view::npos)
        return VORL_ERR_GENERIC;
    std::string data;
    for (long i = static_cast<long>(begin + marker_size); i <= length - static_cast<long>(marker_size) && text[i]; ++i) {
        if (text[i] == '-' && !std::memcmp(text + i, end_line.data(), marker_size))
            break;
        if (is_data_character(text[i]))
            data += text[i];
    }
    return decode_and_inflate(data, handle);
}

vorl_err compression_decompressjson_headless(const char *text, long length, char **handle)
{
    std::string data;
    for (long i = 0; text && i < length && text[i]; ++i)
        if (is_data_character(text[i]))
            data += text[i];
    return decode_and_inflate(data, handle);
}
