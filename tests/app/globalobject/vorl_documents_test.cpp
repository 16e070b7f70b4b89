// The global object's document and file messages: documents opened once under a name and forgotten
// when freed, names in use and unbound names refused, the options of the image export, device files
// with their blocks, deep links and project addresses that name one document or nothing, and the
// palette, colour and size settings that refuse what they cannot use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/interface.h"
#include "app/core/vorl_object_documents.h"
#include "app/core/vorl_object_links.h"
#include "global_object.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/model/boxcolor_palette.h"
#include "support/kernel/fresh_process.h"
#include "desktop/file_dialogs.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/settings/views_settings.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "views/patchercomponent/patchercomponent.h"

namespace vorl::test {
namespace {

// A patcher with a window rectangle and neither boxes nor lines. The tests write it to files and
// also compare written files with it byte for byte.
constexpr const char *k_patcher = R"({ "patcher" : { "rect" : [ 0.0, 0.0, 200.0, 100.0 ], "boxes" : [ ], "lines" : [ ] } })";

// The fixture for tests that open documents: the patcher classes are brought up after the global
// object, and only then are the posted lines and the recorders' shared g_heard emptied, so each
// test starts with both blank.
class Documents : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        patcher_classes_up();
        core_double().clear();
        g_heard.clear();
    }
    // The folder's path id.
    short folder_id() const
    {
        // EXPECT and not ASSERT, since googletest's ASSERT macros can be used only in functions
        // that return void.
        short path = 0;
        EXPECT_EQ(path_frompathname(folder_.path().c_str(), &path, nullptr), 0);
        return path;
    }
    // Keeps the texts of one kind of posted line, in the order posted. In these tests refusals
    // such as "symbol in use" are of kind 1, and warnings such as "Could not locate file" are of
    // kind 2.
    static std::vector<std::string> of_kind(long kind)
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : posted_of_kind(kind))
            texts.push_back(line.text);
        return texts;
    }

    // A member, so each test has its own: googletest builds a new fixture object for every test.
    ScratchFolder folder_{"app-documents"};
};

TEST_F(Documents, OpenFileFrontOpensOnceAndTheNameIsFreeAgainOnceTheDocumentIsFreed)
{
    folder_.write("f.vorlpat", k_patcher);
    const long path = folder_id();
    send("openfilefront", {S("front_x"), S("f.vorlpat"), L(path)});
    // Documents opened to the front are found by this lookup and not through the symbol's binding,
    // which the next check finds empty.
    object *opened = vorl_openfront_find(gensym("front_x"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(gensym("front_x")->thing, nullptr) << "the name is left free for openfile";
    EXPECT_EQ(object_attr_getsym(opened, gensym("openfrontname")), gensym("front_x"));
    // The file is gone: only bringing the open document to the front can succeed now.
    std::filesystem::remove(folder_.path() / "f.vorlpat");
    // The same name again: the open document has to be found before the file is looked for, or an
    // error of kind 1 would be posted.
    send("openfilefront", {S("front_x"), S("f.vorlpat"), L(path)});
    EXPECT_EQ(vorl_openfront_find(gensym("front_x")), opened);
    EXPECT_TRUE(of_kind(1).empty());

    // Freeing the document must also drop its name, or the lookup would return a pointer to freed
    // memory.
    object_free(opened);
    EXPECT_EQ(vorl_openfront_find(gensym("front_x")), nullptr);
    // The file was removed above and has to be back, because this time the document is really
    // loaded.
    folder_.write("f.vorlpat", k_patcher);
    send("openfilefront", {S("front_x"), S("f.vorlpat"), L(path)});
    // Only checked for not being null: the new document may lie at the address of the freed one,
    // so comparing the two pointers would prove nothing.
    object *again = vorl_openfront_find(gensym("front_x"));
    ASSERT_NE(again, nullptr);
    object_free(again);
}

TEST_F(Documents, NamesInUseAndNamesWithoutAPatcherAreRefused)
{
    folder_.write("f.vorlpat", k_patcher);
    // The recorder is bound to the name, so the name is in use by something that is not a patcher.
    object *other = recorder("doc_bound");
    send("openfile", {S("doc_bound"), S("f.vorlpat"), L(folder_id())});
    EXPECT_EQ(gensym("doc_bound")->thing, other) << "the name keeps what it was bound to";
    send("closefile", {S("doc_unbound")});
    // A name bound to another kind of object gets the same answer as an unbound one, and the
    // object is left alone.
    send("closefile", {S("doc_bound")});
    EXPECT_EQ(of_kind(1), (std::vector<std::string>{"openfile: doc_bound: symbol in use",
                                                    "closefile: no patcher associated with doc_unbound",
                                                    "closefile: no patcher associated with doc_bound"}));
    // The symbol outlives the object, so the binding is cleared by hand; otherwise the name would
    // lead to freed memory.
    gensym("doc_bound")->thing = nullptr;
    object_free(other);

    // Unlike "openfilefront", "openfile" binds the patcher to the symbol itself, which is where
    // the test then looks for it.
    send("openfile", {S("doc_opened"), S("f.vorlpat"), L(folder_id())});
    auto *patcher = static_cast<object *>(gensym("doc_opened")->thing);
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(object_classname(patcher), gensym("jpatcher"));
    send("closefile", {S("doc_opened")});
    EXPECT_EQ(gensym("doc_opened")->thing, nullptr);
}

TEST_F(Documents, SendtonamedPassesItsMessageOnToABoundObjectOnly)
{
    recorder("st_target");
    // The first atom names the receiver, the second is the message and the rest are its arguments,
    // so the recorder hears "hello 3 x".
    send("sendtonamed", {S("st_target"), S("hello"), L(3), S("x")});
    // A receiver without a message, and then a message for an unbound name: neither adds anything
    // to g_heard.
    send("sendtonamed", {S("st_target")});
    send("sendtonamed", {S("st_nobody"), S("hello")});
    EXPECT_EQ(g_heard, std::vector<std::string>{"hello 3 x"});
    object_free(static_cast<object *>(gensym("st_target")->thing));
    gensym("st_target")->thing = nullptr;
}

// The application's flags and hooks are bound to private names; a message naming one, by its private
// name or by its plain one, reaches nothing and reads nothing of it.
TEST_F(Documents, MessagesNamingTheSnapToGridFlagLeaveItUnread)
{
    interface_init();
    // The value is kept to show at the end that no message has changed the flag.
    const long before = g_vorl_snaptogrid;
    for (const char *name : {"g_vorl_snaptogrid", "##g_vorl_snaptogrid##"}) {
        SCOPED_TRACE(name);
        // Cleared in each round, since the comparison below expects exactly the two lines of the
        // current name.
        core_double().clear();
        // The two sending messages pass over the name in silence; only "closefile" and
        // "exportimage" complain that it has no patcher.
        send("sendtonamed", {S(name), S("bang")});
        send("handleremotesend", {S(name), S("bang")});
        send("closefile", {S(name)});
        send("exportimage", {S(name)});
        const std::string unbound = std::string(": no patcher associated with ") + name;
        EXPECT_EQ(of_kind(1), (std::vector<std::string>{"closefile" + unbound, "exportimage" + unbound}));
    }
    EXPECT_EQ(g_vorl_snaptogrid, before);
}

// The loader asks with the version a document was saved by; only a newer major version warns, and
// the document is never refused.
TEST_F(Documents, ADocumentOfANewerMajorVersionIsOpenedWithAWarning)
{
    // The same major version as the running 9.0.5 and an older one post nothing; 10 posts a
    // warning of five lines.
    struct Case {
        long major;
        size_t lines;
    } cases[] = {{9, 0}, {5, 0}, {10, 5}};
    for (const Case &c : cases) {
        core_double().clear();
        std::vector<atom> version = make_atoms({L(c.major), L(0), L(1)});
        atom answer;
        // Set to -1 first, so that the 0 checked below must come from the method.
        atom_setlong(&answer, -1);
        object_method_typed(global_object(), gensym("checkpatcherversion"), 3, version.data(), &answer);
        EXPECT_EQ(atom_getlong(&answer), 0) << c.major;
        EXPECT_EQ(posted_texts().size(), c.lines) << c.major;
    }
    // These lines are left from the last round, because the loop clears only at its start. The
    // case with version 10 therefore has to stay last.
    EXPECT_EQ(posted_texts().front(), "You are opening a patcher or device created with Vorl 10 in an older");
    EXPECT_EQ(posted_texts()[1], "version of the software (9.0.5). It's possible that everything");
}

// What cannot be found is named, and nothing is opened or shown for it.
TEST_F(Documents, FilesThatCannotBeFoundAreNamed)
{
    // Each case gives the kind of line to look for as well as its text: "reveal" posts kind 2, the
    // others kind 1. "--help" shows that a name beginning with dashes is still taken as a file
    // name.
    struct Case {
        const char *message;
        std::vector<AtomValue> args;
        long kind;
        const char *text;
    } cases[] = {
        {"reveal", {S("no-such-file-anywhere.txt")}, 2, "Could not locate file at path no-such-file-anywhere.txt"},
        {"reveal", {S("--help")}, 2, "Could not locate file at path --help"},
        {"openfile", {S("doc_nofile"), S("no-such-file-here.vorlpat")}, 1,
         "openfile: no-such-file-here.vorlpat: file not found"},
        {"openprojecturl", {S("ftp://host/a.vorlzip")}, 1, "openprojecturl: malformed URL"},
    };
    for (const Case &c : cases) {
        core_double().clear();
        send(c.message, c.args);
        // Comparing the whole list also proves that the complaint is posted once and not repeated.
        EXPECT_EQ(of_kind(c.kind), std::vector<std::string>{c.text}) << c.message;
    }
    // A failed "openfile" must not leave the name bound.
    EXPECT_EQ(gensym("doc_nofile")->thing, nullptr);
}

// A lesson the search path does not know opens nothing and says nothing; a file found that is no
// lesson is named by the name it was found under.
TEST_F(Documents, OpenlessonIsSilentForAnUnknownNameAndNamesAFileThatIsNoLesson)
{
    send("openlesson", {S("no-such.vorllesson")});
    // A missing name and a number in its place are passed over just as silently as an unknown
    // name.
    send("openlesson", {});
    send("openlesson", {L(3)});
    EXPECT_TRUE(of_kind(1).empty());
    folder_.write("broken_documents_lesson.vorllesson", "not a lesson");
    // "openlesson" is given a bare name, so the folder has to be on the search path for the broken
    // file to be found; it is taken off again before the result is checked.
    path_addpath(folder_id(), 0, 0);
    send("openlesson", {S("broken_documents_lesson.vorllesson")});
    path_removepath(folder_id());
    EXPECT_EQ(of_kind(1), std::vector<std::string>{"lesson broken_documents_lesson.vorllesson: can't open"});
}

// The folder chooser answers with the folder the test names.
class ChosenFolder final : public vorl::desktop::FilePanels {
public:
    // Construction installs the object as the file panels and destruction removes it, so it has to
    // stay alive while messages that may ask for a folder are sent. Only one should exist at a
    // time, as destroying either would leave none installed.
    explicit ChosenFolder(short folder) : folder_(folder) { vorl::desktop::set_file_panels(this); }
    ~ChosenFolder() override { vorl::desktop::set_file_panels(nullptr); }
    // Answers at once with the stored path id and 0, without showing a panel.
    long choose_folder(short, short *path) override
    {
        *path = folder_;
        return 0;
    }

private:
    short folder_;
};

// Patchers of a chosen folder and its subfolders become snippets in a new folder on the desktop, named
// apart from the folders already there; other files stay behind.
TEST_F(Documents, AFolderOfPatchersBecomesSnippetsOnTheDesktop)
{
    const std::string source = folder_.make_folder("patchers");
    folder_.write("patchers/a.vorlpat", k_patcher);
    // One patcher lies in a subfolder, to show that the folder structure is kept in the result.
    folder_.write("patchers/sub/b.vorlpat", k_patcher);
    folder_.write("patchers/notes.txt", "words");
    const std::string desktop = folder_.make_folder("Desktop");
    const char *before = std::getenv("XDG_DESKTOP_DIR");
    // Copied before setenv is called, which may invalidate the string from getenv.
    const std::string kept = before ? before : "";
    // The desktop is moved into the scratch folder, so the test does not write to the user's own.
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    short chosen = 0;
    ASSERT_EQ(path_frompathname(source.c_str(), &chosen, nullptr), 0);
    ChosenFolder panels(chosen);
    const long suppressed = g_vorl_testing_dialogsuppress;
    // Dialogs are let through here because the conversion needs the chooser's answer; the earlier
    // value is put back afterwards.
    g_vorl_testing_dialogsuppress = 0;
    // Saving the snippets over themselves is the editor's.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    send("vorlpat_to_vorlsnip", {});
    // Sent a second time on purpose: "Converted Snippets" exists by now, so this run has to make
    // "Converted Snippets 1".
    send("vorlpat_to_vorlsnip", {});
    vorl_target_flags_exchange(flags);
    g_vorl_testing_dialogsuppress = suppressed;
    if (before)
        setenv("XDG_DESKTOP_DIR", kept.c_str(), 1);
    else
        unsetenv("XDG_DESKTOP_DIR");
    for (const char *made : {"Converted Snippets", "Converted Snippets 1"}) {
        const std::filesystem::path into = std::filesystem::path(desktop) / made;
        EXPECT_TRUE(std::filesystem::exists(into / "a.vorlsnip")) << made;
        // If the content were still k_patcher, the file would only have been copied under a new
        // extension.
        EXPECT_NE(ScratchFolder::read(into / "a.vorlsnip"), k_patcher) << made << ": saved as a patcher";
        EXPECT_TRUE(std::filesystem::exists(into / "sub" / "b.vorlsnip")) << made;
        // The text file must be neither copied as it is nor converted.
        EXPECT_FALSE(std::filesystem::exists(into / "notes.txt")) << made;
        EXPECT_FALSE(std::filesystem::exists(into / "notes.vorlsnip")) << made;
    }
}

// Needs no fixture, as the options are worked out from the atoms alone. A leading symbol is the
// file, the next number the option, and a rectangle is taken only if four numbers follow. With
// "out.png", 0, 0, 0, 100, 100 the first 0 is the option and the other four give a rectangle of
// 100 by 100 at the origin.
TEST(ExportImageOptions, AFileNameThenAnOptionThenARectangleOfFourNumbers)
{
    struct Case {
        std::vector<AtomValue> args;
        const char *file;  // null: none
        long option;
        t_rect rect;
    } cases[] = {
        {{S("out.png"), L(300)}, "out.png", 300, {}},
        {{L(0), L(0), L(10), L(10)}, nullptr, 0, {}},  // the first number is the option: three remain
        {{S("out.png"), F(0), F(0), F(0), F(100), F(100)}, "out.png", 0, {0, 0, 100, 100}},
        {{}, nullptr, 0, {}},
    };
    for (const Case &c : cases) {
        std::vector<atom> atoms = make_atoms(c.args);
        const VorlExportImageOptions o = vorl_exportimage_options(static_cast<long>(atoms.size()), atoms.data());
        // gensym returns the same pointer for the same name, so comparing pointers compares names.
        EXPECT_EQ(o.file, c.file ? gensym(c.file) : nullptr);
        EXPECT_EQ(o.option, c.option);
        EXPECT_EQ(o.rect.x, c.rect.x);
        EXPECT_EQ(o.rect.width, c.rect.width);
        EXPECT_EQ(o.rect.height, c.rect.height);
    }
}

TEST_F(Documents, ExportImageNamesWhatIsMissing)
{
    recorder("export_notpatcher");
    send("exportimage", {});
    send("exportimage", {S("export_nothing")});
    send("exportimage", {S("export_notpatcher"), S("out.png")});
    // A number where the name should be yields no symbol, which is why the message below ends in
    // "(null)".
    send("exportimage", {L(3)});
    EXPECT_EQ(of_kind(1), (std::vector<std::string>{"exportimage: missing arguments\n",
                                                    "exportimage: no patcher associated with export_nothing",
                                                    "exportimage: no patcher associated with export_notpatcher",
                                                    "exportimage: no patcher associated with (null)"}));
    object_free(static_cast<object *>(gensym("export_notpatcher")->thing));
    gensym("export_notpatcher")->thing = nullptr;
}

// Two atoms name a file on the search path; three give its folder too; a word that is no kind makes an
// audio device.
TEST_F(Documents, MakekvxdWritesTheKindAndThePatcherAsBlocks)
{
    struct Case {
        std::vector<AtomValue> kind_args;  // before the file name
        bool with_folder;
        // The length 12 has to be given, because the literals contain NUL bytes and a string made
        // without it would end after the fifth byte.
        std::string head;  // the expected first bytes
    } cases[] = {
        {{S("midi")}, false, std::string("kvpf\x04\0\0\0mmmm", 12)},
        {{S("i")}, true, std::string("kvpf\x04\0\0\0iiii", 12)},
        {{S("whatever")}, true, std::string("kvpf\x04\0\0\0aaaa", 12)},
        {{S("notealgorithm_transformation")}, true, std::string("kvpf\x04\0\0\0natt", 12)},
    };
    const std::string patcher = k_patcher;
    const short folder = folder_id();
    // The first case gives no folder, so its file can be found only through the search path.
    path_addpath(folder, 0, 0);
    for (const Case &c : cases) {
        folder_.write("f.vorlpat", patcher);
        // The result of the round before is removed, so a conversion that writes nothing cannot
        // pass with an old file.
        std::filesystem::remove(folder_.path() / "f.kvxd");
        std::vector<AtomValue> args = c.kind_args;
        args.push_back(S("f.vorlpat"));
        if (c.with_folder)
            args.push_back(L(folder));
        send("makekvxd", args);
        const std::string written = ScratchFolder::read(folder_.path() / "f.kvxd");
        // The parts add up to 12 bytes of head, 8 bytes of "ptch" and what follows it, and then
        // the patcher. ASSERT, because the substr calls below throw if the text is shorter than
        // their start.
        ASSERT_EQ(written.size(), c.head.size() + 8 + patcher.size());
        EXPECT_EQ(written.substr(0, c.head.size()), c.head);
        EXPECT_EQ(written.substr(c.head.size(), 4), "ptch");
        EXPECT_EQ(written.substr(c.head.size() + 8), patcher) << "the patcher's bytes, unchanged";
    }
    path_removepath(folder);
    // An empty source makes nothing and says nothing.
    core_double().clear();
    folder_.write("empty.vorlpat", "");
    // The folder is passed along, since it has just been taken off the search path.
    send("makekvxd", {S("midi"), S("empty.vorlpat"), L(folder)});
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "empty.kvxd"));
    EXPECT_TRUE(posted_texts().empty());
}

// Links from the command line: the target is cut at its first "/" and decoded once, so an encoded "/"
// or ".." stays inside the one name the search refuses, and an encoded NUL refuses the link.
TEST_F(Documents, ALinkIsDecodedOnceAfterItsFirstComponentIsCut)
{
    // In the first link "%2F" is no "/" when the target is cut, so the whole "../../etc/passwd" is
    // searched for as one name. In the second the real "/" cuts first and leaves "%2E%2E", which
    // decodes to "..". A refused link is quoted as it was written, still encoded.
    struct Case {
        const char *link;
        const char *warning;
    } cases[] = {
        {"q38vorl://patcher/..%2F..%2Fetc%2Fpasswd", "couldn't handle URL, couldn't find file \"../../etc/passwd\""},
        {"q38vorl://patcher/%2E%2E/x.vorlpat", "couldn't handle URL, couldn't find file \"..\""},
        {"q38vorl://patcher/a%00b.vorlpat", "couldn't handle URL \"q38vorl://patcher/a%00b.vorlpat\", bad argument"},
        {"q38vorl://patcher", "couldn't handle URL \"q38vorl://patcher\", missing argument"},
    };
    for (const Case &c : cases) {
        core_double().clear();
        vorlapp_process_command_line({c.link});
        EXPECT_EQ(of_kind(2), std::vector<std::string>{c.warning}) << c.link;
    }
}

TEST(DeepLinkTarget, OnlyASingleDocumentName)
{
    // "..a" is accepted: two leading dots do no harm to a name that is more than the dots.
    for (const char *good : {"a.vorlpat", "with space.vorlpat", "..a"})
        EXPECT_TRUE(vorl_deeplink_target_ok(good)) << good;
    // string_view and not const char *, because the last name contains a NUL: with the length 3
    // the check sees all of it, without it only "a".
    for (std::string_view bad : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                 std::string_view("a/b"), std::string_view("/etc/passwd"),
                                 std::string_view("a\0b", 3)})
        EXPECT_FALSE(vorl_deeplink_target_ok(bad)) << bad;
}

TEST_F(Documents, AProjectAddressIsHttpsWithOneFileNameAndLandsInTheTemporaryFolder)
{
    // An address may arrive split at its slashes. In the second case "https:", "",
    // "vorl.example.org" and "b.vorlzip" are joined with "/" again, and the empty atom gives the
    // double slash.
    struct Case {
        std::vector<AtomValue> args;
        const char *url;   // null: refused
        const char *file;
        const char *error;
    } cases[] = {
        {{S("https://vorl.example.org/p/a.vorlzip")}, "https://vorl.example.org/p/a.vorlzip", "a.vorlzip", nullptr},
        {{S("https:"), S(""), S("vorl.example.org"), S("b.vorlzip")}, "https://vorl.example.org/b.vorlzip",
         "b.vorlzip", nullptr},
        {{S("ftp://host/a.vorlzip")}, nullptr, nullptr, "openprojecturl: malformed URL"},
        {{S("http://vorl.example.org/a.vorlzip")}, nullptr, nullptr,
         "openprojecturl: only https addresses are downloaded: http://vorl.example.org/a.vorlzip"},
        {{S("https://vorl.example.org/..")}, nullptr, nullptr,
         "openprojecturl: no single file name in https://vorl.example.org/.."},
    };
    for (const Case &c : cases) {
        core_double().clear();
        std::vector<atom> atoms = make_atoms(c.args);
        symbol *file = nullptr;
        // Returns the download request as a dictionary, which the test frees, or null after
        // posting the reason; the last argument receives the file name.
        _dictionary *request = vorl_projecturl_request(static_cast<long>(atoms.size()), atoms.data(), &file);
        if (!c.url) {
            EXPECT_EQ(request, nullptr);
            EXPECT_EQ(of_kind(1), std::vector<std::string>{c.error});
            continue;
        }
        ASSERT_NE(request, nullptr);
        symbol *url = nullptr, *out = nullptr, *method = nullptr;
        // Starts at 0, so the 1 expected below must have been read from the request.
        long overwrite = 0;
        dictionary_getsym(request, gensym("url"), &url);
        dictionary_getsym(request, gensym("filename_out"), &out);
        dictionary_getsym(request, gensym("http_method"), &method);
        dictionary_getlong(request, gensym("overwrite_output_file"), &overwrite);
        EXPECT_EQ(url, gensym(c.url));
        EXPECT_EQ(file, gensym(c.file));
        EXPECT_EQ(method, gensym("get"));
        EXPECT_EQ(overwrite, 1);
        char temp[VORL_PATH_CHARS] = {};
        // An empty file name gives the path of the temporary folder itself, to which the expected
        // file name is then added.
        path_topathname(path_tempfolder(), "", temp);
        EXPECT_EQ(std::string(out->name), (std::filesystem::path(temp) / c.file).string());
        object_free(request);
    }
}

TEST_F(Documents, TheBoxColoursTakeEntriesOneToFifteenWidenedByEightBits)
{
    // The palette is shared by the whole process, so entry 15 is kept here and put back at the
    // end.
    t_rgbcolor saved{};
    ASSERT_TRUE(vorl::patcher::boxcolor_entry(15, &saved));
    t_rgbcolor first{};
    ASSERT_TRUE(vorl::patcher::boxcolor_entry(0, &first));
    // A component of 0 to 255 becomes the high byte of a 16-bit one: 255 is stored as 0xFF00 and
    // 128 as 0x8000.
    send("boxcolor", {L(15), L(255), L(128), L(0), L(0)});
    // Entries 0 and 16 lie just outside the range that may be set; the checks below find entry 0
    // unchanged and no entry 16.
    send("boxcolor", {L(0), L(255), L(0), L(0), L(1)});
    send("boxcolor", {L(16), L(255), L(0), L(0), L(1)});
    t_rgbcolor set{};
    vorl::patcher::boxcolor_entry(15, &set);
    EXPECT_EQ(set.red, 0xFF00);
    EXPECT_EQ(set.green, 0x8000);
    EXPECT_EQ(set.blue, 0);
    t_rgbcolor after{};
    vorl::patcher::boxcolor_entry(0, &after);
    EXPECT_EQ(after.red, first.red);
    EXPECT_EQ(after.blue, first.blue);
    EXPECT_FALSE(vorl::patcher::boxcolor_entry(16, &after));

    recorder("palette_reply");
    // The answer goes to the object bound to the given name, in components of 0 to 255 again.
    // Entry 16 gets no answer, so the recorder hears one list only.
    send("getboxcolor", {L(15), S("palette_reply")});
    send("getboxcolor", {L(16), S("palette_reply")});
    EXPECT_EQ(g_heard, std::vector<std::string>{"list 255 128 0"});
    object_free(static_cast<object *>(gensym("palette_reply")->thing));
    gensym("palette_reply")->thing = nullptr;
    // The last argument is the save flag; with 0 the colour is restored without writing the file.
    boxcolor_setcolor(15, &saved, 0);
}

// The box colours are kept in "vorlboxcolors.txt": one line per entry with the high bytes of its
// components, read back through the global object's "boxcolor" without writing the file again.
TEST(BoxColours, TheFileKeepsTheHighBytesAndReadsBackWithoutWriting)
{
    ScratchFolder settings("app-boxcolors");
    in_fresh_process([&settings] {
        // Set before the kernel comes up, so the settings folder is the scratch folder from the
        // start. A process of its own also keeps the changed variable and palette away from other
        // tests.
        setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        objects_up();
        global_object();
        const std::filesystem::path file = settings.path() / "Vorl" / "vorlboxcolors.txt";
        t_rgbcolor grey{};
        vorl::patcher::boxcolor_entry(0, &grey);
        EXPECT_EQ(boxcolor_rgb2index(&grey), 0);
        const t_rgbcolor nowhere{1, 2, 3};
        // -1 means that no entry has exactly this colour.
        EXPECT_EQ(boxcolor_rgb2index(&nowhere), -1);
        for (long index : {0L, 16L}) {
            boxcolor_setcolor(index, &nowhere, 1);
            EXPECT_FALSE(std::filesystem::exists(file)) << index << " changes and writes nothing";
        }
        // Still not found, so neither call has stored the colour in any entry.
        EXPECT_EQ(boxcolor_rgb2index(&nowhere), -1);

        // The low bytes are not zero, so their loss shows: 0x1234, 0x5678 and 0x9abc are written
        // as 0x12, 0x56 and 0x9a, which are 18, 86 and 154.
        const t_rgbcolor reddish{0x1234, 0x5678, 0x9abc};
        boxcolor_setcolor(3, &reddish, 1);
        const std::string text = ScratchFolder::read(file);
        // Saving one entry writes the others too, entry 0 included, although that one cannot be
        // set.
        EXPECT_NE(text.find("vorl boxcolor 1 204 156 97 0;"), std::string::npos) << text;
        EXPECT_NE(text.find("vorl boxcolor 3 18 86 154 0;"), std::string::npos) << text;
        EXPECT_NE(text.find("vorl boxcolor 0 170 170 170 0;"), std::string::npos) << text;

        const t_rgbcolor other{0xffff, 0, 0};
        // Memory and file now differ in entry 3, so the check after boxcolor_init can tell that
        // the value came from the file.
        boxcolor_setcolor(3, &other, 0);
        EXPECT_EQ(ScratchFolder::read(file), text) << "without the save flag nothing is written";
        const auto written = std::filesystem::last_write_time(file);
        boxcolor_init();
        t_rgbcolor read{};
        vorl::patcher::boxcolor_entry(3, &read);
        // 18 from the file is widened to 0x1200: the high byte survives saving and reading, and
        // the low byte 0x34 is gone.
        EXPECT_EQ(read.red, 0x1200);
        EXPECT_EQ(read.green, 0x5600);
        EXPECT_EQ(read.blue, 0x9a00);
        EXPECT_EQ(std::filesystem::last_write_time(file), written) << "reading writes nothing";
        t_rgbcolor box{};
        box_getcolor(nullptr, 3, &box);
        EXPECT_EQ(box.red, 0x1200);
        EXPECT_TRUE(was_posted("box_getcolor: we need a simple way to do this."));
    });
}

TEST_F(Documents, SetcolorNeedsANameAndFourNumbersOfAKnownColour)
{
    const t_jrgba black{0, 0, 0, 1};
    // The colour is registered as black, so a red of 0 later proves that the short message changed
    // nothing.
    jcolor_new(gensym("test_setcolor_bg"), &black, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    send("setcolor", {S("test_setcolor_bg"), F(1), F(0), F(0)});
    send("setcolor", {S("test_setcolor_unknown"), F(1), F(0.5), F(0), F(1)});
    EXPECT_EQ(jcolor_lookup(gensym("test_setcolor_unknown")), nullptr) << "an unknown id is not made";
    t_jrgba colour{};
    ASSERT_EQ(jcolor_getcolor(gensym("test_setcolor_bg"), &colour, nullptr), 0);
    EXPECT_EQ(colour.red, 0) << "three numbers are not enough";
    send("setcolor", {S("test_setcolor_bg"), F(1), F(0.5), F(0), F(1)});
    ASSERT_EQ(jcolor_getcolor(gensym("test_setcolor_bg"), &colour, nullptr), 0);
    EXPECT_EQ(colour.red, 1);
    // Exact comparison works here because 0.5 has an exact binary representation.
    EXPECT_EQ(colour.green, 0.5);
    EXPECT_EQ(colour.alpha, 1);
}

TEST_F(Documents, ThePatchingSettingsAreOnOrOffAndAnsweredByName)
{
    recorder("setting_reply");
    // All settings are copied and put back as one, since they are shared with the rest of the
    // process.
    const vorl::views::Settings saved = vorl::views::views_settings();
    struct Case {
        const char *set;
        long value;
        const char *get;
        const char *heard;
    } cases[] = {
        {"autoboxedit", 5, "getautoboxedit", "int 1"},
        {"autoboxedit_patching", 0, "getautoboxedit_patching", "int 0"},
        {"selecttextonclick_patching", -2, "getselecttextonclick_patching", "int 1"},
        {"selecttextonclick_patching", 0, "getselecttextonclick_patching", "int 0"},
    };
    for (const Case &c : cases) {
        g_heard.clear();
        send(c.set, {L(c.value)});
        send(c.get, {S("setting_reply")});
        EXPECT_EQ(g_heard, std::vector<std::string>{c.heard}) << c.set;
    }
    vorl::views::views_set_settings(saved);
    object_free(static_cast<object *>(gensym("setting_reply")->thing));
    gensym("setting_reply")->thing = nullptr;
}

TEST_F(Documents, TheDefaultPatcherSizeTakesOnlyValuesAbove100As16BitNumbers)
{
    recorder("size_reply");
    // A copy, although the function returns a reference; the last line of the test assigns it back
    // through that reference.
    const JpatcherDefaultSize saved = jpatcher_defaultsize();
    struct Case {
        long value;
        // The cases build on each other. 100 is refused, so the 600 from the start remains. 65536
        // + 700 keeps its low 16 bits, 700. 32768 + 200 becomes -32568 as a signed 16-bit number,
        // which is not above 100, so the 700 stays.
        long width;
    } cases[] = {{100, 600}, {101, 101}, {65536 + 700, 700}, {32768 + 200, 700}, {600, 600}};
    for (const Case &c : cases) {
        g_heard.clear();
        send("setdefaultpatcherwidth", {L(c.value)});
        send("getdefaultpatcherwidth", {S("size_reply")});
        EXPECT_EQ(g_heard, std::vector<std::string>{"int " + std::to_string(c.width)}) << c.value;
    }
    object_free(static_cast<object *>(gensym("size_reply")->thing));
    gensym("size_reply")->thing = nullptr;
    jpatcher_defaultsize() = saved;
}

}  // namespace
}  // namespace vorl::test
