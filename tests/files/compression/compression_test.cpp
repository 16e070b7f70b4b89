// compression_test.cpp: compressed patcher text: the exact text of known inputs, the marker lines and
// their line cutting, decompression of text that travelled (other line ends, HTML around it), the
// detector, the headless form, the cap on what pasted text may decompress to, and the YAML calls without
// a YAML class.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

#include "kernel/object/object_test_support.h"
#include "vorl/compression.h"
#include "vorl/sysmem.h"
#include "vorl/yaml.h"

namespace {

using namespace vorl::test;

// Both markers are written out here rather than taken from the code under test, so a change to the
// marker text makes these tests fail.
const std::string begin_line = "----------begin_vorl5_patcher----------";
const std::string end_line = "-----------end_vorl5_patcher-----------";

std::string handle_text(char **h) { return std::string(*h, static_cast<std::size_t>(sysmem_handlesize(h))); }

using Compressor = vorl_err (*)(const char *, long, char **);

// Both compressors share one signature, so this helper serves the form with markers and the
// headless one. The text it returns still ends in the zero byte that the compressor writes.
std::string compressed(const std::string &json, Compressor compress = compression_compressjson)
{
    // Starts empty: the compressor sizes the handle to its result.
    char **h = sysmem_newhandle(0);
    EXPECT_EQ(compress(json.data(), static_cast<long>(json.size()), h), 0);
    std::string text = handle_text(h);
    sysmem_freehandle(h);
    return text;
}

std::string headless(const std::string &json) { return compressed(json, compression_compressjson_headless); }

// The decompressed text without its zero byte, or "failed".
std::string decompressed(const std::string &text, bool with_markers = true)
{
    char **h = sysmem_newhandle(0);
    const auto length = static_cast<long>(text.size());
    const vorl_err err = with_markers ? compression_decompressjson(text.data(), length, h)
                                      : compression_decompressjson_headless(text.data(), length, h);
    std::string json = err ? "failed" : handle_text(h);
    if (!err) {
        // Success promises a closing zero byte even for an empty result, so there is at least one
        // character to look at and take off. An answer of "" therefore means success with no text,
        // unlike "failed".
        EXPECT_EQ(json.back(), '\0');
        json.pop_back();
    }
    sysmem_freehandle(h);
    return json;
}

// Builds the expected text for data that fits on one line, since it does not cut at sixty
// characters. The closing zero byte needs a string of explicit length, because a literal would end
// before it.
std::string wrapped(const std::string &data)
{
    return "<pre><code>\r" + begin_line + "\r" + data + "\r" + end_line + "\r</code></pre>\r" + std::string(1, '\0');
}

TEST(CompressedText, KnownInputsGiveTheirExactText)
{
    // The number before the first dot counts compressed bytes, and each character after it carries
    // 6 bits. 11 bytes are 88 bits, which need 15 characters. The empty text below takes 8 bytes,
    // 64 bits and so 11 characters.
    EXPECT_EQ(compressed("abc"), wrapped("11.3o8RLojA.HPSAbB"));
    EXPECT_EQ(compressed(""), wrapped("8.3o8......D."));
    EXPECT_EQ(headless("abc"), std::string("11.3o8RLojA.HPSAbB") + '\0');
}

TEST(CompressedText, DataIsCutIntoLinesOfSixty)
{
    std::string json;
    // The multiplication scatters the numbers (0, 7919, 5831 and so on), so the text does not
    // shrink to a single line, which would leave nothing to check about the cutting.
    for (int i = 0; json.size() < 3000; ++i)
        json += "{\"box\":" + std::to_string(i * 7919 % 10007) + "},";
    const std::string text = compressed(json);
    // The extra 1 steps over the carriage return behind the marker, to the first data character.
    const std::size_t first = text.find(begin_line) + begin_line.size() + 1;
    const std::size_t last = text.find(end_line);
    std::vector<std::size_t> lengths;
    for (std::size_t at = first; at < last;) {
        const std::size_t end = text.find('\r', at);
        lengths.push_back(end - at);
        at = end + 1;
    }
    const std::size_t lines = lengths.size();
    // Written as i + 1 < lines so that the last line, which may be shorter, is left out.
    for (std::size_t i = 0; i + 1 < lines; ++i)
        EXPECT_EQ(lengths[i], 60u) << "line " << i;
    EXPECT_GE(lengths.back(), 1u);
    EXPECT_LE(lengths.back(), 60u);
    EXPECT_GT(lines, 1u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(decompressed(text), json);
}

TEST(CompressedText, TextThatTravelledDecompressesAlike)
{
    const std::string json = "{\"patcher\":{\"fileversion\":1,\"rect\":[34.0,87.0,640.0,480.0]}}";
    const std::string original = compressed(json);
    const std::string text = original.substr(0, original.size() - 1);  // without its zero byte
    // Swaps each carriage return for another line end, as mail programs and editors do with pasted
    // text.
    auto replaced = [&](const std::string &line_end) {
        std::string out;
        for (const char c : text)
            out += c == '\r' ? line_end : std::string(1, c);
        return out;
    };
    // The copies have other line ends, a page of HTML around them, or spaces around each line end
    // with words before and after. Each must give back the same JSON.
    const std::string cases[] = {text, replaced("\r\n"), replaced("\n"),
                                 "<html><body><p>Paste this:</p>\n" + replaced("\r\n") + "</body></html>\n",
                                 "  \t" + replaced(" \n ") + "trailing words"};
    for (const std::string &travelled : cases)
        EXPECT_EQ(decompressed(travelled), json) << travelled;
}

TEST(CompressedText, DetectorWantsAWholeBeginLine)
{
    // The marker needs at least one character behind it, so the bare line is refused and the one
    // with "x" accepted. A zero byte before the marker ends the search, which is why that string
    // is built with an explicit length of 4. Letter case counts.
    const struct {
        std::string text;
        long expected;
    } cases[] = {
        {begin_line, 0},
        {begin_line + "x", 1},
        {"abc " + begin_line + "\r", 1},
        {std::string("abc\0", 4) + begin_line + "\r", 0},
        {"----------begin_vorl5_patcheR----------\r", 0},
        {"no markers here at all, nothing to see, nothing at all", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compression_istextcompressedjson(c.text.data(), static_cast<long>(c.text.size())), c.expected)
            << c.text;
    // A null text answers 0 whatever length comes with it.
    EXPECT_EQ(compression_istextcompressedjson(nullptr, 100), 0);
    EXPECT_EQ(decompressed(""), "failed");
    EXPECT_EQ(decompressed("just some words without the markers"), "failed");
}

TEST(CompressedText, HeadlessRoundTripAndDamagedData)
{
    const std::string json = "{\"a\":[1,2,3],\"b\":\"text\"}";
    std::string text = headless(json);
    text.pop_back();
    EXPECT_EQ(decompressed(text, false), json);
    EXPECT_EQ(decompressed("11.3o8RLojA.HPSAbB\r\n", false), "abc");
    // Damaged data is no failure: whatever came out of it, possibly nothing.
    EXPECT_EQ(decompressed("11.zzzzzzzzzzzzzz", false), "");
    // The count promises 5 bytes but no characters follow. That is an empty result and not a
    // failure.
    EXPECT_EQ(decompressed(wrapped("5."), true), "");
    // A count far beyond the characters asks for no more than they can fill.
    EXPECT_EQ(decompressed("99999999999999999999.3o8RLojA.HPSAbB", false), "abc");
}

// A small pasted text that inflates to more than 256 MiB fails instead of growing without bound.
TEST(CompressedText, DecompressionIsCapped)
{
    // One block of 1 MiB, fed 260 times, makes 260 MiB of zeros, just above the cap, without the
    // test ever holding them in memory.
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::string bytes(1 << 20, '\0');
    stream.next_out = reinterpret_cast<Bytef *>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    for (int i = 0; i < 260; ++i) {
        // Set anew in each round, because deflate moves next_in forward and counts avail_in down.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        deflate(&stream, i == 259 ? Z_FINISH : Z_NO_FLUSH);
    }
    // Cuts the buffer to the bytes that deflate really wrote, as their number goes into the text
    // below.
    bytes.resize(stream.total_out);
    deflateEnd(&stream);
    // The compressed bytes in the text form, made by the compressor's own encoding of a known text.
    std::string data = std::to_string(bytes.size()) + '.';
    const std::string alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    // Takes 6 bits at a time, lowest bit first. A zlib stream with this window starts with the
    // byte 0x78, whose low 6 bits are 56, and alphabet[56] is '3'. Its two upper bits go into the
    // next character together with four bits of the following byte. Past the last byte the missing
    // bits stay 0.
    for (std::size_t bit = 0; bit < bytes.size() * 8; bit += 6) {
        unsigned value = 0;
        for (unsigned i = 0; i < 6; ++i)
            if ((bit + i) / 8 < bytes.size() && (static_cast<unsigned char>(bytes[(bit + i) / 8]) >> ((bit + i) % 8) & 1))
                value |= 1u << i;
        data += alphabet[value];
    }
    // Shows that the input really is small, so the failure below comes from what it inflates to
    // and not from its own length.
    EXPECT_LT(data.size(), 400000u);
    EXPECT_EQ(decompressed(data, false), "failed");
}

TEST(YamlDictionaries, AnswerMinusOneWithoutAYamlClass)
{
    objects_up();
    _dictionary *read = nullptr;
    EXPECT_EQ(dictionary_read_yaml("x.yaml", 0, &read), -1);
    // The failed read leaves the caller a null pointer, so there is nothing to free.
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(dictionary_write_yaml(nullptr, "x.yaml", 0), -1);
}

}  // namespace
