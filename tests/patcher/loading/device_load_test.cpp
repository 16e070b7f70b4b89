// device_load_test.cpp: device files read block by block: the patcher block found after the type
// block, blocks refused before anything is allocated for them, the device-load information seen from
// inside the load, and the device type codes and partner version.
#include "document_fixture.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/attribute.h"
#include "vorl/obex.h"
#include "patcher/jpatcher_class.h"
#include "vorl/eventcontext.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

constexpr uint32_t type_device = 0x6B767864;  // "kvxd"
// Holds one testprobe box, whose constructor records the loader's state as it runs. One entry in
// probes() therefore means the patcher was built once.
constexpr const char *probe_patcher = R"({"patcher":{"boxes":[{"box":{"vorlclass":"testprobe","id":"p"}}]}})";

// Packs four letters with the first in the highest byte: "abcd" gives 0x61626364. The array
// reference takes exactly four characters plus the terminator, so a text of another length does
// not compile. The casts to uint8_t keep a negative char from spreading its sign into the higher
// bytes.
uint32_t code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

using DeviceLoad = Documents;

TEST_F(DeviceLoad, ThePatcherBlockIsFoundOnlyAfterTheTypeBlock)
{
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> blocks;
        long answer;
    };
    // A "ptch" block counts only once "kvpf" has gone by; one met earlier is not remembered, so
    // the same two blocks in reverse order give -1. Blocks with other tags, even empty ones, are
    // passed over.
    const Case cases[] = {
        {"type then patcher", {{"kvpf", "aaaa"}, {"ptch", "{}"}}, 0},
        {"other blocks between", {{"abcd", "123"}, {"kvpf", "mmmm"}, {"xxxx", ""}, {"ptch", "{}"}}, 0},
        {"patcher first", {{"ptch", "{}"}, {"kvpf", "aaaa"}}, -1},
        {"no patcher", {{"kvpf", "aaaa"}}, -1},
        {"no type block", {{"ptch", "{}"}}, -1},
    };
    for (const Case &c : cases) {
        const short path = write("d.kvxd", device_file(c.blocks));
        char **h = nullptr;
        EXPECT_EQ(loader_loadkvxd_tohandle("d.kvxd", path, &h), c.answer) << c.name;
        if (c.answer == 0) {
            ASSERT_NE(h, nullptr) << c.name;
            EXPECT_EQ(std::string(*h, sysmem_handlesize(h)), "{}") << c.name;
            // On success the handle belongs to the caller. On failure it stays null and there is
            // nothing to free.
            sysmem_freehandle(h);
        } else {
            EXPECT_EQ(h, nullptr) << c.name;
        }
    }
}

TEST_F(DeviceLoad, ABlockTagIsReadInFileOrderAndItsSizeLittleEndian)
{
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    // The first block takes 4 + 4 + 3 bytes and the empty one 4 + 4, 19 in all. The size bytes 03
    // 00 00 00 read lowest first make 3.
    const short path = write("b.bin", std::string("abcd\x03\x00\x00\x00xyzefgh\x00\x00\x00\x00", 19));
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_opensysfile("b.bin", path, &file, READ_PERM), 0);
    uint32_t tag = 0, size = 0;
    char **h = nullptr;
    ASSERT_EQ(loader_loadkvxd_nextblock_oftype(file, &tag, &size, &h), 0);
    EXPECT_EQ(tag, code("abcd"));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::string(*h, 3), "xyz");
    sysmem_freehandle(h);
    // The tag is both request and answer: 0 accepts whichever block comes next, and the call
    // overwrites it with the tag found. It has to be reset before each call, or the reader would
    // look for another "abcd".
    tag = 0;
    ASSERT_EQ(loader_loadkvxd_nextblock_oftype(file, &tag, &size, &h), 0) << "an empty block is a block";
    EXPECT_EQ(tag, code("efgh"));
    EXPECT_EQ(size, 0u);
    sysmem_freehandle(h);
    tag = 0;
    EXPECT_EQ(loader_loadkvxd_nextblock_oftype(file, &tag, &size, &h), -1) << "the end of the file";
    sysfile_close(file);
}

TEST_F(DeviceLoad, BlocksCutShortOrSizedBeyondTheFileAreRefusedWithNothingGivenOut)
{
    // The file is left just after the block's header: its data was neither allocated for nor read.
    struct Case {
        const char *name;
        std::string bytes;
        int64_t position;
    };
    // The first case has only two of the four size bytes, so reading stops at 6, the end of the
    // file. The second claims 5 bytes with 2 left. The third claims 0xFFFFFFF0, which would be -16
    // as a signed 32-bit number and slip past a signed comparison. The last puts the bad size on a
    // block that is only to be skipped, so skipping needs the same check.
    const Case cases[] = {
        {"header cut short", std::string("ptch\x02\x00", 6), 6},
        {"size beyond the bytes left", std::string("ptch\x05\x00\x00\x00{}", 10), 8},
        {"size near 4 GB", std::string("ptch\xF0\xFF\xFF\xFF{}", 10), 8},
        {"skipped block beyond the file",
         std::string("abcd\xF0\xFF\xFF\x7F", 8) + std::string("ptch\x02\x00\x00\x00{}", 10), 8},
    };
    for (const Case &c : cases) {
        const short path = write("bad.kvxd", c.bytes);
        sysfile_handle file = nullptr;
        ASSERT_EQ(path_opensysfile("bad.kvxd", path, &file, READ_PERM), 0);
        uint32_t tag = code("ptch"), size = 99;
        // Tag, size and handle all start with values other than zero, so the checks below prove
        // that a failing call resets them rather than leaves them alone. The pointer is only
        // compared, never followed.
        char **h = reinterpret_cast<char **>(&size);
        EXPECT_EQ(loader_loadkvxd_nextblock_oftype(file, &tag, &size, &h), -1) << c.name;
        EXPECT_EQ(h, nullptr) << c.name;
        EXPECT_EQ(size, 0u) << c.name;
        EXPECT_EQ(tag, 0u) << c.name;
        int64_t position = -1;
        sysfile_getpos(file, &position);
        EXPECT_EQ(position, c.position) << c.name;
        sysfile_close(file);
    }
}

TEST_F(DeviceLoad, ADeviceLoadsItsPatcherWithItsInformationSeenInside)
{
    const short path = write("synth.kvxd", device_file({{"kvpf", "iiii"}, {"ptch", probe_patcher}}));
    object *p = lowload_type("synth.kvxd", path, type_device, 0, nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ispatcher(p));
    ASSERT_EQ(probes().size(), 1u);
    EXPECT_EQ(probes()[0].device_name, "synth.kvxd");
    // The probe copied the name and type while its box was being built. After the load the
    // information is gone, as the next checks show, so it could not be read here.
    EXPECT_EQ(probes()[0].device_type, static_cast<long>(code("iiii")));
    EXPECT_EQ(fileutils_is_lowload_kvxd(nullptr), 0) << "the context is closed";
    EXPECT_EQ(fileutils_get_kvxd_info(), nullptr);
    EXPECT_EQ(queue_log(), (std::vector<std::string>{"clear", "patcher", "clear"})) << "an outermost load";
    object_free(p);
}

TEST_F(DeviceLoad, AnUnknownDeviceTypeIsNotRecordedAndABrokenPatcherIsReported)
{
    const short path = write("odd.kvxd", device_file({{"kvpf", "zzzz"}, {"ptch", probe_patcher}}));
    object *p = lowload_type("odd.kvxd", path, type_device, 0, nullptr, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(probes().size(), 1u);
    // An unknown type does not stop the load: the patcher is built as usual and the type seen
    // inside is 0.
    EXPECT_EQ(probes()[0].device_type, 0);
    object_free(p);

    write("broken.kvxd", device_file({{"kvpf", "aaaa"}, {"ptch", "{\"patcher\": nope}"}}));
    // Starts as a non-null pointer that is no dictionary, so the null expected below must have
    // been written by the loader. The second call, on the intact file, shows that the earlier
    // failure does not affect a later load; its dictionary is the caller's to free.
    _dictionary *d = reinterpret_cast<_dictionary *>(&p);
    loader_getpatcherdictionary_fromkvxd("broken.kvxd", path, &d);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(posted_count("error parsing patcher file broken.kvxd"), 1);
    loader_getpatcherdictionary_fromkvxd("odd.kvxd", path, &d);
    ASSERT_NE(d, nullptr);
    object_free(d);
}

// The patcher constructor asks the device-load tests: the first patcher made during a device load is the
// device's top-level patcher (the project's toolbar, whether the device is frozen), every later one is
// not, and outside a load nothing is marked.
TEST_F(DeviceLoad, TheFirstPatcherOfADeviceLoadIsItsTopLevelOne)
{
    // Calls the patcher constructor directly with the document as its one argument, so no file is
    // read and only the open event context can make the results differ.
    const auto made = [](_dictionary *d) {
        atom a;
        atom_setobj(&a, d);
        return reinterpret_cast<object *>(jpatcher_new(nullptr, 1, &a));
    };
    const auto toolbar = [](object *p) { return std::string(object_attr_getsym(p, gensym("toolbarid"))->name); };
    // The entry holds a plain integer in a pointer's place, so it is cast back, not followed. A
    // patcher without the entry gives -1, which keeps "not recorded" apart from a recorded 0.
    const auto frozen = [](object *p) {
        object *value = reinterpret_cast<object *>(-1);
        return object_obex_lookup(p, gensym("frozen"), &value) == 0 ? reinterpret_cast<intptr_t>(value) : -1;
    };
    _dictionary *document = dictionary_new();
    dictionary_appenddictionary(document, gensym("patcher"), &dictionary_new()->ob);

    _dictionary *info = dictionary_new();
    dictionary_appendlong(info, gensym("frozen"), 1);
    // Plays the part of a device load: patchers made before the matching end see info, with its
    // frozen value of 1. Of the two made inside, only the first takes the mark. The info is freed
    // after the context has ended, so it stays valid throughout.
    eventcontext_begin(8, 1027, 0, info);
    object *top = made(document);
    object *later = made(document);
    eventcontext_end();
    object *outside = made(document);
    ASSERT_TRUE(top && later && outside);
    EXPECT_EQ(toolbar(top), "projectpatcher");
    EXPECT_EQ(frozen(top), 1);
    EXPECT_NE(toolbar(later), "projectpatcher");
    EXPECT_EQ(frozen(later), -1);
    EXPECT_NE(toolbar(outside), "projectpatcher");
    for (object *p : {top, later, outside})
        object_free(p);
    object_free(info);
    object_free(document);
}

TEST(DeviceCodes, TypeCodesByIndexAndTheProcessingKinds)
{
    // The valid indexes run from 1 to 5; 0 and 6, just outside either end, give 0.
    const std::pair<long, uint32_t> by_index[] = {{0, 0},
                                                  {1, code("aaaa")},
                                                  {2, code("mmmm")},
                                                  {3, code("iiii")},
                                                  {4, code("nagg")},
                                                  {5, code("natt")},
                                                  {6, 0}};
    for (const auto &[index, expected] : by_index)
        EXPECT_EQ(kvxdtype_to_fourcharcode(index), expected) << index;
    const std::pair<uint32_t, long> processing[] = {
        {code("aaaa"), 1}, {code("iiii"), 1}, {code("mmmm"), 1}, {code("nagg"), 0}, {code("natt"), 0}, {0, 0}};
    for (const auto &[type, expected] : processing)
        EXPECT_EQ(is_processing_kvxd_type(type), expected) << type;
}

TEST(DeviceCodes, ThePartnerMajorVersionIsReadFromTheBoundText)
{
    symbol *binding = gensym("##ZarnVersionString##");
    // At most two digits are read, so "123.0" gives 12, and a text that does not start with a
    // digit gives -1.
    const std::pair<const char *, long> cases[] = {{"11.3.2", 11}, {"9", 9}, {"123.0", 12}, {"x.1", -1}};
    for (const auto &[text, expected] : cases) {
        binding->thing = gensym(text);
        // No case expects -7, so a call that reports success without storing a version fails the
        // comparison below, which takes the version on success and the error code otherwise.
        long major = -7;
        const long answer = zarn_major_version(&major);
        EXPECT_EQ(answer == 0 ? major : answer, expected) << text;
    }
    // The symbol outlives the test, so the binding is removed here, which also sets up the last
    // case: with nothing bound the answer is -1.
    binding->thing = nullptr;
    long major = 0;
    EXPECT_EQ(zarn_major_version(&major), -1);
}

}  // namespace
}  // namespace vorl::test
