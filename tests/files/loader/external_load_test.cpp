// Loading externals: real shared objects built with the tests, entered through "ext_main" or "main",
// made-up files for the refusals (wrong machine, not an external), the memory of failures and the
// report once per top-level patcher.
#include <gtest/gtest.h>

#include <string>

#include "support/files/loader_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "kernel/base/method_cast.h"

namespace vorl::test {
namespace {

// A receiver that keeps the numbers it is sent.
struct collector {
    // The object header comes first, so a pointer to the block from object_alloc is also a pointer
    // to ob, which is what outlet_add is given.
    object ob;
    int64_t last;
    long received;
};

// The class is made and registered on the first call and kept in the static. Later calls return
// the same class, so the name "loader.collect" is registered once however many tests ask for it.
vorlclass *collector_class()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("loader.collect", nullptr, nullptr, sizeof(collector), nullptr, 0);
        // The unary plus turns the captureless lambda into a plain function pointer, the form a
        // message method is stored in.
        class_addmethod(made, vorl::as_method(+[](collector *x, int64_t n) -> void * {
                            x->last = n;
                            ++x->received;
                            return nullptr;
                        }),
                        "int", AT_LONG, 0);
        // Registered among the classes that are not boxes, so it cannot be mistaken for one of the
        // box classes these tests look up.
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Sends the number as an "int" message through the message system instead of calling a method
// directly. The same helper therefore reaches both a box object and one of its inlets.
void send_int(void *receiver, long n)
{
    atom a;
    atom_setlong(&a, n);
    typedmess(static_cast<object *>(receiver), ps_int, 1, &a);
}

using ExternalLoad = Loader;

TEST_F(ExternalLoad, ARealExternalDefinesItsClassWithItsFileAndFolder)
{
    const short folder = externals_folder();
    ASSERT_EQ(external_load("loader.counter.qjl_x86_64", folder, gensym("loader.counter")), 0);
    EXPECT_NE(class_getifloaded(_common_symbols->s_nobox, gensym("loader.counter.seen")), nullptr)
        << "the entry point found the class it was loaded for under \"#I\"";
    EXPECT_EQ(gensym("#I")->thing, nullptr) << "the class name is bound only while the entry point runs";

    // The external registers its own class from its entry point. Finding it here shows that the
    // entry point ran, while the folder and file name checked next are details the external's code
    // never sets itself.
    vorlclass *c = class_getifloaded(_common_symbols->s_box, gensym("loader.counter"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(class_getpath(c), folder);
    EXPECT_EQ(c->file_name, gensym("loader.counter")) << "the file name without its external suffix";
    EXPECT_EQ(classname_isexternal(gensym("loader.counter")), 1);
    // The name with its external suffix must lead to the same class as the bare name.
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, gensym("loader.counter.qjl_x86_64")), c);

    object *counter = object_new_typed(_common_symbols->s_box, gensym("loader.counter"), 0, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(inlet_count(counter), 2);
    EXPECT_EQ(outlet_count(counter), 1);
    auto *sink = static_cast<collector *>(object_alloc(collector_class()));
    ASSERT_EQ(outlet_add(outlet_nth(counter, 0), &sink->ob), 0);
    // The right operand starts at 0 in counter_new, so 5 + 0 = 5 leaves the outlet.
    send_int(counter, 5);
    EXPECT_EQ(sink->last, 5);
    // The second inlet only stores its number, so nothing reaches the sink here. The next int
    // gives -1 + 100 = 99, and the sink has then received two numbers from three sends.
    send_int(inlet_nth(counter, 1), 100);
    send_int(counter, -1);
    EXPECT_EQ(sink->last, 99);
    EXPECT_EQ(sink->received, 2);
    // The counter goes first, so its outlet never holds a connection to a sink that has already
    // been freed.
    object_free(counter);
    object_free(sink);
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(ExternalLoad, AnExternalExportingOnlyMainIsEnteredThroughMain)
{
    // This object has no "ext_main", so the load succeeds only if the loader goes on to look for
    // "main".
    ASSERT_EQ(external_load("loader.mainonly.qjl_x86_64", externals_folder(), gensym("loader.mainonly")), 0);
    EXPECT_NE(class_getifloaded(_common_symbols->s_box, gensym("loader.mainonly")), nullptr);
}

// One external that cannot be loaded: the file and class name given to external_load, and the
// exact text of the first line it must post.
struct FailureCase {
    const char *name;
    const char *file;
    const char *class_name;
    const char *first_line;
};

// GoogleTest finds this by argument lookup and prints the case by its name. Without it a failing
// case would be shown as raw bytes.
void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.name; }

class ExternalLoadFailure : public Loader, public testing::WithParamInterface<FailureCase> {};

// A failure is reported, the external is then skipped silently until the table of failures is
// emptied by the main thread's deferred call, and after that it is tried (and reported) again.
TEST_P(ExternalLoadFailure, IsReportedThenSkippedUntilTheMainThreadClearsIt)
{
    // The three loads below are the same call. What differs is the state of the failure table:
    // empty, holding this external, and emptied again.
    const FailureCase &c = GetParam();
    const short folder = externals_folder();
    EXPECT_EQ(external_load(c.file, folder, gensym(c.class_name)), -1);
    // This must stop the test when nothing was posted, because front() is undefined on an empty
    // container.
    ASSERT_FALSE(core_double().lines().empty());
    EXPECT_EQ(core_double().lines().front().text, c.first_line);
    EXPECT_EQ(core_double().lines().front().kind, POST_KIND_ERROR);

    // Dropping the lines of the first attempt lets the next check see only what the second attempt
    // posts.
    core_double().clear();
    EXPECT_EQ(external_load(c.file, folder, gensym(c.class_name)), -1);
    EXPECT_TRUE(core_double().lines().empty()) << "skipped silently";

    // Runs the deferred call that empties the failure table. Without it the third load would be
    // skipped as silently as the second.
    sched_dequeue();
    EXPECT_EQ(external_load(c.file, folder, gensym(c.class_name)), -1);
    EXPECT_TRUE(was_posted(c.first_line)) << "tried again once the main thread cleared the failures";
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, gensym(c.class_name)), nullptr);
}

// The first object opens but offers neither entry point. The second calls a function nobody
// defines, so it fails earlier, while it is being opened. The two stages post different first
// lines.
INSTANTIATE_TEST_SUITE_P(
    Externals, ExternalLoadFailure,
    testing::Values(FailureCase{"NoEntryPoint", "loader.noentry.qjl_x86_64", "loader.noentry",
                                "loader.noentry: unable to load extern, object has no function named 'ext_main' or "
                                "'main'"},
                    FailureCase{"UnresolvedSymbol", "loader.unresolved.qjl_x86_64", "loader.unresolved",
                                "loader.unresolved: unable to load object bundle executable"}));

// The line naming the undefined function is searched for among all the lines, and only by the
// function's name, since the rest of its wording belongs to the system's dynamic linker.
TEST_F(ExternalLoad, TheLoaderTellsWhyASharedObjectDidNotOpen)
{
    external_load("loader.unresolved.qjl_x86_64", externals_folder(), gensym("loader.unresolved"));
    bool named = false;
    for (const PostedLine &line : core_double().lines())
        named = named || line.text.find("vorl_test_function_nobody_defines") != std::string::npos;
    EXPECT_TRUE(named);
}

// The bytes are a std::string and not a C string, because ELF headers contain zero bytes that
// would end a C string early.
struct RefusedCase {
    const char *name;
    const char *file;
    std::string bytes;
};

void PrintTo(const RefusedCase &c, std::ostream *out) { *out << c.name; }

class ExternalLoadRefused : public Loader, public testing::WithParamInterface<RefusedCase> {};

// Only files of this platform's external type or suffix are externals; nothing is posted for others.
TEST_P(ExternalLoadRefused, AnythingButAnExternalFileIsRefusedSilently)
{
    const RefusedCase &c = GetParam();
    const short folder = make_file(c.file, c.bytes);
    EXPECT_EQ(external_load(c.file, folder, gensym("refused")), -1);
    EXPECT_TRUE(core_double().lines().empty());
}

// The bundle case has a header that is right for this machine, so its suffix is what rules it out.
// The last case carries another platform's suffix as well as another machine number.
INSTANTIATE_TEST_SUITE_P(Files, ExternalLoadRefused,
                         testing::Values(RefusedCase{"Text", "plain.txt", "text"},
                                         RefusedCase{"Bundle", "bundle.qjo", elf_header(2, 1, 62)},
                                         RefusedCase{"OtherPlatform", "other.qjl_aarch64", elf_header(2, 1, 183)}));

// The file name and folder are those of an external that loads normally. The non-null memory
// pointer is what makes the call fail.
TEST_F(ExternalLoad, AnExternalIsNeverLoadedFromMemory)
{
    char memory[8] = {};
    EXPECT_EQ(external_bundleload(memory, "loader.counter.qjl_x86_64", "loader.counter", externals_folder()), -1);
    EXPECT_TRUE(was_posted("can't load extern loader.counter.qjl_x86_64 from memory"));
}

TEST_F(ExternalLoad, AMissingFileGivesThePathLayersErrorWithoutAMessage)
{
    // The file present.txt is written only to obtain a valid folder, so that the missing file is
    // the one thing wrong. The result is compared with 0 and not with -1, because the error code
    // comes from the path layer.
    const short folder = make_file("present.txt", "x");
    EXPECT_NE(external_bundleload(nullptr, "absent.qjl_x86_64", "absent", folder), 0);
    EXPECT_TRUE(core_double().lines().empty());
}

// A file's leading bytes and the answer expected for them, 1 for valid and 0 for anything else.
struct ArchitectureCase {
    const char *name;
    std::string bytes;
    long valid;
};

void PrintTo(const ArchitectureCase &c, std::ostream *out) { *out << c.name; }

class ExternalArchitecture : public Loader, public testing::WithParamInterface<ArchitectureCase> {};

TEST_P(ExternalArchitecture, OnlyA64BitLittleEndianObjectForThisMachineIsValid)
{
    const ArchitectureCase &c = GetParam();
    // The check takes a native path, so the file is written straight into the scratch folder and
    // no folder number is needed.
    const std::string native = scratch_.write("arch.qjl_x86_64", c.bytes);
    EXPECT_EQ(external_bundleload_contains_valid_architecture(native.c_str()), c.valid);
}

// The Aarch64, ThirtyTwoBit and BigEndian rows each change one argument of the valid header.
// CutShort keeps 19 bytes: the two-byte machine field starts at offset 18, so the file ends in the
// middle of it.
INSTANTIATE_TEST_SUITE_P(
    Headers, ExternalArchitecture,
    testing::Values(ArchitectureCase{"X86_64", elf_header(2, 1, 62), 1},
                    ArchitectureCase{"Aarch64", elf_header(2, 1, 183), 0},
                    ArchitectureCase{"ThirtyTwoBit", elf_header(1, 1, 62), 0},
                    ArchitectureCase{"BigEndian", elf_header(2, 2, 62), 0},
                    ArchitectureCase{"NotElf", std::string(64, 'x'), 0},
                    ArchitectureCase{"CutShort", elf_header(2, 1, 62).substr(0, 19), 0},
                    ArchitectureCase{"Empty", "", 0}));

// Complements the made-up headers with an object from the real build, and shows that a path that
// cannot be opened answers 0.
TEST_F(ExternalLoad, TheBuiltExternalIsForThisMachine)
{
    EXPECT_EQ(external_bundleload_contains_valid_architecture(VORL_TEST_EXTERNALS_DIR "/loader.counter.qjl_x86_64"),
              1);
    EXPECT_EQ(external_bundleload_contains_valid_architecture("/nonexistent/loader.qjl_x86_64"), 0);
}

// The wrong machine is reported once per top-level patcher being loaded, whichever of its subpatchers
// asks; nothing is reported while no patcher is loading.
TEST_F(ExternalLoad, AWrongArchitectureIsReportedOncePerTopLevelPatcher)
{
    const short folder = make_file("arm.qjl_x86_64", elf_header(2, 1, 183));
    const std::string message = "arm: could not load due to incorrect architecture";
    // One attempt, made inside a loading record for the patcher, or outside any record when the
    // patcher is null.
    auto load = [&](object *patcher) {
        if (patcher)
            eventcontext_begin(8, 0, 0, patcher);
        const short result = external_load("arm.qjl_x86_64", folder, gensym("arm"));
        if (patcher)
            eventcontext_end();
        // Forgets the failure after each attempt. Otherwise the next load would be skipped as
        // already failed, and the line count would stay the same whether or not reports are kept
        // to one per patcher.
        external_loadfailclear();
        return result;
    };
    object *first = new_patcher();
    object *inside_first = new_patcher(first);
    object *second = new_patcher();

    EXPECT_EQ(load(nullptr), -1);
    EXPECT_FALSE(was_posted(message)) << "no patcher is loading";
    EXPECT_EQ(load(first), -1);
    EXPECT_EQ(core_double().lines().size(), 1u);
    EXPECT_TRUE(was_posted(message));
    // A repeated load and a load from the subpatcher both lead to the top-level patcher first,
    // which has had its report, so the count stays at 1. The unrelated second patcher then brings
    // it to 2.
    load(first);
    load(inside_first);
    EXPECT_EQ(core_double().lines().size(), 1u) << "once for the top-level patcher";
    load(second);
    EXPECT_EQ(core_double().lines().size(), 2u);

    // The memory of what was reported hangs on the top-level patcher itself, as a table from the
    // external's name to the reason. The reason is stored as a symbol pointer, hence the cast.
    object *recorded = nullptr;
    ASSERT_EQ(object_obex_lookup(first, gensym("failedexternals_arch"), &recorded), 0);
    object *why = nullptr;
    ASSERT_EQ(hashtab_lookup(reinterpret_cast<_hashtab *>(recorded), gensym("arm"), &why), 0);
    EXPECT_EQ(reinterpret_cast<symbol *>(why), gensym("could not load due to incorrect architecture"));
    for (object *p : {inside_first, first, second})
        object_free(p);
}

// The flag tells a fresh test from a remembered failure, since both return -1. It is set back to 0
// before the second call, so a 1 there could only come from testing the header again.
TEST_F(ExternalLoad, AWrongArchitectureIsSkippedUntilTheFailuresAreCleared)
{
    const short folder = make_file("arm.qjl_x86_64", elf_header(2, 1, 183));
    char native[VORL_PATH_CHARS];
    char wrong = 0;
    EXPECT_EQ(external_bundleload_preload("arm.qjl_x86_64", folder, native, &wrong), -1);
    EXPECT_EQ(wrong, 1);
    external_load("arm.qjl_x86_64", folder, gensym("arm"));
    wrong = 0;
    EXPECT_EQ(external_bundleload_preload("arm.qjl_x86_64", folder, native, &wrong), -1);
    EXPECT_EQ(wrong, 0) << "remembered as failed, not tested again";
}

}  // namespace
}  // namespace vorl::test
