// What the file database records of a snapshot file: the header of a readable snapshot with the file's
// identity, the records of a list file's readable entries (each identified by its place in the list),
// owned by the record they sit in, and nothing for a dictionary that is not a snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "kernel/utils/strutil.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_metatag.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Each test turns JSON into a file of the scratch folder, reads it back as a dictionary and has
// its metadata made. Both dictionaries go into made and are freed in TearDown, so a test may use
// pointers borrowed from a record, such as the entries of its list, until it ends.
class SnapshotMetatag : public testing::Test {
public:
    void SetUp() override { vorl::test::objects_up(); }
    void TearDown() override
    {
        for (_dictionary *d : made)
            object_free(d);
    }

    // The metadata record of the JSON text written as the file "list.vorlsnap" of the folder.
    _dictionary *metatag_of(const std::string &json)
    {
        const std::string file = folder.write("list.vorlsnap", json);
        _dictionary *snapshot = vorl::test::read_dictionary_file(file);
        // Text that gives no dictionary ends in the same null as a snapshot that is refused, so
        // JSON meant to be refused has to be well formed for its null to mean anything.
        if (!snapshot)
            return nullptr;
        made.push_back(snapshot);
        _dictionary *metadata = nullptr;
        // The position -1 stands for the file as a whole; the records of list entries carry their
        // index from 0 instead.
        snapshotlist_createmetatag(snapshot, &metadata, "list.vorlsnap", folder_id(), -1);
        if (metadata)
            made.push_back(metadata);
        return metadata;
    }

    short folder_id() const
    {
        short path = 0;
        char name[VORL_PATH_CHARS] = "";
        EXPECT_EQ(path_frompathname(folder.path().string().c_str(), &path, name), 0);
        return path;
    }

    // The MD5 digest of the file's full name (in the absolute "vol:/a/b" form), the origin and the position,
    // as the record should carry it.
    std::string expected_id(const std::string &origin, long position) const
    {
        char full[VORL_PATH_CHARS] = "";
        EXPECT_EQ(path_nameconform((folder.path() / "list.vorlsnap").string().c_str(), full, PATH_STYLE_DEFAULT,
                                   PATH_TYPE_ABSOLUTE),
                  0);
        // The three parts are joined without separators: origin "synth" with position -1 ends the
        // text in "synth-1", and the entry at index 2 with origin "bass" ends it in "bass2".
        const std::string text = std::string(full) + origin + std::to_string(position);
        char *digest = nullptr;
        EXPECT_EQ(md5_hash(text.data(), static_cast<unsigned long>(text.size()), &digest), 0);
        std::string id = digest ? digest : "";
        // The digest text was allocated by md5_hash and belongs to the caller, so it is copied
        // into id before it is freed.
        sysmem_freeptr(digest);
        return id;
    }

    static std::string text_of(_dictionary *d, const char *key)
    {
        const char *text = nullptr;
        return dictionary_getstring(d, gensym(key), &text) == 0 && text ? text : "<none>";
    }

    vorl::test::ScratchFolder folder{"presets"};
    std::vector<_dictionary *> made;
};

TEST_F(SnapshotMetatag, DescribesAListFileAndItsReadableEntries)
{
    // The refused entry stands in the middle, at index 1, so that the place of an entry in the
    // list and its place among the kept records differ for the one after it.
    _dictionary *meta = metatag_of(
        R"({"filetype":"Q38Snapshot","version":2,"minorversion":1,"name":"Set","origin":"synth","type":"patcher",)"
        R"("snapshotlist":{"current_snapshot":2,"entries":[)"
        R"({"filetype":"Q38Snapshot","version":2,"name":"First","origin":"synth","type":"patcher"},)"
        R"({"filetype":"Q38Snapshot","version":3,"name":"Too new","type":"patcher"},)"
        R"({"filetype":"Q38Snapshot","version":1,"name":"Third","origin":"bass","type":"patcher","subtype":"lead"}]}})");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(text_of(meta, "name"), "Set");
    EXPECT_EQ(text_of(meta, "origin"), "synth");
    EXPECT_EQ(text_of(meta, "type"), "patcher");
    EXPECT_EQ(text_of(meta, "subtype"), "");
    EXPECT_EQ(text_of(meta, "snapshotfileid"), expected_id("synth", -1));
    long version = 0;
    long minorversion = 0;
    long current = 0;
    EXPECT_EQ(dictionary_getlong(meta, gensym("version"), &version), 0);
    EXPECT_EQ(dictionary_getlong(meta, gensym("minorversion"), &minorversion), 0);
    EXPECT_EQ(dictionary_getlong(meta, gensym("current_snapshot"), &current), 0);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(minorversion, 1);
    EXPECT_EQ(current, 2);

    object *list = nullptr;
    // The array is borrowed from the metadata, which the fixture frees, so the test frees neither
    // it nor the records in it.
    ASSERT_EQ(dictionary_getatomarray(meta, gensym("snapshotlist"), &list), 0);
    auto *records = reinterpret_cast<_atomarray *>(list);
    EXPECT_NE(atomarray_getflags(records) & ATOMARRAY_FLAG_FREECHILDREN, 0)
        << "the entries' records are freed with the metadata";
    long count = 0;
    atom *items = nullptr;
    atomarray_getatoms(records, &count, &items);
    ASSERT_EQ(count, 2) << "the entry of a version too new is left out";
    auto *first = reinterpret_cast<_dictionary *>(atom_getobj(items));
    auto *third = reinterpret_cast<_dictionary *>(atom_getobj(items + 1));
    EXPECT_EQ(text_of(first, "name"), "First");
    EXPECT_EQ(text_of(first, "snapshotfileid"), expected_id("synth", 0));
    EXPECT_EQ(text_of(third, "name"), "Third");
    EXPECT_EQ(text_of(third, "subtype"), "lead");
    // This is the second record, at items + 1, but its identity is made from index 2 and from its
    // own origin, not from that of the list.
    EXPECT_EQ(text_of(third, "snapshotfileid"), expected_id("bass", 2)) << "an entry keeps its place in the list";
}

TEST_F(SnapshotMetatag, GivesNothingForWhatIsNotAReadableSnapshot)
{
    // Each case departs from a readable snapshot in one point, so a null result can be laid to
    // that point.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"no file type", R"({"version":2,"name":"Take","type":"patcher"})"},
        {"no type", R"({"filetype":"Q38Snapshot","version":2,"name":"Take"})"},
        {"no version", R"({"filetype":"Q38Snapshot","name":"Take","type":"patcher"})"},
        {"a version too new", R"({"filetype":"Q38Snapshot","version":3,"name":"Take","type":"patcher"})"},
        {"no name", R"({"filetype":"Q38Snapshot","version":2,"type":"patcher"})"},
    };
    for (const auto &[what, json] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(metatag_of(json), nullptr);
    }
    // The pointer starts out as a value that is not null, so the check shows that the call itself
    // clears the output even without a snapshot. It is neither followed nor put into made.
    _dictionary *metadata = reinterpret_cast<_dictionary *>(1);
    snapshotlist_createmetatag(nullptr, &metadata, "list.vorlsnap", folder_id(), -1);
    EXPECT_EQ(metadata, nullptr);
}

TEST_F(SnapshotMetatag, AFileWithoutAFullPathHasNoIdentity)
{
    // Symbols of equal text are one pointer, so comparing pointers compares the digests. The known
    // folder comes first, which leaves the folder number as the one difference when the next call
    // gives null.
    EXPECT_EQ(snapshot_createfileid("list.vorlsnap", folder_id(), gensym("synth"), -1),
              gensym(expected_id("synth", -1).c_str()));
    EXPECT_EQ(snapshot_createfileid("list.vorlsnap", 32000, gensym("synth"), -1), nullptr)
        << "an unknown folder gives no full path";
}

}  // namespace
