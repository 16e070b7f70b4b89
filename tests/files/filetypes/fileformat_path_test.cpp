// Typing, sniffing, package tests and kinds for items named by a folder identifier and a name.
#include <string>

#include "filetypes_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

using namespace std::string_literals;
using vorl::test::code;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

// Adds the identifier of the test's folder to the base fixture, so that each item can be named
// both by identifier with a bare name and by full path.
class TypingByPath : public FileTypes {
protected:
    // The identifier of the test's folder.
    short folder_id() const
    {
        short path = 0;
        char name[VORL_PATH_CHARS];
        // The call splits the path into an identifier and a remaining name, of which only the
        // identifier is wanted. An EXPECT is used because a fatal assertion cannot stand in a
        // function that returns a value.
        EXPECT_EQ(path_frompathname(folder_.c_str(), &path, name), 0);
        return path;
    }
};

// The s suffix makes a string of the literal's full length; built from a plain literal, it would
// end at the first zero byte.
const std::string compiled = "\x03\x00\x00\x00pvrl\x00\x00\x00\x00"s;

TEST_F(TypingByPath, FilesBySuffixAndSniffing)
{
    struct Case {
        const char *name;
        std::string bytes;
        long sniff;
        short answer;
        const char *type;  // "keep": the out-parameter is left alone
    };
    // The same suffix gives different answers depending on sniffing, and an unknown suffix is
    // accepted with type 0 only when the bytes are not looked at. A name without a suffix has
    // nothing to go by when unsniffed, so even compiled bytes answer 0.
    const Case cases[] = {
        {"Song.PAT", "max v2;\n", 0, 1, "vrlb"},      // unsniffed: the older patcher type
        {"Song.PAT", "max v2;\n", 1, 1, "TEXT"},      // sniffed text
        {"Song.PAT", compiled, 1, 1, "vrlb"},         // sniffed compiled bytes
        {"empty", "", 1, 1, "TEXT"},                  // an empty file sniffs as text
        {"empty.PAT", "", 1, 1, "TEXT"},
        {"a.unknown", "text", 0, 1, "\0\0\0\0"},      // unregistered suffix, unsniffed: 1 with type 0
        {"noext", compiled, 0, 0, "keep"},
        {"a.unknown", "\x01\x02\x03\x04\x05\x06\x07\x08"s, 1, 0, "keep"},
    };
    const short folder = folder_id();
    for (const Case &c : cases) {
        const std::string path = make_file(c.name, c.bytes);
        for (const std::string &name : {std::string(c.name), path}) {
            // The bare name needs the folder's identifier, while the full path goes with 0. Both
            // ways must give the same answer and type.
            const short id = name == path ? 0 : folder;  // identifier 0 also takes a full path
            uint32_t type = code("keep");
            EXPECT_EQ(fileformat_filetype(name.c_str(), id, &type, nullptr, 0, c.sniff), c.answer)
                << name << (c.sniff ? " sniffed" : "");
            EXPECT_EQ(type_text(type), std::string(c.type, 4)) << name << (c.sniff ? " sniffed" : "");
        }
        std::filesystem::remove(path);
    }
}

TEST_F(TypingByPath, FolderTestPackagesAndSniffingAlone)
{
    make_folder("Plain");
    make_folder("Tool.app");
    make_file("Song.pat", compiled);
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
    // The type holds APPL from the call before, so the zero checked next shows that a refusal
    // clears it.
    EXPECT_EQ(fileformat_ispkg("Plain", folder, suffix, &type), 0);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(fileformat_ispkg("Song.pat", folder, suffix, &type), 0);  // files are never packages

    // Registering a suffix is what makes a folder with that ending a package: Kit.VORLKIT is
    // accepted just after this call.
    fileformat_add(gensym(".vorlkit"), gensym("VKIT"), 0, nullptr, ps_);
    make_folder("Kit.VORLKIT");
    const std::string kit = (folder_ / "Kit.VORLKIT").string();
    const fsref ref{kit.c_str()};
    std::string extension;
    EXPECT_EQ(fileformat_ispackage(&ref, &extension, &type), 1);  // registered suffixes ignore case
    // The extension comes back in small letters although the folder's name has capitals.
    EXPECT_EQ(extension, ".vorlkit");
    EXPECT_EQ(type_text(type), "VKIT");

    // The bytes are compiled, so sniffing for text alone fails, although .pat is registered for
    // TEXT as well. The type is left untouched on failure.
    const uint32_t text_only[] = {code("TEXT")};
    type = code("keep");
    EXPECT_EQ(fileformat_sniff("Song.pat", folder, &type, text_only, 1), 0);  // the suffix is not asked
    EXPECT_EQ(type_text(type), "keep");
    EXPECT_EQ(fileformat_sniff("Song.pat", folder, &type, nullptr, 0), 1);
    EXPECT_EQ(type_text(type), "vrlb");
    // This form takes the suffix's record, looked up beforehand, and lets the bytes choose among
    // the types that share the suffix.
    EXPECT_EQ(fileformat_sniffambiguous("Song.pat", folder, vorl::files::fileformat_find(".pat"), &type), 1);
    EXPECT_EQ(type_text(type), "vrlb");
    // Sniffing needs bytes to read, so a missing file answers 0.
    EXPECT_EQ(fileformat_sniff("missing", folder, &type, nullptr, 0), 0);
}

TEST_F(TypingByPath, KindsOfItems)
{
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
        EXPECT_EQ(filekind_getname(c.name, folder, &kind), c.answer) << c.name;
        // The name must be set even when the answer is -1, and the line after it reads through the
        // pointer.
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->name, c.kind) << c.name;
        object *obj = nullptr;
        EXPECT_EQ(filekind_getobj(c.name, folder, &obj), c.answer) << c.name;
        // On success the object is the registry's own, the same one that filekind_find gives, so
        // it is not freed here. On -1 the pointer stays null.
        EXPECT_EQ(obj, c.answer ? nullptr : vorl::files::filekind_find(kind)) << c.name;
        symbol *type = nullptr;
        symbol *suffix = nullptr;
        // Unlike the two calls above, this succeeds for items without a kind too; a folder without
        // a suffix gives the empty symbol.
        EXPECT_EQ(filekind_gettypeandsuffix(c.name, folder, &type, &suffix), 0);
        EXPECT_STREQ(type->name, c.type) << c.name;
        EXPECT_STREQ(suffix->name, c.suffix) << c.name;
    }
}

}  // namespace
