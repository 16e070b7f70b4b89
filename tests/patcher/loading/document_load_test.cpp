// document_load_test.cpp: documents opened by path and type: JSON patchers with their abstractions
// parsed once per outermost load, the refusal of a patcher that loads itself, text files routed to
// the patcher loader or the text editor, load bangs at the end of the outermost load and around
// suspensions, and the start-up file's binding of "//".
#include <cstring>
#include <fstream>
#include <string>

#include "document_fixture.h"
#include "kernel/system/pools.h"
#include "vorl/jsonreader.h"
#include "vorl/jpatcher_api.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {


using DocumentLoad = Documents;

// The process's resident size and its peak since the peak was last reset, in KiB, from the kernel.
struct Resident {
    long now = 0;
    long peak = 0;
};

Resident resident()
{
    Resident r;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            r.now = std::stol(line.substr(6));
        else if (line.rfind("VmHWM:", 0) == 0)
            r.peak = std::stol(line.substr(6));
    }
    return r;
}

// Lowers the peak to the resident size now ("5" to clear_refs); false when the kernel refuses.
bool reset_peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

// A patcher file of n "testlink" boxes, each box's outlet to the next box's inlet.
std::string chain_file(long n)
{
    std::string boxes;
    std::string lines;
    for (long i = 1; i <= n; ++i) {
        const std::string id = "\"obj-" + std::to_string(i) + "\"";
        boxes += (i > 1 ? ",\n" : "") + std::string("{\"box\": {\"id\": ") + id +
                 ", \"vorlclass\": \"testlink\", \"patching_rect\": [" + std::to_string(20 + 60 * (i % 100)) + ".0, " +
                 std::to_string(20 + 30 * (i / 100)) + ".0, 40.0, 22.0]}}";
        if (i > 1)
            lines += (i > 2 ? ",\n" : "") + std::string("{\"patchline\": {\"source\": [\"obj-") + std::to_string(i - 1) +
                     "\", 0], \"destination\": [" + id + ", 0]}}";
    }
    return "{\"patcher\": {\"boxes\": [" + boxes + "],\n\"lines\": [" + lines + "]}}\n";
}

// A large patcher read from its file is not held beside its whole document: each box's and cord's
// dictionary goes once the box or cord is made from it, so the load's peak, read from the process,
// stays within the document and half the patcher it makes (the document alone is measured first, its
// text parsed in the same process); a load that kept the whole document while it made the patcher
// peaked at both.
TEST_F(DocumentLoad, ALargePatcherIsNeverHeldBesideItsWholeDocument)
{
    constexpr long kBoxes = 10000;
    const std::string text = chain_file(kBoxes);
    const short path = write("chain.vorlpat", text);
    ASSERT_TRUE(reset_peak());
    const Resident before_parse = resident();
    t_jsonreader *reader = jsonreader_new();
    atom parsed;
    ASSERT_EQ(jsonreader_parse_len(reader, text.c_str(), static_cast<long>(text.size()), &parsed), 0);
    object_free(reader);
    const long document = resident().now - before_parse.now;
    object_free(atom_getobj(&parsed));
    vorl::system::pool::trim();

    ASSERT_TRUE(reset_peak());
    const Resident before = resident();
    object *p = jpatcher_load("chain.vorlpat", path, 0, nullptr);
    ASSERT_NE(p, nullptr);
    const Resident after = resident();
    long boxes = 0;
    for (object *b = jpatcher_get_firstobject(p); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        ++boxes;
    long cords = 0;
    for (object *c = jpatcher_get_firstline(p); c; c = jpatchline_get_nextline(c))
        ++cords;
    EXPECT_EQ(boxes, kBoxes);
    EXPECT_EQ(cords, kBoxes - 1);
    const long held = after.now - before.now;
    const long peak = after.peak - before.now;
    EXPECT_GT(held, 0);
    EXPECT_LT(peak, document + held / 2) << "peak " << peak << " KiB, patcher " << held << " KiB, document " << document
                                     << " KiB";
    free_document(p);
}

TEST_F(DocumentLoad, APatcherHoldingItsOwnNameIsRefusedInsideAndStillLoads)
{
    const short path = write("selfie.vorlpat", patcher_using({"selfie"}));
    object *p = fileload("selfie.vorlpat", path);
    ASSERT_NE(p, nullptr) << "the outer patcher loads";
    EXPECT_TRUE(ispatcher(p));
    ASSERT_EQ(abstractions().size(), 1u);
    EXPECT_EQ(abstractions()[0], nullptr) << "the box's load is refused";
    EXPECT_EQ(posted_count("patcher attempting to load itself: selfie.vorlpat"), 1);
    EXPECT_EQ(posted_count("perhaps you have mistakenly named a patcher file the same name as an object it contains. "
                           "this is not permitted."),
              1);
    free_document(p);
    // The chain unwound: the same file opens again without a refusal.
    core_double().clear();
    object *again = fileload("selfie.vorlpat", path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(posted_count("patcher attempting to load itself: selfie.vorlpat"), 1);
    free_document(again);
}

TEST_F(DocumentLoad, AnAbstractionUsedTwentyTimesIsReadAndParsedOnce)
{
    const short path = write("child.vorlpat", empty_patcher);
    write("outer.vorlpat", patcher_using(std::vector<std::string>(20, "child")));
    // After the first box has loaded it, the file on disk stops being a patcher: the later boxes must
    // still get patchers, from the parse of the first read.
    before_abstraction() = [this] {
        if (abstractions().size() == 1)
            write("child.vorlpat", "not json at all, \"patcher\"");
    };
    object *p = fileload("outer.vorlpat", path);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(abstractions().size(), 20u);
    for (object *made : abstractions())
        EXPECT_NE(made, nullptr);
    EXPECT_EQ(posted_count("error parsing patcher file child.vorlpat"), 0);
    free_document(p);
    // The cache belonged to that load: the next load reads the file as it is now.
    EXPECT_EQ(fileload("child.vorlpat", path), nullptr);
    EXPECT_EQ(posted_count("error parsing patcher file child.vorlpat"), 1);
}

TEST_F(DocumentLoad, TextFilesGoToThePatcherLoaderOrTheTextEditorByTheirKey)
{
    const std::string padding(300, ' ');
    struct Case {
        const char *name;
        std::string bytes;
        uint32_t type;
        bool patcher;
        bool edited;
    };
    const Case cases[] = {
        {"a.vorlpat", empty_patcher, FILETYPE_TEXT, true, false},
        {"b.vorlpat", padding + empty_patcher, FILETYPE_TEXT, false, true},
        {"c.vorlpat", padding + empty_patcher, type_json, false, true},
        {"d.txt", "some words", FILETYPE_TEXT, false, true},
        {"e.vorlref.xml", "<x/>", FILETYPE_TEXT, false, false},
        {"f.vorlpat", empty_patcher, 0x61626364 /* a type not loaded */, false, false},
    };
    for (const Case &c : cases) {
        editor_log().clear();
        const short path = write(c.name, c.bytes);
        object *p = fileload_type(c.name, path, c.type);
        EXPECT_EQ(p != nullptr && ispatcher(p), c.patcher) << c.name;
        EXPECT_EQ(editor_log(), c.edited ? std::vector<std::string>{c.name} : std::vector<std::string>{}) << c.name;
        if (p)
            free_document(p);
    }
}

TEST_F(DocumentLoad, APatcherLearnsItsFileFromTheLoad)
{
    const short path = write("named.vorlpat", empty_patcher);
    object *p = fileload("named.vorlpat", path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(object_attr_getsym(p, gensym("filename")), gensym("named.vorlpat"));
    // The window's title and the file's full path come from the same identity.
    EXPECT_EQ(object_attr_getsym(p, gensym("name")), gensym("named"));
    EXPECT_EQ(object_attr_getsym(p, gensym("fulltitle")), gensym("named"));
    char expected[VORL_PATH_CHARS] = {};
    path_topathname(path, "named.vorlpat", expected);
    EXPECT_STREQ(object_attr_getsym(p, gensym("filepath"))->name, expected);
    free_document(p);
}

TEST_F(DocumentLoad, LoadBangsRunOnceAtTheEndOfTheOutermostLoad)
{
    const short path = write("child.vorlpat", empty_patcher);
    write("outer.vorlpat", patcher_using({"child", "child"}));
    object *p = fileload("outer.vorlpat", path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(queue_log(), (std::vector<std::string>{"clear", "patcher", "clear"}));
    EXPECT_EQ(loadbang_patchers(), std::vector<object *>{p}) << "only the outermost patcher";
    free_document(p);
}

TEST_F(DocumentLoad, SuspendedLoadBangsRunOnceAtTheLastResume)
{
    const short path = write("doc.vorlpat", empty_patcher);
    EXPECT_EQ(loadbang_suspend(), 1);
    EXPECT_EQ(loadbang_suspend(), 2);
    EXPECT_EQ(queue_log(), std::vector<std::string>{"clear"}) << "the first suspension empties the queue";
    object *p = fileload("doc.vorlpat", path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(queue_log(), std::vector<std::string>{"clear"}) << "no run while suspended";
    EXPECT_EQ(loadbang_resume(), 1);
    EXPECT_EQ(queue_log(), std::vector<std::string>{"clear"});
    EXPECT_EQ(loadbang_resume(), 0);
    EXPECT_EQ(queue_log(), (std::vector<std::string>{"clear", "dequeue"}));
    EXPECT_EQ(loadbang_resume(), 0) << "an unpaired resume runs nothing and counts no further";
    EXPECT_EQ(queue_log().size(), 2u);
    free_document(p);
}

TEST_F(DocumentLoad, AnEmptyBufferMakesAnEmptyPatcherWithItsLoadBangRun)
{
    object *p = lowload_jpatcher_frombuffer(nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ispatcher(p));
    EXPECT_EQ(queue_log(), (std::vector<std::string>{"clear", "patcher", "clear"}));
    EXPECT_EQ(g_loader_inlowload, 0);
    EXPECT_EQ(g_vorl_no_unlock, 0);
    free_document(p);
}

TEST_F(DocumentLoad, JsonTextThatDoesNotMakeAPatcherIsReported)
{
    struct Case {
        const char *text;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {R"({"patcher": nope})", {"error parsing patcher file mem.vorlpat"}},
        {R"({"patcher":{"boxes":[)", {}},
        {R"({"other":{}})", {"patcher file mem.vorlpat missing patcher!"}},
    };
    for (const Case &c : cases) {
        core_double().clear();
        EXPECT_EQ(jpatcher_load_frombuffer("mem.vorlpat", 0, c.text, static_cast<long>(std::strlen(c.text)), 0, nullptr),
                  nullptr)
            << c.text;
        for (const std::string &line : c.posted)
            EXPECT_EQ(posted_count(line), 1) << c.text;
    }
    EXPECT_EQ(jpatcher_load_fromdictionary("x", 0, nullptr, 0, nullptr), nullptr);
}

TEST_F(DocumentLoad, ADictionaryGetsItsFileArgumentsAndNamespaceAndStaysTheCallers)
{
    _dictionary *d = dictionary_new();
    _dictionary *inner = dictionary_new();
    atom stale;
    atom_setsym(&stale, gensym("stale"));
    dictionary_appendatoms(inner, gensym("arguments"), 1, &stale);
    dictionary_appenddictionary(d, gensym("patcher"), reinterpret_cast<object *>(inner));
    atom args[2];
    atom_setlong(args, 7);
    atom_setsym(args + 1, gensym("x"));
    object *p = jpatcher_load_fromdictionary_namespace("doc.vorlpat", folder(), d, 2, args, gensym(""));
    ASSERT_NE(p, nullptr);
    symbol *s = nullptr;
    long vol = 0, count = 0;
    atom *stored = nullptr;
    EXPECT_EQ(dictionary_getsym(inner, gensym("filename"), &s), 0);
    EXPECT_EQ(s, gensym("doc.vorlpat"));
    EXPECT_EQ(dictionary_getlong(inner, gensym("vol"), &vol), 0);
    EXPECT_EQ(vol, folder());
    EXPECT_EQ(dictionary_getsym(inner, gensym("classnamespace"), &s), 0);
    EXPECT_EQ(s, gensym("box")) << "an empty namespace means box";
    ASSERT_EQ(dictionary_getatoms(inner, gensym("arguments"), &count, &stored), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getlong(stored), 7);
    free_document(p);
    object_free(d);
}

TEST_F(DocumentLoad, ABulkLoadKeepsOneCacheUntilADeviceLoadEndsIt)
{
    const short path = write("child.vorlpat", empty_patcher);
    jpatcher_bulk_load_begin();
    object *first = jpatcher_load("child.vorlpat", path, 0, nullptr);
    ASSERT_NE(first, nullptr);
    write("child.vorlpat", "{\"patcher\": broken");
    object *second = jpatcher_load("child.vorlpat", path, 0, nullptr);
    EXPECT_NE(second, nullptr) << "the bulk load's cache answers";
    const std::string device = device_file({{"kvpf", "aaaa"}, {"ptch", empty_patcher}});
    write("dev.kvxd", device);
    object *d = lowload_type("dev.kvxd", path, 0x6B767864 /* kvxd */, 0, nullptr, 0);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(jpatcher_load("child.vorlpat", path, 0, nullptr), nullptr) << "the device load freed the cache";
    jpatcher_bulk_load_end();
    for (object *x : {first, second, d})
        if (x)
            free_document(x);
}

TEST_F(DocumentLoad, AStartupFileSeesSlashSlashBoundToTheGlobalObjectAndIsBroughtToTheFront)
{
    object *global = reinterpret_cast<object *>(dictionary_new());
    void *was_global = _common_symbols->s_vorl->thing;
    _common_symbols->s_vorl->thing = global;
    gensym("//")->thing = gensym("before");
    const short path = write("start.vorlpat", R"({"patcher":{"boxes":[{"box":{"vorlclass":"testprobe","id":"p"}}]}})");
    EXPECT_EQ(startupfile("start.vorlpat", path, type_json), 1);
    ASSERT_EQ(probes().size(), 1u);
    EXPECT_EQ(probes()[0].comment_binding, global);
    EXPECT_EQ(gensym("//")->thing, gensym("before")) << "the binding is put back";
    EXPECT_EQ(startupfile("missing.vorlpat", path, type_json), 0);
    EXPECT_EQ(gensym("//")->thing, gensym("before"));
    gensym("//")->thing = nullptr;
    _common_symbols->s_vorl->thing = was_global;
    for (object *x : loadbang_patchers())
        free_document(x);
    free_document(global);
}

TEST(DocumentArguments, CrosshatchGivesTheTenPlaceholdersInOrder)
{
    atom argv[10];
    crosshatch(argv);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(atom_getsym(argv + i), gensym(("#" + std::to_string(i)).c_str()));
}

}  // namespace
}  // namespace vorl::test
