// What the category owners share that the user meets: recent drags kept fifteen per category in the
// simple preferences (the oldest dropped, an existing item updated in place, the table stored afresh),
// the filter tabs, the details text with names escaped, the selection label, and the category menu's
// boxes and popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/outside/outside_boxes.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "views/clickscreen/clickscreen.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsonreader.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace {

// Copies the names in the dictionary's own order, which is what the tests on oldest and newest
// items rely on; the key array is freed here.
std::vector<std::string> keys_of(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(keys[i]->name);
    dictionary_freekeys(d, count, keys);
    return out;
}

// Looks the table up anew at each call, so two results can be compared to see whether the
// preferences hold another dictionary. Null when nothing is stored.
_dictionary *stored_table()
{
    object *table = nullptr;
    dictionary_getdictionary(simpleprefs_dictionary(), gensym("recentdrags"), &table);
    return reinterpret_cast<_dictionary *>(table);
}

// Reads the labels only and leaves the dictionary to the caller, who frees it.
std::vector<std::string> tab_labels(_dictionary *tabs)
{
    object *array = nullptr;
    dictionary_getatomarray(tabs, gensym("tabs"), &array);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i) {
        symbol *label = nullptr;
        dictionary_getsym(static_cast<_dictionary *>(atom_getobj(atoms + i)), gensym("label"), &label);
        out.emplace_back(label ? label->name : "?");
    }
    return out;
}

TEST(CategoryOwnerShared, RecentDragsKeepFifteenAndUpdateAnItemInPlace)
{
    // The preferences outlive a single test, so a table left by another one would spoil the counts
    // below.
    dictionary_deleteentry(simpleprefs_dictionary(), gensym("recentdrags"));
    symbol *command = gensym("browser_audio");
    symbol *space = gensym("box");
    EXPECT_EQ(categoryowner_getrecentdrags(command, space), nullptr);
    // item0.wav to item14.wav fill the fifteen places exactly; nothing is dropped yet.
    for (int i = 0; i < 15; ++i) {
        const std::string item = "item" + std::to_string(i) + ".wav";
        categoryowner_addrecentdrag(command, space, gensym(item.c_str()), gensym("sfplay~"), gensym("audiofile"));
    }
    _dictionary *drags = categoryowner_getrecentdrags(command, space);
    ASSERT_NE(drags, nullptr);
    EXPECT_EQ(dictionary_getentrycount(drags), 15);
    // Only the address is kept for comparison; the old table is not read after the next drag
    // replaces it.
    _dictionary *before = stored_table();
    categoryowner_addrecentdrag(command, space, gensym("item15.wav"), gensym("sfplay~"), gensym("audiofile"));
    EXPECT_NE(stored_table(), before) << "the preferences get a fresh table";
    // Fetched again after every added drag, since the dictionary got earlier belongs to the table
    // that was replaced.
    drags = categoryowner_getrecentdrags(command, space);
    EXPECT_EQ(dictionary_getentrycount(drags), 15);
    EXPECT_FALSE(dictionary_hasentry(drags, gensym("item0.wav"))) << "the oldest is gone";
    EXPECT_EQ(keys_of(drags).back(), "item15.wav");
    categoryowner_addrecentdrag(command, space, gensym("item5.wav"), gensym("buffer~"), gensym("audiofile"));
    drags = categoryowner_getrecentdrags(command, space);
    EXPECT_EQ(dictionary_getentrycount(drags), 15);
    // With item0 dropped the order is item1 to item15, so index 4 is item5. Had the update removed
    // and appended it, it would be at index 14.
    EXPECT_EQ(keys_of(drags)[4], "item5.wav") << "an existing item keeps its place";
    symbol *made = nullptr;
    // The value stored under an item is the class name given with the drag, here changed from
    // "sfplay~" to "buffer~".
    dictionary_getsym(drags, gensym("item5.wav"), &made);
    EXPECT_EQ(made, gensym("buffer~"));
    object *table = nullptr;
    // The key of a category's drags is the command, an underscore and the namespace:
    // "browser_audio" and "box" give "browser_audio_box".
    ASSERT_EQ(dictionary_getdictionary(stored_table(), gensym("browser_audio_box"), &table), VORL_ERR_NONE);
    EXPECT_EQ(categoryowner_getrecentdrags(command, gensym("dsp.joxa")), nullptr) << "each namespace its own";
}

TEST(CategoryOwnerShared, FilterTabsDetailsAndLabels)
{
    // The second name holds quotes and a comma, to show that a name becomes one label unchanged
    // and is not split.
    symbol *names[] = {gensym("My Loops"), gensym("with \"quotes\" and, comma")};
    _dictionary *tabs = categoryowner_filtertab_symbolarray(nullptr, 2, names);
    EXPECT_EQ(tab_labels(tabs), (std::vector<std::string>{"All", "Recent", "My Loops", "with \"quotes\" and, comma"}));
    // Starts at -1 so that the 0 expected below must come from the dictionary.
    long value = -1;
    dictionary_getlong(tabs, gensym("defaultvalue"), &value);
    EXPECT_EQ(value, 0);
    object_free(tabs);
    atom av[1];
    atom_setsym(av, gensym("Drums"));
    tabs = categoryowner_filtertab_list(nullptr, 1, av);
    EXPECT_EQ(tab_labels(tabs), (std::vector<std::string>{"All", "Recent", "Drums"}));
    object_free(tabs);

    // The first text is set in bold, each text ends with a line break, and a null argument adds
    // nothing. The three special characters become four-digit numeric references.
    EXPECT_STREQ(categoryowner_makedetails("a<b>&c", "second", nullptr), "<b>a&#0060;b&#0062;&#0038;c</b><br/>second<br/>");
    const std::string longname(3000, 'x');
    // The limit covers the whole result, markup included: 3000 letters come back as 1999 bytes in
    // all.
    EXPECT_EQ(std::string(categoryowner_makedetails(longname.c_str(), nullptr, nullptr)).size(), 1999u);

    // A numeric label picks one of the two fixed tabs, 0 for "All" and 1 for "Recent"; a category
    // gives its own name; a dictionary with neither has no label.
    struct Case {
        const char *json;
        const char *label;  // null: none
    } cases[] = {
        {R"({"label":0})", "All"}, {R"({"label":1})", "Recent"}, {R"({"category":"My Loops"})", "My Loops"},
        {R"({"enum":0})", nullptr}, {R"({})", nullptr},
    };
    for (const Case &c : cases) {
        t_jsonreader *reader = jsonreader_new();
        atom parsed{};
        jsonreader_parse(reader, c.json, &parsed);
        // The reader can go before the parsed dictionary is used; the dictionary is freed
        // separately at the end of each round.
        object_free(reader);
        auto *d = static_cast<_dictionary *>(atom_getobj(&parsed));
        ASSERT_NE(d, nullptr) << c.json;
        symbol *label = categoryowner_getouclabel(d);
        // Null on either side is turned into "(none)", since a std::string can't be built from a
        // null pointer and the texts are to be compared by content.
        EXPECT_EQ(label ? std::string(label->name) : "(none)", c.label ? c.label : "(none)") << c.json;
        object_free(d);
    }
    EXPECT_EQ(categoryowner_getouclabel(nullptr), nullptr);
}

class CategoryMenu : public vorl::test::Canvas {};

TEST_F(CategoryMenu, TheMenuBoxesAreMadeOnceAndShownOnlyOverAGrid)
{
    clickscreen_initclass();
    outside_boxes_initclass();
    open({}, 400, 300);
    t_jbox *comment = nullptr;
    t_jbox *screen = nullptr;
    t_rect rect{0, 40, 300, 24};
    categoryowner_layout_categorymenu(nullptr, view, patcher, &rect, &comment, &screen, 1);
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(screen, nullptr);
    // The menu's row is taken off the top of the rectangle: 40 + 24 = 64.
    EXPECT_EQ(rect.y, 64) << "over a grid the rest moves down";
    t_rect placed{};
    jbox_get_patching_rect(comment, &placed);
    EXPECT_EQ(placed.x, 5);
    EXPECT_EQ(placed.y, 40);
    // The comment starts 5 in from the left and ends at the rectangle's right edge: 300 - 5 = 295.
    EXPECT_EQ(placed.width, 295);
    EXPECT_EQ(jbox_get_hidden(comment), 0);
    EXPECT_EQ(object_attr_getobj(jbox_get_object(screen), gensym("listener")), view);
    t_jbox *same = comment;
    // The call above moved the rectangle, so it is set again. The boxes are passed in non-null
    // this time, which makes the function move them; the last argument 0 hides both and leaves y
    // at 10.
    rect = {0, 10, 200, 24};
    categoryowner_layout_categorymenu(nullptr, view, patcher, &rect, &comment, &screen, 0);
    EXPECT_EQ(comment, same) << "made once, then moved";
    EXPECT_EQ(rect.y, 10);
    EXPECT_EQ(jbox_get_hidden(comment), 1);
    EXPECT_EQ(jbox_get_hidden(screen), 1);
}

TEST_F(CategoryMenu, OptionRowsAreMadeOnceAndGrowTheRectangle)
{
    outside_boxes_initclass();
    open({}, 400, 300);
    // All four numbers in one vector, so that a failure prints the whole rectangle.
    const auto at = [](t_jbox *box) {
        t_rect r{};
        jbox_get_patching_rect(box, &r);
        return std::vector<double>{r.x, r.y, r.width, r.height};
    };
    t_jbox *check = nullptr, *label = nullptr, *slider = nullptr, *range = nullptr;
    t_rect rect{0, 100, 300, 28};
    categoryowner_layout_builtin_checkbox(nullptr, patcher, &rect, &check, &label);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(object_classname(jbox_get_object(check)), gensym("radiogroup"));
    // The boxes stand 4 below the top of the row and are 8 lower in height than it: 100 + 4 = 104
    // and 28 - 8 = 20. This row uses the height already there, so the rectangle stays at 28.
    EXPECT_EQ(at(check), (std::vector<double>{3, 104, 24, 20}));
    EXPECT_EQ(at(label), (std::vector<double>{22, 104, 200, 20}));
    EXPECT_EQ(rect.height, 28);
    t_jbox *first = check;
    rect = {0, 50, 300, 28};
    categoryowner_layout_builtin_checkbox(nullptr, patcher, &rect, &check, &label);
    EXPECT_EQ(check, first) << "moved, not made again";
    EXPECT_EQ(at(check), (std::vector<double>{3, 54, 24, 20}));

    // Null pointers ask for new boxes; without this the checkbox row's boxes would be moved into
    // the duration row. The slider and range are still null from their declaration.
    check = label = nullptr;
    rect = {0, 100, 300, 28};
    categoryowner_layout_duration_control(nullptr, patcher, &rect, &check, &label, &slider, &range);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(object_classname(jbox_get_object(slider)), gensym("rslider"));
    // This row goes under the existing height: 100 + 28 + 4 = 132, and the rectangle grows by
    // another 28 to 56. Across, each part starts where the one before ends: 22 + 60 = 82 for the
    // slider, 82 + 80 = 162 for the range. The slider is 12 high and 4 further down, so it is
    // centred on the 20 of the text.
    EXPECT_EQ(at(check), (std::vector<double>{3, 132, 24, 20}));
    EXPECT_EQ(at(label), (std::vector<double>{22, 132, 60, 20}));
    EXPECT_EQ(at(slider), (std::vector<double>{82, 136, 80, 12}));
    EXPECT_EQ(at(range), (std::vector<double>{162, 132, 200, 20}));
    EXPECT_EQ(rect.height, 56);

    check = label = nullptr;
    // Reset because the duration row left the height at 56, which would put the next row at 160
    // instead of 132.
    rect = {0, 100, 300, 28};
    categoryowner_layout_autopreview_checkbox(nullptr, patcher, &rect, &check, &label);
    EXPECT_EQ(at(label), (std::vector<double>{22, 132, 120, 20}));
    EXPECT_EQ(rect.height, 56);
}

}  // namespace
