// The snapshot files of a list's client that the file database finds: found files join the list as
// external snapshots a second after the database tells of a change (a burst of changes giving one new
// search), duplicates of one file and external snapshots whose file went away leave it, a new origin
// rewrites the files (in place for an untitled client), and the files are a document's dependencies.
// The database is a stand-in holding rows of real snapshot files with the metadata the database's
// harvest makes; it matches the list's patterns as LIKE does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "kernel/sched/clock.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_metatag.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/knob_client.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atomarray.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// LIKE with the backslash as escape character: % any run, _ any one character.
bool like(const char *text, const char *pattern)
{
    // The end of the pattern matches only the end of the text, so a pattern meant to find
    // something in the middle needs a % on both sides.
    if (!*pattern)
        return !*text;
    // The % first stands for nothing, then takes one character and tries again. For "ab" and "%b"
    // the first try compares "b" with "ab" and fails, and the second compares it with "b" and
    // succeeds.
    if (*pattern == '%')
        return like(text, pattern + 1) || (*text && like(text + 1, pattern));
    // An escaped character stands for itself, so an escaped _ matches an underscore and nothing
    // else. A backslash that ends the pattern has nothing to escape and is compared as a plain
    // character below.
    if (*pattern == '\\' && pattern[1])
        return *text == pattern[1] && like(text + 1, pattern + 2);
    return *text && (*pattern == '_' || *pattern == *text) && like(text + 1, pattern + 1);
}

// The metadata text as the database stores it: the JSON writer's text with its white space collapsed.
std::string stored_text(_dictionary *meta)
{
    t_jsonwriter *writer = jsonwriter_new();
    char **text = nullptr;
    std::string out;
    // A white space character is added only after a character that is not a space, which drops
    // leading space and shrinks a run to one space. Quotes are not looked at, so runs inside names
    // shrink too: "a  b" is stored as "a b".
    if (jsonwriter_writedictionary(writer, &meta->ob) == 0 && jsonwriter_getoutput(writer, &text) == 0 && text)
        for (const char *c = *text; *c; ++c)
            if (!std::isspace(static_cast<unsigned char>(*c)) || (!out.empty() && out.back() != ' '))
                out += std::isspace(static_cast<unsigned char>(*c)) ? ' ' : *c;
    // The text is read through the writer's output, so the writer is freed only after the copy is
    // complete.
    object_free(writer);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// One file as the database knows it. The members are returned under the keys _filename, _path,
// _meta and _status, and the searched patterns are compared with meta alone.
struct FileRow {
    std::string filename, folder, meta, status;
};

struct FakeDatabase final : interface_vorldb {
    std::vector<FileRow> rows;
    object *listening = nullptr;
    // Counts the searches made, which lets a test show that several changes led to a single one.
    int searches = 0;

    object *listener() override { return listening; }
    // Answers a query with one dictionary for each row whose metadata matches all the patterns
    // under _meta. A count of 0 leaves nothing to fail, so each row is then returned.
    vorl_err search(_dictionary *out, _dictionary *query) override
    {
        ++searches;
        long count = 0;
        atom *patterns = nullptr;
        dictionary_getatoms(query, gensym("_meta"), &count, &patterns);
        _atomarray *results = atomarray_new(0, nullptr);
        // Makes the array own the dictionaries added to it. It passes to out in turn, so whoever
        // frees the answer frees the rows and nothing is freed here.
        atomarray_flags(results, ATOMARRAY_FLAG_FREECHILDREN);
        for (const FileRow &row : rows) {
            bool all = true;
            for (long i = 0; i < count; ++i)
                all = all && like(row.meta.c_str(), atom_getsym(patterns + i)->name);
            if (!all)
                continue;
            _dictionary *found = dictionary_new();
            dictionary_appendstring(found, gensym("_filename"), row.filename.c_str());
            dictionary_appendstring(found, gensym("_path"), row.folder.c_str());
            dictionary_appendstring(found, gensym("_status"), row.status.c_str());
            dictionary_appendstring(found, gensym("_meta"), row.meta.c_str());
            atom a;
            atom_setobj(&a, found);
            atomarray_appendatom(results, &a);
        }
        dictionary_appendatomarray(out, gensym("results"), &results->ob);
        return VORL_ERR_NONE;
    }
};

// The object that tells of database changes. The tests only send notifications from it, so it
// needs no members beyond the object header.
struct DatabaseListener {
    object ob;
};

vorlclass *listener_class()
{
    // The static initialiser runs once in the process, so the class is registered a single time
    // although the fixture asks for it in each test.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("fake_dblistener", nullptr, nullptr, sizeof(DatabaseListener), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class FileSnapshots : public vorl::test::KnobFixture {
protected:
    void SetUp() override
    {
        listener = static_cast<object *>(object_alloc(listener_class()));
        database.listening = listener;
        set_vorldb_interface(&database);
        // The listener and the database are in place before the knob is made, so the list finds
        // them from its first look on.
        KnobFixture::SetUp();
        query();  // the first look gathers what there is: nothing
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the knob and its list go while the database and its listener
        // still exist.
        KnobFixture::TearDown();
        set_vorldb_interface(nullptr);
        object_free(listener);
    }

    // Writes a snapshot file of the knob's origin (or another) into the scratch folder and lists it
    // in the database as its harvest does.
    std::filesystem::path add_file(const char *name, long value, const char *origin = "synth")
    {
        // The writer does not borrow, so the state is freed as soon as it has been added.
        t_snapshotwriter *w = snapshotwriter_new(gensym(name), gensym(origin), "knob", "Undefined", 1, 0);
        _dictionary *state = dictionary_new();
        dictionary_appendlong(state, gensym("value"), value);
        snapshotwriter_addpayload(w, state);
        object_free(state);
        snapshotwriter_addfileref(w, gensym(name), gensym(folder.path().c_str()), -1);
        EXPECT_EQ(snapshotwriter_writefilesnapshot(w), 0);
        object_free(w);
        // The writer adds the extension only to a name without a dot, so the names given to this
        // method must not contain one, or this path would miss the file.
        const std::filesystem::path file = folder.path() / (std::string(name) + ".vorlsnap");
        // The metadata is made from the file as read back and not from the writer, so the row
        // describes what is really on disk.
        _dictionary *written = vorl::test::read_dictionary_file(file);
        char bare[VORL_PATH_CHARS] = {};
        short path = 0;
        path_frompathname(file.c_str(), &path, bare);
        _dictionary *meta = nullptr;
        snapshotlist_createmetatag(written, &meta, bare, path, -1);
        database.rows.push_back({bare, folder.path().string(), stored_text(meta), ""});
        object_free(meta);
        object_free(written);
        return file;
    }
    // Looks at the list as a view does, and lets the main thread run what that asked for.
    long query()
    {
        // The count is taken before the queued work runs, so files gathered because of this look
        // show up in the count of the next one. Tests that need the new count therefore query
        // twice.
        const long count = reinterpret_cast<long>(object_method(knob, gensym("getnumsnapshots")));
        sched_dequeue();
        return count;
    }
    // Runs the scheduler up to that many milliseconds past the time the rescan clock is set to.
    void run_clock(double past)
    {
        // The logical time is the moment the clock is due: -1 stops a millisecond before it and 0
        // lets it fire. An unset clock has no such time, so then only the queued work is run.
        vorlclock *c = list->rescanclock;
        if (clock_isset_nolock(c))
            scheduler_run(scheduler_fromobject(list), c->logical + past);
        sched_dequeue();
    }
    void database_changed() { object_notify(listener, gensym("update"), nullptr); }

    vorl::test::ScratchFolder folder{"file-snapshots"};
    FakeDatabase database;
    object *listener = nullptr;
};

// The embed flags of the list's snapshots, in order.
std::string embed_flags(_snapshotlist *x)
{
    // One digit for each snapshot, so "001" means two external ones followed by an embedded one.
    std::string flags;
    for (long i = 0; i < linklist_getsize(x->containers); ++i) {
        object *snapshot = nullptr;
        dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(x->containers, i)), gensym("snapshot"),
                                 &snapshot);
        flags += std::to_string(snapshot_getembed(reinterpret_cast<_dictionary *>(snapshot)));
    }
    return flags;
}

TEST_F(FileSnapshots, AMatchingFileAppearsAsAnExternalSnapshotASecondAfterTheDatabaseChanged)
{
    add_file("Found", 5);
    // Its origin is not the knob's, so its metadata fails the list's patterns and the count below
    // stays at 1.
    add_file("Foreign", 6, "drums");
    for (int i = 0; i < 5; ++i)
        database_changed();
    EXPECT_EQ(query(), 0) << "the list is current until the rescan clock fires";
    run_clock(-1);
    EXPECT_EQ(query(), 0);
    run_clock(0);
    EXPECT_EQ(query(), 0) << "the tick asks for a gathering; the next look finds the file";
    EXPECT_EQ(query(), 1);
    EXPECT_EQ(state(), "Found=-1") << "external: the state stays in the file";
    EXPECT_EQ(embed_flags(list), "0");
    // The first search belongs to the look in SetUp, the second to the whole burst.
    EXPECT_EQ(database.searches, 2) << "five changes, one new search";

    send("restore", {n(0)});
    EXPECT_EQ(knob->value, 5) << "restored from its file";
    // The row is still in the database, so the new search returns the same file again, and its
    // identity has to keep it from being listed twice.
    database_changed();
    run_clock(0);
    query();
    EXPECT_EQ(query(), 1) << "found again, listed once";
}

TEST_F(FileSnapshots, AListFileOfThreeEntriesGivesThreeSnapshotsOfThreeIdentities)
{
    std::string entries;
    // The comma goes before each entry but the first, which is told by the text still being empty.
    for (const char *name : {"a", "b", "c"})
        entries += std::string(entries.empty() ? "" : ",") + R"({"filetype":"Q38Snapshot","version":2,"name":")" +
                   name + R"(","origin":"synth","type":"knob","snapshot":{"value":1}})";
    _dictionary *listed = vorl::test::dictionary_of_json(
        (R"({"filetype":"Q38Snapshot","version":2,"name":"kit","origin":"synth","type":"knob",)"
         R"("snapshotlist":{"current_snapshot":0,"entries":[)" + entries + "]}}").c_str());
    ASSERT_NE(listed, nullptr);
    const auto file = folder.path() / "kit.vorlsnap";
    char bare[VORL_PATH_CHARS] = {};
    short path = 0;
    // The file is not there yet, so its path is resolved as one that may come to exist; it is
    // written in the next step.
    ASSERT_EQ(path_frompotentialpathname(file.c_str(), &path, bare), 0);
    ASSERT_EQ(dictionary_write(listed, bare, path), 0);
    _dictionary *meta = nullptr;
    snapshotlist_createmetatag(listed, &meta, bare, path, -1);
    database.rows.push_back({bare, folder.path().string(), stored_text(meta), ""});
    object_free(meta);
    object_free(listed);

    snapshotlist_forceupdatefilesnapshots(list);
    // One look is enough here, since state() reads the list after the queued gathering has run.
    query();
    ASSERT_EQ(state(), "a=-1 b=-1 c=-1");
    std::vector<std::string> ids;
    for (long i = 0; i < 3; ++i) {
        object *snapshot = nullptr;
        dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, i)),
                                 gensym("snapshot"), &snapshot);
        ids.push_back(snapshot_getfileid(reinterpret_cast<_dictionary *>(snapshot))->name);
        object *ref = nullptr;
        // Starts at a value that is no index, so an entry without a position cannot pass for the
        // first one.
        long position = -2;
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(snapshot), gensym("fileref"), &ref);
        dictionary_getlong(reinterpret_cast<_dictionary *>(ref), gensym("filepos"), &position);
        EXPECT_EQ(position, i);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
}

TEST_F(FileSnapshots, OfTwoSnapshotsOfOneFileTheSecondGoesUnlessEmbedded)
{
    add_file("Twice", 2);
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    ASSERT_EQ(query(), 1);
    _dictionary *first = static_cast<_dictionary *>(linklist_getindex(list->containers, 0));
    // The first round appends an external copy, the second an embedded one, both of the same file
    // as the snapshot already listed.
    for (long embed : {0, 1}) {
        _dictionary *copy = dictionary_clone(first);
        // The clone carries the ID of the original. A fresh one makes it a container of its own,
        // so that the shared file is what marks it as a duplicate.
        dictionary_deleteentry(copy, gensym("ID"));
        dictionary_appendsym(copy, gensym("ID"), symbol_unique());
        object *snapshot = nullptr;
        dictionary_getdictionary(copy, gensym("snapshot"), &snapshot);
        // Here 0 embeds, which fetches the state from the file into the copy.
        if (embed)
            snapshot_setembed(reinterpret_cast<_dictionary *>(snapshot), 0);
        object_method(list, gensym("appendcontainer"), copy, nullptr);
        object_free(copy);
    }
    ASSERT_EQ(embed_flags(list), "001");
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    EXPECT_EQ(embed_flags(list), "01") << "the external duplicate goes, the embedded one stays";
}

TEST_F(FileSnapshots, ADeletedFileTakesItsExternalSnapshotAwayButNotAnEmbeddedOne)
{
    const auto kept = add_file("Kept", 1);
    const auto gone = add_file("Gone", 2);
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    ASSERT_EQ(state(), "Kept=-1 Gone=-1");
    // In this message 1 embeds, the opposite of the argument of snapshot_setembed. It has to come
    // before the files are removed, since the state is fetched from the file.
    send("setembedsnapshot", {n(0), n(1)});
    // Row and file both go, so neither the search nor the disk can still offer the snapshot.
    database.rows.clear();
    std::filesystem::remove(kept);
    std::filesystem::remove(gone);
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    EXPECT_EQ(state(), "Kept=1");
}

TEST_F(FileSnapshots, ANewOriginRewritesAnUntitledClientsFilesInPlaceAndANamedOnesBesideThem)
{
    // The file itself says "Untitled2"; only its row is changed below to "synth", so that the
    // knob's search returns it.
    add_file("Draft", 3, "Untitled2");
    add_file("Take", 4, "synth");
    // Both belong to the list as far as the test cares: the knob looks for its own origin only.
    for (FileRow &row : database.rows)
        row.meta = std::regex_replace(row.meta, std::regex("Untitled2"), "synth");
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    ASSERT_EQ(linklist_getsize(list->containers), 2);
    object *draft = nullptr;
    dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, 0)), gensym("snapshot"),
                             &draft);
    // Gives the listed snapshot its untitled origin back, so that the rewrite meets one untitled
    // and one named origin.
    dictionary_appendsym(reinterpret_cast<_dictionary *>(draft), gensym("origin"), gensym("Untitled2"));

    object_method(list, gensym("rewriteorigin"), gensym("Song"));
    const auto origin_in = [](const std::filesystem::path &file) {
        _dictionary *d = vorl::test::read_dictionary_file(file);
        // The text is copied before the dictionary is freed; "-" stands for a file that could not
        // be read.
        std::string origin = d ? snapshot_getorigin(d)->name : "-";
        if (d)
            object_free(d);
        return origin;
    };
    EXPECT_EQ(origin_in(folder.path() / "Draft.vorlsnap"), "Song") << "the untitled one's file, in place";
    EXPECT_EQ(origin_in(folder.path() / "Take.vorlsnap"), "synth") << "the named one's old file stays";
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Draft was rewritten under its own name and Take received a second file, which makes three.
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[0], "Draft.vorlsnap");
    // After sorting, Draft comes first and Take.vorlsnap precedes the longer name of the new file,
    // because a dot sorts before an underscore.
    EXPECT_EQ(origin_in(folder.path() / names[2]), "Song") << names[2] << ": a new file beside the old one";
    // Both listed snapshots carry the new origin, also the named one whose old file still says
    // "synth".
    for (long i = 0; i < 2; ++i) {
        object *snapshot = nullptr;
        dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, i)),
                                 gensym("snapshot"), &snapshot);
        EXPECT_EQ(snapshot_getorigin(reinterpret_cast<_dictionary *>(snapshot)), gensym("Song"));
    }
}

TEST_F(FileSnapshots, TheFilesOfTheListAreTheDocumentsDependencies)
{
    add_file("Used", 1);
    snapshotlist_forceupdatefilesnapshots(list);
    query();
    send("addsnapshot");
    binbuf *messages = binbuf_new();
    snapshotlist_fileusage(list, messages);
    char **text = nullptr;
    long size = 0;
    ASSERT_EQ(binbuf_totext(messages, &text, &size), 0);
    // The length comes from the call and not from a closing zero, and the text is copied before
    // its handle is freed.
    const std::string written(*text, static_cast<size_t>(size));
    sysmem_freehandle(text);
    object_free(messages);
    EXPECT_NE(written.find("Used.vorlsnap"), std::string::npos) << written;
    EXPECT_NE(written.find("Knob"), std::string::npos) << written;
}

}  // namespace
