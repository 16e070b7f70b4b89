// File kinds: the built-in kinds, kinds defined by message, names from file names, and the child kind
// that a folder's name selects.
#include <string>
#include <vector>

#include "filetypes_fixture.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace std::string_literals;
using vorl::fourcc;
using vorl::test::code;
using vorl::test::core_double;
using vorl::test::FileTypes;
using vorl::test::type_text;

namespace {

using Kinds = FileTypes;

using vorl::test::L;
using vorl::test::S;

// The first value names the kind, and the rest are attribute names starting with @, each followed
// by its value. Defining a name again changes the existing kind.
void define(const std::vector<vorl::test::AtomValue> &values)
{
    std::vector<atom> args = vorl::test::make_atoms(values);
    filekind_define(nullptr, gensym("definekind"), static_cast<long>(args.size()), args.data());
}

// The call hands back an array that the caller must release, so the texts are copied out before it
// is freed.
std::vector<std::string> names_of_kinds()
{
    long count = 0;
    symbol **names = nullptr;
    filekind_getnames(&count, &names);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.push_back(names[i]->name);
    sysmem_freeptr(names);
    return texts;
}

TEST_F(Kinds, BuiltInKinds)
{
    // Comparing whole vectors checks the order as well as the members: the names come back
    // alphabetically.
    EXPECT_EQ(names_of_kinds(), (std::vector<std::string>{"application", "audiofile", "collective", "helpfile",
                                                           "object", "patcher", "snippetfile", "stringsfile",
                                                           "textfile", "vorlforzarn", "vorlmappings", "vorlpresets",
                                                           "vorlsnapshot"}));
    EXPECT_EQ(filekind_geticonfileforname(gensym("object")), gensym("object_icon.png"));
    EXPECT_EQ(filekind_geticonfileforname(gensym("patcher")), gensym("patcher_icon.png"));
    // An unknown kind gives a null pointer here, not the empty symbol that other lookups in these
    // tests give.
    EXPECT_EQ(filekind_geticonfileforname(gensym("nokind")), nullptr);

    long count = 0;
    uint32_t *types = nullptr;
    char hastypes = 0;
    // A result of 0 means success, and the caller then owns the array. The assertions stop the
    // test before the indexing below could read past a shorter array.
    ASSERT_EQ(filekind_getfiletypes(gensym("patcher"), &count, &types, &hastypes), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(hastypes, 1);
    EXPECT_EQ(types[0], fourcc("vrlb"));
    // The same code may appear more than once, because the list has an entry for each recorded
    // pair of suffix and type and is not reduced to distinct types.
    EXPECT_EQ(types[1], fourcc("vrlb"));
    EXPECT_EQ(types[2], fourcc("TEXT"));
    EXPECT_EQ(types[3], fourcc("JSON"));
    sysmem_freeptr(types);
    // The same variables are filled again, so the earlier array has to be freed before this call
    // or its address would be lost.
    ASSERT_EQ(filekind_getfiletypes(gensym("audiofile"), &count, &types, &hastypes), 0);
    EXPECT_EQ(std::vector<uint32_t>(types, types + count),
              (std::vector<uint32_t>{fourcc("AIFF"), fourcc("AIFF"), fourcc("WAVE"), fourcc("FLAC"), fourcc("OggS"),
                                     fourcc("DATA"), fourcc("DATA")}));
    sysmem_freeptr(types);
    EXPECT_EQ(filekind_getfiletypes(gensym("nokind"), &count, &types, &hastypes), -1);
}

TEST_F(Kinds, KindNameFromAFileName)
{
    struct Case {
        const char *name;
        const char *type;  // "" for 0
        vorl_err answer;
        const char *kind;
    };
    // A known type can settle the kind when the suffix is unknown or absent: a.unknown with TEXT
    // is a textfile, and noext with JSON is a patcher. If neither helps, the answer is -1, but a
    // kind is still written, either file or the empty symbol.
    const Case cases[] = {
        {"a.vorlpat", "", 0, "patcher"},     {"a.qjo", "", 0, "object"},
        {"a.pat", "JSON", 0, "patcher"},     {"a.help", "", 0, "helpfile"},
        {"a.unknown", "TEXT", 0, "textfile"}, {"a.unknown", "", -1, "file"},
        {"a.unknown", "none", -1, "file"},   {"noext", "JSON", 0, "patcher"},
        {"a.PAT", "", -1, ""},  // the suffix as written makes the key
    };
    for (const Case &c : cases) {
        symbol *kind = nullptr;
        // An empty type text is passed as 0, which leaves the suffix to decide alone.
        EXPECT_EQ(filekind_getname_fromfilename(c.name, *c.type ? code(c.type) : 0, &kind), c.answer) << c.name;
        EXPECT_EQ(kind, gensym(c.kind)) << c.name;
    }
    symbol *kind = nullptr;
    EXPECT_EQ(filekind_suffixtokindname(gensym(".qjf"), gensym("qj@c"), &kind), 0);
    EXPECT_EQ(kind, gensym("collective"));
    // Both halves of the pair must agree. The variable still holds collective from the call above,
    // so the next check shows that a miss overwrites it with the empty symbol.
    EXPECT_EQ(filekind_suffixtokindname(gensym(".qjf"), gensym("TEXT"), &kind), -1);
    EXPECT_EQ(kind, gensym(""));
}

TEST_F(Kinds, TheFirstKindOfAPairKeepsIt)
{
    // The kind "other" is not a built-in one; adding a format under a new name is enough to create
    // it, as the later request for its types shows.
    fileformat_add(gensym(".vorlpat"), gensym("JSON"), 0, nullptr, gensym("other"));
    symbol *kind = nullptr;
    EXPECT_EQ(filekind_suffixtokindname(gensym(".vorlpat"), gensym("JSON"), &kind), 0);
    EXPECT_EQ(kind, gensym("patcher"));
    // The later kind still records the pair.
    long count = 0;
    uint32_t *types = nullptr;
    char hastypes = 0;
    ASSERT_EQ(filekind_getfiletypes(gensym("other"), &count, &types, &hastypes), 0);
    EXPECT_EQ(count, 1);
    sysmem_freeptr(types);
}

TEST_F(Kinds, FormatsWithSeveralKinds)
{
    // Each kind in the array records the format, but the order counts: a lookup by file name gives
    // the first, so a.score is a score and not a document.
    symbol *kinds[] = {gensym("score"), gensym("document")};
    fileformat_addmulti(gensym(".score"), gensym("SCOR"), 0, gensym("Score"), 2, kinds);
    for (const char *name : {"score", "document"}) {
        long count = 0;
        uint32_t *types = nullptr;
        char hastypes = 0;
        ASSERT_EQ(filekind_getfiletypes(gensym(name), &count, &types, &hastypes), 0) << name;
        ASSERT_EQ(count, 1) << name;
        EXPECT_EQ(types[0], fourcc("SCOR")) << name;
        sysmem_freeptr(types);
    }
    symbol *kind = nullptr;
    EXPECT_EQ(filekind_getname_fromfilename("a.score", 0, &kind), 0);
    EXPECT_EQ(kind, gensym("score"));
}

TEST_F(Kinds, DefiningKindsByMessage)
{
    // The @folder argument ends up in the attribute definedfoldername, and a showextension of 3
    // reads back as 1.
    define({S("snippet"), S("@parent"), S("patcher"), S("@showextension"), L(3), S("@folder"),
            S("snippets")});
    // This pointer is kept across the definitions below. Its attributes follow them, so defining
    // the kind again must alter this object and not put a new one in its place.
    object *snippet = vorl::files::filekind_find(gensym("snippet"));
    ASSERT_NE(snippet, nullptr);
    EXPECT_EQ(object_attr_getsym(snippet, gensym("parent")), gensym("patcher"));
    EXPECT_EQ(object_attr_getchar(snippet, gensym("showextension")), 1);
    EXPECT_EQ(object_attr_getsym(snippet, gensym("definedfoldername")), gensym("snippets"));
    EXPECT_EQ(object_attr_getsym(snippet, gensym("name")), gensym("snippet"));

    // A parent that does not exist changes nothing; another that does moves the kind.
    define({S("snippet"), S("@parent"), S("nokind"), S("@showextension"), S("0")});
    EXPECT_EQ(object_attr_getsym(snippet, gensym("parent")), gensym("patcher"));
    // The value was given as the symbol "0" and is read as a number. It also took effect although
    // the parent in the same message was refused, so one bad argument does not cancel the others.
    EXPECT_EQ(object_attr_getchar(snippet, gensym("showextension")), 0);
    define({S("snippet"), S("@parent"), S("textfile")});
    EXPECT_EQ(object_attr_getsym(snippet, gensym("parent")), gensym("textfile"));

    // Clearing the recorded output first means that the single line expected below can only come
    // from the definition with the bad number.
    core_double().clear();
    define({S("snippet"), S("@showextension"), S("yes")});
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].text, "yes: bad number");

    // An empty name and an empty argument list both define nothing, which the lookup of the empty
    // symbol confirms.
    define({S(""), S("@folder"), S("x")});
    define({});
    EXPECT_EQ(vorl::files::filekind_find(gensym("")), nullptr);
    object *plain = vorl::files::filekind_find(gensym("textfile"));
    // Attributes that were never set read as the empty symbol, not as null.
    EXPECT_EQ(object_attr_getsym(plain, gensym("parent")), gensym(""));
    EXPECT_EQ(object_attr_getsym(plain, gensym("definedfoldername")), gensym(""));
}

TEST_F(Kinds, AFolderNameSelectsAChildKind)
{
    define({S("snippet"), S("@parent"), S("patcher"), S("@folder"), S("snippets")});
    define({S("template"), S("@parent"), S("patcher"), S("@folder"), S("templates")});
    struct Case {
        const char *relative;
        const char *kind;
    };
    // Four folders are examined, from the innermost outwards: for snippets/x/y/z these are z, y, x
    // and snippets, while a further w pushes snippets out of reach. The folder only chooses among
    // children of the kind the file already has, so a.txt under templates stays a textfile,
    // because template is a child of patcher.
    const Case cases[] = {
        {"a.vorlpat", "patcher"},
        {"templates/a.vorlpat", "template"},
        {"snippets/x/y/z/a.vorlpat", "snippet"},        // the folder and three enclosing ones count
        {"snippets/w/x/y/z/a.vorlpat", "patcher"},      // a fourth enclosing one does not
        {"snippets/templates/a.vorlpat", "template"},   // the innermost folder wins
        {"templates/a.txt", "textfile"},
        {"snippets/Song.pat", "snippet"},
    };
    for (const Case &c : cases) {
        // The right-hand side is a std::string, so the text is compared and not the address of the
        // literal. Song.pat gets plain text in place of braces, so its content is sniffed as TEXT.
        const std::string path = make_file(c.relative, c.relative == "snippets/Song.pat"s ? "text" : "{}");
        const std::string name = std::filesystem::path(path).filename().string();
        symbol *kind = nullptr;
        EXPECT_EQ(vorl::files::filekind_native(name.c_str(), path.c_str(), &kind), 0) << c.relative;
        EXPECT_EQ(kind, gensym(c.kind)) << c.relative;
    }
    // On failure this lookup leaves the caller's symbol alone, unlike the lookup by file name,
    // which writes a fallback. The suffix is unknown and the control bytes fit no type, so nothing
    // yields a kind.
    symbol *kind = gensym("before");
    const std::string path = make_file("a.unknown", "\x01\x02\x03\x04\x05\x06\x07\x08"s);
    EXPECT_EQ(vorl::files::filekind_native("a.unknown", path.c_str(), &kind), -1);
    EXPECT_EQ(kind, gensym("before"));
}

TEST_F(Kinds, DumpListsEveryPair)
{
    core_double().clear();
    filekind_dump();
    const auto lines = core_double().lines();
    ASSERT_FALSE(lines.empty());
    // This heading is the 1 in the line count at the end; the other lines are one for each pair.
    EXPECT_EQ(lines[0].text, "current kind mappings:");
    // The texts are searched as a whole, so the test does not depend on the order in which pairs
    // are listed.
    std::vector<std::string> texts;
    for (const auto &line : lines)
        texts.push_back(line.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), " suff_.vorlpat/type_JSON -> patcher"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " suff_.qjo/type_iLaX -> object"), texts.end());
    // ".pat" with "vrlb" and with "TEXT", ".help" likewise: one line per pair.
    EXPECT_EQ(lines.size(), 1u + 29u);
}

}  // namespace
