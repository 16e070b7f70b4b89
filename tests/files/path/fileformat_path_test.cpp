// Packages, sniffing and kinds for items named by a folder identifier and a name (typing by suffix and
// sniffing runs in both forms in tests/files/filetypes/fileformat_filetype_test.cpp).
#include <string>

#include "../filetypes/filetypes_fixture.h"
#include "files/path/fileformat_path.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

using vorl::test::code;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

using TypingByPath = FileTypes;

// The items differ in what can type them: a folder without a suffix, a folder whose suffix marks a
// bundle, and a file whose suffix leaves its type to the content.
TEST_F(TypingByPath, FolderTestPackagesAndSniffingAlone)
{
    make_folder("Plain");
    make_folder("Tool.app");
    make_file("Song.pat", vorl::test::compiled_patcher());
    const short folder = folder_id();
    const struct {
        const char *name;
        long foldertest;
        short answer;
        const char *type;
    } cases[] = {
        {"Plain", 1, 1, "fold"},
        {"Plain", 0, 0, "keep"},
        {"Tool.app", 1, 1, "APPL"},
        {"Song.pat", 1, 1, "vrlb"},
        {"missing.txt", 1, 1, "TEXT"},  // the suffix alone types a name
    };
    for (const auto &c : cases) {
        // The type is set back to "keep" for every case, so the second row proves that an answer
        // of 0 leaves the caller's type alone: with the folder test off, "Plain" has neither
        // suffix nor content to go by.
        uint32_t type = code("keep");
        EXPECT_EQ(fileformat_filetype_foldertest(c.name, folder, &type, nullptr, 0, 1, c.foldertest), c.answer)
            << c.name;
        EXPECT_EQ(type_text(type), c.type) << c.name;
    }

    char suffix[FILEFORMAT_SUFFIX_CHARS] = "";
    uint32_t type = 1;
    EXPECT_EQ(fileformat_ispkg("Tool.app", folder, suffix, &type), 1);
    EXPECT_STREQ(suffix, ".app");
    EXPECT_EQ(type_text(type), "APPL");
    // The type still holds "APPL" from the call before, so the zero below shows that a refusal
    // clears it.
    EXPECT_EQ(fileformat_ispkg("Plain", folder, suffix, &type), 0);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(fileformat_ispkg("Song.pat", folder, suffix, &type), 0);  // files are never packages

    make_folder("Lib.FRAMEWORK");
    const std::string framework = (folder_ / "Lib.FRAMEWORK").string();
    const fsref ref{framework.c_str()};
    std::string extension;
    EXPECT_EQ(fileformat_ispackage(&ref, &extension, &type), 1);  // bundle suffixes ignore case
    EXPECT_EQ(extension, ".framework");
    EXPECT_EQ(type_text(type), "FMWK");

    fileformat_add(gensym(".vorlkit"), gensym("VKIT"), 0, nullptr, ps_);
    make_folder("Kit.vorlkit");
    const std::string kit = (folder_ / "Kit.vorlkit").string();
    const fsref kit_ref{kit.c_str()};
    EXPECT_EQ(fileformat_ispackage(&kit_ref, &extension, &type), 0);  // a document suffix is no bundle
    EXPECT_EQ(type, 0u);

    // A refused sniff leaves the type as it was, unlike the package calls above, which set it to
    // zero. The compiled content of Song.pat would give "vrlb", which a list holding just "TEXT"
    // shuts out; a null list with a count of 0 lets it through.
    const uint32_t text_only[] = {code("TEXT")};
    type = code("keep");
    EXPECT_EQ(fileformat_sniff("Song.pat", folder, &type, text_only, 1), 0);  // the suffix is not asked
    EXPECT_EQ(type_text(type), "keep");
    EXPECT_EQ(fileformat_sniff("Song.pat", folder, &type, nullptr, 0), 1);
    EXPECT_EQ(type_text(type), "vrlb");
    EXPECT_EQ(fileformat_sniffambiguous("Song.pat", folder, vorl::files::fileformat_find(".pat"), &type), 1);
    EXPECT_EQ(type_text(type), "vrlb");
    EXPECT_EQ(fileformat_sniff("missing", folder, &type, nullptr, 0), 0);
}

TEST_F(TypingByPath, KindsOfItems)
{
    // The suffix is the same as in the test above, but the content is text, so the type comes out
    // as "TEXT" instead of "vrlb".
    make_file("Song.pat", "max v2;\n");
    make_file("notes.md", "text");
    make_folder("Plain");
    const short folder = folder_id();
    const struct {
        const char *name;
        vorl_err answer;
        const char *kind;
        const char *type;
        const char *suffix;
    } cases[] = {
        {"Song.pat", 0, "patcher", "TEXT", ".pat"},
        {"notes.md", -1, "file", "TEXT", ".md"},
        {"Plain", -1, "folder", "fold", ""},
    };
    for (const auto &c : cases) {
        symbol *kind = nullptr;
        // An answer of -1 still comes with a kind name, "file" or "folder", so a caller must not
        // take the error to mean that no name was set.
        EXPECT_EQ(filekind_getname(c.name, folder, &kind), c.answer) << c.name;
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->name, c.kind) << c.name;
        object *obj = nullptr;
        EXPECT_EQ(filekind_getobj(c.name, folder, &obj), c.answer) << c.name;
        // The object is there just for a registered kind: "patcher" gives the one filekind_find
        // knows, while the two general names give null.
        EXPECT_EQ(obj, c.answer ? nullptr : vorl::files::filekind_find(kind)) << c.name;
        symbol *type = nullptr;
        symbol *suffix = nullptr;
        // This call succeeds for all three items, and a folder without a suffix gets an empty
        // symbol, not a null one.
        EXPECT_EQ(filekind_gettypeandsuffix(c.name, folder, &type, &suffix), 0);
        EXPECT_STREQ(type->name, c.type) << c.name;
        EXPECT_STREQ(suffix->name, c.suffix) << c.name;
    }
}

}  // namespace
