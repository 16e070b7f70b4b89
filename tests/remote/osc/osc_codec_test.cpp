// OSC messages and bundles written from atoms and read back into atoms and dictionaries, the packet
// buffer's growth, and the readers' bounds against datagrams that lie about their sizes.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "vorl/osc_packet.h"
#include "remote/osc/osc_util.h"
#include "support/objects/box_probe.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// OSC bytes built by hand, as another program would send them.
struct OscBytes {
    std::string bytes;

    // Adds one to four zeros, so the text is always terminated: "#bundle" gets one, "/x" two, and
    // a text of four bytes gets four more.
    OscBytes &str(const std::string &text)
    {
        bytes += text;
        bytes.append(4 - text.size() % 4, '\0');
        return *this;
    }
    // Takes the bits unsigned, so that negative numbers and impossible sizes can be written as
    // well; htonl puts them in network order.
    OscBytes &i32(uint32_t value)
    {
        value = htonl(value);
        bytes.append(reinterpret_cast<const char *>(&value), 4);
        return *this;
    }
    OscBytes &f32(float value) { return i32(std::bit_cast<uint32_t>(value)); }
    // The high word goes first, which together with i32's own byte order gives a big-endian 64-bit
    // value.
    OscBytes &f64(double value)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        return i32(static_cast<uint32_t>(bits >> 32)).i32(static_cast<uint32_t>(bits));
    }
    // The size written leaves out the padding. Unlike a string, content that already fills whole
    // words gets no padding: the outer % 4 turns 4 into 0.
    OscBytes &blob(const std::string &content)
    {
        i32(static_cast<uint32_t>(content.size()));
        bytes += content;
        bytes.append((4 - content.size() % 4) % 4, '\0');
        return *this;
    }
};

// Declared ahead because the three text functions call one another: a dictionary or an atom array
// can hold further ones.
std::string osc_value_text(const atom &a);

std::string osc_atoms_text(long count, const atom *atoms)
{
    std::string text;
    for (long i = 0; i < count; ++i)
        text += (i ? " " : "") + osc_value_text(atoms[i]);
    return text;
}

// The ordered keys make the text repeatable, so that tests can compare it with a literal.
std::string osc_dictionary_text(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    std::string text = "{";
    for (long i = 0; i < count; ++i) {
        atom value{};
        dictionary_getatom(d, keys[i], &value);
        text += (i ? ", " : "") + std::string(keys[i]->name) + ": " + osc_value_text(value);
    }
    // The key array belongs to the caller and goes back here; the names have been copied into the
    // text by then.
    dictionary_freekeys(d, count, keys);
    return text + "}";
}

// Atoms as text: numbers as they are (floats with a point), "string" objects quoted, dictionaries in
// braces, atom arrays in brackets.
std::string osc_value_text(const atom &a)
{
    switch (a.type) {
        case AT_LONG: return std::to_string(a.value.longval);
        case AT_FLOAT: {
            char text[32];
            std::snprintf(text, sizeof text, "%g", a.value.floatval);
            // %g prints 2.0 as "2", which would look like a long, so it becomes "2.". Texts such
            // as "2.5", "1e+20", "inf" and "nan" hold one of the three characters and stay as they
            // are.
            return std::strpbrk(text, ".en") ? text : std::string(text) + ".";
        }
        case AT_SYMBOL: return a.value.sym->name;
        case AT_OBJECT: {
            // gensym gives the same symbol for the same name, so comparing pointers is enough.
            symbol *kind = object_classname(a.value.obj);
            if (kind == gensym("string"))
                return "\"" + std::string(string_getptr(reinterpret_cast<_string *>(a.value.obj))) + "\"";
            if (kind == gensym("dictionary"))
                return osc_dictionary_text(reinterpret_cast<_dictionary *>(a.value.obj));
            if (kind == gensym("atomarray")) {
                long count = 0;
                atom *atoms = nullptr;
                atomarray_getatoms(reinterpret_cast<_atomarray *>(a.value.obj), &count, &atoms);
                return "[" + osc_atoms_text(count, atoms) + "]";
            }
            return "?";
        }
        default: return "?";
    }
}

// What the payload reader makes of the message: its result and its atoms as text; the atoms are freed.
std::pair<long, std::string> read_back(const std::string &message)
{
    // Both start empty, so a message refused before its first atom reads as an empty text.
    long count = 0;
    atom *atoms = nullptr;
    const long result = osc_util_OSCMessagePayloadToVorlAtoms(static_cast<long>(message.size()), message.data(), &count, &atoms);
    // The text has to be made before the loop below, as it reads the strings and dictionaries that
    // the loop frees.
    const std::string text = osc_atoms_text(count, atoms);
    for (long i = 0; i < count; ++i)
        if (atoms[i].type == AT_OBJECT)
            object_free(atoms[i].value.obj);
    sysmem_freeptr(atoms);
    return {result, text};
}

std::string bundle_text(const std::string &bundle, long *result = nullptr)
{
    // The dictionary starts empty, so "{}" in a test means that the reader added nothing.
    _dictionary *d = dictionary_new();
    const long got = osc_util_OSCBundleToDictionary(static_cast<long>(bundle.size()), bundle.data(), d);
    if (result)
        *result = got;
    const std::string text = osc_dictionary_text(d);
    object_free(d);
    return text;
}

class OscCodec : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        jsonwriter_initclass();
    }

    // One element written by the writer from the atoms, as its bytes.
    static std::string written(const char *address, std::vector<atom> atoms, long first_size = 0)
    {
        // All three are passed by address: the writer moves the offset past what it wrote, and may
        // replace the buffer and raise the size. Only the pointer left after the call may be
        // freed.
        long offset = 0;
        long size = first_size;
        // With no first size the writer is given a null buffer and has to allocate one itself.
        char *buffer = first_size ? static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(first_size))) : nullptr;
        EXPECT_EQ(osc_util_VorlAtomsToOSCMessage(address, static_cast<long>(atoms.size()), atoms.data(), &offset, &size, &buffer), 0);
        EXPECT_GE(size, offset);
        // Only the bytes up to the offset were written; the capacity can be larger.
        std::string bytes(buffer, static_cast<size_t>(offset));
        sysmem_freeptr(buffer);
        return bytes;
    }
};

atom long_atom(long v) { atom a; atom_setlong(&a, v); return a; }
atom float_atom(double v) { atom a; atom_setfloat(&a, v); return a; }
atom sym_atom(const char *t) { atom a; atom_setsym(&a, gensym(t)); return a; }

TEST_F(OscCodec, AtomsBecomeTheGoldenElement)
{
    // The length 0x18 is 24 and does not count its own four bytes: 4 for the address, 8 for the
    // padded tags, 4 for the long, 4 for the float 2.5 (0x40200000) and 4 for "ab", which makes 28
    // in all. The explicit count is needed because the literal holds zero bytes.
    const std::string golden("\0\0\0\x18/a\0\0,ifs\0\0\0\0\0\0\0\x01\x40\x20\0\0ab\0\0", 28);
    EXPECT_EQ(written("/a", {long_atom(1), float_atom(2.5), sym_atom("ab")}), golden);
    EXPECT_EQ(written("/a", {long_atom(1), float_atom(2.5), sym_atom("ab")}, 8), golden) << "grown by doubling";
    // The separator must leave no trace in either the tags or the data. What remains is a length
    // of 12: address, tags ",i" and the value 7, the low half of 0x100000007.
    atom separator{};
    separator.type = AT_SEMICOLON;
    EXPECT_EQ(written("/a", {separator, long_atom(0x100000007)}), std::string("\0\0\0\x0c/a\0\0,i\0\0\0\0\0\x07", 16))
        << "other atoms skipped, longs by their low 32 bits";
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("k"), 1);
    atom object_value;
    atom_setobj(&object_value, d);
    const std::string json = written("/j", {object_value});
    object_free(d);
    // The payload reader takes a message without its length, hence the substr(4). A result of 0
    // from find means that the text begins with a quote and a brace.
    EXPECT_EQ(read_back(json.substr(4)).second.find("\"{"), 0u) << "an object goes as its JSON text: " << testing::PrintToString(json);
}

TEST_F(OscCodec, TheTagsReadBackAndOthersStopTheReading)
{
    // Twelve bytes: four each for the address, the tags and the value. They serve both as a blob's
    // content and as a bundle's element.
    const OscBytes inner = OscBytes().str("/in").str(",i").i32(7);
    OscBytes nested;
    // A bundle by hand: its name, a time tag of two zero words, the element's size and then the
    // element.
    nested.str("#bundle").i32(0).i32(0).i32(static_cast<uint32_t>(inner.bytes.size()));
    nested.bytes += inner.bytes;
    // The messages carry no length in front. At the unknown tag h the reader returns -1 but still
    // hands out the 1 it had read; a message without tags succeeds with no atoms, while tags
    // without their comma are refused. A blob that holds a message or a bundle comes back as a
    // dictionary, and the 9 after the first one shows that reading goes on behind it.
    const struct {
        std::string message;
        long result;
        const char *atoms;
    } rows[] = {
        {OscBytes().str("/x").str(",i").i32(static_cast<uint32_t>(-3)).bytes, 0, "-3"},
        {OscBytes().str("/x").str(",f").f32(2.5f).bytes, 0, "2.5"},
        {OscBytes().str("/x").str(",d").f64(0.125).bytes, 0, "0.125"},
        {OscBytes().str("/x").str(",s").str("hello").bytes, 0, "\"hello\""},
        {OscBytes().str("/x").str(",bi").blob(inner.bytes).i32(9).bytes, 0, "{/in: 7} 9"},
        {OscBytes().str("/x").str(",b").blob(nested.bytes).bytes, 0, "{/in: 7}"},
        {OscBytes().str("/x").str(",ihi").i32(1).i32(2).i32(3).bytes, -1, "1"},
        {OscBytes().str("/x").bytes, 0, ""},
        {OscBytes().str("/x").str("i").i32(1).bytes, -1, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(read_back(row.message), std::make_pair(row.result, std::string(row.atoms))) << row.atoms;

    symbol *selector = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    const std::string message = OscBytes().str("/sel").str(",i").i32(4).bytes;
    EXPECT_EQ(osc_util_OSCMessageToVorlAtoms(static_cast<long>(message.size()), message.data(), &selector, &count, &atoms), 0);
    EXPECT_EQ(selector, gensym("/sel"));
    EXPECT_EQ(osc_atoms_text(count, atoms), "4");
    // The only atom is a long, so there is no object to free before the array.
    sysmem_freeptr(atoms);
    EXPECT_EQ(osc_util_OSCMessageToVorlAtoms(0, nullptr, &selector, &count, &atoms), 0);
    EXPECT_EQ(selector, gensym(""));
}

TEST_F(OscCodec, BundlesBecomeDictionaries)
{
    // The header is written in place, so the string must have its 16 bytes beforehand: eight for
    // the name with its zero and eight for the time tag.
    std::string bundle(16, '\0');
    osc_util_writeOSCBundleHeader(bundle.data(), "\x01\x02\x03\x04\x05\x06\x07\x08");
    EXPECT_EQ(bundle, std::string("#bundle\0\x01\x02\x03\x04\x05\x06\x07\x08", 16));
    // The writer puts the length before each element, so its output can be appended to the header
    // as it is.
    bundle += written("/one", {long_atom(1)});
    bundle += written("/two", {float_atom(0.5), sym_atom("b")});
    // A value none of the expected results has, so a result that was not set would show.
    long result = -9;
    // One argument is stored as the value itself, several as an atom array. The symbol comes back
    // as a "string" object, hence the quotes.
    EXPECT_EQ(bundle_text(bundle, &result), "{/one: 1, /two: [0.5 \"b\"]}");
    EXPECT_EQ(result, 0);
    // The header alone and no bytes at all succeed with nothing to read. Eighteen bytes leave two
    // after the header, too few for an element's length, and a changed name is refused.
    const struct {
        std::string bytes;
        long result;
    } refused[] = {
        {bundle.substr(0, 16), 0},
        {"", 0},
        {bundle.substr(0, 18), -1},
        {"#bundlX" + bundle.substr(7), -1},
    };
    for (const auto &row : refused) {
        EXPECT_EQ(bundle_text(row.bytes, &result), "{}");
        EXPECT_EQ(result, row.result) << row.bytes.size() << " bytes";
    }
}

TEST_F(OscCodec, PacketsGrowInStepsAndCopy)
{
    osc_packet *packet = osc_packet_alloc(0);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->buffer, nullptr);
    // The third argument asks for a bundle header, which takes 16 of the 116 bytes; the null time
    // tag is written as zeros.
    osc_packet_init(packet, 116, 1, nullptr);
    EXPECT_EQ(packet->length, 16);
    EXPECT_EQ(std::string(packet->buffer, 16), std::string("#bundle\0\0\0\0\0\0\0\0\0", 16));
    const std::string small(100, 'x');
    // The header and 50 bytes make 66, which fits in 116, so the call returns 0 and the capacity
    // stays.
    EXPECT_EQ(osc_packet_appendptr(packet, 50, small.data()), 0);
    EXPECT_EQ(packet->capacity, 116);
    osc_packet_init(packet, 100, 0, nullptr);
    const std::string big(20000, 'y');
    // Returns 1 because the buffer had to grow. Two steps would give 100 + 16,384 = 16,484, still
    // short of 20,000; the third gives 24,676.
    EXPECT_EQ(osc_packet_appendptr(packet, 20000, big.data()), 1);
    EXPECT_EQ(packet->capacity, 100 + 24576) << "three steps of 8,192";
    EXPECT_EQ(std::string(packet->buffer, 20000), big);
    // Made smaller than its source on purpose, so that cloning has to enlarge it.
    osc_packet *copy = osc_packet_alloc(16);
    osc_packet_clonetoexisting(copy, packet);
    EXPECT_EQ(copy->capacity, packet->capacity);
    EXPECT_EQ(copy->length, 20000);
    EXPECT_EQ(std::memcmp(copy->buffer, packet->buffer, 20000), 0);
    // Frees the buffer but not the packet itself, which deepfree still has to do.
    osc_packet_freecontents(copy);
    EXPECT_EQ(copy->capacity, 0);
    osc_packet_deepfree(copy);
    osc_packet_deepfree(packet);
}

TEST_F(OscCodec, TheReadersKeepInsideTheBytesTheyAreGiven)
{
    // One argument of each tag that the reader knows, 44 bytes in all, so the cuts below fall
    // inside every kind of value.
    const std::string whole = OscBytes().str("/x").str(",ifdsb").i32(1).f32(2).f64(3).str("four").blob(std::string("/y\0\0", 4)).bytes;
    EXPECT_EQ(read_back(whole).first, 0);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // Each prefix lives in a block of exactly its size, so that a read past it is caught by the sanitizers.
        std::vector<char> exact(whole.begin(), whole.begin() + static_cast<long>(cut));
        long count = 0;
        atom *atoms = nullptr;
        const long result = osc_util_OSCMessagePayloadToVorlAtoms(static_cast<long>(cut), exact.data(), &count, &atoms);
        EXPECT_LE(count, 5);
        // Either result can be right: cut after four bytes, "/x" is a whole message without
        // arguments, while other cuts leave a value incomplete.
        EXPECT_TRUE(result == 0 || result == -1);
        for (long i = 0; i < count; ++i)
            if (atoms[i].type == AT_OBJECT)
                object_free(atoms[i].value.obj);
        sysmem_freeptr(atoms);
    }
    // Read as signed, 0xfffffff0 is -16. Rounding 0x7fffffff up to a multiple of four would leave
    // the range of a signed 32-bit integer, so the size must be checked before such a sum.
    const struct {
        std::string message;
        const char *why;
    } lies[] = {
        {OscBytes().str("/x").str(",b").i32(0x7fffffff).bytes, "a blob larger than the message"},
        {OscBytes().str("/x").str(",b").i32(0xfffffff0).bytes, "a negative blob size"},
        {OscBytes().str("/x").str("," + std::string(1025, 'i')).bytes, "more than 1,024 arguments"},
    };
    for (const auto &lie : lies)
        EXPECT_EQ(read_back(lie.message), std::make_pair(-1L, std::string())) << lie.why;

    // Blobs inside blobs: eight levels are read, a ninth (and a thousand) refused.
    auto nested = [](int levels) {
        std::string message = OscBytes().str("/end").str(",i").i32(1).bytes;
        // Each turn wraps the message so far as the blob of a new one, so the innermost "/end"
        // lies exactly that many blobs deep.
        for (int i = 0; i < levels; ++i)
            message = OscBytes().str("/n").str(",b").blob(message).bytes;
        return message;
    };
    EXPECT_EQ(read_back(nested(8)).first, 0);
    EXPECT_NE(read_back(nested(8)).second.find("{/end: 1}"), std::string::npos);
    // Only the absence of "/end" is asked for; how the refused blob is shown is left open.
    EXPECT_EQ(read_back(nested(9)).second.find("/end"), std::string::npos);
    EXPECT_EQ(read_back(nested(1000)).second.find("/end"), std::string::npos);

    std::string lying_bundle(16, '\0');
    osc_util_writeOSCBundleHeader(lying_bundle.data(), nullptr);
    // The element announces 0x7ffffff0 bytes, but only the four of "/x" follow.
    lying_bundle += OscBytes().i32(0x7ffffff0).str("/x").bytes;
    EXPECT_EQ(bundle_text(lying_bundle), "{}") << "an element larger than its bundle is not read";
}

}  // namespace
}  // namespace vorl::test
