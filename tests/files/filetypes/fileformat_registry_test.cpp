// The format registry: the built-in formats, registration, and the lookups between suffixes and types.
#include <cstring>
#include <string>
#include <vector>

#include "filetypes_fixture.h"
#include "kernel/core/quittask.h"
#include "vorl/symbol.h"

using vorl::fourcc;
using vorl::test::code;
using vorl::test::core_double;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

// Gives the suffixes of a type as text in the order the lookup stores them, and checks on the way
// that the returned number and the count agree.
std::vector<std::string> suffixes_of(uint32_t type)
{
    // The lookup is not told how much room there is, so the array must have the full
    // FILEFORMAT_MAX_SUFFIXES entries.
    symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
    long count = -1;
    EXPECT_EQ(fileformat_typetosuffix(type, suffixes, &count), count);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.push_back(suffixes[i]->name);
    return texts;
}

using Registry = FileTypes;

TEST_F(Registry, BuiltInFormatsInOrder)
{
    // The list is posted one line per record, and the double keeps the lines. Their places are the
    // registration order, so a format added among the built-in ones shifts the numbers below it.
    fileformat_printlist();
    std::vector<std::string> lines;
    for (const auto &line : core_double().lines())
        lines.push_back(line.text);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], ".txt -> TEXT, flags 0, ambiguous 0");
    EXPECT_EQ(lines[8], ".pat -> vrlb, flags 0, ambiguous 1");
    EXPECT_EQ(lines[10], ".pat -> TEXT, flags 0, ambiguous 1");
    EXPECT_EQ(lines[12], ".help -> vrlb, flags 1, ambiguous 1");
    EXPECT_EQ(lines[15], ".vorlhelp -> JSON, flags 1, ambiguous 0");
    EXPECT_EQ(lines[18], ".vorlsnap -> qj@s, flags 0, ambiguous 0");
    EXPECT_EQ(lines[19], ".vorlsnip -> vSnp, flags 0, ambiguous 0");
    EXPECT_EQ(lines[20], ".aiff -> AIFF, flags 0, ambiguous 0");
    EXPECT_EQ(lines[22], ".wav -> WAVE, flags 0, ambiguous 0");
    EXPECT_EQ(lines[26], ".raw -> DATA, flags 0, ambiguous 0");
    EXPECT_EQ(lines[27], ".vorlpresets -> JSON, flags 0, ambiguous 0");
    EXPECT_EQ(lines[28], ".vorlmap -> vmap, flags 0, ambiguous 0");
}

TEST_F(Registry, SuffixLookupsIgnoreCase)
{
    struct Case {
        const char *suffix;
        const char *type;  // "" for none
        const char *description;  // null for none
        long subok;
    };
    // Where a suffix has several records the first one answers, so .PAT gives vrlb and not TEXT.
    // subok is 1 for formats with flags 0 and 0 for the help formats, whose flags are 1; an
    // unknown suffix also gives 0.
    const Case cases[] = {
        {".PAT", "vrlb", "", 1},           {".txt", "TEXT", "Text file", 1}, {".Help", "vrlb", "", 0},
        {".vorlhelp", "JSON", "Vorl 5 help file", 0}, {".kvxd", "kvxd", "Vorl for Zarn device", 1},
        {".nope", "", nullptr, 0},
    };
    for (const Case &c : cases) {
        const uint32_t expected = *c.type ? code(c.type) : 0;
        EXPECT_EQ(fileformat_suffixtotype(gensym(c.suffix)), expected) << c.suffix;
        // Null means that the suffix has no record, while a record without a description gives the
        // empty symbol. The two must stay apart.
        symbol *description = fileformat_suffixtodesc(gensym(c.suffix));
        EXPECT_EQ(description, c.description ? gensym(c.description) : nullptr) << c.suffix;
        EXPECT_EQ(fileformat_subok(gensym(c.suffix)), c.subok) << c.suffix;
    }
}

TEST_F(Registry, SuffixesOfATypeInRegistrationOrder)
{
    EXPECT_EQ(suffixes_of(fourcc("TEXT")), (std::vector<std::string>{".txt", ".pat", ".help", ".strings"}));
    EXPECT_EQ(suffixes_of(fourcc("vrlb")), (std::vector<std::string>{".pat", ".qjb", ".help"}));
    EXPECT_TRUE(suffixes_of(fourcc("none")).empty());
    symbol *first = nullptr;
    fileformat_typetofirstsuffix(fourcc("JSON"), &first);
    EXPECT_EQ(first, gensym(".vorlpat"));
    // The variable still holds .vorlpat, so this also shows that an unknown type overwrites it
    // with the empty symbol.
    fileformat_typetofirstsuffix(fourcc("none"), &first);
    EXPECT_EQ(first, gensym(""));

    symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
    symbol *descriptions[FILEFORMAT_MAX_SUFFIXES];
    long count = 0;
    // Fills two arrays side by side, so that entry i of one describes entry i of the other.
    fileformat_typetosuffix_description(fourcc("JSON"), suffixes, descriptions, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(descriptions[0], gensym("Vorl 5 patcher"));
    EXPECT_EQ(descriptions[1], gensym("Vorl 5 help file"));
    EXPECT_EQ(descriptions[2], gensym("Vorl Presets"));
}

TEST_F(Registry, ReRegisteringASuffixAndTypeTakesTheNewDescription)
{
    fileformat_add(gensym(".note"), gensym("TEXT"), 0, gensym("first"), gensym(""));
    // Differs from the first call in letter case, flags and description. It finds the same record,
    // because case is ignored, and changes only the description; the suffix list below therefore
    // shows .note once, in its first spelling.
    fileformat_add(gensym(".NOTE"), gensym("TEXT"), 1, gensym("second"), gensym(""));
    EXPECT_EQ(suffixes_of(fourcc("TEXT")), (std::vector<std::string>{".txt", ".pat", ".help", ".strings", ".note"}));
    EXPECT_EQ(fileformat_suffixtodesc(gensym(".note")), gensym("second"));
    // The flags stay those of the first registration, and one record is not ambiguous.
    EXPECT_EQ(fileformat_subok(gensym(".note")), 1);
    core_double().clear();
    fileformat_printlist();
    EXPECT_EQ(core_double().lines().back().text, ".note -> TEXT, flags 0, ambiguous 0");
}

TEST_F(Registry, ASecondTypeForASuffixMakesBothAmbiguous)
{
    fileformat_add(gensym(".Dat"), gensym("BIN "), 0, nullptr, gensym(""));
    // The second type for the suffix adds a record and also marks the earlier one, so both lines
    // end in ambiguous 1. Each record keeps the spelling it was registered with, .Dat and .dat.
    fileformat_add(gensym(".dat"), gensym("TEXT"), 0, nullptr, gensym(""));
    core_double().clear();
    fileformat_printlist();
    const auto lines = core_double().lines();
    // Guards the index size() - 2, which would wrap round with fewer than two lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, ".Dat -> BIN , flags 0, ambiguous 1");
    EXPECT_EQ(lines.back().text, ".dat -> TEXT, flags 0, ambiguous 1");
}

TEST_F(Registry, RegistrationWithoutARegistryMakesIt)
{
    fileformat_shutdown();
    // A lookup without a registry answers 0 and does not make one; only the registration that
    // follows does.
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), 0u);
    fileformat_add(gensym(".late"), gensym("LATE"), 0, nullptr, gensym(""));
    EXPECT_EQ(fileformat_suffixtotype(gensym(".late")), fourcc("LATE"));
    // The registry made on demand also holds the built-in formats, not just the one being added.
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), fourcc("TEXT"));
}

TEST_F(Registry, ShutDownFreesTheRegistryAndItsKindsOnce)
{
    ASSERT_TRUE(vorl::files::fileformat_registry_exists());
    ASSERT_NE(vorl::files::filekind_find(gensym("patcher")), nullptr);
    // Runs the tasks queued for quitting, one of which frees the registry. The kinds go with it,
    // and lookups afterwards must answer null or 0 instead of reaching freed records.
    quittask_exec();
    EXPECT_FALSE(vorl::files::fileformat_registry_exists());
    EXPECT_EQ(vorl::files::filekind_find(gensym("patcher")), nullptr);
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), 0u);

    // Made again, the registry is freed again by the next shut-down.
    fileformat_init();
    ASSERT_TRUE(vorl::files::fileformat_registry_exists());
    // The first run has used up its task, so this works only if fileformat_init queued a new one.
    quittask_exec();
    EXPECT_FALSE(vorl::files::fileformat_registry_exists());
}

TEST_F(Registry, TypeOfAName)
{
    struct Case {
        const char *name;
        short answer;
        const char *type;
        const char *suffix;  // the lowered suffix given back, null for none
    };
    // The suffix comes back lowered and even when it is unregistered, as with .unknown; only a
    // name without one leaves the pointer null.
    const Case cases[] = {
        {"Song.PAT", 1, "vrlb", ".pat"}, {"a.vorlpat", 1, "JSON", ".vorlpat"}, {"a.unknown", 0, "", ".unknown"},
        {"noext", 0, "", nullptr},
    };
    for (const Case &c : cases) {
        uint32_t type = 0;
        EXPECT_EQ(fileformat_type(c.name, &type), c.answer) << c.name;
        // A type of zero turns into four zero bytes as text, so the rows without a type compare
        // with those and not with an empty string.
        EXPECT_EQ(type_text(type), *c.type ? c.type : std::string(4, '\0')) << c.name;
        symbol *suffix = nullptr;
        fileformat_typelist_findtype(c.name, &suffix);
        EXPECT_EQ(suffix, c.suffix ? gensym(c.suffix) : nullptr) << c.name;
    }
}

TEST_F(Registry, TypeSuffixAndStripping)
{
    const uint32_t json = fourcc("JSON");
    const uint32_t text = fourcc("TEXT");
    struct Case {
        const char *name;
        std::vector<uint32_t> types;
        long nosub;
        const char *suffix;    // fileformat_typesuffix
        const char *stripped;  // fileformat_stripsuffixnosub
    };
    // An empty type list accepts any suffix, even an unknown one; otherwise the suffix must belong
    // to a listed type, so Song.PAT keeps its name when only JSON is wanted. The double suffix
    // counts only without a list: x.vorlpat.xml then becomes x. Help suffixes are reported but not
    // stripped, so a.vorlhelp stays whole unless nosub is 1.
    const Case cases[] = {
        {"x.vorlpat.xml", {json}, 0, ".xml", "x.vorlpat.xml"},
        {"x.vorlpat.xml", {}, 0, ".vorlpat.xml", "x"},
        {"Song.PAT", {}, 0, ".pat", "Song"},
        {"Song.PAT", {text}, 0, ".pat", "Song"},
        {"Song.PAT", {json}, 0, "", "Song.PAT"},
        {"a.vorlhelp", {json}, 0, ".vorlhelp", "a.vorlhelp"},
        {"a.vorlhelp", {json}, 1, ".vorlhelp", "a"},
        {"a.help", {}, 0, ".help", "a.help"},
        {"a.unknown", {}, 0, ".unknown", "a"},
        {"a.unknown", {text}, 0, "", "a.unknown"},
        {"noext", {}, 0, "", "noext"},
        {"a.b.txt", {text, json}, 0, ".txt", "a.b"},
    };
    for (const Case &c : cases) {
        const long count = static_cast<long>(c.types.size());
        char suffix[FILEFORMAT_SUFFIX_CHARS];
        fileformat_typesuffix(c.name, suffix, c.types.data(), count);
        EXPECT_STREQ(suffix, c.suffix) << c.name << " with " << count << " types";
        char name[64];
        // Stripping changes the name in place, so each call starts from a new copy.
        std::strcpy(name, c.name);
        fileformat_stripsuffixnosub(name, c.types.data(), count, c.nosub);
        EXPECT_STREQ(name, c.stripped) << c.name << " with " << count << " types";
        // fileformat_stripsuffix has no nosub argument and must act like nosub 0, so only those
        // rows can be compared.
        if (!c.nosub) {
            std::strcpy(name, c.name);
            fileformat_stripsuffix(name, c.types.data(), count);
            EXPECT_STREQ(name, c.stripped) << c.name;
        }
    }
}

TEST_F(Registry, SuffixCouldMap)
{
    struct Case {
        const char *name;
        const char *type;
        short answer;
    };
    // A suffix may map to any type registered for it, so .pat fits both TEXT and vrlb but not
    // JSON. A name without a suffix rules nothing out and fits any real type, while an unknown
    // suffix fits none.
    const Case cases[] = {
        {"a.pat", "TEXT", 1}, {"a.PAT", "vrlb", 1}, {"a.pat", "JSON", 0}, {"noext", "JSON", 1},
        {"a.unknown", "TEXT", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileformat_suffixcouldmap(c.name, code(c.type)), c.answer) << c.name << " " << c.type;
    // Type 0 is no type, so even a name without a suffix cannot map to it.
    EXPECT_EQ(fileformat_suffixcouldmap("noext", 0), 0);
    fileformat_shutdown();
    // The same name answered 1 for a real type while the registry existed; without a registry the
    // answer is 0.
    EXPECT_EQ(fileformat_suffixcouldmap("noext", fourcc("TEXT")), 0);
}

}  // namespace
