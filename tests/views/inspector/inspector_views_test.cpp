// inspector_views_test.cpp: which rows an inspector shows, in its patcher's window on the program's own
// display: the Basic view with promoted attributes, searching in any case, category order, the Recent
// view and its file in the settings folder, the last view per class and per object, and the saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "inspector_fixture.h"
#include "support/graphics/display_environment.h"
#include "support/platform/scratch_folder.h"
#include "support/views/shown_toolkit.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/preferences.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// The tests compare rows and sections as plain lists of names, read from the lines shown() gives
// for the current view. These helpers rely on the form of those lines: a section title, a colon,
// then each row's name with one space before it.
class InspectorViews : public InspectorTest {
protected:
    // The names of the rows shown, in any section, sorted.
    Names shown_names() const
    {
        // The walk keeps `at` on the space before the next name. For "Behavior: level speed" the
        // colon is at 8, so `at` starts at 9; the next space is at 15 and substr(10, 5) gives
        // "level". From 15 no further space is found, so the rest, "speed", is taken and `at`
        // moves to the end of the line. A title with nothing after its colon adds no name.
        Names out;
        for (const std::string &line : shown()) {
            size_t at = line.find(':') + 1;
            while (at < line.size()) {
                const size_t next = line.find(' ', at + 1);
                out.push_back(line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
                at = next == std::string::npos ? line.size() : next;
            }
        }
        // Sorting makes the comparisons independent of section and row order. Duplicates stay, so
        // a row shown in two sections would make a comparison fail.
        std::sort(out.begin(), out.end());
        return out;
    }
    Names section_titles() const
    {
        // The titles stay in the order shown, unlike the names above, because the test of category
        // order reads their positions.
        Names out;
        for (const std::string &line : shown())
            out.push_back(line.substr(0, line.find(':')));
        return out;
    }
    // Built-in views are picked by number: 0 is Basic, 2 is Recent and 3 is the view of all rows.
    // The table in TheLastViewComesBackPerClassAndPerObject ties these numbers to their names.
    void basic() { jinspector_selectview(inspector, 0, nullptr); }
};

// The list comes in by value, so a braced list can be passed straight in and a caller's own list
// is left as it was.
Names sorted(Names n)
{
    std::sort(n.begin(), n.end());
    return n;
}

TEST_F(InspectorViews, BasicShowsAnObjectsOwnAttributesWithAFewOfItsBox)
{
    object *box = objectbox("inspector.two");
    ASSERT_NE(inspect({box}), nullptr);
    basic();
    // The object's own two attributes must be shown. The four box attributes are expected only
    // where row() finds them, so the comparison below mainly proves that no other row appears.
    Names expected{"depth", "speed"};
    for (const char *name : {"hidden", "varname", "annotation", "color"})
        if (row(name))
            expected.push_back(name);
    // Without this check the test would pass with no box attribute at all. Two own names and a
    // minimum of four mean that at least two of the box's must be shown.
    EXPECT_GE(expected.size(), 4u) << "the object box has most of them";
    EXPECT_EQ(shown_names(), sorted(expected));
}

TEST_F(InspectorViews, ThreeAttributesMarkedBasicPromoteNoOthers)
{
    object *box = objectbox("inspector.three");
    ASSERT_NE(inspect({box}), nullptr);
    basic();
    // The list is exact: of the box attributes that the test above allows, only "varname" may
    // stand beside the three of the object.
    EXPECT_EQ(shown_names(), sorted({"blue", "green", "red", "varname"}));
}

TEST_F(InspectorViews, ASearchFindsNamesLabelsAndCategoriesInAnyCase)
{
    object *box = testbox();
    ASSERT_NE(inspect({box}), nullptr);
    const struct {
        const char *view;  // null: "All ▾"
        const char *search;
        Names rows;
    } cases[] = {
        {nullptr, "LEVEL", {"level"}},                  // capitals find the lower-case name
        {nullptr, "secr", {"_x"}},                     // the label's letters in another case
        {nullptr, "zeta", {"_x"}},                     // the category "#Zeta"
        {"Behavior", "behav", {}},                      // a category's own view does not match its name
        {"Behavior", "Lev", {"level"}},
        {nullptr, "nothing like it", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        // The search text stays in the inspector until it is replaced, so each case sets its own
        // before choosing a view, and the rows are read only after both.
        jinspector_setsearch(inspector, gensym(c.search));
        if (c.view)
            jinspector_selectcategory(inspector, gensym(c.view));
        else
            jinspector_selectview(inspector, 3, nullptr);
        EXPECT_EQ(shown_names(), sorted(c.rows));
    }
    // A null search lifts the filter. The last case's text matches nothing, so leaving it in place
    // would make both counts below zero.
    jinspector_setsearch(inspector, nullptr);
    jinspector_selectview(inspector, 3, nullptr);
    const size_t all = shown_names().size();
    // This keeps the equality below from holding merely because both views are empty.
    EXPECT_GT(all, 10u);
    // "All" by name is every row too.
    jinspector_selectcategory(inspector, gensym("All"));
    EXPECT_EQ(shown_names().size(), all);
}

TEST_F(InspectorViews, CategoriesStartingWithAHashComeLastByTheTextAfterIt)
{
    object *box = testbox();
    ASSERT_NE(inspect({box}), nullptr);
    jinspector_selectview(inspector, 3, nullptr);
    const Names titles = section_titles();
    // The iterator arithmetic below needs at least two titles; four also leave two or more in
    // `rest`, so its order check has something to compare.
    ASSERT_GE(titles.size(), 4u);
    // The hash decides only the place and is not shown: "#Zeta" appears as "Zeta". With the hash
    // titles cut off, the others must be in order among themselves, although "Alpha" would come
    // before "Behavior" in a plain sort.
    EXPECT_EQ(Names(titles.end() - 2, titles.end()), (Names{"Alpha", "Zeta"}));
    const Names rest(titles.begin(), titles.end() - 2);
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end())) << ::testing::PrintToString(rest);
    EXPECT_NE(std::find(rest.begin(), rest.end(), "Behavior"), rest.end());
}

TEST_F(InspectorViews, RecentKeepsTheNewestFourBoxAttributes)
{
    object *box = testbox();
    // A last argument of 1 files the name in the list shared by boxes, which is read back with a
    // null class. With 0, as in the next test, it goes to the list of the object's own class.
    for (const char *name : {"background", "annotation", "hint", "hidden"})
        jinspector_addrecent(box, gensym(name), 1);
    EXPECT_EQ(jinspector_recentnames(nullptr), (Names{"hidden", "hint", "annotation", "background"}));
    // A fifth name pushes out the oldest, "background".
    jinspector_addrecent(box, gensym("ignoreclick"), 1);
    EXPECT_EQ(jinspector_recentnames(nullptr), (Names{"ignoreclick", "hidden", "hint", "annotation"}));
    // A name already in the list moves to the front and is not added twice: "hint" goes from third
    // to first and the list still has four names, so "annotation" is not pushed out.
    jinspector_addrecent(box, gensym("hint"), 1);
    EXPECT_EQ(jinspector_recentnames(nullptr), (Names{"hint", "ignoreclick", "hidden", "annotation"}));
    jinspector_addrecent(box, gensym("nosuch"), 1);
    EXPECT_EQ(jinspector_recentnames(nullptr).front(), "hint") << "only attributes the object shows";

    // An edit through an inspector with a controller is recorded for the box's class.
    ASSERT_NE(inspect({box}), nullptr);
    // The controller has to be set before the edit, since the edit is recorded through the
    // inspector that has one. "level" then lands in the class's list and not in the shared one.
    object_attr_setobj(inspector, gensym("controller"), holder);
    object_attr_setlong(box, gensym("level"), 6);
    EXPECT_EQ(jinspector_recentnames(gensym("inspector.testbox")), Names{"level"});
    jinspector_selectview(inspector, 2, nullptr);
    // The Recent view joins both lists for this box: four shared names and one of its class give
    // five rows.
    EXPECT_EQ(shown_names(), sorted({"annotation", "hidden", "hint", "ignoreclick", "level"}));
}

TEST_F(InspectorViews, TheRecentFileIsWrittenAfterASaveAndReadAfterTheRestore)
{
    object *box = testbox();
    for (const char *name : {"hint", "hidden"})
        jinspector_addrecent(box, gensym(name), 1);
    jinspector_addrecent(box, gensym("level"), 0);
    short folder = 0;
    ASSERT_EQ(preferences_path(1, &folder), 0);
    char folder_name[VORL_PATH_CHARS];
    // The preferences folder is known by a number; the standard file functions need it as a system
    // path.
    ASSERT_EQ(path_toabsolutesystempath(folder, "", folder_name), 0);
    const std::filesystem::path native = std::filesystem::path(folder_name) / "inspector_recent.vorlpref";
    // A file left by an earlier run goes first, so that finding one below proves that kind 2 wrote
    // it.
    std::filesystem::remove(native);

    // The preferences' clients: kind 2 writes, kind 1 reads.
    jinspector_preferences(2, folder);
    ASSERT_TRUE(std::filesystem::exists(native));
    _dictionary *written = nullptr;
    ASSERT_EQ(dictionary_read("inspector_recent.vorlpref", folder, &written), 0);
    long count = 0;
    atom *atoms = nullptr;
    // The shared list is stored under "jboxattr", apart from the class lists. "hint" was added
    // before "hidden", so "hidden" must be the first atom.
    ASSERT_EQ(dictionary_getatoms(written, gensym("jboxattr"), &count, &atoms), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getsym(atoms), gensym("hidden")) << "newest first";
    object_free(written);
    // The lists in memory are emptied before the read; otherwise the names checked below could be
    // the old ones and not those from the file.
    jinspector_clearrecent();
    jinspector_preferences(1, folder);
    EXPECT_EQ(jinspector_recentnames(nullptr), (Names{"hidden", "hint"}));
    EXPECT_EQ(jinspector_recentnames(gensym("inspector.testbox")), Names{"level"});

    // A file from elsewhere is read only so far: names of at most 255 bytes, symbols only.
    const std::string huge(300, 'h');
    ScratchFolder scratch("inspector");
    // The shared list mixes two good names with a number and a name of 300 bytes, and the same
    // long text also serves as a class name. Only "a" and "b" may come through, in their order.
    std::string json = R"({"jboxattr": ["a", 5, ")" + huge + R"(", "b"], ")" + huge + R"(": ["x"], "cls": [)";
    // The first name is written without a comma and the others with one, giving "n0", "n1" and so
    // on up to "n99" for the class "cls".
    for (int i = 0; i < 100; ++i)
        json += (i ? ", \"n" : "\"n") + std::to_string(i) + "\"";
    json += "]}";
    scratch.write("inspector_recent.vorlpref", json);
    short other = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(scratch.path().string().c_str(), &other, name), 0);
    jinspector_clearrecent();
    jinspector_loadrecent(other);
    EXPECT_EQ(jinspector_recentnames(nullptr), (Names{"a", "b"}));
    EXPECT_TRUE(jinspector_recentnames(gensym(huge.c_str())).empty());
    const Names cls = jinspector_recentnames(gensym("cls"));
    // A class's list is cut at ten names, against four for the shared list. The cut keeps the
    // front of the file's list, where the newest names are, so "n0" stays first.
    ASSERT_EQ(cls.size(), 10u);
    EXPECT_EQ(cls.front(), "n0");
    // The file lies in the real preferences folder, not in the scratch folder, so it has to be
    // removed by hand.
    std::filesystem::remove(native);
}

TEST_F(InspectorViews, TheLastViewComesBackPerClassAndPerObject)
{
    object *box = testbox();
    ASSERT_NE(inspect({box}), nullptr);
    // A category, when given, wins over the index, so the last step chooses Basic by name and must
    // be remembered just as the first, by number. Neighbouring steps name different views, so from
    // the second step on a view that was not recorded anew would fail.
    const struct {
        long index;
        const char *category;  // shown by name instead, when given
        std::string view;
    } steps[] = {{0, nullptr, "Basic"},        {-1, "Color", "Color"},
                 {2, nullptr, "Recent"},       {3, nullptr, jinspector_allviewname()->name},
                 {-1, "Behavior", "Behavior"}, {0, "Basic", "Basic"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.view);
        if (s.category)
            jinspector_selectcategory(inspector, gensym(s.category));
        else
            jinspector_selectview(inspector, s.index, nullptr);
        ASSERT_NE(jinspector_lastview(box), nullptr);
        EXPECT_EQ(jinspector_lastview(box)->name, s.view);
        ASSERT_NE(jinspector_classview(gensym("inspector.testbox")), nullptr);
        EXPECT_EQ(jinspector_classview(gensym("inspector.testbox"))->name, s.view);
    }
    // The Color view holds the colour attributes, whatever their category.
    jinspector_selectcategory(inspector, gensym("Color"));
    const Names colours = shown_names();
    // "bgcolor" must be there and "level" must not: the second check shows that the view really
    // filters.
    EXPECT_NE(std::find(colours.begin(), colours.end(), "bgcolor"), colours.end());
    EXPECT_EQ(std::find(colours.begin(), colours.end(), "level"), colours.end());
}

TEST_F(InspectorViews, ASavedStateComesBackAndOneWithoutADirectionKeepsTheSort)
{
    object *box = testbox();
    ASSERT_NE(inspect({box}), nullptr);
    // The search for "l" still lets "level" through, so the Behavior section is there to be closed
    // below.
    jinspector_setsearch(inspector, gensym("l"));
    jinspector_selectview(inspector, 3, nullptr);
    // The width is set by hand, so that finding 222 in the second inspector shows it came from the
    // state.
    jcolumn_setwidth(jdataview_getnamedcolumn(inspector->dv, gensym("value")), 222);
    for (long i = 0; i < jdataview_numsections(inspector->dv); ++i) {
        t_jdv_section *s = jdataview_getnthsection(inspector->dv, i);
        if (jdataview_section_getname(inspector->dv, s) == gensym("Behavior"))
            jdataview_section_setopen(inspector->dv, s, 0);
    }
    // The caller owns the returned dictionary. It is used for two restores and changed between
    // them, then freed once at the end.
    _dictionary *state = jinspector_getcachestate(inspector);
    ASSERT_NE(state, nullptr);
    symbol *filter = nullptr;
    EXPECT_EQ(dictionary_getsym(state, gensym("filtertext"), &filter), 0);
    EXPECT_EQ(filter, gensym("l"));
    for (const char *key : {"disclosurestate", "scrollposition", "headervisible", "columnwidths"})
        EXPECT_TRUE(dictionary_hasentry(state, gensym(key))) << key;

    // A second inspector of the same object takes the widths and the closed section.
    renew_holder();
    ASSERT_NE(inspect({box}), nullptr);
    jinspector_restorecachestate(inspector, state);
    EXPECT_EQ(jcolumn_getwidth(jdataview_getnamedcolumn(inspector->dv, gensym("value"))), 222);
    for (long i = 0; i < jdataview_numsections(inspector->dv); ++i) {
        t_jdv_section *s = jdataview_getnthsection(inspector->dv, i);
        if (jdataview_section_getname(inspector->dv, s) == gensym("Behavior")) {
            EXPECT_EQ(jdataview_section_isopen(inspector->dv, s), 0);
        }
    }

    // Without "sortdirection" the sort stays as it was.
    jdataview_sortcolumn(inspector->dv, gensym("name"), 0);
    // The sort column does not have to be set as soon as the call returns, so the test waits for
    // it before it restores anything over it.
    ASSERT_TRUE(settle_until([this] { return jdataview_getsortcolumn(inspector->dv) != nullptr; }));
    // The saved sort column is replaced by "attrname" and its direction left out. If the restore
    // took the column alone, the sort would leave "name"; both the column and its direction, 0,
    // must stay.
    dictionary_deleteentry(state, gensym("sortdirection"));
    dictionary_deleteentry(state, gensym("sortcolumn"));
    dictionary_appendsym(state, gensym("sortcolumn"), gensym("attrname"));
    jinspector_restorecachestate(inspector, state);
    t_jcolumn *sorted_by = jdataview_getsortcolumn(inspector->dv);
    ASSERT_NE(sorted_by, nullptr);
    EXPECT_EQ(jcolumn_getname(sorted_by), gensym("name"));
    EXPECT_EQ(jcolumn_getsortdirection(sorted_by), 0);
    object_free(state);

    // More than one inspected object keeps no state.
    renew_holder();
    ASSERT_NE(inspect({box, testbox(120)}), nullptr);
    EXPECT_EQ(jinspector_getcachestate(inspector), nullptr);
}

}  // namespace
}  // namespace vorl::test
