// The patcher browser over a patcher view, with a category owner of the test's own that offers its
// rows itself: a browse command opens its browser and, chosen again, closes it; the owner's rows fill the
// results (light and dark rows by turn) and its tabs the tab list; the search field's text reaches the
// owner's query; the header lays out by width; a row double-clicked three times makes three boxes, each
// 24 further right and down, and none in a locked view; a row's drag object names the object to make; a
// browser opened again comes back at its saved tab and search text; a tab's subcategory chosen from its
// popup is applied with the tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/main_queue.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/objects_categoryowner.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/photogrid/photogrid.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views/support/canvas_fixture.h"
#include "views/support/menu_script.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The test's owner: three object names of its own and the search texts it was asked.
struct BrowserTestOwner {
    object ob;
    long detailsheight;
    symbol *label;
    symbol *kind;
    long hasviewcontrol;
    symbol *results_classname;
};

std::vector<std::string> g_asked;
const char *const kBrowserTestRows[] = {"print", "pack", "route"};
// The owner's tab labels; its selections name a tab by its row ("label") or, with g_by_category, by its
// label ("category").
std::vector<std::string> g_tab_labels{"All"};
bool g_by_category = false;
// The subcategories of the tab in row 2, when it has any.
std::vector<std::string> g_row2_subcategories;
std::vector<long> g_chosen_rows, g_chosen_subcategories;

void browsertestowner_query(BrowserTestOwner *, symbol *text, _dictionary *, const char **statement)
{
    g_asked.push_back(text->name);
    *statement = nullptr;
}
void browsertestowner_results(BrowserTestOwner *, long *count, long *fieldcount)
{
    *count = 3;
    *fieldcount = 1;
}
void browsertestowner_nthresult(BrowserTestOwner *, long row, char **fields)
{
    fields[0] = const_cast<char *>(kBrowserTestRows[row]);
}
void browsertestowner_filter(BrowserTestOwner *x, long, long, char **fields, _dictionary *, const char **displayname,
                             char *, _dictionary **, symbol **kind)
{
    *displayname = fields[0];
    *kind = x->kind;
}
void browsertestowner_filtertab(BrowserTestOwner *, _dictionary **tabs)
{
    *tabs = dictionary_sprintf("@defaultvalue 0");
    std::vector<atom> rows(g_tab_labels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        _dictionary *tab = dictionary_new();
        dictionary_appendsym(tab, gensym("label"), gensym(g_tab_labels[i].c_str()));
        if (i == 2 && !g_row2_subcategories.empty()) {
            std::vector<atom> names(g_row2_subcategories.size());
            for (size_t k = 0; k < names.size(); ++k)
                atom_setsym(&names[k], gensym(g_row2_subcategories[k].c_str()));
            dictionary_appendatoms(tab, gensym("subcategories"), static_cast<long>(names.size()), names.data());
        }
        atom_setobj(&rows[i], tab);
    }
    dictionary_appendatoms_flags(*tabs, gensym("tabs"), static_cast<long>(rows.size()), rows.data(), 0);
}
void browsertestowner_ouc_dictionary(BrowserTestOwner *, long row, long subcategory, _dictionary **selection)
{
    g_chosen_rows.push_back(row);
    g_chosen_subcategories.push_back(subcategory);
    *selection = dictionary_new();
    if (g_by_category && row >= 0 && row < static_cast<long>(g_tab_labels.size()))
        dictionary_appendsym(*selection, gensym("category"), gensym(g_tab_labels[static_cast<size_t>(row)].c_str()));
    else
        dictionary_appendlong(*selection, gensym("label"), row);
}

object *browsertestowner_create(symbol *, symbol *)
{
    static vorlclass *c = [] {
        vorlclass *k = class_new("patcherbrowsertest_owner", nullptr, nullptr, sizeof(BrowserTestOwner), nullptr, 0);
        class_addmethod(k, as_method(browsertestowner_query), "query", AT_DIRECT, 0);
        class_addmethod(k, as_method(browsertestowner_results), "results", AT_DIRECT, 0);
        class_addmethod(k, as_method(browsertestowner_nthresult), "nthresult", AT_DIRECT, 0);
        class_addmethod(k, as_method(browsertestowner_filter), "filter", AT_DIRECT, 0);
        class_addmethod(k, as_method(browsertestowner_filtertab), "filtertab", AT_DIRECT, 0);
        class_addmethod(k, as_method(browsertestowner_ouc_dictionary), "ouc_dictionary", AT_DIRECT, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("detailsheight", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(BrowserTestOwner, detailsheight))));
        class_addattr(k, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(BrowserTestOwner, label))));
        class_addattr(k, static_cast<object *>(attr_offset_new("kind", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(BrowserTestOwner, kind))));
        class_addattr(k, static_cast<object *>(attr_offset_new("hasviewcontrol", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(BrowserTestOwner, hasviewcontrol))));
        class_addattr(k, static_cast<object *>(attr_offset_new("results_classname", _common_symbols->s_symbol, 0,
                                                               nullptr, nullptr,
                                                               offsetof(BrowserTestOwner, results_classname))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<BrowserTestOwner *>(object_alloc(c));
    x->detailsheight = 60;
    x->label = gensym("Tests");
    x->kind = gensym("object");
    x->hasviewcontrol = 0;
    x->results_classname = _common_symbols->s_empty;
    return &x->ob;
}

class PatcherBrowser : public Canvas {
protected:
    static void TearDownTestSuite() { release_the_focus(); }
    void SetUp() override
    {
        Canvas::SetUp();
        patcher_drags_up();
        results_initclass();
        photogrid2_initclass();
        jpopupholder_initclass();
        patcherbrowser_initclass();
        objects_categoryowner_initclass();
        categoryowner_registercreator(gensym("browser_test"), browsertestowner_create);
        categoryowner_registercreator(gensym("browser_savedtest"), browsertestowner_create);
        categoryowner_registercreator(gensym("browser_switchtest"), browsertestowner_create);
        g_asked.clear();
        g_tab_labels = {"All"};
        g_by_category = false;
        g_row2_subcategories.clear();
        g_chosen_rows.clear();
        g_chosen_subcategories.clear();
    }
    void TearDown() override
    {
        if (t_patcherbrowser *open = patcherbrowser_of(view))
            patcherbrowser_show(view, patcherbrowser_getcategory(open));
        Canvas::TearDown();
    }
    t_patcherbrowser *show()
    {
        patcherbrowser_show(view, gensym("browser_test"));
        drain_main_queue();
        return patcherbrowser_of(view);
    }
    // The browser's box of the class, or null.
    object *browser_box(t_patcherbrowser *b, const char *classname, int nth = 0)
    {
        for (auto *box = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcherbrowser_getpatcher(b))); box;
             box = reinterpret_cast<t_jbox *>(jbox_get_nextobject(box)))
            if (jbox_get_vorlclass(box) == gensym(classname) && nth-- == 0)
                return jbox_get_object(box);
        return nullptr;
    }
    t_rect rect_of(object *box)
    {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
        return r;
    }
    std::vector<t_rect> box_rects()
    {
        std::vector<t_rect> rects;
        for (auto *box = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher)); box;
             box = reinterpret_cast<t_jbox *>(jbox_get_nextobject(box))) {
            t_rect r{};
            jbox_get_patching_rect(box, &r);
            rects.push_back(r);
        }
        return rects;
    }
};

TEST_F(PatcherBrowser, TheCommandOpensItsBrowserAndClosesItWhenChosenAgain)
{
    open({}, 500, 400);
    t_patcherbrowser *b = show();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(patcherbrowser_getcategory(b), gensym("browser_test"));
    EXPECT_NE(patcherbrowser_getview(b), nullptr);
    int64_t count = 0;
    object_method(b, gensym("results_count"), &count);
    EXPECT_EQ(count, 3);
    object_method(b, gensym("filtertab_count"), &count);
    EXPECT_EQ(count, 1);
    char *text = nullptr;
    char owned = 1;
    object_method(b, gensym("results_getitem"), reinterpret_cast<void *>(1L), nullptr, &text, nullptr, nullptr, &owned);
    EXPECT_STREQ(text, "pack");
    t_jrgba colours[2][3];
    for (long row = 0; row < 2; ++row)
        object_method(b, gensym("results_itemcolors"), reinterpret_cast<void *>(row), nullptr, &colours[row][0],
                      &colours[row][1], &colours[row][2]);
    t_jrgba light{}, dark{};
    jcolor_getcolor(gensym("patcherbrowser_results_lightrowbg"), &light, nullptr);
    jcolor_getcolor(gensym("patcherbrowser_results_darkrowbg"), &dark, nullptr);
    EXPECT_EQ(colours[0][0].red, light.red);
    EXPECT_EQ(colours[1][0].red, dark.red);
    EXPECT_EQ(patcherbrowser_show(view, gensym("browser_test")), 0);
    EXPECT_EQ(patcherbrowser_of(view), nullptr) << "chosen again, it closes";
    EXPECT_EQ(patcherbrowser_show(view, gensym("browser_none")), 0) << "no owner, no browser";
    EXPECT_EQ(patcherbrowser_of(view), nullptr);
    // The left toolbar's button runs the objects command on the view; in an unlocked view it can be
    // chosen whenever the file database can be asked (here there is none: never).
    long handled = 0;
    EXPECT_EQ(object_method(view, gensym("updatecommand"), gensym("browser_objects"), &handled),
              reinterpret_cast<void *>(vorldb_getstate() != -1 ? 1 : 0));
    atom answer{};
    object_method_typed(view, gensym("browser_objects"), 0, nullptr, &answer);
    ASSERT_NE(patcherbrowser_of(view), nullptr);
    EXPECT_EQ(patcherbrowser_getcategory(patcherbrowser_of(view)), gensym("browser_objects"));
}

TEST_F(PatcherBrowser, TheSearchFieldsTextIsQueriedAndTheHeaderFollowsTheWidth)
{
    open({}, 500, 400);
    t_patcherbrowser *b = show();
    ASSERT_NE(b, nullptr);
    object *field = browser_box(b, "searchentry");
    ASSERT_NE(field, nullptr);
    object_notify(field, gensym("searchtext"), gensym("pr"));
    drain_main_queue();
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked.back(), "pr");
    const double widths[][2] = {{150, 30}, {151, 3}};
    for (const auto &[width, y] : widths) {
        double r[4] = {0, 0, width, 300};
        object_attr_setdouble_array(patcherbrowser_getview(b), _common_symbols->s_rect, 4, r);
        object_method(b, gensym("notify"), _common_symbols->s_empty, _common_symbols->s_attr_modified,
                      patcherbrowser_getview(b), class_attr_get(object_class(patcherbrowser_getview(b)), _common_symbols->s_rect));
        EXPECT_EQ(rect_of(field).y, y) << width;
    }
}

TEST_F(PatcherBrowser, ARowDoubleClickedThreeTimesMakesThreeBoxesStepByStep)
{
    open({}, 500, 400);
    t_patcherbrowser *b = show();
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 3; ++i)
        object_method(b, gensym("results_itemdblclick"), reinterpret_cast<void *>(0L));
    const std::vector<t_rect> rects = box_rects();
    ASSERT_EQ(rects.size(), 3u);
    for (size_t i = 1; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].x - rects[i - 1].x, 24);
        EXPECT_EQ(rects[i].y - rects[i - 1].y, 24);
    }
    EXPECT_STREQ(jbox_get_vorlclass(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher)))->name, "print");
    object *made = nullptr;
    object_method(b, gensym("results_getdrag"), reinterpret_cast<void *>(2L), &made);
    ASSERT_NE(made, nullptr);
    symbol *name = nullptr;
    object_method(made, _common_symbols->s_getname, &name);
    EXPECT_STREQ(name->name, "route");
    EXPECT_EQ(object_attr_getsym(made, gensym("dragrole")), gensym("object"));
}

TEST_F(PatcherBrowser, ALockedViewTakesNoDoubleClickedRow)
{
    open({}, 500, 400);
    setViewAttr("locked", 1);
    t_patcherbrowser *b = show();
    ASSERT_NE(b, nullptr);
    object_method(b, gensym("results_itemdblclick"), reinterpret_cast<void *>(0L));
    EXPECT_EQ(boxCount(), 0);
}

// The objects browser's "Show Math Operators" check box stands below its header beside its label, off
// at first, with the lists below it; a click on it in the browser's (locked) view shows the math and
// operator objects, and another hides them again.
TEST_F(PatcherBrowser, TheObjectsBrowsersMathOperatorsCheckBoxShowsAndHidesThem)
{
    open({}, 500, 400);
    patcherbrowser_show(view, gensym("browser_objects"));
    drain_main_queue();
    t_patcherbrowser *b = patcherbrowser_of(view);
    ASSERT_NE(b, nullptr);
    object *checkbox = browser_box(b, "radiogroup");
    object *label = nullptr;
    for (int nth = 0; object *comment = browser_box(b, "comment", nth); ++nth)
        if (object_attr_getsym(comment, gensym("text")) == gensym("Show Math Operators"))
            label = comment;
    ASSERT_NE(checkbox, nullptr);
    ASSERT_NE(label, nullptr) << "the check box's label";
    // 300 wide: a header of 25, the options' row at 30, the lists one unit below its 28.
    EXPECT_EQ(rect_of(checkbox).x, 5);
    EXPECT_EQ(rect_of(checkbox).y, 32);
    EXPECT_EQ(rect_of(label).x, 23);
    EXPECT_EQ(rect_of(browser_box(b, "results")).y, 59);
    object *owner = patcherbrowser_getowner(b);
    EXPECT_EQ(object_attr_getchar(owner, gensym("operators")), 0);
    for (char shown : {1, 0}) {
        object_method(checkbox, gensym("mousedown"), patcherbrowser_getview(b), t_pt{6, 6}, 0L);
        EXPECT_EQ(object_attr_getchar(owner, gensym("operators")), shown);
        long ac = 0;
        atom *av = nullptr;
        object_getvalueof(checkbox, &ac, &av);
        EXPECT_EQ(ac > 0 ? atom_getlong(av) : -1, shown) << "the box shows it";
        sysmem_freeptr(av);
    }
}

// With a view switch the results show as a grid or a list: its labels name both at 300 units, a click on
// its list side turns a grid into the list with the tabs beside it and the row the grid had selected
// still selected once the list has refreshed, and a click on its grid side gives the grid back; its
// labels are "View by Preview" and "View by Name" from 210 units, "Preview" and "Name" from 120, and
// hidden below.
TEST_F(PatcherBrowser, ItsViewSwitchShowsTheResultsAsAGridOrAListKeepingTheSelection)
{
    open({}, 500, 400);
    symbol *const command = gensym("browser_switchtest");
    object *owner = patcherbrowser_owner(view, command);
    ASSERT_NE(owner, nullptr);
    object_attr_setlong(owner, gensym("hasviewcontrol"), 1);
    object_attr_setsym(owner, gensym("results_classname"), gensym("photogrid"));
    patcherbrowser_show(view, command);
    drain_main_queue();
    t_patcherbrowser *b = patcherbrowser_of(view);
    ASSERT_NE(b, nullptr);
    object *grid = browser_box(b, "photogrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(browser_box(b, "results"), nullptr) << "a grid has no tab list beside it";
    std::vector<std::string> labels;
    for (int nth = 0; object *comment = browser_box(b, "comment", nth); ++nth)
        labels.push_back(object_attr_getsym(comment, gensym("text"))->name);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "View by Preview"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "View by Name"), labels.end());
    // The switch's list side begins where its 120-unit grid side ends.
    object *gridside = nullptr, *listside = nullptr;
    for (int nth = 0; object *screen = browser_box(b, "clickscreen", nth); ++nth)
        (rect_of(screen).x == 120 ? listside : rect_of(screen).x == 0 ? gridside : listside) = screen;
    ASSERT_NE(gridside, nullptr);
    ASSERT_NE(listside, nullptr);
    object_attr_setlong(grid, _common_symbols->s_selected, 1);

    object_method(b, gensym("clickscreen_mousedown"), listside, view, t_pt{5, 5}, 0L);
    drain_main_queue();
    EXPECT_EQ(browser_box(b, "photogrid"), nullptr);
    EXPECT_EQ(object_attr_getsym(owner, gensym("results_classname")), gensym("results"));
    object *list = nullptr;
    for (int nth = 0; object *results = browser_box(b, "results", nth); ++nth)
        if (object_attr_getsym(results, gensym("prefix")) != gensym("filtertab"))
            list = results;
    ASSERT_NE(list, nullptr) << "the list beside the tabs";
    EXPECT_NE(browser_box(b, "results", 1), nullptr) << "and the tab list";
    EXPECT_EQ(object_attr_getlong(list, _common_symbols->s_selected), 1) << "the grid's selection kept";

    object_method(b, gensym("clickscreen_mousedown"), gridside, view, t_pt{5, 5}, 0L);
    drain_main_queue();
    EXPECT_NE(browser_box(b, "photogrid"), nullptr);
    EXPECT_EQ(browser_box(b, "results"), nullptr);

    // Narrower, the switch's labels shorten, and below 120 units only its icons show.
    struct Width {
        double width;
        const char *grid, *list;
    };
    object *own = patcherbrowser_getview(b);
    for (const Width &w : {Width{210, "View by Preview", "View by Name"}, Width{209, "Preview", "Name"},
                           Width{120, "Preview", "Name"}, Width{119, "", ""}}) {
        double r[4] = {0, 0, 0, 0};
        object_attr_getdouble_array(own, _common_symbols->s_rect, 4, r);
        r[2] = w.width;
        object_attr_setdouble_array(own, _common_symbols->s_rect, 4, r);
        object *gridlabel = nullptr, *listlabel = nullptr;
        for (int nth = 0; object *comment = browser_box(b, "comment", nth); ++nth) {
            const t_rect at = rect_of(comment);
            if (at.x == 22)
                gridlabel = comment;
            else if (at.x > 22 && at.y == rect_of(gridside).y)
                listlabel = comment;
        }
        ASSERT_NE(gridlabel, nullptr) << w.width;
        ASSERT_NE(listlabel, nullptr) << w.width;
        EXPECT_STREQ(object_attr_getsym(gridlabel, gensym("text"))->name, w.grid) << w.width;
        EXPECT_STREQ(object_attr_getsym(listlabel, gensym("text"))->name, w.list) << w.width;
        EXPECT_EQ(jbox_get_hidden(reinterpret_cast<t_jbox *>(gridlabel)) != 0, !w.grid[0]) << w.width;
    }
}

// The tab and search text a browser had come back when its command opens it again: a saved search text
// is queried (and shown) before anything else, a tab saved by its label is chosen again by it, and one
// whose label no tab has any more leaves row 0 chosen.
TEST_F(PatcherBrowser, ItsSavedTabAndSearchTextComeBackWhenItOpensAgain)
{
    open({}, 500, 400);
    symbol *const command = gensym("browser_savedtest");
    g_tab_labels = {"All", "Recent", "Filters"};
    g_by_category = true;
    const auto reopen = [&] {
        if (t_patcherbrowser *open = patcherbrowser_of(view))
            patcherbrowser_show(view, patcherbrowser_getcategory(open));
        g_asked.clear();
        g_chosen_rows.clear();
        patcherbrowser_show(view, command);
        drain_main_queue();
        return patcherbrowser_of(view);
    };
    t_patcherbrowser *b = reopen();
    ASSERT_NE(b, nullptr);
    object_method(b, gensym("filtertab_itemselected"), reinterpret_cast<void *>(2L));
    object_notify(browser_box(b, "searchentry"), gensym("searchtext"), gensym("rou"));
    drain_main_queue();

    ASSERT_NE(reopen(), nullptr);
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked.front(), "rou") << "the saved search text, before any other";
    ASSERT_FALSE(g_chosen_rows.empty());
    EXPECT_EQ(g_chosen_rows.back(), 2) << "the tab saved as \"Filters\"";

    // The tab's label has changed since: nothing saved matches, row 0 is chosen.
    g_tab_labels = {"All", "Recent", "Sieves"};
    ASSERT_NE(reopen(), nullptr);
    ASSERT_FALSE(g_chosen_rows.empty());
    EXPECT_EQ(g_chosen_rows.back(), 0);
    patcherbrowser_show(view, command);
}

// A tab's subcategories pop up below its row: the one chosen is applied with the tab, and the tab list
// shows the tab's label with it.
TEST_F(PatcherBrowser, ASubcategoryChosenFromItsTabsPopupIsAppliedWithTheTab)
{
    hold_the_focus();
    open({}, 500, 400);
    g_tab_labels = {"All", "Recent", "Pkg"};
    g_row2_subcategories = {"All", "filters", "math"};
    t_patcherbrowser *b = show();
    ASSERT_NE(b, nullptr);
    int64_t count = 0;
    object_method(b, gensym("filtertab_count"), &count);
    ASSERT_EQ(count, 3);
    g_chosen_rows.clear();
    g_chosen_subcategories.clear();
    const int32_t row_on_screen[4] = {100, 100, 120, 22};
    {
        // The second item down is "filters", subcategory 1.
        MenuScript script({press(juce::KeyPress::downKey), press(juce::KeyPress::downKey),
                           press(juce::KeyPress::returnKey)});
        object_method(b, gensym("filtertab_itemsubmenupopup"), reinterpret_cast<void *>(2L), row_on_screen);
    }
    ASSERT_FALSE(g_chosen_rows.empty()) << "a subcategory was chosen";
    EXPECT_EQ(g_chosen_rows.back(), 2);
    EXPECT_EQ(g_chosen_subcategories.back(), 1);
    char *text = nullptr;
    char owned = 0;
    object_method(b, gensym("filtertab_getitem"), reinterpret_cast<void *>(2L), reinterpret_cast<void *>(1L), &text,
                  nullptr, nullptr, &owned);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Pkg filters");
    if (owned)
        sysmem_freeptr(text);
    // Dismissed, the menu changes nothing.
    g_chosen_rows.clear();
    {
        MenuScript script({press(juce::KeyPress::escapeKey)});
        object_method(b, gensym("filtertab_itemsubmenupopup"), reinterpret_cast<void *>(2L), row_on_screen);
    }
    EXPECT_TRUE(g_chosen_rows.empty());
}

}  // namespace
}  // namespace vorl::test
