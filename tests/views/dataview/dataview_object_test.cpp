// The dataview object: what a new one holds, notifications to its views and their suspension, views
// attached and detached by patcher view, appearance settings, scrolling and sizing to its container.
#include "dataview_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// What a view hears on being attached, in this order, when nothing was chosen beforehand. Earlier
// choices add to it: a character-height font puts "usecharheight" in front, and a waiting sort
// puts "sortcolumn" behind. Tests that are about later notices call forget() after attach() so
// that these seven do not count.
const Names initial{"rowheightchanged", "fontnamechanged", "fontsizechanged", "canselectchanged",
                    "update",           "keyfocuschanged", "borderchanged"};

TEST_F(DataViewTest, ANewDataviewHasOneOpenDefaultSectionWithItsHeaderHiddenAndNoColumns)
{
    ASSERT_EQ(jdataview_numsections(dv), 1);
    t_jdv_section *section = jdataview_getnthsection(dv, 0);
    EXPECT_STREQ(jdataview_section_getname(dv, section)->name, "default");
    EXPECT_EQ(jdataview_section_isopen(dv, section), 1);
    EXPECT_EQ(jdataview_section_headervisible(dv, section), 0);
    EXPECT_EQ(jdataview_getnthsection(dv, 1), nullptr);
    EXPECT_EQ(jdataview_getnumcolumns(dv), 0);
    EXPECT_EQ(jdataview_getnumrows(dv), 0);
    EXPECT_EQ(jdataview_getcolumnheaderheight(dv), 22);
    EXPECT_EQ(jdataview_getfontsize(dv), 14);
    EXPECT_EQ(jdataview_getdrawgrid(dv), 1);
    EXPECT_EQ(jdataview_getkeyfocusable(dv), 1);
    // Zeroed first, so an alpha above 0 can only have been written by the getter.
    t_jrgba selected{};
    jdataview_getselectcolor(dv, &selected);
    EXPECT_GT(selected.alpha, 0) << "the selection colour comes from the theme";
}

TEST_F(DataViewTest, ChangesWhileSuspendedReachNoViewAndTheEndSendsOneInit)
{
    RecordingView &view = attach();
    // Drops the initial notices, so that an empty list further down shows the suspension at work.
    view.forget();
    jdataview_init_nonotify_begin(dv);
    // Three changes of different kinds, a height, a column and a row, all fall inside the
    // suspension. They are not replayed one by one when it ends: a single "init" stands for them
    // all, and a view has to read the dataview afresh on receiving it.
    jdataview_setheight(dv, 20);
    jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_addrow(dv, row(1));
    EXPECT_TRUE(view.names().empty());
    RecordingView &late = attach(1);
    EXPECT_EQ(late.names(), initial) << "a view attached meanwhile still gets its initial notifications";
    late.forget();
    jdataview_init_nonotify_end(dv);
    EXPECT_EQ(view.names(), Names{"init"});
    EXPECT_EQ(late.names(), Names{"init"});
    EXPECT_EQ(jdataview_getnumrows(dv), 1) << "the changes were kept";
}

TEST_F(DataViewTest, AttachingAViewPlacesItAndToldItsSettingsThenDetachingTearsItDown)
{
    // Both choices are made before there is a view, so the view can learn them only on being
    // attached: the font choice comes as an extra notice ahead of the usual seven, and the scroll
    // bars end up as the pair (false, true).
    jdataview_setusecharheightfont(dv, 1);
    jdataview_setscrollvisible(dv, 0, 1);
    RecordingView &view = attach(2);
    Names expected{"usecharheight"};
    expected.insert(expected.end(), initial.begin(), initial.end());
    EXPECT_EQ(view.names(), expected);
    EXPECT_EQ(view.attachedTo, patcherviews[2]);
    EXPECT_EQ(cell_tables().placed, (std::vector<std::pair<object *, void *>>{{nullptr, &view}}));
    EXPECT_EQ(view.bars, std::make_pair(false, true));

    jdataview_obscuring(dv, patcherviews[2]);
    // The null patcher view accounts for the one repaint counted below. Patcher view 3 never had a
    // view of this dataview, so it adds nothing.
    jdataview_repaintforview(dv, nullptr);
    jdataview_repaintforview(dv, patcherviews[3]);
    EXPECT_EQ(view.obscured, 1);
    EXPECT_EQ(view.repainted, 1) << "a patcher view without a view of the dataview changes nothing";

    // Detaching by a patcher view that shows nothing must leave the other view alone.
    jdataview_patcherinvis(dv, patcherviews[3]);
    EXPECT_FALSE(view.tornDown);
    jdataview_patcherinvis(dv, patcherviews[2]);
    EXPECT_TRUE(view.tornDown);
    // The recording is still read after its teardown, which is how the test can show that a later
    // height change no longer reaches the view.
    view.forget();
    jdataview_setheight(dv, 30);
    EXPECT_TRUE(view.names().empty());
}

TEST_F(DataViewTest, ASortChosenBeforeAnyViewGoesToTheFirstViewOnly)
{
    t_jcolumn *c = jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_sortcolumn(dv, gensym("a"), 0);
    EXPECT_EQ(jcolumn_getsortdirection(c), 0);
    RecordingView &first = attach(0);
    RecordingView &second = attach(1);
    // The waiting sort is handed over once. The first view hears it after its seven initial
    // notices, with the column as the data; the second hears only the seven, although the dataview
    // still answers the column as its sort column.
    EXPECT_EQ(first.names().back(), "sortcolumn");
    EXPECT_EQ(first.notices.back().data, c);
    EXPECT_EQ(second.names(), initial);
    EXPECT_EQ(jdataview_getsortcolumn(dv), c);
}

TEST_F(DataViewTest, TheGetheightMessageAnswersTheRowHeightTruncated)
{
    // Written straight into the field to get a fraction: 18.9 answers 18, where rounding would
    // answer 19.
    dv->rowheight = 18.9;
    EXPECT_EQ(reinterpret_cast<long>(object_method(dv, gensym("getheight"))), 18);
}

TEST_F(DataViewTest, TheBorderColourIsAnsweredOnlyOnceSet)
{
    // Starts at 0.5 throughout, a value that red does not contain, so an untouched struct can be
    // told from one that was filled.
    t_jrgba out{0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(jdataview_getbordercolor(dv, &out), 0);
    EXPECT_EQ(out.red, 0.5) << "left untouched";
    const t_jrgba red{1, 0, 0, 1};
    jdataview_setbordercolor(dv, &red);
    EXPECT_EQ(jdataview_getbordercolor(dv, &out), 1);
    EXPECT_EQ(out.red, 1);
    EXPECT_EQ(out.green, 0);

    long top = 0, bottom = 0;
    // Top and bottom differ, so a mix-up of the two would show.
    jdataview_setrowinset(dv, 2, 5);
    jdataview_getrowinset(dv, &top, &bottom);
    EXPECT_EQ(std::make_pair(top, bottom), std::make_pair(2L, 5L));
}

TEST_F(DataViewTest, ColourAttributesSetByNameNotifyNothingWhileTheSettersNotify)
{
    RecordingView &view = attach();
    view.forget();
    atom rgba[4];
    // The atoms go in the order red, green, blue, alpha, each with its own value, so green must
    // come back as 0.5.
    atom_setfloat(rgba, 0.25);
    atom_setfloat(rgba + 1, 0.5);
    atom_setfloat(rgba + 2, 0.75);
    atom_setfloat(rgba + 3, 1);
    // Setting by name changes the field and leaves the views unaware. Code that needs them to
    // redraw has to go through the setters used below.
    ASSERT_EQ(object_attr_setvalueof(dv, gensym("rowcolor1"), 4, rgba), 0);
    EXPECT_DOUBLE_EQ(dv->rowcolor1.green, 0.5);
    EXPECT_TRUE(view.names().empty());
    const t_jrgba blue{0, 0, 1, 1};
    // The three setters share one notice name, so a view cannot tell from the name which colour
    // changed.
    jdataview_setrowcolor1(dv, &blue);
    jdataview_setrowcolor2(dv, &blue);
    jdataview_setselectcolor(dv, &blue);
    EXPECT_EQ(view.names(), (Names{"rowcolorchanged", "rowcolorchanged", "rowcolorchanged"}));
}

// Each setter with the notification it sends (empty: none) and the getter that reads it back.
struct Setting {
    // Shown when an expectation fails, and also compared in the test to pick out
    // "borderthickness".
    const char *name;
    // Plain function pointers, so a setter fits the table only if it takes exactly a dataview and
    // a long.
    void (*set)(t_jdataview *, long);
    long (*get)(t_jdataview *);
    // Must be a string, never null: the test looks at its first character to decide whether a
    // notice is expected.
    const char *notification;
};

TEST_F(DataViewTest, FlagSettersStoreNonZeroAsOneAndNotifyAsTheyShould)
{
    const Setting settings[] = {
        {"canselectmultiple", jdataview_setcanselectmultiple, jdataview_getcanselectmultiple, "canselectchanged"},
        {"cancopy", jdataview_setcancopy, jdataview_getcancopy, "cancopychanged"},
        {"canpaste", jdataview_setcanpaste, jdataview_getcanpaste, "canpastechanged"},
        {"keyfocusable", jdataview_setkeyfocusable, jdataview_getkeyfocusable, "keyfocuschanged"},
        {"borderthickness", jdataview_setborderthickness, jdataview_getborderthickness, "borderchanged"},
        {"usegradient", jdataview_setusegradient, jdataview_getusegradient, ""},
        {"dragenabled", jdataview_setdragenabled, jdataview_getdragenabled, ""},
        {"autosizerightcolumn", jdataview_setautosizerightcolumn, jdataview_getautosizerightcolumn, ""},
    };
    RecordingView &view = attach();
    for (const Setting &s : settings) {
        // Without this the notices of earlier settings would still be in the list.
        view.forget();
        // Seven is neither 0 nor 1, so a flag stored as given would read back as 7 and fail. The
        // border thickness is a number, not a flag, and has to keep the 7.
        s.set(dv, 7);
        const bool thickness = std::string(s.name) == "borderthickness";
        EXPECT_EQ(s.get(dv), thickness ? 7 : 1) << s.name;
        EXPECT_EQ(view.names(), *s.notification ? Names{s.notification} : Names{}) << s.name;
    }
}

TEST_F(DataViewTest, ScrollValuesComeFromTheFirstViewAndSettingReachesEveryView)
{
    // With no view the call answers -1 and writes nothing, so the -1 placed here has to survive.
    double values[4] = {-1, -1, -1, -1};
    EXPECT_EQ(jdataview_getvertscrollvalues(dv, values, values + 1, values + 2, values + 3), -1);
    EXPECT_EQ(values[0], -1);
    RecordingView &first = attach(0);
    RecordingView &second = attach(1);
    jdataview_setvertscrollvalues(dv, 30, 12);
    EXPECT_EQ(jdataview_getvertscrollvalues(dv, values, values + 1, values + 2, values + 3), 0);
    // The last two values are the 30 and 12 just set. The same 30 in the second view shows that
    // setting went to both, while reading asks the first alone.
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{0, 100, 30, 12}));
    EXPECT_EQ(second.vertical[2], 30);
    // The horizontal values answer -1 even though two views are attached, so a caller must check
    // the result and not merely that a view exists.
    EXPECT_EQ(jdataview_gethorizscrollvalues(dv, values, values + 1, values + 2, values + 3), -1);
    (void)first;
}

TEST_F(DataViewTest, ScrollingToASectionSetsTheProportionOfItsListRow)
{
    add_rows({1, 2, 3, 4, 5, 6});
    t_jdv_section *second = jdataview_newsection(dv, "second", nullptr, nullptr, 1, 1);
    add_rows({7, 8, 9, 10, 11, 12}, second);
    RecordingView &view = attach();
    view.rowsOnScreen = 4;
    jdataview_scrolltosection(dv, second);
    jdataview_scrolltotop(dv);
    view.rowsOnScreen = 20;
    jdataview_scrolltosection(dv, second);
    // Six rows stand before the second section, and 12 rows less the 4 on screen leave 8 to scroll
    // through, which gives 6/8 = 0.75. The middle 0 is the scroll to the top. With 20 rows on
    // screen all 12 fit, so there is nothing to scroll and the position is 0 again.
    EXPECT_EQ(view.verticalPositions, (std::vector<double>{6.0 / 8.0, 0, 0}));
}

TEST_F(DataViewTest, ContainerSizingAppliesOnlyWithAnAutosizeFlag)
{
    double width = 5, height = 6;
    EXPECT_EQ(jdataview_containersize(dv, nullptr, &width, &height, 300, 200), 0);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(5.0, 6.0));
    jdataview_setautosizebottom(dv, 1);
    EXPECT_EQ(jdataview_containersize(dv, nullptr, &width, &height, 300, 200), 1);
    // Only the bottom flag is set, so the height takes the container's 200 and the width keeps its
    // 5.
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(5.0, 200.0));
}

TEST_F(DataViewTest, ShowingARowOrCellTellsEveryView)
{
    jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_addcolumn(dv, gensym("b"), nullptr);
    add_rows({4, 5});
    RecordingView &view = attach();
    view.forget();
    jdataview_showrow(dv, row(5));
    jdataview_forcecellvisible(dv, gensym("b"), row(5));
    // An unknown column does not stop the request: the view still gets it, with -1 as the column.
    // Neither of these calls appears among the notices, because they are recorded in
    // cellsScrolled.
    jdataview_forcecellvisible(dv, gensym("nosuch"), row(4));
    EXPECT_EQ(view.names(), Names{"showrow"});
    EXPECT_EQ(view.notices[0].data, row(5));
    ASSERT_EQ(view.cellsScrolled.size(), 2u);
    EXPECT_EQ(view.cellsScrolled[0].row, 1);
    EXPECT_EQ(view.cellsScrolled[0].column, jdataview_colname2id(dv, gensym("b")));
    EXPECT_EQ(view.cellsScrolled[0].data, 2) << "the number of columns";
    EXPECT_EQ(view.cellsScrolled[1].column, -1);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

TEST_F(DataViewTest, FreeingDuringACellChangeTellsTheViewsUnlessSuspended)
{
    for (bool suspended : {false, true}) {
        RecordingView &view = attach();
        // Set by hand to the value it has between the begin and the end of a user's cell change.
        dv->inchange = 1;
        if (suspended)
            jdataview_init_nonotify_begin(dv);
        view.forget();
        // The view's record is read after the dataview is gone. "wantfree" is the view's only word
        // of it, and a suspension silences even that.
        object_free(dv);
        EXPECT_EQ(view.names(), suspended ? std::vector<std::string>{} : std::vector<std::string>{"wantfree"});
        // Gives the next round a dataview to attach to and, after the last round, TearDown one to
        // free.
        dv = jdataview_new();
    }
}

}  // namespace
}  // namespace vorl::test
