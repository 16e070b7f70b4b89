// Object prototypes: gathered once from the packages' "object-prototypes" folders (one folder per
// class, class folders inside "vorl" and "kvx", prototypes at any depth, the first name found winning),
// read back as dictionaries or, in the older text form, as message buffers, and written from a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "package_folders.h"
#include "patcher/model/jpatcher.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "support/files/json_text.h"
#include "vorl/dictionary.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::PackageFolders;

// These tests put prototype files in package folders, gather them into the shared table with
// prototype_init5 and then query that table by class and name. Two texts serve as file contents,
// the JSON form and the older message form, and each has its own reader. The table persists
// between calls, so files added later appear only after a class is updated, and the fixture
// empties it before and after each test. The last tests go the other way: they write a box to a
// folder, update the class and read the result back.
constexpr const char *proto = R"({"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch"}}],)"
                              R"("appversion":{"major":9},"classnamespace":"box"})";
// Three messages, each ended by a semicolon; the first begins with "#N", which is the atom the
// message buffer test looks for.
constexpr const char *old_text_form = "#N vpatcher 10 10 200 200;\n#P newex 10 10 50 196617 nosuch;\n#P pop;\n";

class Prototypes : public PackageFolders {
protected:
    void SetUp() override
    {
        PackageFolders::SetUp();
        // Without this, a table gathered by an earlier test would make prototype_init5 do nothing
        // here.
        prototype_free();
    }
    void TearDown() override
    {
        prototype_free();
        PackageFolders::TearDown();
    }
};

TEST_F(Prototypes, TheFirstPackageFoundWinsANameAndClassFoldersNestAsTheLayoutSays)
{
    add_package("A");
    add_package("B");
    write("A/object-prototypes/button/Round.vorlproto", proto);
    // The same name under the same class as in A; since A was added first, this copy must lose.
    write("B/object-prototypes/button/Round.vorlproto", proto);
    write("B/object-prototypes/button/Square.vorlproto", proto);
    write("B/object-prototypes/button/sub/deeper/Nested.vorlproto", proto);
    // The length is given because the bytes contain zeros, and a string built from the bare
    // literal would stop at the first one.
    write("B/object-prototypes/button/picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12));
    write("A/object-prototypes/vorl/slider/Thin.vorlproto", proto);
    // A file directly in "object-prototypes" belongs to no class folder, so it must not create a
    // class, with or without its suffix.
    write("A/object-prototypes/Loose.vorlproto", proto);
    prototype_init5();

    const protorec *round = prototype_getnamed(gensym("button"), gensym("Round"));
    ASSERT_NE(round, nullptr);
    // The recorded folder is what tells the two Round files apart, as their names are equal.
    EXPECT_EQ(round->path, folder("A/object-prototypes/button"));
    EXPECT_EQ(round->filename, gensym("Round.vorlproto"));
    const protorec *nested = prototype_getnamed(gensym("button"), gensym("Nested"));
    ASSERT_NE(nested, nullptr) << "a prototype in a subfolder of its class folder";
    // The record keeps the folder the file really lies in, not the class folder above it.
    EXPECT_EQ(nested->path, folder("B/object-prototypes/button/sub/deeper"));
    EXPECT_EQ(prototype_getnamed(gensym("button"), gensym("picture")), nullptr) << "not a patcher file";
    EXPECT_NE(prototype_getnamed(gensym("slider"), gensym("Thin")), nullptr);

    // With a null callback, the enumeration only tells whether a class is in the table: 0 if it
    // is, -1 if not. "vorl" gives -1 because it merely holds class folders, while slider inside it
    // counts.
    struct Case {
        const char *classname;
        long enumerated;
    } classes[] = {{"button", 0}, {"slider", 0}, {"vorl", -1}, {"Loose", -1}, {"Loose.vorlproto", -1}};
    for (const Case &c : classes)
        EXPECT_EQ(prototype_enumerate(gensym(c.classname), nullptr, nullptr), c.enumerated) << c.classname;
    EXPECT_NE(gensym("#XXX")->thing, nullptr) << "the placeholder is bound while prototypes exist";
}

TEST_F(Prototypes, GatheringRunsOnceAndOnlyOnceThereAreFoldersButAClassCanBeRescanned)
{
    // A call that finds no folders does not use up the single gathering, so the same call works
    // once package A exists.
    prototype_init5();
    EXPECT_EQ(gensym("#XXX")->thing, nullptr) << "no folders: nothing gathered, nothing marked";

    add_package("A");
    write("A/object-prototypes/button/Round.vorlproto", proto);
    prototype_init5();
    ASSERT_NE(prototype_getnamed(gensym("button"), gensym("Round")), nullptr);

    write("A/object-prototypes/button/Square.vorlproto", proto);
    write("A/object-prototypes/toggle/Big.vorlproto", proto);
    // Square and Big are on disk by now, but the table is already gathered and this call must not
    // look again.
    prototype_init5();
    EXPECT_EQ(prototype_getnamed(gensym("button"), gensym("Square")), nullptr) << "gathered once per run";
    // Rescans button alone: Square appears, Round stays, and Big of toggle remains unknown.
    prototype_updatelist(gensym("button"));
    EXPECT_NE(prototype_getnamed(gensym("button"), gensym("Square")), nullptr);
    EXPECT_NE(prototype_getnamed(gensym("button"), gensym("Round")), nullptr);
    EXPECT_EQ(prototype_getnamed(gensym("toggle"), gensym("Big")), nullptr) << "only the class asked for";
}

TEST_F(Prototypes, TheMenuCallbackCopiesEachNameUntilTheEnd)
{
    // Each record holds file name, prototype name and folder; the menu has to show the second,
    // without the suffix.
    const std::vector<protorec> entries = {{gensym("Round.vorlproto"), gensym("Round"), 1},
                                           {gensym("Square.vorlproto"), gensym("Square"), 1}};
    // Indexes 0 and 1 answer 1 and copy a name. Index 2 equals the entry count and ends the menu
    // with 0, and -1 is refused in the same way.
    struct Case {
        long index;
        long result;
        const char *text;
    } cases[] = {{0, 1, "Round"}, {1, 1, "Square"}, {2, 0, ""}, {-1, 0, ""}};
    for (const Case &c : cases) {
        char text[256] = "";
        const protorec *out = nullptr;
        EXPECT_EQ(prototype_build(c.index, &entries, text, &out), c.result) << c.index;
        EXPECT_STREQ(text, c.text) << c.index;
        // The record handed back is the element of the caller's vector itself, so it is valid only
        // as long as that vector is.
        EXPECT_EQ(out, c.result ? &entries[static_cast<std::size_t>(c.index)] : nullptr) << c.index;
    }
}

TEST_F(Prototypes, ADictionaryIsReadFromANewFormPrototypeOnly)
{
    add_package("A");
    write("A/object-prototypes/button/Round.vorlproto", proto);
    write("A/object-prototypes/button/Old.pat", old_text_form);
    // Gone is gathered and then deleted, so it is in the table while its file cannot be read.
    const std::string gone = write("A/object-prototypes/button/Gone.vorlproto", proto);
    prototype_init5();
    std::filesystem::remove(gone);

    // A null class searches all classes, so Round is still found. Old exists but is in the text
    // form, Gone has lost its file, None was never there, and Round does not belong to the class
    // "missing"; these all give -1.
    struct Case {
        const char *classname;  // null: any class
        const char *name;
        long result;
    } cases[] = {{"button", "Round", 0}, {nullptr, "Round", 0},  {"button", "Old", -1},   {nullptr, "Old", -1},
                 {"button", "Gone", -1}, {"button", "None", -1}, {"missing", "Round", -1}};
    for (const Case &c : cases) {
        // The pointer starts as a non-null dummy, so a failing call has to clear it for the check
        // below to pass.
        _dictionary *d = reinterpret_cast<_dictionary *>(1);
        EXPECT_EQ(prototype_getdictionary(c.classname ? gensym(c.classname) : nullptr, gensym(c.name), &d), c.result)
            << (c.classname ? c.classname : "any") << " " << c.name;
        EXPECT_EQ(d != nullptr, c.result == 0) << c.name;
        if (d) {
            EXPECT_TRUE(dictionary_hasentry(d, gensym("boxes")));
            // The dictionary read belongs to the caller, who frees it.
            object_free(d);
        }
    }
}

TEST_F(Prototypes, AnOlderTextFormPrototypeIsReadAsAMessageBuffer)
{
    add_package("A");
    write("A/object-prototypes/button/Old.pat", old_text_form);
    prototype_init5();
    binbuf *b = nullptr;
    ASSERT_EQ(prototype_getbinbuf(gensym("button"), gensym("Old"), &b), 0);
    ASSERT_NE(b, nullptr);
    // Both positions start at 0, which makes the call read the first atom of the buffer.
    long type_index = 0;
    long value_offset = 0;
    atom first;
    ASSERT_EQ(binbuf_getatom(b, &type_index, &value_offset, &first), 0);
    EXPECT_EQ(atom_getsym(&first), gensym("#N"));
    object_free(b);

    for (const char *classname : {"button", "missing"}) {
        b = reinterpret_cast<binbuf *>(1);
        // Two different misses: a known class without that name, and a known name asked for under
        // a class that does not exist.
        EXPECT_EQ(prototype_getbinbuf(gensym(classname), gensym(classname == std::string("button") ? "None" : "Old"), &b),
                  -1);
        EXPECT_EQ(b, nullptr);
    }
}

TEST_F(Prototypes, ABoxIsWrittenAsAPrototypeAndReadBackAfterTheClassIsRescanned)
{
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[)"
                           R"({"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","patching_rect":[0,0,50,22]}},)"
                           R"({"box":{"id":"obj-2","vorlclass":"newobj","text":"other","patching_rect":[0,40,50,22]}}],)"
                           R"("lines":[]}})");
    ASSERT_NE(p, nullptr);
    // This folder is in no listed package, so what is saved there can enter the table only through
    // the update that names it.
    const short saving = folder("Saved/button");
    // Only the presence of the preview_image entry is checked later, so these bytes need not form
    // a whole picture.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    ASSERT_EQ(jpatcher_writeprototype(p, jpatcher_getboxfromid(p, gensym("obj-1")), png, sizeof png, "Mine", saving), 0);
    ASSERT_EQ(jpatcher_writeprototype(p, jpatcher_getboxfromid(p, gensym("obj-2")), nullptr, 0, "Plain", saving), 0);
    // From Saved/button this name would lead to Saved/Escaped.vorlproto, the very path the next
    // check looks at.
    EXPECT_EQ(jpatcher_writeprototype(p, jpatcher_getboxfromid(p, gensym("obj-2")), nullptr, 0, "../Escaped", saving), -1);
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "Saved" / "Escaped.vorlproto")) << "nothing outside the folder";

    // Scans the given folder for the class, which makes the two files just written known as Mine
    // and Plain.
    prototype_update(gensym("button"), saving);
    _dictionary *d = nullptr;
    ASSERT_EQ(prototype_getdictionary(gensym("button"), gensym("Mine"), &d), 0);
    // The order of the keys is compared as well, with the picture last; Plain, written without
    // one, lacks that key altogether.
    EXPECT_EQ(vorl::test::ordered_keys(d), (std::vector<std::string>{"boxes", "appversion", "classnamespace", "preview_image"}));
    long boxes = 0;
    atom *entries = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("boxes"), &boxes, &entries), 0);
    // The patcher holds two boxes, so a count of one shows that only the box asked for was
    // written.
    EXPECT_EQ(boxes, 1) << "the one box";
    object_free(d);

    ASSERT_EQ(prototype_getdictionary(gensym("button"), gensym("Plain"), &d), 0);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("preview_image"))) << "no picture given";
    object_free(d);
}

TEST_F(Prototypes, AClassAskedForItsSaveFolderJoinsTheTableWithoutOne)
{
    EXPECT_EQ(prototype_enumerate(gensym("newclass"), nullptr, nullptr), -1);
    // The returned folder is ignored here; what counts is that asking adds the class, so the
    // enumeration goes from -1 to 0.
    prototype_getpathforsaving(gensym("newclass"));
    EXPECT_EQ(prototype_enumerate(gensym("newclass"), nullptr, nullptr), 0);
}

// New prototypes go to the class's own folder in the user's folder, made when missing, and what is saved
// there is listed once the class is updated; a class name naming another folder gets none.
TEST_F(Prototypes, AClassSavesIntoItsFolderOfTheUsersFolderAndListsWhatIsSavedThere)
{
    // The exchange answers the former flags, which are put back at the end so that the editor
    // setting does not reach other tests.
    const int saved_flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    const short saving = prototype_getpathforsaving(gensym("newclass"));
    // Zero means that there is no folder to save into, and the path conversion below needs a real
    // one.
    ASSERT_NE(saving, 0);
    char native[VORL_PATH_CHARS];
    ASSERT_EQ(path_toabsolutesystempath(saving, "", native), 0);
    EXPECT_TRUE(std::string(native).ends_with("/object-prototypes/newclass")) << native;
    // The folder exists by now, and asking again must lead to the same one.
    EXPECT_EQ(prototype_getpathforsaving(gensym("newclass")), saving);

    _jpatcher *p = patcher(R"({"patcher":{"boxes":[)"
                           R"({"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","patching_rect":[0,0,50,22]}}],)"
                           R"("lines":[]}})");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(jpatcher_writeprototype(p, jpatcher_getboxfromid(p, gensym("obj-1")), nullptr, 0, "Saved", saving), 0);
    // Writing the file does not touch the table; the class has to be updated before the new name
    // is found.
    prototype_updatelist(gensym("newclass"));
    EXPECT_NE(prototype_getnamed(gensym("newclass"), gensym("Saved")), nullptr);

    // The class name becomes a folder name, so one that climbs out of "object-prototypes" is
    // answered with 0.
    EXPECT_EQ(prototype_getpathforsaving(gensym("../elsewhere")), 0);
    vorl_target_flags_exchange(saved_flags);
}

}  // namespace
