// layercheck_test.cpp: the layer checker on hand-written fixture trees (tests/data/layercheck), each
// breaking one rule, on nm listings and on two fixture libraries, a lower one calling the upper one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "layercheck/layercheck.h"

namespace vorl::layercheck {
namespace {

// Checks the layer rules from the inside out: reading include lines, the checks over whole source
// trees, the check over library symbols, and last the command line that joins them. The tree tests
// read a named fixture folder into source files, hand these with a layer order to one check, and
// compare the breaches it returns as short texts. The symbol tests do the same with nm listings,
// first written by hand and then taken from two built libraries.
const std::string fixtures = VORL_TEST_DATA_DIR "/layercheck/";
// Layers are listed from the lowest to the highest, so here "top" may use "base" and not the
// reverse.
const LayerOrder base_below_top({"base", "top"});

// Where each breach is and what it names, in the order found.
std::vector<std::string> places(const std::vector<Breach> &breaches)
{
    // The kind of a breach and its reason are left out, so a test that cares for them looks at the
    // breach itself or at its formatted text. The order is kept, which makes each comparison one
    // of order too.
    std::vector<std::string> found;
    for (const Breach &breach : breaches)
        found.push_back(breach.where + " " + breach.offender);
    return found;
}

// The name is a folder of the fixtures that is laid out like a source tree of its own, with src,
// tests and the like inside it.
std::vector<SourceFile> tree(const std::string &name) { return read_sources(fixtures + name); }

// Both quoting styles and blanks or a tab around the directive are accepted, while a commented
// line, another directive, an unclosed name and a macro in place of a name give no include.
TEST(LayerCheckIncludes, ReadsEachIncludeLineWithItsHeader)
{
    const struct {
        const char *line;
        const char *header;  // nullptr: no include
    } cases[] = {
        {"#include \"kernel/atoms/atom.h\"", "kernel/atoms/atom.h"},
        {"#include <kernel/atoms/atom.h>", "kernel/atoms/atom.h"},
        {"  #  include\t\"files/path/path.h\" // why", "files/path/path.h"},
        {"// #include \"app/app.h\"", nullptr},
        {"#define INCLUDE \"app/app.h\"", nullptr},
        {"#include_next <app/app.h>", nullptr},
        {"#include \"app/unclosed.h", nullptr},
        {"#include MACRO_HEADER", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The line before puts the tested one second, so the expected line number 2 shows that
        // lines are counted from one and that lines without an include count as well.
        const std::vector<Include> includes = read_includes(std::string("// first\n") + c.line + "\n");
        if (!c.header) {
            EXPECT_TRUE(includes.empty());
            continue;
        }
        // Stops this test when nothing was read, since the checks below index the first include.
        ASSERT_EQ(includes.size(), 1u);
        EXPECT_EQ(includes[0].header, c.header);
        EXPECT_EQ(includes[0].line, 2);
    }
}

// The counterpart of the breaking trees: it does hold an include across layers, from top to base,
// so an empty result means that the permitted direction passes and not that there was nothing to
// look at.
TEST(LayerCheckTree, CleanTreeKeepsEveryRule)
{
    const std::vector<SourceFile> sources = tree("clean");
    EXPECT_EQ(places(check_higher_includes(sources, base_below_top)), std::vector<std::string>{});
    EXPECT_EQ(places(check_private_headers(sources, base_below_top)), std::vector<std::string>{});
    EXPECT_EQ(places(check_folder_circles(sources, base_below_top)), std::vector<std::string>{});
}

// The order is the caller's: with the layers swapped the upper layer's use of the lower one breaks it.
TEST(LayerCheckTree, CleanTreeBreaksTheRuleWithItsLayersSwapped)
{
    EXPECT_EQ(places(check_higher_includes(tree("clean"), LayerOrder({"top", "base"}))),
              std::vector<std::string>{"src/top/view/view.cpp:2 base/text/text.h"});
}

// The test support of a layer (tests/support/<layer>) belongs to that layer, and an include of it
// ("support/<layer>/...") is one of that layer.
TEST(LayerCheckTree, FindsHigherLayerIncludesInSourcesTestsAndBenchmarks)
{
    const std::vector<Breach> breaches = check_higher_includes(tree("higher_include"), base_below_top);
    // A file's layer comes from the folder below src, tests, bench or tests/support:
    // tests/base/text/helper_test.cpp is of base, and its support/top/top_helper.h is of top,
    // hence a breach.
    EXPECT_EQ(places(breaches), (std::vector<std::string>{
                                    "bench/base/text_bench.cpp:3 top/view/view.h",
                                    "src/base/text/text.cpp:4 top/view/view.h",
                                    "tests/base/text/helper_test.cpp:4 support/top/top_helper.h",
                                    "tests/base/text/text_test.cpp:2 top/view/view.h",
                                    "tests/support/base/base_helper.h:5 top/view/view.h",
                                }));
    // The formatted text adds what places() drops: the kind of breach before the header, and in
    // brackets the two layers in their relation. It ends its own line, so reports can be joined
    // without separators.
    EXPECT_EQ(format_breach(breaches[0]),
              "bench/base/text_bench.cpp:3: higher-layer include: top/view/view.h (top is above base)\n");
}

// A header whose name ends in _internal.h is for its own layer. The four breaches come from a fuzz
// target, an exported header, the layer above and test support that belongs to no layer, so even
// the permitted direction from top to base does not open a private header.
TEST(LayerCheckTree, FindsPrivateHeadersIncludedOutsideTheirLayer)
{
    const std::vector<Breach> breaches = check_private_headers(tree("private_header"), base_below_top);
    EXPECT_EQ(places(breaches), (std::vector<std::string>{
                                    "fuzz/text_target.cpp:3 base/text/text_internal.h",
                                    "include/vorl/text.h:4 base/text/text_internal.h",
                                    "src/top/view/view.cpp:2 base/text/text_internal.h",
                                    "tests/support/helper.h:4 base/text/text_internal.h",
                                }));
    // The reason names the layer that owns the header, not the place that included it.
    EXPECT_EQ(breaches[0].reason, "private to base");
}

// A circle is a set of folders that include each other in the end, even when no two of them do so
// directly. Each edge is shown with one include that causes it, which tells a reader where it
// could be cut.
TEST(LayerCheckTree, FindsEachFolderCircleWithOneIncludePerEdge)
{
    const std::vector<Breach> circles = check_folder_circles(tree("folder_circle"), base_below_top);
    // Both circles are read by index below, so a different count has to end the test here.
    ASSERT_EQ(circles.size(), 2u);
    // Following the edges gives a to b, b to c and c back to a. The includes may stand in a header
    // or in a source file: the middle edge comes from b.cpp.
    EXPECT_EQ(format_breach(circles[0]),
              "src: folder circle: base/a, base/b, base/c\n"
              "    base/a -> base/b: src/base/a/a.h:4 includes base/b/b.h\n"
              "    base/b -> base/c: src/base/b/b.cpp:3 includes base/c/c.h\n"
              "    base/c -> base/a: src/base/c/c.h:4 includes base/a/a.h\n");
    // Files directly under a layer form a folder of their own, named as the layer is, so top.h and
    // view.h including each other make a circle between "top" and "top/view".
    EXPECT_EQ(format_breach(circles[1]),
              "src: folder circle: top, top/view\n"
              "    top -> top/view: src/top/top.h:4 includes top/view/view.h\n"
              "    top/view -> top: src/top/view/view.h:4 includes top/top.h\n");
}

// A folder is named in its layer's entry of the map or by its whole path anywhere; a folder of the same
// name in another layer's entry does not count, nor do files directly under a layer.
TEST(LayerCheckTree, FindsSourcesInFoldersTheMapDoesNotName)
{
    // The clean tree has sources in base/store, base/text and top/view. The rows vary the map
    // alone, so each difference in the result comes from the map's text.
    const std::vector<SourceFile> sources = tree("clean");
    const struct {
        const char *name;
        const char *map;
        std::vector<std::string> unmapped;
    } cases[] = {
        {"every folder in its entry", "- `src/base/`: `text/` and `store/`.\n- `src/top/`: `view/`.\n", {}},
        {"a folder named by its path", "- `src/base/`: `text/`.\n- `src/top/`: `view/`.\n\n`src/base/store/`\n", {}},
        {"a folder named in another layer's entry",
         "- `src/base/`: `text/`.\n- `src/top/`: `view/`, `store/`.\n",
         {"src/base/store/store.cpp base/store"}},
        {"a folder named under a later heading",
         "- `src/base/`: `text/`.\n- `src/top/`: `view/`.\n# Other\n`store/`\n",
         {"src/base/store/store.cpp base/store"}},
        {"no map",
         "",
         {"src/base/store/store.cpp base/store", "src/base/text/text.cpp base/text", "src/base/text/text.h base/text",
          "src/base/text/text_internal.h base/text", "src/top/view/view.cpp top/view"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Breaches are counted by file and not by folder: with no map, base/text alone gives
        // three, one for each of its files.
        EXPECT_EQ(places(check_unmapped_folders(sources, base_below_top, c.map)), c.unmapped);
    }
    // An empty map leaves every folder unnamed, so the first breach is the first file of the list
    // above, and its text tells which path the map would have to name.
    const std::vector<Breach> breaches = check_unmapped_folders(sources, base_below_top, "");
    EXPECT_EQ(format_breach(breaches[0]), "src/base/store/store.cpp: unmapped folder: base/store "
                                          "(docs/architecture.md does not name src/base/store/)\n");
}

// nm listings (`nm -P -g`) of the libraries of three layers; the middle one's references are checked
// against the others.
TEST(LayerCheckSymbols, ReportsReferencesOnlyAHigherLayerDefines)
{
    // A listing line holds a name, a type letter and, for a definition, a value and size; a line
    // such as "m.a[m.o]:" names the archive member for the lines after it. U and w are references,
    // T and W definitions other libraries can use, while t is local and N is for debugging. _Z1fv
    // is the mangled name of f(), and breaches show it in readable form.
    const struct {
        const char *name;
        const char *base;
        const char *middle;
        const char *top;
        std::vector<std::string> breaches;
    } cases[] = {
        {"a strong definition above", "", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv T 0 8\n", {"m.a(m.o) f()"}},
        {"a weak definition above", "", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv W 0 8\n", {"m.a(m.o) f()"}},
        {"a weak reference", "", "m.a[m.o]:\n_Z1fv w\n", "_Z1fv T 0 8\n", {"m.a(m.o) f()"}},
        {"a C name", "", "m.a[m.o]:\nc_call U\n", "c_call T 0 8\n", {"m.a(m.o) c_call"}},
        {"one entry per referring member", "", "m.a[m.o]:\n_Z1fv U\nm.a[n.o]:\n_Z1fv U\n", "_Z1fv T 0 8\n",
         {"m.a(m.o) f()", "m.a(n.o) f()"}},
        {"a definition below as well", "_Z1fv T 0 8\n", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv W 0 8\n", {}},
        {"the library's own definition", "", "m.a[m.o]:\n_Z1fv U\nm.a[n.o]:\n_Z1fv T 0 8\n", "_Z1fv T 0 8\n",
         {}},
        {"a local symbol above", "", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv t 0 8\n", {}},
        {"a debugging symbol above", "", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv N 0 8\n", {}},
        {"a weak reference above", "", "m.a[m.o]:\n_Z1fv U\n", "_Z1fv w\n", {}},
        {"a definition only below", "_Z1fv T 0 8\n", "m.a[m.o]:\n_Z1fv U\n", "", {}},
    };
    // Three layers are needed so that the middle one has a library on either side: a definition in
    // base excuses a reference, one in top alone does not.
    const LayerOrder order({"base", "middle", "top"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Listed top first: the check takes the libraries in any order.
        const std::vector<LibrarySymbols> libraries{
            read_nm_output("top", "t.a", c.top),
            read_nm_output("middle", "m.a", c.middle),
            read_nm_output("base", "b.a", c.base),
        };
        // In the first row m.o needs f(), base lacks it and top defines it, which gives "m.a(m.o)
        // f()". Once base or another member of m.a defines it too, the reference can be met
        // without going up, and the result is empty.
        EXPECT_EQ(places(check_library_symbols(libraries, order)), c.breaches);
    }
}

// Real archives go through the nm program here, so this also covers running it and reading what it
// prints, which the written listings pass by.
TEST(LayerCheckSymbols, FindsTheLowerLibraryCallingTheUpperOneAndNotTheOtherWayRound)
{
    const std::optional<LibrarySymbols> low = read_library(VORL_NM, "low", VORL_LAYERCHECK_LOW_LIBRARY);
    const std::optional<LibrarySymbols> high = read_library(VORL_NM, "high", VORL_LAYERCHECK_HIGH_LIBRARY);
    // Reading a library may give no value; both are dereferenced below, so the test ends here if
    // either is absent.
    ASSERT_TRUE(low && high);
    const std::vector<Breach> breaches = check_library_symbols({*low, *high}, LayerOrder({"low", "high"}));
    EXPECT_EQ(places(breaches), std::vector<std::string>{VORL_LAYERCHECK_LOW_LIBRARY
                                                         "(low.cpp.o) layercheck_fixture::high_answer()"});
    EXPECT_EQ(breaches.at(0).reason, "defined by high, above low");
    // With the order reversed the same call goes downwards and is allowed. The empty result also
    // shows that the high library refers to nothing that only the low one defines.
    EXPECT_EQ(places(check_library_symbols({*low, *high}, LayerOrder({"high", "low"}))), std::vector<std::string>{});
}

// Status 0 means no breach, 1 at least one breach, and 2 that the check could not be made because
// of the arguments or of something it could not read.
TEST(LayerCheckCommandLine, ExitsWithWhetherTheTreeKeepsTheRules)
{
    // A library is given as its layer, an equals sign and its path; the row with "top" alone
    // leaves out the rest and is refused.
    const std::string low = std::string("low=") + VORL_LAYERCHECK_LOW_LIBRARY;
    const std::string high = std::string("high=") + VORL_LAYERCHECK_HIGH_LIBRARY;
    // The rows with libraries name layers that have no folder in the clean tree, which is
    // accepted, while a source folder that no layer names gives 2. The two symbol rows differ in
    // the order of low and high, which turns the same call from a breach into a permitted one.
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"clean", {"--root", fixtures + "clean", "--layers", "base,top"}, 0},
        {"higher include", {"--root", fixtures + "higher_include", "--layers", "base,top"}, 1},
        {"private header", {"--root", fixtures + "private_header", "--layers", "base,top"}, 1},
        {"folder circle", {"--root", fixtures + "folder_circle", "--layers", "base,top"}, 1},
        {"higher symbol",
         {"--root", fixtures + "clean", "--layers", "base,low,high,top", "--library", low, "--library", high, "--nm",
          VORL_NM},
         1},
        {"lower symbol",
         {"--root", fixtures + "clean", "--layers", "base,high,low,top", "--library", low, "--library", high},
         0},
        {"no layers", {"--root", fixtures + "clean"}, 2},
        {"a value missing", {"--root", fixtures + "clean", "--layers"}, 2},
        {"an unknown option", {"--root", fixtures + "clean", "--layers", "base,top", "--strict", "yes"}, 2},
        {"a layer twice", {"--root", fixtures + "clean", "--layers", "base,top,base"}, 2},
        {"a source folder of no layer", {"--root", fixtures + "clean", "--layers", "base"}, 2},
        {"no src folder", {"--root", fixtures + "libraries", "--layers", "base,top"}, 2},
        {"a library of no layer", {"--root", fixtures + "clean", "--layers", "base,top", "--library", low}, 2},
        {"a library nm cannot read",
         {"--root", fixtures + "clean", "--layers", "base,top", "--library",
          "top=" + fixtures + "clean/src/base/base.h"},
         2},
        {"a library without its layer", {"--root", fixtures + "clean", "--layers", "base,top", "--library", "top"}, 2},
        {"every folder mapped",
         {"--root", fixtures + "clean", "--layers", "base,top", "--map", fixtures + "maps/full.md"},
         0},
        {"a folder unmapped",
         {"--root", fixtures + "clean", "--layers", "base,top", "--map", fixtures + "maps/partial.md"},
         1},
        {"a map that cannot be read",
         {"--root", fixtures + "clean", "--layers", "base,top", "--map", fixtures + "maps/missing.md"},
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream errors;
        // The arguments start with the first option, without a program name. Both outputs are
        // added to a failure's message, since a wrong status alone does not tell which rule or
        // argument caused it.
        EXPECT_EQ(run(c.arguments, out, errors), c.status) << out.str() << errors.str();
        // Breaches are results and leave the error stream empty; text appears there exactly when
        // the status is 2.
        EXPECT_EQ(errors.str().empty(), c.status != 2);
    }
}

TEST(LayerCheckCommandLine, ReportsOneLinePerBreachAndACount)
{
    std::ostringstream out;
    std::ostringstream errors;
    // The status is not looked at here, as the table above covers it; this test is about the text.
    run({"--root", fixtures + "private_header", "--layers", "base,top"}, out, errors);
    // The last line gives the total and then the count by kind; here all 4 breaches are of one
    // kind, so both numbers agree.
    EXPECT_EQ(out.str(),
              "fuzz/text_target.cpp:3: private header: base/text/text_internal.h (private to base)\n"
              "include/vorl/text.h:4: private header: base/text/text_internal.h (private to base)\n"
              "src/top/view/view.cpp:2: private header: base/text/text_internal.h (private to base)\n"
              "tests/support/helper.h:4: private header: base/text/text_internal.h (private to base)\n"
              "vorl_layercheck: 4 breaches of the layer rules: 4 private header\n");
}

}  // namespace
}  // namespace vorl::layercheck
