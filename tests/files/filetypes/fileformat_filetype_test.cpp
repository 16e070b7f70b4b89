// Typing items by name and native path: folders, packages, registered suffixes, sniffing.
#include <string>
#include <utility>
#include <vector>

#include "filetypes_fixture.h"

using namespace std::string_literals;
using vorl::test::code;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

using Typing = FileTypes;

const std::string compiled = vorl::test::compiled_patcher();

TEST_F(Typing, FilesBySuffixAndSniffing)
{
    struct Case {
        const char *name;
        std::string bytes;
        bool sniff;
        short answer;
        // Given as four characters in every row, so that a type of zero can be told from a type
        // that was never written.
        const char *type;  // "keep": the out-parameter is left alone
    };
    // .pat has more than one record, so the bytes decide when sniffing is on: text gives TEXT,
    // compiled bytes give vrlb, and bytes that nothing accepts fall back to the first record.
    // Without sniffing the first record is taken at once. An unregistered suffix answers 1 with
    // type 0 when unsniffed, but 0 with the type untouched when sniffing fails.
    const Case cases[] = {
        {"Song.PAT", "max v2;\n", false, 1, "vrlb"},
        {"Song.PAT", "max v2;\n", true, 1, "TEXT"},
        {"Song.PAT", compiled, true, 1, "vrlb"},
        {"Song.PAT", compiled, false, 1, "vrlb"},
        {"Song.pat", "\x01\x02\x03\x04\x05"s, true, 1, "vrlb"},  // no sniffer accepts: the first record
        {"Doc.help", "text", true, 1, "TEXT"},
        {"a.vorlpat", "{}", true, 1, "JSON"},
        {"a.vorlpat.xml", "<x/>", false, 1, "\0\0\0\0"},  // no record has the double suffix
        {"a.qjf", "", true, 1, "qj@c"},
        {"noext", "", true, 1, "TEXT"},
        {"noext", "", false, 0, "keep"},
        {"noext", compiled, true, 1, "vrlb"},
        {"noext.PAT", "", true, 1, "TEXT"},  // an empty file sniffs as text
        {"a.unknown", "text", false, 1, "\0\0\0\0"},
        {"a.unknown", "text", true, 1, "TEXT"},
        {"a.unknown", "\x01\x02\x03\x04\x05\x06\x07\x08"s, true, 0, "keep"},
    };
    const short folder = folder_id();
    for (const Case &c : cases) {
        const std::string path = make_file(c.name, c.bytes);
        const std::string what = c.name + std::string(c.sniff ? " sniffed" : "");
        uint32_t type = code("keep");
        EXPECT_EQ(vorl::files::filetype_native(c.name, path.c_str(), &type, nullptr, 0, c.sniff, true), c.answer)
            << what;
        // The length of 4 is needed because the rows with zero bytes would otherwise compare as
        // empty strings.
        EXPECT_EQ(type_text(type), std::string(c.type, 4)) << what;
        // The same by folder identifier and name, and by identifier 0 and full path.
        for (const auto &[name, id] : {std::pair{std::string(c.name), folder}, std::pair{path, short{0}}}) {
            // Set back before each call, so that a value left by the previous one cannot pass for
            // an answer.
            type = code("keep");
            EXPECT_EQ(fileformat_filetype(name.c_str(), id, &type, nullptr, 0, c.sniff), c.answer) << what << " " << id;
            EXPECT_EQ(type_text(type), std::string(c.type, 4)) << what << " " << id;
        }
        // Rows use the same names again, and Song.PAT and Song.pat are one file on a volume that
        // ignores letter case, so each row clears up after itself.
        std::filesystem::remove(path);
    }
}

// The name has no suffix, so only the bytes can give a type. Midi stands first in the wanted list
// but does not match, and the answer is AIFF: the list is gone through until one fits.
TEST_F(Typing, WantedTypesOrderTheSniffing)
{
    const std::string path = make_file("sound", "FO");
    const uint32_t wanted[] = {code("Midi"), code("AIFF")};
    uint32_t type = 0;
    EXPECT_EQ(vorl::files::filetype_native("sound", path.c_str(), &type, wanted, 2, true, true), 1);
    EXPECT_EQ(type_text(type), "AIFF");
}

TEST_F(Typing, FoldersAndPackages)
{
    make_folder("Plain");
    make_folder("Thing.qjo");
    make_folder("Tool.app");
    make_folder("Data.unknown");
    make_folder("data.json");       // a registered document suffix does not make a folder a bundle
    make_folder("Kit.COMPONENT");   // bundle suffixes ignore letter case
    struct Case {
        const char *name;
        bool foldertest;
        bool sniff;
        short answer;
        const char *type;
    };
    // A bundle suffix gives the folder its own type even when the folder test is off, while a
    // plain folder then answers 0 and leaves the type alone. With the test on, any folder without
    // a bundle suffix is "fold". Sniffing changes none of these answers.
    const Case cases[] = {
        {"Plain", true, true, 1, "fold"},      {"Plain", true, false, 1, "fold"},
        {"Thing.qjo", true, true, 1, "iLaX"},  {"Tool.app", true, false, 1, "APPL"},
        {"Data.unknown", true, true, 1, "fold"}, {"Thing.qjo", false, false, 1, "iLaX"},
        {"Plain", false, false, 0, "keep"},    {"Plain", false, true, 0, "keep"},
        {"data.json", true, true, 1, "fold"},  {"data.json", true, false, 1, "fold"},
        {"Kit.COMPONENT", true, true, 1, "AUpi"},
    };
    for (const Case &c : cases) {
        const std::string path = (folder_ / c.name).string();
        uint32_t type = code("keep");
        EXPECT_EQ(vorl::files::filetype_native(c.name, path.c_str(), &type, nullptr, 0, c.sniff, c.foldertest),
                  c.answer)
            << c.name;
        EXPECT_EQ(type_text(type), c.type) << c.name;
    }
    char suffix[FILEFORMAT_SUFFIX_CHARS] = "";
    uint32_t type = 1;
    EXPECT_EQ(vorl::files::ispkg_native((folder_ / "Thing.qjo").c_str(), suffix, &type), 1);
    EXPECT_STREQ(suffix, ".qjo");
    // The type still holds the answer for Thing.qjo, so the zero checked next shows that a refusal
    // clears it.
    EXPECT_EQ(vorl::files::ispkg_native((folder_ / "Plain").c_str(), suffix, &type), 0);
    EXPECT_EQ(type, 0u);
}

TEST_F(Typing, NoRegistryNoType)
{
    const std::string path = make_file("a.txt", "text");
    // Both the suffix and the bytes would give TEXT, yet without a registry the answer is 0 and
    // the type is untouched. Typing does not make the registry again by itself.
    fileformat_shutdown();
    uint32_t type = code("keep");
    EXPECT_EQ(vorl::files::filetype_native("a.txt", path.c_str(), &type, nullptr, 0, true, true), 0);
    EXPECT_EQ(type_text(type), "keep");
}

}  // namespace
