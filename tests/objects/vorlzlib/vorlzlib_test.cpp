// The zip object: archives unpack into their destination, merging with folders already there; an
// archive with a member that could land outside the destination, a symbolic link or a damaged member
// is refused whole and leaves the destination as it was.
#include "objects/vorlzlib/vorlzlib.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/core_double.h"
#include "support/objects/zip_archive.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;
using Members = vorl::test::ZipMembers;

// Writes a zip archive of the members (a name ending in '/' is a folder) at the path.
void write_zip(const fs::path &path, const Members &members, int level = 9)
{
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(vorl::test::write_zip(path, members, level));
}

// Every item below the folder, as relative names.
std::set<std::string> listing(const fs::path &folder)
{
    std::set<std::string> names;
    // The iterator does not enter linked folders, so a link is listed by its own name without what
    // it points to. The set makes the order in which the disk returns entries irrelevant.
    for (const auto &item : fs::recursive_directory_iterator(folder))
        names.insert(item.path().lexically_relative(folder).string());
    return names;
}

// Makes the zip object by name for every test and works in a scratch folder, where archives and
// destinations lie side by side. A member that climbs one level out of "dest" would therefore land
// where the tests can see it.
class VorlzlibTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The object system and the class registry come up before the class is registered, and the
        // class has to exist before an object can be made by its name.
        obex_init();
        qnew_init();
        vorlzlib_initclass();
        zip = object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr);
        ASSERT_NE(zip, nullptr);
    }
    void TearDown() override { object_free(zip); }

    // Sends "unzip" by name, as the collective code does.
    long unzip(const std::string &archive, const std::string &destination)
    {
        atom av[2];
        atom_setsym(&av[0], gensym(archive.c_str()));
        atom_setsym(&av[1], gensym(destination.c_str()));
        // The method's number comes back in a pointer-sized result and is narrowed here: 0 means
        // unpacked, -1 refused.
        return static_cast<long>(reinterpret_cast<intptr_t>(typedmess(zip, gensym("unzip"), 2, av)));
    }

    vorl::test::ScratchFolder scratch{"graphics"};
    object *zip = nullptr;
};

TEST_F(VorlzlibTest, UnpacksIntoTheDestinationMergingExistingFolders)
{
    const fs::path archive = scratch.path() / "folder.zip";
    // "sub/" has an entry of its own, while "deep/er" appears only inside a file name, so its
    // folders must be created from that name.
    write_zip(archive, {{"a.txt", "alpha"}, {"sub/", ""}, {"sub/b.txt", "beta"}, {".hidden", "h"},
                        {"deep/er/c.txt", std::string(100000, 'c')}});
    const std::string dest = scratch.make_folder("dest");
    scratch.write("dest/a.txt", "old");
    scratch.write("dest/sub/keep.txt", "kept");

    EXPECT_EQ(unzip(archive.string(), dest), 0);
    EXPECT_EQ(listing(dest), (std::set<std::string>{".hidden", "a.txt", "deep", "deep/er", "deep/er/c.txt", "sub",
                                                    "sub/b.txt", "sub/keep.txt"}));
    // A file of the same name is replaced, while keep.txt, which the archive does not mention,
    // survives.
    EXPECT_EQ(vorl::test::ScratchFolder::read(fs::path(dest) / "a.txt"), "alpha");
    EXPECT_EQ(vorl::test::ScratchFolder::read(fs::path(dest) / "sub" / "keep.txt"), "kept");
    EXPECT_EQ(vorl::test::ScratchFolder::read(fs::path(dest) / "deep" / "er" / "c.txt"), std::string(100000, 'c'));

    // Neither "fresh" nor "inner" exists yet, so the destination is created with its missing
    // parents.
    const std::string fresh = (scratch.path() / "fresh" / "inner").string();
    EXPECT_EQ(unzip(archive.string(), fresh), 0);
    EXPECT_TRUE(fs::exists(fs::path(fresh) / "sub" / "b.txt"));
}

TEST_F(VorlzlibTest, RefusesUnsafeOrDamagedArchivesWholeAndWritesNothing)
{
    const std::string dest = scratch.make_folder("dest");
    scratch.write("dest/keep.txt", "kept");
    scratch.make_folder("outside");
    // The destination contains a link leading out of it, so "link/evil.txt" looks like an inner
    // path and yet would be written to "outside".
    fs::create_symlink(scratch.path() / "outside", fs::path(dest) / "link");
    // Taken after the setup is complete, so that any later difference must come from an unpacking.
    const std::set<std::string> before = listing(dest);

    struct Case {
        const char *label;
        // Every archive begins with a harmless fine.txt; if it shows up, something was written
        // before all the members had been checked. In "a/../../evil.txt" the first ".." cancels
        // "a" and the second leaves "dest", which would put evil.txt directly in the scratch
        // folder.
        Members members;
    } cases[] = {
        {"parent", {{"fine.txt", "f"}, {"../evil.txt", "e"}}},
        {"absolute", {{"fine.txt", "f"}, {(scratch.path() / "evil.txt").string(), "e"}}},
        {"climbing", {{"fine.txt", "f"}, {"a/../../evil.txt", "e"}}},
        {"backslash", {{"fine.txt", "f"}, {"a\\..\\..\\evil.txt", "e"}}},
        {"through a link", {{"fine.txt", "f"}, {"link/evil.txt", "e"}}},
    };
    for (const Case &c : cases) {
        const fs::path archive = scratch.path() / "bad.zip";
        write_zip(archive, c.members);
        EXPECT_EQ(unzip(archive.string(), dest), -1) << c.label;
        EXPECT_EQ(listing(dest), before) << c.label;
        EXPECT_FALSE(fs::exists(scratch.path() / "evil.txt")) << c.label;
        EXPECT_TRUE(fs::is_empty(scratch.path() / "outside")) << c.label;
    }

    // A member whose compressed bytes are damaged: the first, whole member does not appear either.
    const fs::path damaged = scratch.path() / "damaged.zip";
    std::string text;
    // The numbers jump about (7919 for i = 1, 5831 for i = 2), so the text does not shrink to a
    // handful of bytes and the compressed data is long enough for the damage below.
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i * 7919 % 10007) + " ";
    write_zip(damaged, {{"fine.txt", "f"}, {"big.txt", text}});
    std::string bytes = vorl::test::ScratchFolder::read(damaged);
    // The first match is in the member's local header, which stands before its data; the central
    // directory with the second copy of the name comes at the end of the archive.
    const size_t big = bytes.find("big.txt");
    ASSERT_NE(big, std::string::npos);
    // 7 is the length of "big.txt". The 360 bytes overwritten begin 40 bytes past the name, so the
    // header stays readable and only compressed data is spoiled.
    for (size_t i = big + 7 + 40; i < big + 7 + 400; ++i)
        bytes[i] = static_cast<char>(0xFF);
    scratch.write("damaged.zip", bytes);
    EXPECT_EQ(unzip(damaged.string(), dest), -1);
    EXPECT_EQ(listing(dest), before);

    // Not an archive, no file, relative paths.
    scratch.write("plain.zip", "not a zip at all");
    EXPECT_EQ(unzip((scratch.path() / "plain.zip").string(), dest), -1);
    EXPECT_EQ(unzip((scratch.path() / "missing.zip").string(), dest), -1);
    EXPECT_EQ(unzip("bad.zip", dest), -1);
    EXPECT_EQ(unzip((scratch.path() / "bad.zip").string(), "dest"), -1);
    EXPECT_EQ(listing(dest), before);
}

// Sets the size the central directory declares for the named member.
void declare_size(std::string &archive, const std::string &name, uint32_t size)
{
    // This signature starts an entry of the central directory. The tests use it on archives with
    // one member, so the first entry found is the named one.
    const size_t header = archive.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(header, std::string::npos);
    ASSERT_NE(archive.find(name, header), std::string::npos);
    // The uncompressed size sits 24 bytes into the entry, lowest byte first: 10 becomes 0A 00 00
    // 00 and 0xF0000000 becomes 00 00 00 F0.
    for (int i = 0; i < 4; ++i)
        archive[header + 24 + i] = static_cast<char>(size >> (8 * i) & 0xff);
}

TEST_F(VorlzlibTest, WhatTheMembersUnpackToIsCappedBeforeAndWhileUnpacking)
{
    const std::string dest = scratch.make_folder("dest");
    const std::set<std::string> before = listing(dest);
    // The real size is far below the cap, so in the first case only the declared 4026531840 bytes
    // can cause the refusal. In the second, 100000 bytes come out of a member declaring 10.
    const std::string text(100000, 'z');
    struct Case {
        const char *label;
        uint32_t declared;
        const char *error;
    } cases[] = {
        // Refused from the directory alone, before a byte is unpacked.
        {"declared past the cap", 0xF0000000u, "unzip %s: the members unpack to more than 1073741824 bytes"},
        // Inflating past what it declares: stopped there, not after unpacking it whole.
        {"inflating past its size", 10, "unzip %s: member 'big.txt' is damaged"},
    };
    for (const Case &c : cases) {
        const fs::path archive = scratch.path() / "sized.zip";
        write_zip(archive, {{"big.txt", text}});
        std::string bytes = vorl::test::ScratchFolder::read(archive);
        declare_size(bytes, "big.txt", c.declared);
        scratch.write("sized.zip", bytes);
        // The console is emptied each round because the check below expects exactly one line, the
        // one for this archive.
        vorl::test::core_double().clear();
        EXPECT_EQ(unzip(archive.string(), dest), -1) << c.label;
        EXPECT_EQ(listing(dest), before) << c.label;
        char expected[1024];
        // The case's text serves as the format, and its single %s takes the archive's full path.
        std::snprintf(expected, sizeof expected, c.error, archive.string().c_str());
        EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{expected}) << c.label;
    }
}

TEST_F(VorlzlibTest, RefusesSymbolicLinkMembers)
{
    const fs::path source = scratch.make_folder("source");
    fs::create_symlink("/etc/passwd", source / "pointer");
    const fs::path archive = scratch.path() / "links.zip";
    juce::ZipFile::Builder builder;
    // JUCE's builder stores a symbolic link as a link entry and not as a copy of the file it
    // points to, which gives the archive the kind of member under test.
    builder.addFile(juce::File((source / "pointer").string()), 0, "pointer");
    juce::FileOutputStream out(juce::File(archive.string()));
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(builder.writeToStream(out, nullptr));
    // The stream is still open while the archive is read below, so buffered bytes must be written
    // out first.
    out.flush();

    const std::string dest = scratch.make_folder("dest");
    EXPECT_EQ(unzip(archive.string(), dest), -1);
    EXPECT_TRUE(fs::is_empty(dest));
}

}  // namespace

namespace {

// Adds the two project messages to the same zip object: one packs a folder into an archive, the
// other unpacks such an archive as a folder of its own.
class VorlzlibProjectTest : public VorlzlibTest {
protected:
    long vorlzip(const std::string &folder, const std::string &archive)
    {
        atom av[2];
        atom_setsym(&av[0], gensym(folder.c_str()));
        atom_setsym(&av[1], gensym(archive.c_str()));
        return static_cast<long>(reinterpret_cast<intptr_t>(typedmess(zip, gensym("vorlzip"), 2, av)));
    }
    long unvorlzip(const std::string &archive, const std::string &destination, std::string *name = nullptr,
                   short *folder = nullptr)
    {
        char found[VORL_PATH_CHARS] = "";
        short id = 0;
        // Called with plain arguments instead of atoms, because the method also writes results
        // through the last two: the project file's name into a buffer of VORL_PATH_CHARS and a
        // folder id.
        const long result = static_cast<long>(reinterpret_cast<intptr_t>(
            object_method(zip, gensym("unvorlzip"), gensym(archive.c_str()), gensym(destination.c_str()), found, &id)));
        if (name)
            *name = found;
        if (folder)
            *folder = id;
        return result;
    }
};

TEST_F(VorlzlibProjectTest, APackedFolderUnpacksWholeUnderAFreeName)
{
    scratch.write("Song/Song.vorlproj", "{}");
    scratch.write("Song/patchers/a.vorlpat", "{\"patcher\": {}}");
    scratch.write("Song/.kvxd_devpath", "");
    scratch.make_folder("elsewhere");
    scratch.write("elsewhere/secret.txt", "x");
    // Neither the link nor secret.txt behind it may enter the archive; both are absent from the
    // listings expected below.
    fs::create_directory_symlink(scratch.path() / "elsewhere", scratch.path() / "Song" / "link");
    // The "out" folder does not exist yet, so packing has to create it.
    const std::string archive = (scratch.path() / "out" / "Song.vorlzip").string();
    ASSERT_EQ(vorlzip((scratch.path() / "Song").string(), archive), 0);
    EXPECT_TRUE(fs::exists(archive));
    const std::string dest = (scratch.path() / "Projects").string();
    // The same archive is unpacked twice into one destination. The first run takes the name
    // "Song", so the second must choose "Song-1" and leave the first copy untouched.
    for (const char *expected : {"Song", "Song-1"}) {
        std::string name;
        EXPECT_EQ(unvorlzip(archive, dest, &name), 0);
        EXPECT_EQ(name, "Song.vorlproj");
        EXPECT_EQ(listing(fs::path(dest) / expected),
                  (std::set<std::string>{".kvxd_devpath", "Song.vorlproj", "patchers", "patchers/a.vorlpat"}))
            << expected;
    }
    // Nothing of the fresh folder the members went into first is left.
    EXPECT_EQ(listing(dest),
              (std::set<std::string>{"Song", "Song-1", "Song/.kvxd_devpath", "Song/Song.vorlproj", "Song/patchers",
                                     "Song/patchers/a.vorlpat", "Song-1/.kvxd_devpath", "Song-1/Song.vorlproj",
                                     "Song-1/patchers", "Song-1/patchers/a.vorlpat"}));
}

TEST_F(VorlzlibProjectTest, AnUnsafeOrInflatingArchiveIsRefusedAndNothingWritten)
{
    Members many;
    // Runs from f0 to f100000, which makes 100001 members. All are empty, so their total size
    // gives no ground for refusing them.
    for (int i = 0; i <= 100000; ++i)
        many.emplace_back("Many/f" + std::to_string(i), "");
    // Read against "Projects", "Song/../../out.txt" ends up in the scratch folder, which is
    // checked at the end. The 4194304 zero bytes of zeros.bin are far below the cap "unzip"
    // reports, but they deflate to a tiny fraction of their size.
    const struct {
        const char *archive;
        Members members;
    } cases[] = {
        {"dots.vorlzip", {{"Song/a.txt", "a"}, {"Song/../../out.txt", "x"}}},
        {"rooted.vorlzip", {{"/tmp/rooted-vorlzlib.txt", "x"}}},
        {"bomb.vorlzip", {{"Bomb/zeros.bin", std::string(4 << 20, '\0')}}},
        {"many.vorlzip", many},
    };
    const std::string dest = scratch.make_folder("Projects");
    for (const auto &c : cases) {
        const fs::path archive = scratch.path() / c.archive;
        write_zip(archive, c.members);
        EXPECT_EQ(unvorlzip(archive.string(), dest), -1) << c.archive;
        // An empty listing also shows that no intermediate folder stayed behind after the refusal.
        EXPECT_TRUE(listing(dest).empty()) << c.archive;
    }
    EXPECT_FALSE(fs::exists("/tmp/rooted-vorlzlib.txt"));
    EXPECT_FALSE(fs::exists(scratch.path() / "out.txt"));
}

}  // namespace
