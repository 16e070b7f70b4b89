// What externals say about themselves: the object properties of their information dictionary (read
// from the shared object's section without loading it, once per file), and the version check of the
// externals shipped with the application. The real test externals carry the dictionaries; made-up
// files carry broken section tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files/loader_fixture.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using ExternalProperties = Loader;

// The caller owns the table and the read fills it, with values stored as symbols. The dictionary
// writes q38inlets as the bare number 2, which comes out as the symbol "2".
TEST_F(ExternalProperties, AreReadFromTheSharedObjectAsSymbols)
{
    _hashtab *table = hashtab_new(0);
    ASSERT_EQ(classfilename_doreadproperties("loader.counter.qjl_x86_64", externals_folder(), table), 0);
    symbol *value = nullptr;
    EXPECT_EQ(hashtab_lookupsym(table, gensym("q38factoryexternal"), &value), 0);
    EXPECT_EQ(value, gensym("yes"));
    EXPECT_EQ(hashtab_lookupsym(table, gensym("q38inlets"), &value), 0);
    EXPECT_EQ(value, gensym("2")) << "numbers as their text";
    object_free(table);

    table = hashtab_new(0);
    // Two ways to get nothing: folder 0, and an object that carries no information dictionary.
    // Both must leave the table as empty as it was.
    EXPECT_EQ(classfilename_doreadproperties("loader.counter.qjl_x86_64", 0, table), -1);
    EXPECT_EQ(classfilename_doreadproperties("loader.unresolved.qjl_x86_64", externals_folder(), table), -1);
    EXPECT_EQ(hashtab_getsize(table), 0);
    object_free(table);
}

// The call with the folder has to come first. It reads the file and keeps the result, which the
// later calls without a folder then answer from.
TEST_F(ExternalProperties, AFilesPropertiesAreReadOnceEvenWhenThereAreNone)
{
    EXPECT_EQ(classfilename_getproperty_forfile("loader.counter.qjl_x86_64", externals_folder(), gensym("q38category")),
              gensym("Test"));
    EXPECT_EQ(classfilename_getproperty("loader.counter.qjl_x86_64", gensym("q38category")), gensym("Test"))
        << "kept: no search needed";
    EXPECT_EQ(classfilename_getproperty("loader.counter.qjl_x86_64", gensym("q38missing")), nullptr);

    // The first read finds no properties in this text, and that empty result is kept too. The file
    // is then replaced by a real external whose q38factoryexternal is "yes", so a null answer
    // afterwards can only come from the kept result.
    const short folder = make_file("late.qjl_x86_64", "not yet");
    EXPECT_EQ(classfilename_getproperty_forfile("late.qjl_x86_64", folder, gensym("q38factoryexternal")), nullptr);
    std::filesystem::copy_file(VORL_TEST_EXTERNALS_DIR "/loader.counter.qjl_x86_64", scratch_.path() / "late.qjl_x86_64",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(classfilename_getproperty_forfile("late.qjl_x86_64", folder, gensym("q38factoryexternal")), nullptr)
        << "not read again";
}

struct BrokenCase {
    const char *name;
    std::string bytes;
};

void PrintTo(const BrokenCase &c, std::ostream *out) { *out << c.name; }

// Writes the value's width low bytes, little endian, at the offset.
void put(std::string &bytes, size_t at, uint64_t value, int width)
{
    // Byte i is the value shifted right by 8 * i: 192 in 8 bytes becomes C0 followed by seven
    // zeros. The string must already reach at + width, as nothing here makes it longer.
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// An ELF header whose section table lies at the offset with the entry size, count and name index.
std::string with_sections(uint64_t offset, uint16_t entry_size, uint16_t count, uint16_t names)
{
    // The four offsets are those of the section fields in a 64-bit ELF header. The last one ends
    // at byte 64, the end of the header.
    std::string bytes = elf_header(2, 1, 62);
    put(bytes, 0x28, offset, 8);
    put(bytes, 0x3A, entry_size, 2);
    put(bytes, 0x3C, count, 2);
    put(bytes, 0x3E, names, 2);
    return bytes;
}

// A section table of two entries (the names, then ".vorlinfo") whose info section claims the size.
std::string with_info_section(uint64_t info_offset, uint64_t info_size)
{
    // The file is laid out as header 0 to 63, table 64 to 191, names 192 to 202, and the
    // dictionary text from 203 on. Only the offset and size claimed for the info section vary, so
    // the text itself is present in each file made here.
    std::string bytes = with_sections(64, 64, 2, 0);
    // The length is given explicitly because the text begins with a zero byte, which would
    // otherwise leave the string empty. One zero, nine characters and one zero make 11.
    const std::string names = std::string("\0.vorlinfo\0", 11);
    // Fields not written below stay zero.
    std::string table(128, '\0');
    put(table, 0x18, 192, 8);  // the names follow the table
    put(table, 0x20, names.size(), 8);
    // The second entry's name is given as an offset into the names, and 1 skips the leading zero
    // byte.
    put(table, 64 + 0, 1, 4);  // ".vorlinfo"
    put(table, 64 + 0x18, info_offset, 8);
    put(table, 64 + 0x20, info_size, 8);
    return bytes + table + names + "{\"Q38ObjectProperties\": {\"q38factoryexternal\": \"yes\"}}";
}

// Runs the cases through the same reading call as the real externals, with the bytes written to a
// file of the external type.
class BrokenSections : public Loader, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSections, GiveNoPropertiesAndReadNothingOutsideTheFile)
{
    const BrokenCase &c = GetParam();
    const short folder = make_file("broken.qjl_x86_64", c.bytes);
    _hashtab *table = hashtab_new(0);
    EXPECT_EQ(classfilename_doreadproperties("broken.qjl_x86_64", folder, table), -1);
    object_free(table);
}

// The last two cases wrap in 64 bits: 203 plus the largest size gives 202, and 2^64 - 5 plus 40
// gives 35. Both sums lie inside the 257-byte file, so comparing offset plus size with the file's
// length would accept them. The size has to be compared with what remains after the offset.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSections,
    testing::Values(BrokenCase{"NoSections", with_sections(0, 64, 0, 0)},
                    BrokenCase{"TableBeyondTheEnd", with_sections(1u << 30, 64, 2, 0)},
                    BrokenCase{"TableOffsetOverflows", with_sections(~0ull - 10, 64, 2, 0)},
                    BrokenCase{"EntriesTooSmall", with_sections(64, 8, 2, 0)},
                    BrokenCase{"NamesIndexOutside", with_sections(64, 64, 2, 5)},
                    BrokenCase{"CountBeyondTheFile", with_sections(64, 64, 60000, 0)},
                    BrokenCase{"InfoBeyondTheEnd", with_info_section(1u << 20, 40)},
                    BrokenCase{"InfoSizeHuge", with_info_section(203, ~0ull)},
                    BrokenCase{"InfoSizeOverflows", with_info_section(~0ull - 4, 40)}));

// The info section starts at 64 + 128 + 11 = 203 and its text is 54 characters long, ending
// exactly at the end of the file. A change to the layout or the text in with_info_section changes
// these numbers, and the 203 in InfoSizeHuge with them.
TEST_F(ExternalProperties, AWellFormedSectionTableIsRead)
{
    // The same layout as the broken cases with sound numbers, so that they fail for their fault alone.
    const std::string bytes = with_info_section(203, 54);
    const short folder = make_file("sound.qjl_x86_64", bytes);
    _hashtab *table = hashtab_new(0);
    EXPECT_EQ(classfilename_doreadproperties("sound.qjl_x86_64", folder, table), 0);
    symbol *value = nullptr;
    EXPECT_EQ(hashtab_lookupsym(table, gensym("q38factoryexternal"), &value), 0);
    EXPECT_EQ(value, gensym("yes"));
    object_free(table);
}

// The result is 0 when there is nothing to object to, 1 for a newer external and -1 for an older
// one.
struct VersionCase {
    const char *name;
    const char *file;
    long result;
    const char *first_line;  // null: nothing reported
};

void PrintTo(const VersionCase &c, std::ostream *out) { *out << c.name; }

class ExternalVersion : public Loader, public testing::WithParamInterface<VersionCase> {};

TEST_P(ExternalVersion, AShippedExternalMustCarryTheApplicationsVersion)
{
    const VersionCase &c = GetParam();
    // The name "shown" differs from each file name, so the expected lines prove that the message
    // uses the name passed in.
    EXPECT_EQ(classfilename_verify_version(c.file, externals_folder(), "shown", 1), c.result);
    if (c.first_line) {
        // Stops the test before the two lines are indexed if there are fewer of them.
        ASSERT_EQ(core_double().lines().size(), 2u);
        EXPECT_EQ(core_double().lines()[0].text, c.first_line);
        EXPECT_EQ(core_double().lines()[0].kind, POST_KIND_BUG);
        EXPECT_EQ(core_double().lines()[1].text, "Please verify your installation and your search paths.");
    } else {
        EXPECT_TRUE(core_double().lines().empty());
    }
    // The second pass has reporting off. The result must be the same, and the emptied list shows
    // that nothing is posted.
    core_double().clear();
    EXPECT_EQ(classfilename_verify_version(c.file, externals_folder(), "shown", 0), c.result);
    EXPECT_TRUE(core_double().lines().empty()) << "reported only when asked";
}

// The versions come from the externals' dictionaries: 9.0.5, 9.1 (reported as 9.1.0) and 8.2.1.
// The older one has no entry point and is still compared, so the check does not depend on entering
// the external. The last has no dictionary, hence no version to compare.
INSTANTIATE_TEST_SUITE_P(
    Externals, ExternalVersion,
    testing::Values(VersionCase{"Same", "loader.counter.qjl_x86_64", 0, nullptr},
                    VersionCase{"Newer", "loader.mainonly.qjl_x86_64", 1,
                                "You are using a newer version of 'shown' (9.1.0) than was shipped with Vorl 9.0.5."},
                    VersionCase{"Older", "loader.noentry.qjl_x86_64", -1,
                                "You are using an older version of 'shown' (8.2.1) than was shipped with Vorl 9.0.5."},
                    VersionCase{"NotShippedButLoadable", "loader.unresolved.qjl_x86_64", 0, nullptr}));

// The file has neither a dictionary nor the right machine. Unlike the external without a
// dictionary in the cases above, which gives 0, it fails with -1.
TEST_F(ExternalProperties, AnExternalThatCannotBeTriedFailsTheVersionCheck)
{
    const short folder = make_file("arm.qjl_x86_64", elf_header(2, 1, 183));
    EXPECT_EQ(classfilename_verify_version("arm.qjl_x86_64", folder, "arm", 1), -1);
    EXPECT_EQ(classfilename_verify_version("arm.qjl_x86_64", 0, "arm", 1), 0) << "no folder: nothing to check";
}

}  // namespace
}  // namespace vorl::test
