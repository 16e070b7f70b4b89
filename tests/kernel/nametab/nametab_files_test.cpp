// The name table's records: which file defines an object name, the help name and tab it gives, the
// objects of each file (named with or without a suffix) and the files that share a help name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/nametab/nametab.h"
#include "kernel/object/object_test_support.h"
#include "vorl/linklist.h"

namespace {

symbol *S(const std::string &text) { return gensym(text.c_str()); }

class Nametab : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }

    // The object names of a file's list, in order.
    static std::vector<std::string> objects_of(const char *file)
    {
        std::vector<std::string> names;
        for (long i = 0; i < nametab_objectcount(file) - 1; ++i) {
            symbol *name = nullptr;
            EXPECT_EQ(nametab_objectname_index(file, i, &name), 1);
            names.emplace_back(name->name);
        }
        return names;
    }
};

TEST_F(Nametab, ObjectFileWithoutHelpNameUsesTheFile)
{
    nametab_add(S("foo"), S("foobundle"), ps_, ps_);
    char file[512];
    char help[256];
    EXPECT_EQ(nametab_filename(file, S("foo")), 1);
    EXPECT_STREQ(file, "foobundle");
    EXPECT_EQ(nametab_helpname(help, S("foo")), 1);
    EXPECT_STREQ(help, "foobundle");
    EXPECT_EQ(nametab_helptab(S("foo")), ps_);
    EXPECT_EQ(nametab_filenames_for_helpname(S("foobundle")), nullptr) << "no help name was given";
}

TEST_F(Nametab, UnknownNamesAndNullArguments)
{
    nametab_add(S("known"), S("knownfile"), S("knownhelp"), S("basics"));
    char file[512] = "untouched";
    char help[256] = "untouched";
    EXPECT_EQ(nametab_filename(file, S("nosuchobject")), 0);
    EXPECT_STREQ(file, "nosuchobject");
    EXPECT_EQ(nametab_helpname(help, S("nosuchobject")), 0);
    EXPECT_STREQ(help, "");
    EXPECT_EQ(nametab_helptab(S("nosuchobject")), nullptr);
    EXPECT_EQ(nametab_filename(nullptr, S("known")), 0);
    EXPECT_EQ(nametab_filename(file, nullptr), 0);
    EXPECT_EQ(nametab_helptab(S("known")), S("basics"));
    EXPECT_EQ(nametab_helpname(help, S("known")), 1);
    EXPECT_STREQ(help, "knownhelp");
}

TEST_F(Nametab, LongNamesAreCutToTheBuffers)
{
    const std::string long_file(600, 'f');
    const std::string long_help(300, 'h');
    nametab_add(S("longnamed"), S(long_file), S(long_help), ps_);
    char file[512];
    char help[256];
    ASSERT_EQ(nametab_filename(file, S("longnamed")), 1);
    EXPECT_EQ(std::string(file), long_file.substr(0, 511));
    ASSERT_EQ(nametab_helpname(help, S("longnamed")), 1);
    EXPECT_EQ(std::string(help), long_help.substr(0, 255));
}

TEST_F(Nametab, AddingAgainReplacesTheEntry)
{
    nametab_add(S("twice"), S("firstfile"), ps_, ps_);
    nametab_add(S("twice"), S("secondfile"), S("secondhelp"), ps_);
    char file[512];
    EXPECT_EQ(nametab_filename(file, S("twice")), 1);
    EXPECT_STREQ(file, "secondfile");
    EXPECT_EQ(objects_of("secondfile"), std::vector<std::string>{"twice"});

    // Within one file the entry keeps its place and takes the new help.
    nametab_add(S("samefirst"), S("samefile"), ps_, ps_);
    nametab_add(S("samesecond"), S("samefile"), ps_, ps_);
    nametab_add(S("samefirst"), S("samefile"), S("newhelp"), S("tab2"));
    EXPECT_EQ(objects_of("samefile"), (std::vector<std::string>{"samefirst", "samesecond"}));
    char help[256];
    EXPECT_EQ(nametab_helpname(help, S("samefirst")), 1);
    EXPECT_STREQ(help, "newhelp");
    EXPECT_EQ(nametab_helptab(S("samefirst")), S("tab2"));
}

TEST_F(Nametab, TheFileCountsAsOneMoreObject)
{
    nametab_add(S("pair.a"), S("pairfile"), ps_, ps_);
    nametab_add(S("pair.b"), S("pairfile"), ps_, ps_);
    EXPECT_EQ(nametab_objectcount("pairfile"), 3);
    symbol *name = nullptr;
    EXPECT_EQ(nametab_objectname("pairfile", &name), 1);
    EXPECT_EQ(name, S("pair.a"));
    EXPECT_EQ(nametab_objectname_index("pairfile", 2, &name), 1);
    EXPECT_EQ(name, S("pairfile"));
    EXPECT_EQ(nametab_objectname_index("pairfile", 3, &name), 0);
    EXPECT_EQ(name, S("pairfile"));
    EXPECT_EQ(nametab_objectname_index("pairfile", -1, &name), 0);

    EXPECT_EQ(nametab_objectcount("filewithoutlist"), 1);
    EXPECT_EQ(nametab_objectname("filewithoutlist", &name), 0);
    EXPECT_EQ(name, S("filewithoutlist"));
    EXPECT_EQ(nametab_objectname_index("filewithoutlist", 0, &name), 0);
}

struct SuffixCase {
    const char *name;
    const char *filename;
    const char *stem;
};

class NametabSuffix : public Nametab, public testing::WithParamInterface<SuffixCase> {};

TEST_P(NametabSuffix, FileNamesLoseTheSuffixesOfTheirTypes)
{
    nametab_add(S("suffixed"), S("stemfile"), ps_, ps_);
    symbol *stem = nullptr;
    _linklist *list = nametab_oblist(GetParam().filename, &stem);
    EXPECT_EQ(stem, S(GetParam().stem));
    EXPECT_EQ(list != nullptr, std::string(GetParam().stem) == "stemfile");
}

INSTANTIATE_TEST_SUITE_P(Cases, NametabSuffix,
                         testing::Values(SuffixCase{"Bare", "stemfile", "stemfile"},
                                         SuffixCase{"External", "stemfile.qjo", "stemfile"},
                                         SuffixCase{"LinuxExternal", "stemfile.qjl_x86_64", "stemfile"},
                                         SuffixCase{"WindowsExternal", "stemfile.qje64", "stemfile"},
                                         SuffixCase{"TextIgnoringCase", "stemfile.TXT", "stemfile"},
                                         SuffixCase{"OldPatcher", "stemfile.pat", "stemfile"},
                                         SuffixCase{"HelpFileKeepsItsSuffix", "stemfile.help", "stemfile.help"},
                                         SuffixCase{"JsonPatcherKeepsItsSuffix", "stemfile.vorlpat",
                                                    "stemfile.vorlpat"},
                                         SuffixCase{"OnlyTheLastSuffix", "stemfile.qjo.txt", "stemfile.qjo"}),
                         vorl::test::CaseName());

TEST_F(Nametab, AnObjectHelpedByItsFileMakesTheFileLeadTheList)
{
    // The first object of a file has nothing to precede.
    nametab_add(S("lead.one"), S("leadfile"), S("leadfile"), ps_);
    EXPECT_EQ(objects_of("leadfile"), std::vector<std::string>{"lead.one"});
    nametab_add(S("lead.two"), S("leadfile"), S("leadfile"), ps_);
    EXPECT_EQ(objects_of("leadfile"), (std::vector<std::string>{"leadfile", "lead.one", "lead.two"}));
    nametab_add(S("lead.three"), S("leadfile"), S("leadfile"), ps_);
    EXPECT_EQ(objects_of("leadfile"), (std::vector<std::string>{"leadfile", "lead.one", "lead.two", "lead.three"}))
        << "the file leads once";
    EXPECT_EQ(nametab_helptab(S("leadfile")), nullptr) << "the file's own entry is no object name";
}

TEST_F(Nametab, HelpNamesGatherTheirFilesOnceAndAtMostSixteen)
{
    for (int i = 0; i < 20; ++i)
        nametab_add(S("shared" + std::to_string(i)), S("sharedfile" + std::to_string(i)), S("sharedhelp"), ps_);
    nametab_add(S("sharedagain"), S("sharedfile0"), S("sharedhelp"), ps_);
    const nametab_filenamelist *block = nametab_filenames_for_helpname(S("sharedhelp"));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->count, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block->names[i], S("sharedfile" + std::to_string(i)));
    EXPECT_EQ(nametab_filenames_for_helpname(S("nohelpname")), nullptr);
}

}  // namespace
