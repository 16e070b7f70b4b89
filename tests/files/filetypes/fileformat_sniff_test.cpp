// Sniffing: the built-in sniffers over memory blocks and files, sniffers defined by message, and the
// reading of leading bytes in pieces.
#include <string>
#include <vector>

#include "filetypes_fixture.h"
#include "kernel/object/object_test_support.h"
#include "vorl/symbol.h"

using namespace std::string_literals;
using vorl::test::code;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

// The s suffix builds a std::string of known length, so the zero bytes inside the header are kept;
// a plain literal would end at the first one, leaving a single byte here.
const std::string compiled_2 = "\x02\x00\x00\x00pvrl\x00\x00\x01\x00"s;
const std::string compiled_3 = "\x03\x00\x00\x00pvrl"s;

// The wanted list limits which types may be reported. An empty one is passed as a count of 0 and
// leaves the search open, which can change the answer for the same bytes: GIF89a is GIFf when
// asked for by name and TEXT otherwise.
struct SniffCase {
    std::string bytes;
    std::vector<const char *> wanted;
    const char *type;  // null: no type found
};

// Both the memory test and the file test run this table, so a new row must hold for both ways of
// sniffing. Some literals are split in two because a hex escape takes in every hex digit that
// follows: the A of AIFF or the E of Exif would otherwise become part of the escape before it.
const SniffCase sniff_cases[] = {
    {"hello world\n", {}, "TEXT"},
    {"", {}, "TEXT"},
    {"tab\tand\r\nbreaks\v\f", {}, "TEXT"},
    {compiled_2, {}, "vrlb"},
    {compiled_3, {}, "vrlb"},
    {"\x03\x00\x00\x00pxyz"s, {}, "vrlb"},  // five bytes of a header are enough
    {"\x03\x00\x00\x00"s, {"vrlb"}, nullptr},  // four are not
    {"\x04\x00\x00\x00pvrl"s, {}, nullptr},
    {"qj@c\x00\x01"s, {}, "qj@c"},
    {"FORM\x00\x00\x10\x00" "AIFF"s, {}, "AIFF"},
    {"FO", {"AIFF"}, "AIFF"},
    {".snd\x00\x00\x00\x18"s, {}, "NxTS"},
    {"RIFF\x24\x08\x00\x00WAVEfmt "s, {}, "WAVE"},
    {"MThd\x00\x00\x00\x06"s, {}, "Midi"},
    {"GIF89a", {"GIFf"}, "GIFf"},
    {"GIF89a", {}, "TEXT"},
    {"\xff\xd8\xff\xe0\x00\x10JFIF\x00"s, {}, "JPEG"},
    {"\xff\xd8\xff\xe1\x12\x34" "Exif\x00\x00"s, {}, "JPEG"},
    {"\x00\x00\x00\x20moov\x00"s, {}, "MooV"},
    {"\x00\x00\x00\x20moov\x00"s, {"Midi", "MooV"}, "MooV"},
    {"hello", {"AIFF", "WAVE"}, nullptr},
    {"hello", {"AIFF", "TEXT"}, "TEXT"},
    {"\x01\x02\x03\x04\x05"s, {}, nullptr},
    {"\x01\x02"s, {}, "MooV"},  // shorter than the pattern, and all it has matches its beginning
    {"\x00"s, {"TEXT"}, nullptr},
};

std::vector<uint32_t> codes(const std::vector<const char *> &texts)
{
    std::vector<uint32_t> out;
    for (const char *text : texts)
        out.push_back(code(text));
    return out;
}

using Sniffing = FileTypes;

TEST_F(Sniffing, MemoryBlocks)
{
    for (const SniffCase &c : sniff_cases) {
        const std::vector<uint32_t> wanted = codes(c.wanted);
        // The preset code shows that a failed sniff leaves the caller's type as it was; the check
        // below expects "none" back in those rows.
        uint32_t type = code("none");
        const short found = fileformat_sniffdata(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), &type,
                                                 wanted.data(), static_cast<long>(wanted.size()));
        EXPECT_EQ(found, c.type ? 1 : 0) << testing::PrintToString(c.bytes);
        EXPECT_EQ(type_text(type), c.type ? c.type : "none") << testing::PrintToString(c.bytes);
    }
}

TEST_F(Sniffing, FilesByNativePath)
{
    // The path is built once because each case writes its bytes under this same name before
    // sniffing.
    const std::string path = (folder_ / "sniffed").string();
    for (const SniffCase &c : sniff_cases) {
        make_file("sniffed", c.bytes);
        const std::vector<uint32_t> wanted = codes(c.wanted);
        uint32_t type = code("none");
        const short found = vorl::files::sniff_native(path.c_str(), &type, wanted.data(),
                                                      static_cast<long>(wanted.size()));
        EXPECT_EQ(found, c.type ? 1 : 0) << testing::PrintToString(c.bytes);
        EXPECT_EQ(type_text(type), c.type ? c.type : "none") << testing::PrintToString(c.bytes);
    }
}

TEST_F(Sniffing, OnlyTheFirst256BytesOfABlockAreSeen)
{
    const uint32_t long_type = code("LONG");
    // An entry of -1 accepts any byte, so only positions 255 and 299 of this pattern can fail.
    // Position 255 is the last of the first 256 bytes.
    std::vector<short> pattern(300, -1);
    pattern[255] = 'A';
    pattern[299] = 'B';  // beyond what any request looks at
    fileformat_installsniffer(long_type, fileformat_matchdatasniffer, 300, pattern.data());
    // Byte 299 is x where the pattern has B, yet the first sniff must succeed, since that position
    // is not compared. Changing byte 255 to Z must then make it fail, which places the limit at
    // exactly 256 bytes.
    std::string bytes(300, 'x');
    bytes[255] = 'A';
    uint32_t type = 0;
    EXPECT_EQ(fileformat_sniffdata(bytes.data(), 300, &type, &long_type, 1), 1);
    bytes[255] = 'Z';
    EXPECT_EQ(fileformat_sniffdata(bytes.data(), 300, &type, &long_type, 1), 0);
}

TEST_F(Sniffing, LaterSniffersReadTheBytesTheyMiss)
{
    // The Midi sniffer loads four bytes; the WAVE sniffer needs twelve.
    const std::string path = make_file("sound", "RIFF\x24\x08\x00\x00WAVEfmt "s);
    // All sixteen bytes of the file matter little to Midi, but WAVE can only be recognised if the
    // sniffing goes back to the file for more after the first short read.
    const std::vector<uint32_t> wanted = codes({"Midi", "WAVE"});
    uint32_t type = 0;
    EXPECT_EQ(vorl::files::sniff_native(path.c_str(), &type, wanted.data(), 2), 1);
    EXPECT_EQ(type_text(type), "WAVE");
}

TEST_F(Sniffing, AShortFileIsJudgedOnAllItsBytes)
{
    // Four bytes are loaded for the Midi sniffer; the ten-byte file, shorter than the AIFF pattern, must
    // not pass as AIFF on those four alone.
    const std::vector<uint32_t> wanted = codes({"Midi", "AIFF"});
    struct Case {
        std::string bytes;
        const char *type;
    };
    // Both files begin with FORM and four free bytes. In the ten-byte ones the last two decide: AI
    // agrees with the start of AIFF, XY does not.
    const Case cases[] = {{"FORM\x00\x01\x02\x03XY"s, nullptr}, {"FORM\x00\x01\x02\x03" "AI"s, "AIFF"}};
    for (const Case &c : cases) {
        const std::string path = make_file("short", c.bytes);
        uint32_t type = code("none");
        EXPECT_EQ(vorl::files::sniff_native(path.c_str(), &type, wanted.data(), 2), c.type ? 1 : 0);
        EXPECT_EQ(type_text(type), c.type ? c.type : "none");
    }
}

TEST_F(Sniffing, AFileThatCannotBeOpenedHasNoType)
{
    uint32_t type = code("none");
    // A null list with a count of 0 is a valid request for any type, so the result here comes from
    // the file alone.
    EXPECT_EQ(vorl::files::sniff_native((folder_ / "missing").c_str(), &type, nullptr, 0), 0);
    EXPECT_EQ(type_text(type), "none");
}

TEST_F(Sniffing, DefinedSniffers)
{
    using vorl::test::F;
    using vorl::test::L;
    using vorl::test::S;
    // The arguments go in as an atom array, as a message would bring them: the type symbol first,
    // then one atom per pattern position.
    auto define = [](const std::vector<vorl::test::AtomValue> &values) {
        std::vector<atom> args = vorl::test::make_atoms(values);
        fileformat_definesniffer(nullptr, gensym("definesniffer"), static_cast<long>(args.size()), args.data());
    };
    // This makes a five-position pattern. A symbol gives only its first character, so PK stands
    // for P; 75 is the code of K; the star and the float accept any byte; the last byte must be 4.
    define({S("ZIPP"), S("PK"), L(75), S("*"), F(3.0), L(4)});
    // Installed once per type: a second TEXT sniffer and a second ZIPP sniffer change nothing.
    define({S("TEXT"), L(0)});
    define({S("ZIPP"), S("Q")});
    // Without a type symbol first, nothing is defined.
    define({L(1), S("X")});
    define({});

    struct Case {
        std::string bytes;
        const char *wanted;
        const char *type;
    };
    // The rows also check the ignored definitions. The one starting with Q would match if the
    // second ZIPP pattern had replaced the first, and the lone zero byte would be TEXT if the
    // second TEXT pattern had been taken. Bytes 1 and 7 both pass at the float's position, while a
    // 5 in place of the final 4 fails.
    const Case cases[] = {
        {"PKx\x01\x04rest"s, "ZIPP", "ZIPP"}, {"PK\x00\x07\x04"s, "ZIPP", "ZIPP"}, {"PKx\x01\x05"s, "ZIPP", nullptr},
        {"QKx\x01\x04"s, "ZIPP", nullptr},    {"\x00"s, "TEXT", nullptr},          {"abc", "TEXT", "TEXT"},
    };
    for (const Case &c : cases) {
        const uint32_t wanted = code(c.wanted);
        uint32_t type = code("none");
        EXPECT_EQ(fileformat_sniffdata(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), &type, &wanted, 1),
                  c.type ? 1 : 0)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(type_text(type), c.type ? c.type : "none") << testing::PrintToString(c.bytes);
    }
}

}  // namespace
