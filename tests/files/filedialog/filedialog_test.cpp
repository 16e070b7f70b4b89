// The file dialogs' own logic: patterns from type lists, which items the open dialog shows, the save
// dialog's file-type choices and the entry a saved file answers with, and the answers made from chosen
// paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../filetypes/filetypes_fixture.h"
#include "files/filedialog/filedialog.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using namespace vorl::files;

filetypelist_entry type_entry(const char *type) { return {FILETYPELIST_TYPE, {.type = code(type)}}; }
// The suffix is stored as a symbol. gensym gives the same symbol for the same text, so entries
// made in different places can be compared by pointer.
filetypelist_entry suffix_entry(const char *suffix)
{
    filetypelist_entry e{FILETYPELIST_SUFFIX, {}};
    e.value.suffix = gensym(suffix);
    return e;
}

// Starts from a zeroed list, so its count begins at 0. The entries go straight into the list's own
// array, so a caller must not pass more than it holds.
filetypelist make_list(const std::vector<filetypelist_entry> &entries)
{
    filetypelist list{};
    for (const filetypelist_entry &e : entries)
        list.entries[list.count++] = e;
    return list;
}

// The kind decides which member of the union is valid, so it is compared first and just that
// member after it.
bool same_entry(const filetypelist_entry &a, const filetypelist_entry &b)
{
    return a.kind == b.kind &&
           (a.kind == FILETYPELIST_TYPE ? a.value.type == b.value.type : a.value.suffix == b.value.suffix);
}

// Starts from the built-in formats and a few of the test's own, with a folder of the test's own.
class FileDialogTest : public FileTypes {
protected:
    // The added formats cover the cases the tests need: .a and .b have different types but one
    // description, .c and .c2 share both type and description, and .d has no description. They
    // come after the base class's setup because they add to the formats it prepares.
    void SetUp() override
    {
        FileTypes::SetUp();
        fileformat_add(gensym(".a"), gensym("AAAA"), 0, gensym("Desc"), gensym(""));
        fileformat_add(gensym(".b"), gensym("BBBB"), 0, gensym("Desc"), gensym(""));
        fileformat_add(gensym(".c"), gensym("CCCC"), 0, gensym("Other"), gensym(""));
        fileformat_add(gensym(".c2"), gensym("CCCC"), 0, gensym("Other"), gensym(""));
        fileformat_add(gensym(".d"), gensym("DDDD"), 0, nullptr, gensym(""));
    }
};

TEST_F(FileDialogTest, PatternsOfATypeList)
{
    // A type entry expands to its registered suffixes at its place in the list, while a suffix
    // entry stands for itself. CCCC followed by .a therefore gives "*.c,*.c2,*.a". An unknown type
    // adds nothing.
    struct Case {
        std::vector<filetypelist_entry> entries;
        const char *patterns;
    } cases[] = {
        // every suffix registered for TEXT, in registration order
        {{type_entry("TEXT"), suffix_entry(".json")}, "*.txt,*.pat,*.help,*.strings,*.json"},
        {{suffix_entry(".json")}, "*.json"},
        {{type_entry("CCCC"), suffix_entry(".a")}, "*.c,*.c2,*.a"},
        {{type_entry("NONE")}, ""},
        {{}, ""},
    };
    for (const Case &c : cases) {
        const filetypelist list = make_list(c.entries);
        EXPECT_EQ(typelist_patterns(&list), c.patterns);
    }
    EXPECT_EQ(typelist_patterns(nullptr), "");
    // Plain type codes expand the same way, without a list around them.
    const uint32_t codes[] = {code("CCCC"), code("DDDD")};
    EXPECT_EQ(codes_patterns(codes, 2), "*.c,*.c2,*.d");
    EXPECT_EQ(codes_patterns(codes, 0), "");
}

TEST_F(FileDialogTest, PatternTextsSplitAtCommasColonsAndSemicolons)
{
    // Spaces around a pattern are dropped and so are empty parts: " *.a , ;*.b;" has four parts,
    // two of them empty, and gives two patterns.
    struct Case {
        const char *text;
        std::vector<std::string> patterns;
    } cases[] = {
        {"*.txt:*.json", {"*.txt", "*.json"}},
        {" *.a , ;*.b;", {"*.a", "*.b"}},
        {"*.txt,*.json;*.kvxd", {"*.txt", "*.json", "*.kvxd"}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(split_patterns(c.text), c.patterns) << (c.text ? c.text : "null");
    EXPECT_TRUE(patterns_offer_packages(split_patterns("*.txt:*.kvxd")));
    EXPECT_FALSE(patterns_offer_packages(split_patterns("*.txt:*.KVXD")));  // letter case counts here
}

TEST_F(FileDialogTest, TheOpenDialogShowsMatchingFilesFoldersAndLinksToThem)
{
    make_file("a.txt", "x");
    // Upper case on purpose: a file's suffix matches "*.json" in any letter case, unlike the check
    // for packages in the test above.
    make_file("B.JSON", "x");
    make_file("c.wav", "x");
    make_folder("sub");
    make_folder("Tool.app");  // a bundle
    namespace fs = std::filesystem;
    // None of the links has a suffix of its own, so whether one is shown depends on what it points
    // to. to_text is shown for a.txt and to_sound is hidden for c.wav. The last one has no target
    // and stays hidden, although the missing name would match.
    fs::create_directory_symlink(folder_ / "sub", folder_ / "to_sub");
    fs::create_symlink(folder_ / "a.txt", folder_ / "to_text");
    fs::create_symlink(folder_ / "c.wav", folder_ / "to_sound");
    fs::create_symlink(folder_ / "gone.txt", folder_ / "broken");
    const std::vector<std::string> patterns = split_patterns("*.txt:*.json");
    struct Case {
        const char *name;
        bool shown;
    } cases[] = {{"a.txt", true},  {"B.JSON", true},  {"c.wav", false},    {"sub", true},  {"Tool.app", false},
                 {"to_sub", true}, {"to_text", true}, {"to_sound", false}, {"broken", false}};
    for (const Case &c : cases) {
        EXPECT_EQ(dialog_shows(patterns, (folder_ / c.name).string()), c.shown) << c.name;
        // Without patterns even the bundle and the broken link are shown.
        EXPECT_TRUE(dialog_shows({}, (folder_ / c.name).string())) << c.name;  // no patterns: everything
    }
    // A bundle is a folder on disk but is judged by its name like a file, so it needs a pattern of
    // its own, whereas the plain folder "sub" is shown with any patterns.
    EXPECT_TRUE(dialog_shows(split_patterns("*.app"), (folder_ / "Tool.app").string()));
}

TEST_F(FileDialogTest, SuffixesOfOneDescriptionMakeOneChoice)
{
    // The suffixes belong to different types. It is the shared description that joins .a and .b
    // into one choice.
    const filetypelist list = make_list({suffix_entry(".a"), suffix_entry(".b"), suffix_entry(".d")});
    const TypeMappingList choices = savedialog_typemappings(&list, nullptr);
    ASSERT_EQ(choices.size(), 1u);  // .d has no description
    EXPECT_EQ(choices[0].description, "Desc (*.a, *.b)");
    // The extensions are kept without their dot, the form in which savedialog_entry is asked for
    // them.
    EXPECT_EQ(choices[0].extensions, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileDialogTest, TheProposedNamesChoiceComesFirst)
{
    // In list order "Desc" comes before "Other". A proposed x.c2 moves "Other" to the front, while
    // a name without a known suffix, or no name, keeps the order. The first choice reads "Desc
    // (*.a)" without *.b because .b is not in this list.
    const filetypelist list = make_list({suffix_entry(".a"), type_entry("CCCC")});
    struct Case {
        const char *proposed;
        const char *first;
    } cases[] = {{"x.c2", "Other (*.c, *.c2)"}, {"x.a", "Desc (*.a)"}, {"x", "Desc (*.a)"},
                 {"x.zzz", "Desc (*.a)"},      {nullptr, "Desc (*.a)"}};
    for (const Case &c : cases) {
        const TypeMappingList choices = savedialog_typemappings(&list, c.proposed);
        ASSERT_EQ(choices.size(), 2u);
        EXPECT_EQ(choices[0].description, c.first) << (c.proposed ? c.proposed : "null");
    }
}

TEST_F(FileDialogTest, PlainListsMakeNoChoicesAndAnswerTheirFirstEntry)
{
    // Three lists that offer nothing to choose from: a single TEXT type, one zeroed entry and no
    // entry at all.
    const filetypelist lists[] = {make_list({type_entry("TEXT")}), make_list({filetypelist_entry{}}), make_list({})};
    for (const filetypelist &list : lists) {
        const TypeMappingList choices = savedialog_typemappings(&list, "x.txt");
        EXPECT_TRUE(choices.empty());
        const filetypelist_entry entry = savedialog_entry(&list, choices, "txt");
        // With no choices the extension does not matter: the answer is the list's first entry, or
        // a zeroed one if the list is empty.
        EXPECT_TRUE(same_entry(entry, list.count ? list.entries[0] : filetypelist_entry{}));
    }
    EXPECT_EQ(savedialog_panelfilename("x.txt", false), "x.txt");
    // When the flag is set, just the last extension is taken off, so "x.tar.gz" keeps its ".tar".
    EXPECT_EQ(savedialog_panelfilename("x.tar.gz", true), "x.tar");
    EXPECT_EQ(savedialog_panelfilename("x", true), "x");
    EXPECT_EQ(savedialog_panelfilename(nullptr, true), "");
}

TEST_F(FileDialogTest, ASavedFileAnswersTheEntryItsExtensionCameFrom)
{
    const filetypelist list = make_list({type_entry("AAAA"), type_entry("CCCC"), suffix_entry(".b")});
    const TypeMappingList choices = savedialog_typemappings(&list, nullptr);
    // The answer is the entry as it stood in the list, not the suffix that matched: "c2" leads
    // back to the type entry CCCC. An extension outside the choices gives a zeroed entry, and so
    // does "A", since letter case counts here.
    struct Case {
        const char *extension;
        filetypelist_entry entry;
    } cases[] = {{"a", type_entry("AAAA")}, {"c2", type_entry("CCCC")}, {"b", suffix_entry(".b")},
                 {"zzz", filetypelist_entry{}}, {"A", filetypelist_entry{}}};
    for (const Case &c : cases)
        EXPECT_TRUE(same_entry(savedialog_entry(&list, choices, c.extension), c.entry)) << c.extension;
}

TEST_F(FileDialogTest, ChosenPathsSplitIntoFolderAndName)
{
    make_file("a.txt", "x");
    make_folder("sub");
    // The starting text shows whether a call wrote to the buffer: a missing file must leave it as
    // it was.
    char name[VORL_PATH_CHARS] = "untouched";
    short path = 0;
    // A missing file answers 1 in the open dialog, while the failures of the save dialog below
    // answer -1.
    EXPECT_EQ(opendialog_result((folder_ / "missing.txt").c_str(), name, &path), 1);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(opendialog_result((folder_ / "a.txt").c_str(), name, &path), 0);
    EXPECT_STREQ(name, "a.txt");
    EXPECT_EQ(path, folder_id());

    EXPECT_EQ(savedialog_result((folder_ / "new.txt").c_str(), name, &path), 0);  // need not exist yet
    EXPECT_STREQ(name, "new.txt");
    EXPECT_EQ(path, folder_id());
    // The file may be new, but the folder it goes into has to exist.
    EXPECT_EQ(savedialog_result((folder_ / "nowhere" / "new.txt").c_str(), name, &path), -1);
    EXPECT_EQ(savedialog_result("", name, &path), -1);
}

TEST_F(FileDialogTest, TheOpenDialogsTypeComesFromTheWantedCodes)
{
    const uint32_t text[] = {code("TEXT")};
    const uint32_t sounds[] = {code("AAAA"), code("CCCC")};
    // With wanted codes, a type is set if the name's suffix belongs to one of them: a.c2 gives
    // CCCC, but a.b has type BBBB, which is not asked for, so the type stays. Without codes the
    // suffix alone decides, and an unknown one changes nothing.
    struct Case {
        const char *name;
        const uint32_t *codes;
        long count;
        const char *type;
    } cases[] = {{"a.txt", text, 1, "TEXT"},   {"a.c2", sounds, 2, "CCCC"}, {"a.b", sounds, 2, "keep"},
                 {"a.vorlpat", nullptr, 0, "JSON"}, {"a.zzz", nullptr, 0, "keep"}};
    for (const Case &c : cases) {
        // The type is both input and output. Starting from "keep" makes it visible when the call
        // leaves it alone.
        uint32_t type = code("keep");
        opendialog_type(c.name, c.codes, c.count, &type);
        EXPECT_EQ(type_text(type), c.type) << c.name;
    }
}

TEST_F(FileDialogTest, AMultipleChoiceListsFilesAndFolders)
{
    make_file("a.txt", "x");
    make_folder("sub");
    // No chosen paths give null rather than an empty list.
    EXPECT_EQ(opendialog_items({}), nullptr);
    _linklist *items = opendialog_items({(folder_ / "a.txt").string(), (folder_ / "sub").string()});
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(linklist_getsize(items), 2);
    // The items follow the order of the chosen paths.
    const auto *file = static_cast<opendialog_item *>(linklist_getindex(items, 0));
    const auto *folder = static_cast<opendialog_item *>(linklist_getindex(items, 1));
    EXPECT_STREQ(file->name, "a.txt");
    EXPECT_EQ(file->path, folder_id());
    EXPECT_EQ(type_text(file->type), "TEXT");
    // A file is given by its name and the id of the folder around it. A folder has an empty name
    // and an id of its own, which is why the two ids differ below.
    EXPECT_STREQ(folder->name, "");
    EXPECT_EQ(type_text(folder->type), "fold");
    EXPECT_NE(folder->path, file->path);
    // The list belongs to the caller, who frees it when done with the items.
    object_free(items);
}

}  // namespace
}  // namespace vorl::test
