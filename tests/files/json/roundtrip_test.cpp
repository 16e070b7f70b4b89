// roundtrip_test.cpp: a patcher-like document written as JSON and read back, in memory and through
// files, gives the same keys in the same order with the same values; broken JSON gives an error and
// no dictionary; dictionaries and atom arrays as text and blobs.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/json/json_text.h"
#include "vorl/compression.h"
#include "json_fixture.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"

namespace {

using namespace vorl::test;

// The static builders hand back one top dictionary each, and a test frees just that one: nested
// dictionaries are appended into it and have no free of their own here.
class JsonRoundTrip : public JsonTest {
protected:
    // Builds { "box" : { ... } } and returns the outer wrapper, so a document's box array holds
    // wrappers whose single key leads to the real contents. The id tells the boxes apart, and the
    // text is the part that varies in kind.
    static _dictionary *box(long id, const char *text)
    {
        _dictionary *b = dictionary_new();
        dictionary_appendsym(b, gensym("maxclass"), gensym("newobj"));
        dictionary_appendstring(b, gensym("text"), text);
        dictionary_appendlong(b, gensym("id"), id);
        dictionary_appendlong(b, gensym("numinlets"), 2);
        // 34.5 and -22.25 are exact in binary while 0.001 is not, so the comparison covers floats
        // that need rounding on the way to text and back, and a negative one.
        const atom rect[] = {float_atom(34.5), float_atom(87.0), float_atom(0.001), float_atom(-22.25)};
        dictionary_appendatoms(b, gensym("patching_rect"), 4, rect);
        _dictionary *wrapper = dictionary_new();
        dictionary_appenddictionary(wrapper, gensym("box"), &b->ob);
        return wrapper;
    }

    // A document shaped like a patcher: nested dictionaries, arrays of dictionaries, texts with
    // escapes and non-ASCII characters, integers and floats, and empty containers.
    static _dictionary *patcher_document()
    {
        _dictionary *patcher = dictionary_new();
        dictionary_appendlong(patcher, gensym("fileversion"), 1);
        _dictionary *appversion = dictionary_new();
        dictionary_appendlong(appversion, gensym("major"), 9);
        dictionary_appendfloat(appversion, gensym("minor"), 0.5);
        dictionary_appenddictionary(patcher, gensym("appversion"), &appversion->ob);
        // The last number is a long among floats. The writer puts it down as 480 and the float
        // beside it as 640.0, so the decimal point is what keeps the two types apart in the text.
        const atom rect[] = {float_atom(34.0), float_atom(87.0), float_atom(640.0), long_atom(480)};
        dictionary_appendatoms(patcher, gensym("rect"), 4, rect);
        // The second text needs escapes for quotes, backslash, newline and tab. The third has
        // characters of two, three and four UTF-8 bytes, so every multi-byte length passes through
        // writer and parser.
        const atom boxes[] = {obj(box(1, "metro 100 @active 1")), obj(box(2, "print \"quoted\\path\"\n\ttabbed")),
                              obj(box(3, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9"))};
        dictionary_appendatoms(patcher, gensym("boxes"), 3, boxes);
        // Zero atoms with a null pointer make an empty array, which has to come back as a key with
        // an empty array and not be dropped.
        dictionary_appendatoms(patcher, gensym("lines"), 0, nullptr);
        _dictionary *empty = dictionary_new();
        dictionary_appenddictionary(patcher, gensym("dependency_cache"), &empty->ob);
        // This is 2^53 + 1, which a double cannot hold: a parser that took integers through a
        // double would give back 9007199254740992.
        dictionary_appendlong(patcher, gensym("big"), 9007199254740993L);
        dictionary_appendfloat(patcher, gensym("negative"), -123.456);
        dictionary_appendsym(patcher, gensym("empty"), gensym(""));
        _dictionary *top = dictionary_new();
        dictionary_appenddictionary(top, gensym("patcher"), &patcher->ob);
        return top;
    }
};

TEST_F(JsonRoundTrip, PatcherDocumentComesBackTheSameInBothLayouts)
{
    _dictionary *original = patcher_document();
    // Format 1 is the indented layout and 0 the compact one; the parser has to accept both and
    // build the same document from each.
    for (long format : {1L, 0L}) {
        const std::string text = written(obj(original), format);
        // Each layout parses into its own Parsed, so nothing left from the indented pass can make
        // the compact one succeed.
        Parsed p;
        parse_into(p, text);
        ASSERT_EQ(p.err, 0) << p.report;
        ASSERT_TRUE(atomisdictionary(&p.result));
        EXPECT_EQ(difference(obj(original), p.result), "") << "format " << format;
        // Read back and written again, the text is the same to the byte.
        EXPECT_EQ(written(p.result, format), text);
    }
    object_free(original);
}

TEST_F(JsonRoundTrip, FilesKeepTheDocument)
{
    const ScratchFolder scratch("json");
    const std::filesystem::path file = scratch.path() / "roundtrip.json";
    _dictionary *original = patcher_document();
    // The name carries the whole scratch path, and the same name and second argument are used to
    // read the file back.
    ASSERT_EQ(dictionary_write(original, file.c_str(), 0), 0);
    _dictionary *read = nullptr;
    ASSERT_EQ(dictionary_read(file.c_str(), 0, &read), 0);
    EXPECT_EQ(difference(obj(original), obj(read)), "");
    // Writing a shorter document over the file leaves nothing of the longer one behind.
    _dictionary *small = dictionary_new();
    dictionary_appendlong(small, gensym("a"), 1);
    ASSERT_EQ(dictionary_write(small, file.c_str(), 0), 0);
    // The file is read raw, without the JSON reader, because a parser might stop at the closing
    // brace and never notice bytes after it.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The comparison covers the length too, so neither the tail of the longer document nor a
    // terminating zero may follow the last newline. It also pins files to the indented layout.
    EXPECT_EQ(text, "{\n\t\"a\" : 1\n}\n");
    object_free(small);
    object_free(read);
    object_free(original);
}

TEST_F(JsonRoundTrip, BrokenFileGivesTheReportAndNoDictionary)
{
    const ScratchFolder scratch("json");
    const std::filesystem::path file = scratch.path() / "broken.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before dictionary_read opens the file.
    std::ofstream(file) << "{\n\t\"patcher\" : {\n\t\t\"boxes\" : [ 1, 2,, 3 ]\n\t}\n}\n";
    LogCapture log;
    // Starting from a non-null pointer makes the null check below meaningful: the failed read
    // itself must have cleared it.
    _dictionary *read = reinterpret_cast<_dictionary *>(this);
    EXPECT_EQ(dictionary_read(file.c_str(), 0, &read), -1);
    EXPECT_EQ(read, nullptr);
    // Lines and characters count from 1. The second comma is character 20 of the third line, so
    // the report points just past it, at 21. The excerpt ends with that comma and shows each run
    // of newlines and tabs as a single space.
    EXPECT_TRUE(log.contains(std::string("dictionary_read error in ") + file.c_str() + ":\n" +
                             "value expected in array, possible extra comma or missing ']': line=3, char=21, "
                             "text='...{ \"patcher\" : { \"boxes\" : [ 1, 2,,'"));
    // A file that cannot be opened has to fail as well, but here any nonzero result will do,
    // unlike the -1 expected for broken text.
    EXPECT_NE(dictionary_read("/nonexistent/file.json", 0, &read), 0);
    EXPECT_EQ(read, nullptr);
}

TEST_F(JsonRoundTrip, WritingWhereNoFileCanBeMadeIsReported)
{
    _dictionary *d = dictionary_new();
    // The folder does not exist, so the file cannot be created. The caller learns of it twice, by
    // the nonzero result and by a posted line naming the path.
    EXPECT_NE(dictionary_write(d, "/nonexistent/folder/x.json", 0), 0);
    bool reported = false;
    for (const std::string &line : posted_texts())
        reported |= line.find("writing /nonexistent/folder/x.json") != std::string::npos;
    EXPECT_TRUE(reported);
    // A failed write leaves the dictionary with its caller, who still has to free it.
    object_free(d);
}

TEST_F(JsonRoundTrip, TextAndBlobsOfDictionaries)
{
    _dictionary *original = patcher_document();
    char **blob = nullptr;
    // The blob arrives as a new handle that the caller releases with sysmem_freehandle, unlike the
    // plain pointers further down, which go to sysmem_freeptr.
    ASSERT_EQ(dictionary_serializeblob(original, &blob), 0);
    _dictionary *target = dictionary_new();
    // The target starts with a key of its own, so the comparison with the original can tell
    // replaced contents from merged ones.
    dictionary_appendlong(target, gensym("old"), 1);
    ASSERT_EQ(dictionary_deserializeblob(target, 0, *blob), 0);
    EXPECT_EQ(difference(obj(original), obj(target)), "");
    EXPECT_EQ(target->locking, 1);
    // The target is compared again after this, so it must not depend on the text it was read from.
    sysmem_freehandle(blob);

    // Broken or non-dictionary text leaves the target as it was.
    EXPECT_EQ(dictionary_deserializeblob(target, 0, "{\"a\":}"), -1);
    // Valid JSON of the wrong kind returns 0 and only a syntax error returns -1, so a result of 0
    // does not by itself mean that the target was filled.
    EXPECT_EQ(dictionary_deserializeblob(target, 0, "[1,2]"), 0);
    EXPECT_EQ(difference(obj(original), obj(target)), "");

    long length = 0;
    char *text = nullptr;
    ASSERT_EQ(dictionary_getvaluetext(original, &length, &text), 0);
    // The length counts the text without its terminator; the string built from it must equal the
    // indented layout exactly.
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), written(obj(original), 1));
    sysmem_freeptr(text);
    // The writer's own layout, indented, whether flag 2 asks for it or not.
    for (long flags : {0L, 2L}) {
        char *stringified = dictionary_object_stringify(original, flags);
        EXPECT_STREQ(stringified, written(obj(original), 1).c_str()) << "flags " << flags;
        sysmem_freeptr(stringified);
    }
    // Flag 1: that text in the headless compressed form, which decompresses back to it.
    char *compressed = dictionary_object_stringify(original, 1);
    ASSERT_NE(compressed, nullptr);
    // The handle starts at size zero, so the decompression has to grow it to fit. The text it
    // leaves must be zero-terminated, as it is read as a C string below.
    char **unpacked = sysmem_newhandle(0);
    ASSERT_EQ(compression_decompressjson_headless(compressed, static_cast<long>(std::strlen(compressed)), unpacked), 0);
    EXPECT_EQ(std::string(*unpacked), written(obj(original), 1));
    sysmem_freehandle(unpacked);
    sysmem_freeptr(compressed);
    object_free(target);
    object_free(original);
}

TEST_F(JsonRoundTrip, FromJsonWantsADictionary)
{
    // An array, a bare number and text cut short all give null, so a caller cannot tell the wrong
    // kind of value from broken JSON by the result.
    EXPECT_EQ(dictionary_fromjson("[1,2]"), nullptr);
    EXPECT_EQ(dictionary_fromjson("5"), nullptr);
    EXPECT_EQ(dictionary_fromjson("{\"a\":"), nullptr);
    _dictionary *d = dictionary_fromjson("{\"a\":[1,\"x\"]}");
    ASSERT_NE(d, nullptr);
    // A long and a string side by side still count as an atom array; the elements need not share a
    // type.
    EXPECT_EQ(dictionary_entryisatomarray(d, gensym("a")), 1);
    object_free(d);
}

TEST_F(JsonRoundTrip, AtomArrayBlobs)
{
    const atom atoms[] = {long_atom(1), float_atom(2.5), sym_atom("three")};
    _atomarray *x = atomarray_new(3, atoms);
    char **blob = nullptr;
    ASSERT_EQ(atomarray_serializeblob(x, &blob), 0);
    EXPECT_STREQ(*blob, "[ 1, 2.5, \"three\" ]");
    // The target begins with a count of 1, so reading three values into it has to change its size
    // as well as its contents.
    _atomarray *y = atomarray_new(1, nullptr);
    ASSERT_EQ(atomarray_deserializeblob(y, 0, *blob), 0);
    // This is an ASSERT because the next line reads atoms[2], which must exist.
    ASSERT_EQ(y->count, 3);
    EXPECT_EQ(y->atoms[2].type, AT_SYMBOL);  // strings come back as symbols
    EXPECT_EQ(difference(obj(x), obj(y)), "");
    // A dictionary is valid JSON but no array: the call returns 0 and the three atoms stay, as
    // with a dictionary given the wrong kind of text.
    EXPECT_EQ(atomarray_deserializeblob(y, 0, "{\"a\":1}"), 0);
    EXPECT_EQ(y->count, 3);
    sysmem_freehandle(blob);
    object_free(x);
    object_free(y);
}

TEST_F(JsonRoundTrip, SkipObjectFindsTheMatchingBrace)
{
    const char *nested = R"({"a":{"b":1}},x)";
    // The result points one past the matching brace. Here the inner object closes at offset 11 and
    // the outer at 12, so 13 is the comma.
    EXPECT_EQ(json_skipobject(nested), nested + 13);
    const char *quoted = R"({"a":"}"})";
    // The brace at offset 6 lies inside a string and must not count; the real end is at offset 8,
    // which gives 9.
    EXPECT_EQ(json_skipobject(quoted), quoted + 9);
    // With no matching brace there is no end to point to, and the result is null.
    EXPECT_EQ(json_skipobject(R"({"a":)"), nullptr);
}

}  // namespace

namespace {

using namespace vorl::test;

class JsonHelpers : public JsonTest {};

TEST_F(JsonHelpers, ObjectOfClassAndMissingMethodsReadAsNull)
{
    _dictionary *d = dictionary_new();
    const atom a = obj(d);
    // The class name acts as a filter: the same atom gives its object for its own class and null
    // for another, so callers can test and fetch in one call.
    EXPECT_EQ(atom_getobjclass(&a, gensym("dictionary")), &d->ob);
    EXPECT_EQ(atom_getobjclass(&a, gensym("atomarray")), nullptr);
    EXPECT_NE(my_object_getmethod(d, gensym("getlong")), nullptr);
    EXPECT_EQ(my_object_getmethod(d, gensym("no such method")), nullptr);
    object_free(d);
}

TEST_F(JsonHelpers, NoValueTextIsAnErrorWithEmptyOutputs)
{
    // Both outputs start with values that are wrong for a failure, so the checks prove that the
    // call resets them and does not merely return -1.
    long length = 7;
    char *text = reinterpret_cast<char *>(this);
    EXPECT_EQ(dictionary_getvaluetext(nullptr, &length, &text), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(text, nullptr);
    // The first call has already cleared both outputs, so they are spoiled again before the atom
    // array version is tried.
    length = 7;
    text = reinterpret_cast<char *>(this);
    EXPECT_EQ(atomarray_getvaluetext(nullptr, &length, &text), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(text, nullptr);
}

}  // namespace
