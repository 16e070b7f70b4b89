// Saving patchers: the text a patcher saves as, the sorted form, files replaced only once whole (with
// their mode and place kept, other hard links left the old text, read-only ones refused), the targets
// that write nothing, file types and device containers. Every fixture document saved, loaded
// and saved again is tested with the built-in boxes it holds (tests/objects/documents).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/patcher/save_fixture.h"
#include "support/kernel/core_double.h"
#include "support/files/json_text.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::dictionary_at;
using vorl::test::box_order;
using vorl::test::cord_order;
using vorl::test::entries;
using vorl::test::ordered_keys;
using PatcherSave = vorl::test::SaveFixture;

// Every box dictionary of the patcher and its subpatchers has its keys in text order.
void expect_box_keys_sorted(_dictionary *patcher, int &boxes_seen)
{
    for (_dictionary *box : entries(patcher, "boxes", "box")) {
        // The counter is shared by reference through every level, so the caller can tell a full
        // walk from one that found no boxes or never went into a subpatcher.
        ++boxes_seen;
        const std::vector<std::string> keys = ordered_keys(box);
        // Starting at 1 lets a box with no keys or a single key pass without a comparison. The
        // strict less-than also rejects a key that appears twice.
        for (size_t i = 1; i < keys.size(); ++i)
            EXPECT_LT(jpatcher_string_cmpfn(keys[i - 1].c_str(), keys[i].c_str()), 0) << keys[i - 1] << " " << keys[i];
        if (_dictionary *inner = dictionary_at(box, "patcher"))
            expect_box_keys_sorted(inner, boxes_seen);
    }
}

// Placeholder boxes with two inlets and two outlets, a subpatcher, and cords made in an order that
// sorting has to change.
constexpr const char *cords_document = R"({"patcher":{"boxes":[
{"box":{"id":"obj-2","vorlclass":"newobj","text":"nosuch","numinlets":2,"numoutlets":2,"patching_rect":[10,10,60,22]}},
{"box":{"id":"obj-10","vorlclass":"newobj","text":"nosuch","numinlets":2,"numoutlets":2,"patching_rect":[10,50,60,22]}},
{"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","numinlets":2,"numoutlets":2,"patching_rect":[10,90,60,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"p sub","patching_rect":[10,130,60,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","patching_rect":[5,5,50,22]}}]}}}],
"lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}},
{"patchline":{"source":["obj-2",0],"destination":["obj-1",0]}},
{"patchline":{"source":["obj-1",1],"destination":["obj-2",0]}},
{"patchline":{"source":["obj-10",0],"destination":["obj-1",0]}}]}})";

TEST_F(PatcherSave, SortingOrdersCordsAndBoxKeysButKeepsTheBoxOrder)
{
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    // The unsorted text has to be taken before the setting changes, because the setting is not
    // tied to one patcher and would apply to this save too.
    _dictionary *as_made = dictionary_at(parsed(saved(p)), "patcher");
    jpatcher_setsortdictonsave(1);
    _dictionary *sorted = dictionary_at(parsed(saved(p)), "patcher");
    ASSERT_NE(as_made, nullptr);
    ASSERT_NE(sorted, nullptr);

    // Sources compare as text, so "obj-1" comes before "obj-10", which comes before "obj-2". The
    // two cords from obj-1 to obj-2 have equal ends, and there the higher outlet goes first: 1,
    // then 0.
    EXPECT_EQ(cord_order(sorted), (std::vector<std::string>{"obj-1:1>obj-2:0", "obj-1:0>obj-2:0", "obj-10:0>obj-1:0",
                                                             "obj-2:0>obj-1:0"}));
    EXPECT_EQ(box_order(sorted), box_order(as_made));
    // Text order would give obj-1, obj-10, obj-2, obj-3, so the literal list proves the boxes were
    // left as the document had them and not merely that both saves agree.
    EXPECT_EQ(box_order(sorted), (std::vector<std::string>{"obj-2", "obj-10", "obj-1", "obj-3"}));
    int boxes_seen = 0;
    expect_box_keys_sorted(sorted, boxes_seen);
    // Four boxes at the top and one inside obj-3's subpatcher. A count of 4 would mean the inner
    // box was never checked.
    EXPECT_EQ(boxes_seen, 5);
}

// The order that the sorted form rests on. "obj-10" precedes "obj-2" because the first differing
// characters are '1' and '2'; digits are not read as a number. The byte 0x80 counts as -128 and so
// comes before "a" (97), where an unsigned comparison such as strcmp would put it after.
TEST(PatcherSortOrder, TextOrderIsBytewiseSignedWithPrefixesFirst)
{
    struct Case {
        const char *a, *b;
        int sign;
    };
    const Case cases[] = {
        {"obj-10", "obj-2", -1}, {"obj-2", "obj-10", 1}, {"Z", "a", -1},      {"\x80", "a", -1},
        {"ab", "abc", -1},       {"abc", "ab", 1},       {"abc", "abc", 0},   {"", "a", -1},
    };
    for (const Case &c : cases) {
        const long result = jpatcher_string_cmpfn(c.a, c.b);
        // Only the sign is part of the contract. The subtraction folds any result to -1, 0 or 1: a
        // result of -7 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}

// Each case leaves one more part of the cord equal than the last, so the next part has to decide.
// In the third, the outlets are 0, 2, 0 and the inlets 1, 0, 3: outlet 2 goes first, then the two
// cords from outlet 0 follow with inlet 3 ahead of inlet 1.
TEST_F(PatcherSave, CordOrderComparesSourcesThenDestinationsThenOutletsAndInletsDescending)
{
    struct Case {
        const char *lines;
        // Cords in the form cord_order gives them, "source:outlet>destination:inlet", with "?"
        // standing for an end the entry lacks.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {R"([{"patchline":{"source":["obj-2",0],"destination":["obj-5",0]}},
             {"patchline":{"source":["obj-10",0],"destination":["obj-5",0]}}])",
         {"obj-10:0>obj-5:0", "obj-2:0>obj-5:0"}},
        {R"([{"patchline":{"source":["obj-1",0],"destination":["obj-9",0]}},
             {"patchline":{"source":["obj-1",0],"destination":["obj-10",0]}}])",
         {"obj-1:0>obj-10:0", "obj-1:0>obj-9:0"}},
        {R"([{"patchline":{"source":["obj-1",0],"destination":["obj-2",1]}},
             {"patchline":{"source":["obj-1",2],"destination":["obj-2",0]}},
             {"patchline":{"source":["obj-1",0],"destination":["obj-2",3]}}])",
         {"obj-1:2>obj-2:0", "obj-1:0>obj-2:3", "obj-1:0>obj-2:1"}},
        // An entry without a source or destination is never placed before another; two such entries
        // answer no both ways, so the merge sort reverses them.
        {R"([{"patchline":{"destination":["obj-2",0]}},
             {"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}},
             {"patchline":{"source":["obj-3",0]}}])",
         {"obj-1:0>obj-2:0", "obj-3:0>?", "?>obj-2:0"}},
    };
    for (const Case &c : cases) {
        // The sort is handed the whole document and finds the array under "patcher" itself. It
        // works in place, so the same document is read again for the result.
        _dictionary *document = parsed(std::string(R"({"patcher":{"lines":)") + c.lines + "}}");
        ASSERT_EQ(jpatcher_sortnameddictionary(document, gensym("lines")), 0);
        EXPECT_EQ(cord_order(dictionary_at(document, "patcher")), c.expected) << c.lines;
    }
}

TEST_F(PatcherSave, SortingRefusesOtherKeysAndPassesOverMissingParts)
{
    _dictionary *document = parsed(R"({"patcher":{"boxes":[]}})");
    // A key other than "boxes" or "lines" is an error, while the calls below show that a missing
    // array, or a document with no "patcher" at all, counts as nothing to sort and returns 0.
    EXPECT_EQ(jpatcher_sortnameddictionary(document, gensym("styles")), -1);
    EXPECT_EQ(jpatcher_sortnameddictionary(document, gensym("lines")), 0);
    EXPECT_EQ(jpatcher_sortnameddictionary(parsed(R"({"other":1})"), gensym("boxes")), 0);
    // A null dictionary is refused with -1, unlike a dictionary that merely lacks the parts to
    // sort.
    EXPECT_EQ(jpatcher_sortdictionary(nullptr), -1);
}

TEST_F(PatcherSave, AnEmptyPatcherSavesEmptyBoxAndCordArrays)
{
    // Empty text still makes a patcher; it is not treated as a failed load.
    object *p = from_text("");
    ASSERT_NE(p, nullptr);
    _dictionary *patcher = dictionary_at(parsed(saved(p)), "patcher");
    ASSERT_NE(patcher, nullptr);
    for (const char *key : {"boxes", "lines"}) {
        // Fetching the array must succeed before its size is looked at, which separates an array
        // that is present but empty from a key that was left out.
        object *array = nullptr;
        ASSERT_EQ(dictionary_getatomarray(patcher, gensym(key), &array), 0) << key;
        EXPECT_EQ(atomarray_getsize(reinterpret_cast<_atomarray *>(array)), 0) << key;
    }
}

// A scratch folder with its path id.
struct Folder {
    vorl::test::ScratchFolder scratch{"patcher_save"};
    // Saves take a bare file name together with this id, so it must be resolved before a test
    // calls them.
    short path = 0;

    Folder()
    {
        // The call also fills in a name, which is not needed here, but the buffer has to be
        // supplied. The check is an EXPECT because the fatal ASSERT forms return from the function
        // and cannot be used in a constructor.
        char name[VORL_PATH_CHARS] = {};
        EXPECT_EQ(path_frompathname(scratch.path().c_str(), &path, name), 0);
    }
    fs::path file(const char *name) const { return scratch.path() / name; }
    // Counts direct entries only, so a folder is one entry whatever it holds. Names starting with
    // a dot are included, which is how a leftover temporary such as ".made.vorlpat.saving-..."
    // would show up.
    size_t entry_count() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()));
    }
};

// stat follows symbolic links, so a link gives the inode of its target. A file that cannot be
// examined gives 0.
ino_t inode_of(const fs::path &file)
{
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(PatcherSave, SavingReplacesTheFileOnlyOnceItIsWhole)
{
    Folder folder;
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    const fs::path target = folder.file("made.vorlpat");
    folder.scratch.write("made.vorlpat", "the old content");
    // Must be read before the save, since afterwards the name leads to a different file.
    const ino_t before = inode_of(target);

    ASSERT_EQ(jpatcher_saveto(reinterpret_cast<_jpatcher *>(p), nullptr, gensym("made.vorlpat"), folder.path, 0), 0);
    // A new file took the old one's place by name; nothing else is left beside it.
    EXPECT_NE(inode_of(target), before);
    EXPECT_EQ(folder.entry_count(), 1u);
    const std::string text = vorl::test::ScratchFolder::read(target);
    EXPECT_EQ(text, saved(p));
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    // A successful save gives the patcher its new identity: the full file name, the name without
    // its extension, and the folder's path id.
    EXPECT_STREQ(patcher->filename->name, "made.vorlpat");
    EXPECT_STREQ(patcher->name->name, "made");
    EXPECT_EQ(patcher->vol, folder.path);
    // Only the part from the last slash is compared, because the scratch folder's own path differs
    // between runs.
    EXPECT_EQ(std::string(jpatcher_getfilepath(patcher)->name).substr(std::string(jpatcher_getfilepath(patcher)->name).rfind('/')),
              "/made.vorlpat");
}

TEST_F(PatcherSave, ASubpatcherWithoutAFileSavesTheNearestEnclosingFileWhenAsked)
{
    Folder folder;
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    auto *outer = reinterpret_cast<_jpatcher *>(p);
    // The subpatcher is the object inside box obj-3, not the box itself.
    auto *inner = reinterpret_cast<_jpatcher *>(jbox_getobject(jpatcher_getboxfromid(outer, gensym("obj-3"))));
    ASSERT_NE(inner, nullptr);
    // The outer patcher needs a file first, or the subpatcher would have no enclosing file to
    // save. Removing that file afterwards means its return can only come from the next save.
    ASSERT_EQ(jpatcher_saveto(outer, nullptr, gensym("outer.vorlpat"), folder.path, 0), 0);
    fs::remove(folder.file("outer.vorlpat"));

    // With the last argument set to 1, the name passed in is disregarded and the whole outer
    // patcher is written under its own name.
    ASSERT_EQ(jpatcher_saveto(inner, nullptr, gensym("inner.vorlpat"), folder.path, 1), 0);
    EXPECT_FALSE(fs::exists(folder.file("inner.vorlpat")));
    EXPECT_EQ(vorl::test::ScratchFolder::read(folder.file("outer.vorlpat")), saved(p));

    // Without the flag the subpatcher writes a file of its own and keeps its identity.
    ASSERT_EQ(jpatcher_saveto(inner, nullptr, gensym("inner.vorlpat"), folder.path, 0), 0);
    EXPECT_EQ(vorl::test::ScratchFolder::read(folder.file("inner.vorlpat")), saved(&inner->p_ob));
    // The subpatcher may have no file name at all, so a null is turned into empty text before the
    // comparison.
    EXPECT_NE(std::string(inner->filename ? inner->filename->name : ""), "inner.vorlpat");
}

TEST_F(PatcherSave, AFailedWriteLeavesWhatWasThereAndReportsTheError)
{
    Folder folder;
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    // The name is taken by a folder holding a file: the finished file cannot be renamed over it.
    folder.scratch.write("taken.vorlpat/inside", "kept");
    // Cleared so that the search below sees only lines reported from here on.
    vorl::test::core_double().clear();
    EXPECT_NE(jpatcher_saveto(reinterpret_cast<_jpatcher *>(p), nullptr, gensym("taken.vorlpat"), folder.path, 0), 0);
    EXPECT_EQ(vorl::test::ScratchFolder::read(folder.file("taken.vorlpat") / "inside"), "kept");
    // The one entry is the folder "taken.vorlpat". A second would be the finished temporary that
    // could not be renamed.
    EXPECT_EQ(folder.entry_count(), 1u);
    bool reported = false;
    for (const auto &line : vorl::test::core_double().lines())
        reported = reported || (line.kind == 1 && line.text.find("jpatcher_saveto: error") == 0 &&
                                line.text.find("taken.vorlpat") != std::string::npos);
    EXPECT_TRUE(reported);
    // The patcher takes a new file name only when the write succeeds, so a failed save must not
    // leave it pointing at a file it never wrote.
    EXPECT_NE(std::string(reinterpret_cast<_jpatcher *>(p)->filename->name), "taken.vorlpat");
}

TEST_F(PatcherSave, AReplacedFileKeepsItsModeLinksAndPlaceAndNoTemporaryIsLeft)
{
    const char *old_text = "the old content";
    struct Case {
        const char *name;
        // Runs once the old text is on disk and before the save, so it can change the mode, swap
        // the file for a link or add neighbours.
        std::function<void(const Folder &)> before;  // around "made.vorlpat", which is saved
        std::function<void(const Folder &, const std::string &saved_text)> after;
    };
    // The mask keeps the permission, set-id and sticky bits and drops the file type, so the result
    // compares directly with a chmod value. A failed stat gives 0.
    const auto mode_of = [](const fs::path &file) {
        struct stat info {};
        return stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    const Case cases[] = {
        {"its mode", [&](const Folder &f) { chmod(f.file("made.vorlpat").c_str(), 0640); },
         [&](const Folder &f, const std::string &) { EXPECT_EQ(mode_of(f.file("made.vorlpat")), 0640u); }},
        {"a symbolic link saves into its target",
         [&](const Folder &f) {
             f.scratch.write("real/target.vorlpat", old_text);
             // The plain file has to go first, since a symbolic link cannot be created under a
             // name in use. The link's relative target is resolved from the folder that holds the
             // link.
             fs::remove(f.file("made.vorlpat"));
             fs::create_symlink("real/target.vorlpat", f.file("made.vorlpat"));
         },
         [&](const Folder &f, const std::string &text) {
             EXPECT_TRUE(fs::is_symlink(f.file("made.vorlpat")));
             EXPECT_EQ(vorl::test::ScratchFolder::read(f.file("real") / "target.vorlpat"), text);
             // The two entries are the folder "real" and the link itself.
             EXPECT_EQ(f.entry_count(), 2u);
         }},
        // A file's text cannot be replaced in place in one step: its other links keep the old text
        // whole, and the save says so.
        {"a hard link keeps the old text",
         [&](const Folder &f) {
             fs::create_hard_link(f.file("made.vorlpat"), f.file("other.vorlpat"));
             clear_console();
         },
         [&](const Folder &f, const std::string &) {
             EXPECT_EQ(vorl::test::ScratchFolder::read(f.file("other.vorlpat")), old_text);
             // Both names shared one inode before the save. Different inodes now show that the
             // saved name was given a new file and the other name kept the old one.
             EXPECT_NE(inode_of(f.file("made.vorlpat")), inode_of(f.file("other.vorlpat")));
             EXPECT_EQ(f.entry_count(), 2u);
             const std::vector<vorl::test::ConsoleLine> lines = console();
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(lines[0].kind, 2);
             const std::string said = ": saved as a new file; its other hard links keep the old text";
             EXPECT_EQ(lines[0].text, f.file("made.vorlpat").string() + said);
         }},
        {"an interrupted save's temporary goes",
         [&](const Folder &f) { f.scratch.write(".made.vorlpat.saving-999999999-1", "half a patcher"); },
         [&](const Folder &f, const std::string &) { EXPECT_EQ(f.entry_count(), 1u); }},
    };
    for (const Case &c : cases) {
        // A new folder and patcher for each case, so links, modes and file names from one cannot
        // affect the entry counts of the next.
        Folder folder;
        object *p = from_text(cords_document);
        ASSERT_NE(p, nullptr);
        folder.scratch.write("made.vorlpat", old_text);
        c.before(folder);
        EXPECT_EQ(jpatcher_saveto(reinterpret_cast<_jpatcher *>(p), nullptr, gensym("made.vorlpat"), folder.path, 0), 0)
            << c.name;
        // Reading through the name follows a symbolic link, so this one check holds for all the
        // cases.
        EXPECT_EQ(vorl::test::ScratchFolder::read(folder.file("made.vorlpat")), saved(p)) << c.name;
        c.after(folder, saved(p));
    }
}

TEST_F(PatcherSave, AReadOnlyFileIsNotReplacedAndTheReportSaysSo)
{
    Folder folder;
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    folder.scratch.write("kept.vorlpat", "the old content");
    // Renaming over a file needs write permission on its folder, not on the file, so this mode
    // would not stop the replacement by itself. The save has to look for it and refuse.
    chmod(folder.file("kept.vorlpat").c_str(), 0444);
    clear_console();
    EXPECT_EQ(jpatcher_saveto(reinterpret_cast<_jpatcher *>(p), nullptr, gensym("kept.vorlpat"), folder.path, 0),
              PATH_ERR_READONLY);
    EXPECT_EQ(vorl::test::ScratchFolder::read(folder.file("kept.vorlpat")), "the old content");
    EXPECT_EQ(folder.entry_count(), 1u);
    std::vector<std::string> reports;
    for (const vorl::test::ConsoleLine &line : console())
        reports.push_back(line.text);
    // The order matters: the reason, with the full path, comes first, and the general error with
    // its code and the bare name follows. An exact match also rules out further lines.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           folder.file("kept.vorlpat").string() + ": the file is read-only, not replaced",
                           "jpatcher_saveto: error -5000 writing kept.vorlpat"}));
}

TEST_F(PatcherSave, RuntimeTargetsWriteNothingAndTheHostedEditionDoes)
{
    Folder folder;
    object *p = from_text(cords_document);
    ASSERT_NE(p, nullptr);
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    // The "write" message carries no name or folder, so the patcher is given both here as if it
    // had been saved before.
    patcher->filename = gensym("own.vorlpat");
    patcher->vol = folder.path;

    struct Case {
        int flags;
        bool writes;
    };
    for (const Case c : {Case{VORL_TARGET_RUNTIME | VORL_TARGET_EMBEDDED, false}, Case{VORL_TARGET_HOSTED, true},
                         Case{VORL_TARGET_EDITOR, true}}) {
        SCOPED_TRACE(c.flags);
        // Removed on each turn so that a file found later was written under the current target.
        // Removing a file that is not there is no error.
        fs::remove(folder.file("own.vorlpat"));
        vorl_target_flags_exchange(c.flags);
        // A target that may not write produces empty text as well as no file.
        EXPECT_EQ(saved(p).empty(), !c.writes);
        object_method(p, gensym("write"));
        // The queue is run before looking for the file, so that a write put off to it has happened
        // by then.
        drain_queue();
        EXPECT_EQ(fs::exists(folder.file("own.vorlpat")), c.writes);
    }
}

TEST_F(PatcherSave, FileTypesFollowTheNamespaceWithoutReadingPastShortNames)
{
    object *p = from_text("");
    ASSERT_NE(p, nullptr);
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    struct Case {
        const char *name_space;
        const char *code;
    };
    // Apart from "box", the code is a lead character and up to three upper-cased characters,
    // padded with spaces: "ab" gives " AB " and "abcd" loses its last letter to give " ABC". The
    // short and empty names check that nothing beyond their end is used.
    const Case cases[] = {{"box", "JSON"}, {"vorlxyz", "xVOR"}, {"gen", " GEN"}, {"ab", " AB "}, {"abcd", " ABC"},
                          {"", "    "}};
    for (const Case &c : cases) {
        patcher->classnamespace = gensym(c.name_space);
        const uint32_t code = jpatcher_filetype(patcher);
        // The first character sits in the highest byte, so 0x4A534F4E unpacks to "JSON". The
        // closing 0 makes the array a string that can be compared.
        const char text[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                              static_cast<char>(code), 0};
        EXPECT_STREQ(text, c.code) << c.name_space;
    }
    patcher->classnamespace = gensym("vorlxyz");
    EXPECT_STREQ(jpatcher_getfiletype(patcher)->name, "xVOR");
    patcher->classnamespace = gensym("box");
}

// A container's little-endian length at the offset.
uint32_t length_at(const std::string &bytes, size_t offset)
{
    // Goes from the last byte to the first, so the bytes 2A 01 00 00 give 0x12A, or 298. The cast
    // keeps bytes of 0x80 and above from being widened as negative numbers. All four bytes must
    // exist, which the callers ensure by checking the total size first.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    return value;
}

TEST_F(PatcherSave, DeviceContainersHoldKindTextAndDataAndLoadBack)
{
    const std::string data = R"({"patcher":{"fileversion":1,"boxes":[],"lines":[]}})";
    struct Case {
        const char *kind;
        const char *browser_text;  // null: none
        const char *code;
        // Without browser text the tag follows 12 bytes: "kvpf", a length and the kind's code.
        // Text adds an 8-byte tag and length plus the text with its terminator, so "ab" gives 12 +
        // 8 + 3 = 23 and "x" gives 22.
        size_t patch_at;           // offset of the "ptch" tag
    };
    // An empty browser text is treated like none, so "instrument" has its patch at 12. A kind that
    // is not recognised gets the same code as "audio".
    const Case cases[] = {{"audio", "ab", "aaaa", 23},       {"midi", nullptr, "mmmm", 12},
                          {"instrument", "", "iiii", 12},     {"notealgorithm_generator", nullptr, "nagg", 12},
                          {"notealgorithm_transformation", "x", "natt", 22}, {"someotherkind", nullptr, "aaaa", 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Folder folder;
        folder.scratch.write("dev.vorlpat", data);
        ASSERT_EQ(jpatcher_makekvxd(gensym(c.kind), gensym("dev.vorlpat"), folder.path,
                                    c.browser_text ? gensym(c.browser_text) : nullptr),
                  0);
        const std::string bytes = vorl::test::ScratchFolder::read(folder.file("dev.kvxd"));
        // The stored length includes the terminating zero, so "ab" counts as 3.
        const size_t text_length = c.browser_text && c.browser_text[0] ? std::strlen(c.browser_text) + 1 : 0;
        // The fixed 20 bytes are the 12 at the start and the 8 of the patch's tag and length. This
        // must be fatal, because the offsets used below are valid only if the size is right.
        ASSERT_EQ(bytes.size(), data.size() + 20 + (text_length ? text_length + 8 : 0));
        EXPECT_EQ(bytes.substr(0, 4), "kvpf");
        EXPECT_EQ(length_at(bytes, 4), 4u);
        EXPECT_EQ(bytes.substr(8, 4), c.code);
        if (text_length) {
            EXPECT_EQ(bytes.substr(12, 4), "anno");
            EXPECT_EQ(length_at(bytes, 16), text_length);
            // The zero is appended to a std::string because a plain C string comparison would stop
            // before it and never check it.
            EXPECT_EQ(bytes.substr(20, text_length), std::string(c.browser_text) + '\0');
        }
        EXPECT_EQ(bytes.substr(c.patch_at, 4), "ptch");
        EXPECT_EQ(length_at(bytes, c.patch_at + 4), data.size());
        EXPECT_EQ(bytes.substr(c.patch_at + 8), data);

        // The loader hands back the patcher text alone, without the container around it, in a
        // handle that the caller has to free.
        char **block = nullptr;
        ASSERT_EQ(loader_loadkvxd_tohandle("dev.kvxd", folder.path, &block), 0);
        // The length comes from the handle, so the comparison does not depend on a terminating
        // zero and would show any extra bytes.
        EXPECT_EQ(std::string(*block, static_cast<size_t>(sysmem_handlesize(block))), data);
        sysmem_freehandle(block);
    }
}

// A device saved as ".kvxd" is wrapped under its own name: the patcher it held is read whole before the
// container takes its place, and a source reached through a second name counts as the same file.
TEST_F(PatcherSave, AContainerWrittenOverItsOwnSourceKeepsThePatcher)
{
    const std::string data = R"({"patcher":{"fileversion":1,"boxes":[],"lines":[]}})";
    struct Case {
        const char *written;  // the file the patcher is in
        const char *named;    // the name the container is made from
    } cases[] = {{"dev.kvxd", "dev.kvxd"}, {"dev.kvxd", "dev.link"}};
    // The container's name is the source's with the extension changed to ".kvxd", so "dev.link"
    // also leads to "dev.kvxd", the very file the link points to. Comparing names alone would miss
    // that the two are one file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        Folder folder;
        folder.scratch.write(c.written, data);
        if (std::string(c.named) != c.written)
            fs::create_symlink(folder.file(c.written), folder.file(c.named));
        ASSERT_EQ(jpatcher_makekvxd(gensym("midi"), gensym(c.named), folder.path, nullptr), 0);
        const std::string bytes = vorl::test::ScratchFolder::read(folder.file("dev.kvxd"));
        ASSERT_EQ(bytes.size(), data.size() + 20);
        EXPECT_EQ(bytes.substr(8, 4), "mmmm");
        // With no browser text the patch starts at 20. Had the source been emptied before it was
        // read, this part would be missing.
        EXPECT_EQ(bytes.substr(20), data);
    }
}

TEST_F(PatcherSave, AContainerWithoutItsSourceFileReportsIt)
{
    Folder folder;
    vorl::test::core_double().clear();
    EXPECT_EQ(jpatcher_makekvxd(gensym("audio"), gensym("missing.vorlpat"), folder.path, nullptr), -1);
    // Fatal because taking the last line of an empty list is undefined.
    ASSERT_FALSE(vorl::test::core_double().lines().empty());
    // The report names the container that was to be made, not the source that is missing.
    EXPECT_EQ(vorl::test::core_double().lines().back().text, "Could not open missing.kvxd for writing");
    // A failed call must not leave an empty or partial container behind.
    EXPECT_FALSE(fs::exists(folder.file("missing.kvxd")));
}

}  // namespace
