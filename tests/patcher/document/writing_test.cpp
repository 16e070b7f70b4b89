// Writing a patcher straight to its file, disposing of patchers, the class factories of namespaces, the
// collector of file-usage messages, the per-object copy of a collection, the snippet test of patcher
// files and the re-resolving of object paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace fs = std::filesystem;

namespace {

// The test's scratch folder, made the default path while it lives, and subfolders with their path ids.
struct WrittenFolder {
    // Declaration order matters: scratch must exist before path is derived from it, and
    // saved_default reads the old default before the constructor body replaces it.
    vorl::test::ScratchFolder scratch{"patcher_writing"};
    short path = id_of(scratch.path().string());
    short saved_default = path_getdefault();

    WrittenFolder() { path_setdefault(path, 0); }
    // Runs before the members are destroyed, so the default path stops pointing at the scratch
    // folder while that folder still exists.
    ~WrittenFolder() { path_setdefault(saved_default, 0); }
    fs::path file(const std::string &name) const { return scratch.path() / name; }
    short subfolder(const std::string &name) const { return id_of(scratch.make_folder(name)); }

    // Turns a folder's path string into its path id. A failed lookup is reported through EXPECT,
    // because ASSERT cannot be used in a function that returns a value; the id then stays 0 if the
    // call left it alone, and the test goes on.
    static short id_of(const std::string &folder)
    {
        short id = 0;
        char name[VORL_PATH_CHARS] = {};
        EXPECT_EQ(path_frompathname(folder.c_str(), &id, name), 0);
        return id;
    }
};

// Two boxes hold patchers of the same class namespace and the third holds one that names none, so
// the same text serves both the shared and the default factory. Tests reach the inner patchers by
// these box ids.
constexpr const char *with_subpatchers = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"p one","patching_rect":[10,10,60,22],
 "patcher":{"classnamespace":"dsp.writingtest","boxes":[]}}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"p two","patching_rect":[10,50,60,22],
 "patcher":{"classnamespace":"dsp.writingtest","boxes":[]}}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"p plain","patching_rect":[10,90,60,22],
 "patcher":{"boxes":[]}}}]}})";

class PatcherWriting : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last; the flags replaced here are kept in
        // flags_ until TearDown puts them back.
        PatcherRun::SetUp();
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        // Patchers go before the flags are restored and before the base fixture closes. A test's
        // own WrittenFolder is already gone by now, since locals are destroyed before TearDown.
        for (object *p : made_)
            object_free(p);
        vorl_target_flags_exchange(flags_);
        PatcherRun::TearDown();
    }
    // Loads a patcher from JSON text and hands its ownership to made_, so a test must not free the
    // result. A failed load returns null and is not recorded, hence the ASSERT_NE after the calls.
    _jpatcher *from_text(const std::string &text)
    {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        if (p)
            made_.push_back(p);
        return reinterpret_cast<_jpatcher *>(p);
    }
    static _jpatcher *sub(_jpatcher *p, const char *id)
    {
        // There is no check for a missing box here, so the id has to be one that is still in the
        // patcher.
        return reinterpret_cast<_jpatcher *>(jbox_getobject(jpatcher_getboxfromid(p, gensym(id))));
    }
    static void drain_queue()
    {
        // Makes four passes without asking whether the queue is empty. A chain of work that
        // requeues itself for longer than that would still be pending when the test looks at the
        // result.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    // Picks the console lines of kind 1, in console order. Lines from earlier steps count too,
    // which is why tests call clear_console just before the step they judge.
    static std::vector<std::string> errors()
    {
        std::vector<std::string> out;
        for (const auto &line : console())
            if (line.kind == 1)
                out.push_back(line.text);
        return out;
    }

    // Patchers that TearDown frees, in the order they were loaded.
    std::vector<object *> made_;

private:
    int flags_ = 0;
};

TEST_F(PatcherWriting, WriteWithoutAViewSavesToThePatchersOwnFileAndOnlyWhenItHasOne)
{
    WrittenFolder folder;
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    // A patcher read from a buffer has no file name yet, so the direct write has no target.
    jpatcher_dowrite(p);
    EXPECT_TRUE(fs::is_empty(folder.scratch.path())) << "no file, no view: nothing";

    // Name and folder id together say where the patcher is written, so both have to be set.
    p->filename = gensym("own.vorlpat");
    p->vol = folder.path;
    // The message defers the write, unlike the direct jpatcher_dowrite call above, so the file may
    // appear only after the queue is drained.
    object_method(p, gensym("write"));
    EXPECT_FALSE(fs::exists(folder.file("own.vorlpat"))) << "the write waits for the main thread's queue";
    drain_queue();
    ASSERT_TRUE(fs::exists(folder.file("own.vorlpat")));
    // Looking for the text of an inner box shows that the contents were written, not just an empty
    // file created.
    EXPECT_NE(vorl::test::ScratchFolder::read(folder.file("own.vorlpat")).find("\"p two\""), std::string::npos);

    // The file is removed while the patcher keeps its name and folder. If it is absent afterwards,
    // the runtime flags are what stopped the write.
    fs::remove(folder.file("own.vorlpat"));
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    jpatcher_dowrite(p);
    jpatcher_dowriteas(p);
    EXPECT_FALSE(fs::exists(folder.file("own.vorlpat"))) << "runtime targets write nothing";
}

TEST_F(PatcherWriting, DisposingASubpatcherRemovesItsBox)
{
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    _jpatcher *inner = sub(p, "obj-2");
    ASSERT_NE(inner, nullptr);
    // The message goes to the inner patcher, yet the effect is checked on the outer one: the box
    // holding it disappears. inner must not be used once the queue has been drained.
    object_method(inner, gensym("dispose"));
    EXPECT_NE(jpatcher_getboxfromid(p, gensym("obj-2")), nullptr) << "disposing waits for the queue";
    drain_queue();
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-2")), nullptr);
    // The neighbouring subpatcher box has to survive, so removal is limited to the disposed one.
    EXPECT_NE(jpatcher_getboxfromid(p, gensym("obj-1")), nullptr);
}

// Remembers the latest object from make_text_object, so a test can tell by identity that the
// factory returned that very object.
object *g_made_by_function = nullptr;

// Ignores its arguments and makes a patcher whatever was asked for. The result therefore cannot
// come from a class lookup on the message name.
object *make_text_object(symbol *, symbol *, long, atom *)
{
    g_made_by_function = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    return g_made_by_function;
}

TEST_F(PatcherWriting, SubpatchersOfOneNamespaceShareOneFactoryWhichMakesTheNewestObject)
{
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    object *factory = jpatcher_getclassfactory(sub(p, "obj-1"));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(jpatcher_getclassfactory(sub(p, "obj-2")), factory);
    // Registering a namespace that already has a factory returns the existing one instead of a
    // second.
    EXPECT_EQ(jpatcher_classfactory_register(gensym("dsp.writingtest"), nullptr), factory);
    // obj-3 names no namespace, so its factory is the object bound to the s_pound_N symbol.
    EXPECT_EQ(jpatcher_getclassfactory(sub(p, "obj-3")), _common_symbols->s_pound_N->thing);

    // Without a creation function the factory makes the class of its namespace named by the message.
    object *made = jpatcher_classfactory_anything(factory, _common_symbols->s_jpatcher, 0, nullptr);
    EXPECT_EQ(made, nullptr) << "\"jpatcher\" is no class of the namespace";
    // A factory from jpatcher_classfactory_new belongs to the test, which frees it below; the ones
    // reached through a patcher are left alone.
    object *through_nobox = jpatcher_classfactory_new(_common_symbols->s_nobox, nullptr);
    made = jpatcher_classfactory_anything(through_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object_classname(made), _common_symbols->s_jpatcher);
    // The factory also publishes its product as the newest object, so both the return value and
    // the global are checked.
    EXPECT_EQ(g_vorl_newest.load(), made);
    object_free(made);
    object_free(through_nobox);

    // With one, the function makes it.
    object *own = jpatcher_classfactory_new(gensym("dsp.writingtest.fn"), vorl::as_method(make_text_object));
    // The message name here is not the name of a class the function would look up; the function
    // alone decides what is made.
    made = jpatcher_classfactory_anything(own, gensym("anything"), 0, nullptr);
    EXPECT_EQ(made, g_made_by_function);
    EXPECT_EQ(g_vorl_newest.load(), made);
    // Cleared before the object is freed, so the global does not keep pointing at freed memory
    // after this test.
    g_vorl_newest.store(nullptr);
    object_free(made);
    object_free(own);
}

TEST_F(PatcherWriting, TheCollectorCopiesFilesAndReportsThoseItCannotExceptNone)
{
    WrittenFolder from;
    // The destination lies inside the source folder but is a folder of its own, so data.txt can
    // exist in both places.
    const short to = from.subfolder("to");
    from.scratch.write("data.txt", "some text");
    binbuf *messages = binbuf_new();
    const std::string text = "#CX addfile data.txt " + std::to_string(from.path) + "; #CX addfile missing.txt " +
                             std::to_string(from.path) + "; #CX addfile <none> " + std::to_string(from.path) +
                             "; #CX addfilename x; #CX addpathname y; #CX copyfolder 1; #CX makefolder;";
    // binbuf_text takes the address of a modifiable character pointer, so the constant text needs
    // a cast and a variable to hold it.
    char *chars = const_cast<char *>(text.c_str());
    ASSERT_EQ(binbuf_text(messages, &chars, -1), 0);
    clear_console();
    EXPECT_EQ(jpatcher_collect_evaluate(messages, to), 0);
    EXPECT_EQ(vorl::test::ScratchFolder::read(from.file("to/data.txt")), "some text");
    EXPECT_EQ(errors(), (std::vector<std::string>{"can't open missing.txt to include"})) << "\"<none>\" is quiet";
    EXPECT_EQ(gensym("#CX")->thing, nullptr) << "bound only while the messages run";
    EXPECT_EQ(jpatcher_collect_destination(), 0);
    // The same messages are refused when the destination is 0, with -1 in place of the 0 returned
    // for a run that took place.
    EXPECT_EQ(jpatcher_collect_evaluate(messages, 0), -1);
    // "#CX" is bound for the whole process: another thread may not evaluate the messages.
    std::filesystem::remove(from.file("to/data.txt"));
    // Starts at 0, the success value, so the -1 below can only come from the call on the other
    // thread.
    long elsewhere = 0;
    // The thread is joined before elsewhere is read, so the captured references stay valid and the
    // result needs no further synchronization.
    std::thread([&] { elsewhere = jpatcher_collect_evaluate(messages, to); }).join();
    EXPECT_EQ(elsewhere, -1);
    // The earlier copy was removed beforehand, so a file found here would have been copied by the
    // refused call.
    EXPECT_FALSE(std::filesystem::exists(from.file("to/data.txt")));
    object_free(messages);
}

TEST_F(PatcherWriting, CollectingAPatcherCopiesItsFileOrReportsItUnsaved)
{
    WrittenFolder from;
    const short to = from.subfolder("to");
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    clear_console();
    // The subpatcher has no file of its own, so there is nothing to copy and the failure goes to
    // the console.
    jpatcher_collectobject_cb(&sub(p, "obj-1")->p_ob, to);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Could not collect a patcher (it might be unsaved)"}));

    // The text on disk differs from the patcher in memory, which has three boxes. Finding the same
    // short text in the destination shows that the file is copied, not saved again from memory.
    from.scratch.write("top.vorlpat", "{\"patcher\":{}}");
    p->filename = gensym("top.vorlpat");
    p->vol = from.path;
    clear_console();
    jpatcher_collectobject_cb(&p->p_ob, to);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(vorl::test::ScratchFolder::read(from.file("to/top.vorlpat")), "{\"patcher\":{}}");
}

TEST_F(PatcherWriting, ASnippetIsAFileWhoseFirstBpatcherBoxIsEmbedded)
{
    WrittenFolder folder;
    // Builds one box with the given class and embed value; the cases join several with commas to
    // control their order.
    const auto box = [](const char *cls, int embed) {
        return std::string(R"({"box":{"id":"b","vorlclass":")") + cls + R"(","embed":)" + std::to_string(embed) + "}}";
    };
    struct Case {
        const char *name;
        std::string boxes;
        long answer;
    };
    // The first bpatcher decides: with embed 0 followed by embed 1 the answer is 0. Boxes of other
    // classes are passed over, so an embedded newobj before an embedded bpatcher still gives 1,
    // and on its own gives 0.
    const Case cases[] = {
        {"FirstEmbedded", box("bpatcher", 1), 1},
        {"FirstNotEmbeddedLaterIs", box("bpatcher", 0) + "," + box("bpatcher", 1), 0},
        {"OtherBoxesFirst", box("newobj", 1) + "," + box("bpatcher", 1), 1},
        {"NoBpatcher", box("newobj", 1), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".vorlpat";
        folder.scratch.write(file, R"({"patcher":{"boxes":[)" + c.boxes + "]}}");
        // Only the bare file name is passed. It is found because WrittenFolder made the scratch
        // folder the default path.
        EXPECT_EQ(jpatcher_file_contains_bpatcher(file.c_str()), c.answer);
    }
    // A file that cannot be found and a null name both count as no snippet.
    EXPECT_EQ(jpatcher_file_contains_bpatcher("absent.vorlpat"), 0);
    EXPECT_EQ(jpatcher_file_contains_bpatcher(nullptr), 0);
}

long g_updated = 0;
void count_update(object *) { ++g_updated; }

TEST_F(PatcherWriting, UpdatingPathsAsksEachBoxOfThePatcherOnly)
{
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    // Every subpatcher box's patcher answers "updatepath" through the counting method.
    vorlclass *c = object_class(sub(p, "obj-1"));
    ASSERT_NE(c, nullptr);
    // The counter is a global, so it is zeroed right before the call that is measured.
    g_updated = 0;
    class_addmethod(c, vorl::as_method(count_update), "updatepath", 0);
    EXPECT_EQ(jpatcher_updateobjectpaths(p), 0);
    EXPECT_EQ(g_updated, 3) << "the three boxes, not their contents";
}

TEST_F(PatcherWriting, APatcherWhoseFileMovedHandsOverToItsFileChangedHandling)
{
    WrittenFolder folder;
    // The file is written to "new" only, while the patcher first claims to live in "old".
    const short old_home = folder.subfolder("old"), new_home = folder.subfolder("new");
    _jpatcher *p = from_text(with_subpatchers);
    ASSERT_NE(p, nullptr);
    folder.scratch.write("new/moved.vorlpat", "{}");
    p->filename = gensym("moved.vorlpat");
    p->vol = old_home;
    // Lookup by name now leads to the new folder. The destructor of folder restores the default
    // from before the test, so this change needs no undoing here.
    path_setdefault(new_home, 0);
    // The file turns up in a folder other than vol, so the answer is 1 and the boxes are not the
    // subject; once vol names the new folder the answer drops to 0.
    EXPECT_EQ(jpatcher_updateobjectpaths(p), 1);
    p->vol = new_home;
    EXPECT_EQ(jpatcher_updateobjectpaths(p), 0) << "found where it was";
    // Runs what the calls above queued while the patcher and its folder still exist.
    drain_queue();
}

}  // namespace

namespace {

std::vector<std::string> g_fileformat;

// Stores the name of each argument; atom_getsym is applied without a type check, so the message is
// expected to carry symbols only.
void record_fileformat(object *, symbol *, long ac, atom *av)
{
    for (long i = 0; i < ac; ++i)
        g_fileformat.push_back(atom_getsym(av + i)->name);
}

TEST(PatcherFileFormats, JsonIsRegisteredThroughTheGlobalObjectWhenThereIsOne)
{
    symbol *global = _common_symbols->s_vorl;
    // This test has no fixture to clean up, so the previous binding is kept and put back by hand.
    void *saved = global->thing;
    // With nothing bound there is no object to receive the message, and the call must simply do
    // nothing.
    global->thing = nullptr;
    g_fileformat.clear();
    jpatcher_registerfileformats();
    EXPECT_TRUE(g_fileformat.empty());

    vorlclass *c = class_new("fileformat_recorder", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_addmethod(c, vorl::as_method(record_fileformat), "fileformat", AT_VARARGS, 0);
    object *recorder = static_cast<object *>(object_alloc(c));
    global->thing = recorder;
    jpatcher_registerfileformats();
    EXPECT_EQ(g_fileformat, (std::vector<std::string>{".json", "JSON"}));
    // The old binding returns before the recorder is freed, so the global symbol does not refer to
    // a freed object.
    global->thing = saved;
    object_free(recorder);
}

}  // namespace

namespace {

// Adds one message of the form the collector evaluates: "#CX addfile used.txt 0", four atoms in
// all.
void report_one_file(object *, binbuf *messages)
{
    atom av[4];
    atom_setsym(av, gensym("#CX"));
    atom_setsym(av + 1, gensym("addfile"));
    atom_setsym(av + 2, gensym("used.txt"));
    atom_setlong(av + 3, 0);
    binbuf_insert(messages, nullptr, 4, av);
}

TEST(PatcherFileUsage, AnObjectAnsweringFileUsageReportsIntoTheMessages)
{
    vorlclass *c = class_new("fileusage_reporter", nullptr, nullptr, sizeof(object), nullptr, 0);
    // AT_DIRECT passes the binbuf pointer to the method as it is, without packing it into atoms.
    class_addmethod(c, vorl::as_method(report_one_file), "fileusage", AT_DIRECT, 0);
    object *reporter = static_cast<object *>(object_alloc(c));
    object *silent = static_cast<object *>(
        object_alloc(class_new("fileusage_silent", nullptr, nullptr, sizeof(object), nullptr, 0)));
    binbuf *messages = binbuf_new();
    // Measures the messages as text. binbuf_totext hands over a new handle on each call, which has
    // to be freed here; n stays 0 when there is no text.
    const auto size = [&] {
        char **h = nullptr;
        long n = 0;
        binbuf_totext(messages, &h, &n);
        if (h)
            sysmem_freehandle(h);
        return n;
    };
    // The return value is 0 with or without a report, so only the size of the messages shows
    // whether the object answered.
    EXPECT_EQ(jpatcher_fileusage(messages, silent), 0);
    EXPECT_EQ(jpatcher_fileusage(messages, nullptr), 0);
    EXPECT_EQ(size(), 0);
    EXPECT_EQ(jpatcher_fileusage(messages, reporter), 0);
    EXPECT_GT(size(), 0);
    object_free(messages);
    object_free(silent);
    object_free(reporter);
}

}  // namespace
