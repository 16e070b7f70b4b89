// The "dict" box's files: the suffix rules, reading and writing JSON and YAML by name or through the
// dialog, the notice on outlet 4, a write that cannot finish, the file remembered and watched (a change
// on disk reads it again with the same watcher), and "readagain" and "writeagain".
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dict_doubles.h"
#include "files/path/path_support.h"
#include "files/textfile/textfile_doubles.h"
#include "objects/dictobj/dictobj_files.h"
#include "support/files/files_double.h"
#include "support/kernel/fresh_process.h"
#include "support/objects/box_probe.h"
#include "vorl/path.h"
#include "vorl/sched.h"

namespace {

using Lines = std::vector<std::string>;
using vorl::dictobj::filetype_dict;
using vorl::dictobj::filetype_json;
using vorl::dictobj::filetype_yaml;
using vorl::test::BoxProbe;

struct SuffixCase {
    uint32_t type;
    const char *name;
    const char *out;
    uint32_t type_out;
    bool yaml;
};

void PrintTo(const SuffixCase &c, std::ostream *os) { *os << c.name << " type " << c.type; }

class SuffixRules : public testing::TestWithParam<SuffixCase> {};

TEST_P(SuffixRules, MakeTheNameAndTheTypeAgree)
{
    const SuffixCase &c = GetParam();
    // The suffix is appended in place, so the literal is copied into a buffer of the size the box
    // itself uses.
    char name[vorl::dictobj::file_name_size];
    std::snprintf(name, sizeof name, "%s", c.name);
    // The type is changed in place too: 0 going in comes back as the type that was chosen.
    uint32_t type = c.type;
    EXPECT_EQ(vorl::dictobj::enforce_filesuffix(name, sizeof name, type), c.yaml);
    EXPECT_STREQ(name, c.out);
    EXPECT_EQ(type, c.type_out);
}

// Type 0 lets the suffix decide, and a name with neither a JSON nor a YAML suffix gets ".json". A
// given JSON or YAML type wins over the suffix, which is then added to, not replaced. The dot in
// "dir.v2/a" belongs to the folder, so the name counts as having no suffix. The dict type leaves
// the name alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuffixRules,
    testing::Values(SuffixCase{filetype_json, "a.json", "a.json", filetype_json, false},
                    SuffixCase{filetype_json, "a.yml", "a.yml.json", filetype_json, true},
                    SuffixCase{filetype_json, "a", "a.json", filetype_json, false},
                    SuffixCase{filetype_yaml, "a.json", "a.json.yaml", filetype_yaml, false},
                    SuffixCase{filetype_yaml, "a.yaml", "a.yaml", filetype_yaml, true},
                    SuffixCase{filetype_yaml, "a.txt", "a.txt.yaml", filetype_yaml, false},
                    SuffixCase{0, "a.json", "a.json", filetype_json, false},
                    SuffixCase{0, "a.yml", "a.yml", filetype_yaml, true},
                    SuffixCase{0, "a.txt", "a.txt.json", filetype_json, false},
                    SuffixCase{0, "dir.v2/a", "dir.v2/a.json", filetype_json, false},
                    SuffixCase{filetype_dict, "a.txt", "a.txt", filetype_dict, false}));

TEST(SuffixRulesBuffer, AppendingNeverWritesPastTheBuffer)
{
    // "abcde" with ".json" needs 10 characters and a terminator, but the buffer holds 7 and a
    // terminator, so the suffix is cut after ".j".
    char name[8] = "abcde";
    uint32_t type = 0;
    vorl::dictobj::enforce_filesuffix(name, sizeof name, type);
    EXPECT_STREQ(name, "abcde.j");
}

// Runs each test in a folder of its own files, with the YAML double registered and the dialog
// double emptied. Tests watch three places: the box's outlets through heard(), the console through
// posted(), and the remembered file and watcher in the box's record.
class DictFiles : public vorl::test::PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        vorl::test::builtin_classes_up();
        vorl::test::register_yaml();
        vorl::test::files_double().clear();
        // Names without a folder, as in "read settings", are looked up in and written to the
        // test's folder because it is made the default here.
        path_setdefault(folder_id(), 0);
    }
    void TearDown() override
    {
        vorl::test::files_double().set_dialog_choice(std::nullopt);
        // The default folder is reset before the base class takes its own setup down.
        path_setdefault(0, 0);
        PathTest::TearDown();
    }
    std::string read_back(const std::string &relative) const
    {
        // A file that cannot be opened reads back as an empty string, so callers compare the text
        // rather than test for an error.
        std::ifstream in(native(relative));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static vorl::dictobj::DictBox *record(BoxProbe &box) { return reinterpret_cast<vorl::dictobj::DictBox *>(box.get()); }
    static std::vector<std::string> posted() { return vorl::test::posted_texts(); }
};

TEST_F(DictFiles, ReadAppliesTheSuffixRulesAndReadanyTakesTheNameAsItIs)
{
    // The two files hold different keys, so the key that arrives tells which one was opened: a
    // from settings.json, b from plain settings.
    make_file("settings.json", R"({ "a" : 1 })");
    make_file("settings", R"({ "b" : 2 })");
    BoxProbe box("dict files-read");
    box.send("read settings");
    box.send("get a");
    // The notice gives the name after the suffix rules, followed by 1 for success. heard() also
    // empties its list, so each check sees just what came since the one before.
    EXPECT_EQ(box.heard(), (Lines{"4: read settings.json 1", "1: a 1"}));
    box.send("readany settings");
    box.send("getkeys");
    EXPECT_EQ(box.heard(), (Lines{"4: read settings 1", "2: b"}));
    box.send("import settings.json");
    EXPECT_EQ(box.heard(), (Lines{"4: import settings.json 1"}));
}

TEST_F(DictFiles, AYamlNameIsReadAsYaml)
{
    // yaml_read refuses text without the header, so getting 3 back shows that the file went
    // through the YAML reader.
    make_file("conf.yaml", std::string(vorl::test::yaml_header) + R"({ "y" : 3 })");
    BoxProbe box("dict files-yaml");
    box.send("read conf.yaml");
    box.send("get y");
    EXPECT_EQ(box.heard(), (Lines{"4: read conf.yaml 1", "1: y 3"}));
}

TEST_F(DictFiles, AMissingFileIsReportedAndLeavesTheContents)
{
    BoxProbe box("dict files-missing");
    box.send("set k 1");
    box.heard();
    box.send("read nosuch");
    box.send("get k");
    EXPECT_EQ(posted(), (Lines{"file not found: nosuch"}));
    // The failed read reports the name as it was sent, without ".json", and 0. The key set earlier
    // still answers.
    EXPECT_EQ(box.heard(), (Lines{"4: read nosuch 0", "1: k 1"}));
}

TEST_F(DictFiles, AFileThatIsNoDictionaryIsReportedAndLeavesTheContents)
{
    make_file("broken.json", "{ not json");
    BoxProbe box("dict files-broken");
    box.send("set k 1");
    box.heard();
    box.send("read broken.json");
    EXPECT_EQ(box.heard(), (Lines{"4: read broken.json 0"}));
    // back() on an empty list is undefined, so the test stops here if nothing was posted.
    ASSERT_FALSE(posted().empty());
    EXPECT_EQ(posted().back().rfind("cannot read dictionary: ", 0), 0u) << posted().back();
}

// One write and its result. A null dialog_name means the message carries the file name itself.
struct WriteCase {
    const char *name;
    const char *message;
    const char *dialog_name;  // the dialog's choice, when the message names no file
    uint32_t dialog_type;
    const char *written;
    bool yaml;
};

void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }

class DictWrite : public DictFiles, public testing::WithParamInterface<WriteCase> {
protected:
    void SetUp() override { DictFiles::SetUp(); }
    void TearDown() override { DictFiles::TearDown(); }
};

TEST_P(DictWrite, WritesTheFormatTheSuffixRulesChoose)
{
    const WriteCase &c = GetParam();
    // The choice is laid out before the message is sent, because the dialog is answered while the
    // message runs.
    if (c.dialog_name)
        vorl::test::files_double().set_dialog_choice(vorl::test::DialogChoice{c.dialog_name, folder_id(), c.dialog_type});
    BoxProbe box("dict files-write");
    box.send("set a 1");
    box.heard();
    box.send(c.message);
    // Without a space find() gives npos and substr() keeps the whole message, so both "write
    // out.txt" and "write" yield "write".
    const std::string selector = std::string(c.message).substr(0, std::string(c.message).find(' '));
    EXPECT_EQ(box.heard(), (Lines{"4: " + selector + " " + c.written + " 1"}));
    const std::string text = read_back(c.written);
    // yaml_write puts its header at the very start of the file, so its presence there tells which
    // writer ran.
    EXPECT_EQ(text.rfind(vorl::test::yaml_header, 0) == 0, c.yaml) << text;
    EXPECT_NE(text.find("\"a\""), std::string::npos) << text;
    // The box remembers the name actually written, suffix included; equal names are one symbol, so
    // comparing pointers is enough.
    EXPECT_EQ(record(box)->file_name, gensym(c.written));
}

// The type picked in the dialog overrules the suffix: "out.json" saved as YAML becomes
// out.json.yaml. The dict type keeps "out.dict" as it is and writes it without the YAML header.
INSTANTIATE_TEST_SUITE_P(Cases, DictWrite,
                         testing::Values(WriteCase{"NoSuffix", "write out.txt", nullptr, 0, "out.txt.json", false},
                                         WriteCase{"YamlSuffix", "write out.yml", nullptr, 0, "out.yml", true},
                                         WriteCase{"DialogYaml", "write", "out.json", filetype_yaml, "out.json.yaml", true},
                                         WriteCase{"DialogJson", "export", "out", filetype_json, "out.json", false},
                                         WriteCase{"DialogDict", "write", "out.dict", filetype_dict, "out.dict", false}),
                         [](const testing::TestParamInfo<WriteCase> &tested) { return tested.param.name; });

// A write that runs out of room (here the file size the process may write, as a full disk would stop
// it) leaves the file it was to replace as it was, says so, and reports the failure on outlet 4.
TEST_F(DictFiles, AWriteThatRunsOutOfRoomLeavesTheOldFileWholeAndSaysSo)
{
    // The signal setting and the size limit hold for the whole process, and an ordinary process
    // cannot raise a hard limit again, so this runs in a process of its own.
    vorl::test::in_fresh_process([this] {
        const std::string old_text = R"({ "a" : 1 })";
        make_file("full.json", old_text);
        BoxProbe box("dict files-full");
        std::string set = "set big";
        // 20000 numbers of six digits take at least 120000 bytes, well over the 65536 allowed
        // below.
        for (int i = 0; i < 20000; ++i)
            set += " " + std::to_string(100000 + i);
        box.send(set.c_str());
        box.heard();
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the box can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit room{64 << 10, 64 << 10};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &room), 0);
        box.send("write full.json");
        EXPECT_EQ(box.heard(), (Lines{"4: write full.json 0"}));
        // The old text must be there in full: a file cut short, or emptied before the write
        // failed, would differ.
        EXPECT_EQ(read_back("full.json"), old_text);
        ASSERT_FALSE(posted().empty());
        EXPECT_EQ(posted().back().rfind("error ", 0), 0u) << posted().back();
        EXPECT_NE(posted().back().find("full.json"), std::string::npos) << posted().back();
    });
}

TEST_F(DictFiles, TheWriteDialogOffersTheThreeTypesAndItsCancelIsReported)
{
    BoxProbe box("dict files-cancel");
    // With no file used yet, "writeagain" turns into a plain "write" through the dialog, which is
    // why the notice below carries that selector.
    box.send("writeagain");
    const auto requests = vorl::test::files_double().dialog_requests();
    ASSERT_EQ(requests.size(), 1u) << "a box that never wrote asks where to write";
    EXPECT_EQ(requests[0].kind, "save");
    EXPECT_EQ(requests[0].types, (std::vector<uint32_t>{filetype_dict, filetype_json, filetype_yaml}));
    EXPECT_EQ(box.heard(), (Lines{"4: write <unknown> 0"}));
    // A cancelled dialog leaves no file remembered, so a later "writeagain" would have nothing to
    // go by.
    EXPECT_EQ(record(box)->file_path, nullptr);
}

TEST_F(DictFiles, AChangeOnDiskReadsTheWrittenFileAgainWithTheSameWatcher)
{
    BoxProbe box("dict files-watch");
    box.send("set a 1");
    box.send("write watched.json");
    box.heard();
    vorl::dictobj::DictBox *x = record(box);
    ASSERT_NE(x->watcher, nullptr);
    ASSERT_NE(x->file_path, nullptr);
    // Kept to show at the end that reading the file again did not replace the watcher.
    t_filewatcher *watcher = x->watcher;
    const std::string path = native("watched.json");
    EXPECT_EQ(std::string(x->file_path->name), path);
    make_file("watched.json", R"({ "a" : 2 })");
    // A rewrite soon after the first may carry the same modification time; moving it five seconds
    // ahead makes the change visible whatever the file system's resolution.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    // The check for changes is run by hand, so the test need not wait for a timer.
    filewatcher_update(watcher);
    box.send("get a");
    // A read set off by the watcher goes by the remembered full path, so the notice shows that
    // instead of "watched.json".
    EXPECT_EQ(box.heard(), (Lines{"4: read " + path + " 1", "1: a 2"}));
    EXPECT_EQ(x->watcher, watcher);
}

TEST_F(DictFiles, AWriteToAnotherFileWatchesThatFileInstead)
{
    BoxProbe box("dict files-rewatch");
    box.send("set a 1");
    box.send("write first.json");
    vorl::dictobj::DictBox *x = record(box);
    ASSERT_NE(x->watcher, nullptr);
    box.send("write second.json");
    box.heard();
    ASSERT_NE(x->watcher, nullptr);
    const std::string path = native("second.json");
    make_file("second.json", R"({ "a" : 3 })");
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    // The watcher is taken from the record again, since the second write may have put another in
    // its place. The path in the notice shows that it watches second.json.
    filewatcher_update(x->watcher);
    box.send("get a");
    EXPECT_EQ(box.heard(), (Lines{"4: read " + path + " 1", "1: a 3"}));
}

TEST_F(DictFiles, ReadagainAndWriteagainUseTheFileLastUsed)
{
    make_file("again.json", R"({ "a" : 1 })");
    BoxProbe box("dict files-again");
    box.send("read again.json");
    box.send("set a 5");
    box.send("writeagain");
    box.heard();
    // The digit 5 can come only from the changed contents: the file was made with a 1.
    EXPECT_NE(read_back("again.json").find('5'), std::string::npos);
    // The file now differs from both the first read and the written 5, so a 7 from the box proves
    // a fresh read.
    make_file("again.json", R"({ "a" : 7 })");
    box.send("readagain");
    box.send("get a");
    EXPECT_EQ(box.heard(), (Lines{"4: read " + native("again.json") + " 1", "1: a 7"}));
    EXPECT_TRUE(vorl::test::files_double().dialog_requests().empty());
}

TEST_F(DictFiles, AReadSentFromAnotherThreadRunsOnTheMainThreadAndGoesWithTheBox)
{
    make_file("late.json", R"({ "a" : 1 })");
    // Joining at once means the send is over before the test goes on; what remains is the read
    // queued for the main thread.
    auto read_from_another_thread = [](BoxProbe &box) { std::thread([&box] { box.send("read late.json"); }).join(); };
    BoxProbe kept("dict files-late");
    read_from_another_thread(kept);
    EXPECT_TRUE(kept.heard().empty()) << "queued for the main thread";
    // Held by pointer so that the box can be freed while its read is still waiting.
    auto gone = std::make_unique<BoxProbe>("dict files-gone");
    read_from_another_thread(*gone);
    gone.reset();
    // Running the queue by hand on this thread carries out what was put off; a few rounds give
    // both calls their chance.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(kept.heard(), (Lines{"4: read late.json 1"}));
    EXPECT_TRUE(posted().empty()) << "the call queued for the freed box was dropped";
}

TEST_F(DictFiles, TheEditorIsToldTheFileLastUsedAndASaveFromItIsWatched)
{
    vorl::test::register_jed();
    vorl::test::g_heard.clear();
    make_file("edited.json", R"({ "a" : 1 })");
    BoxProbe box("dict files-edited");
    box.send("read edited.json");
    box.send("edit");
    const std::string told = "filename:edited.json:" + std::to_string(folder_id());
    EXPECT_NE(std::find(vorl::test::g_heard.begin(), vorl::test::g_heard.end(), told), vorl::test::g_heard.end());
    // The window double writes no file, so the test puts the saved one on disk before telling the
    // box about it.
    make_file("saved.json", R"({ "a" : 2 })");
    // The message passes the name and the folder id as pointer-sized arguments; the short id is
    // widened to long before the cast.
    object_method(box.get(), gensym("eddidsave"), const_cast<char *>("saved.json"), reinterpret_cast<void *>(long{folder_id()}));
    EXPECT_EQ(record(box)->file_name, gensym("saved.json"));
    EXPECT_EQ(record(box)->file_path, gensym(native("saved.json").c_str()));
    ASSERT_NE(record(box)->watcher, nullptr);
    // The list is global, so this test's window notices are cleared for the tests that follow.
    vorl::test::g_heard.clear();
}

}  // namespace
