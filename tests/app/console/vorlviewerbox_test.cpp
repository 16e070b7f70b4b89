// vorlviewerbox_test.cpp: the console viewer box loaded from a patcher: what it posts into its private
// console, the rows its model keeps through the filter messages, the rows' colours by kind, and the row
// context menu's items.
#include <string>
#include <vector>

#include "console_fixture.h"

#include "app/console/viewer_menu.h"
#include "app/console/vorlviewerbox.h"
#include "objects/regexp/regexp.h"
#include "support/patcher/patcher_run.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Texts = std::vector<std::string>;

// Fixture that loads a patcher file holding a viewer box with its own console. Tests post into
// that console and look either at its rows or at those the box's model lets through.
class ViewerBox : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        patcher_classes_up();
        vorlpcre_init();
        vorlviewerbox_initclass();
        // The box class is registered before this file is loaded, since loading creates the box by
        // its class name.
        const std::string file = std::string(VORL_TEST_DATA_DIR) + "/app/console/viewerbox.vorlpat";
        short path = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(file.c_str(), &path, name), 0);
        patcher = fileload(name, path);
        ASSERT_NE(patcher, nullptr);
        // The box is taken to be the patcher's first object; the class name check below catches a
        // data file in which something else comes first.
        box = reinterpret_cast<t_vorlviewerbox *>(jpatcher_get_firstobject(patcher));
        ASSERT_NE(box, nullptr);
        ASSERT_STREQ(object_classname(box)->name, "vorlviewerbox");
    }
    // This also runs when SetUp stopped at a failed assertion, so the patcher may still be null.
    // Freeing it frees the box with it.
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        ConsoleTest::TearDown();
    }
    // The rows of the box's console, unfiltered; shown() gives the rows left in the model, and the
    // tests compare the two.
    Texts console_texts() const
    {
        Texts texts;
        for (const PostrowPtr &row : vorlwindow_rows(box->console))
            texts.emplace_back(row->text());
        return texts;
    }
    Texts shown() const
    {
        Texts texts;
        for (const Postrow *row : box->model->rows())
            texts.emplace_back(row->text());
        return texts;
    }
    // Posts without a source object. The row reaches the model only after a pump().
    void post(long kind, const char *text) { vorlwindow_poststring(box->console, nullptr, kind, 7, text); }

    // A member, so it is set up before SetUp runs and goes away after TearDown; JUCE is thus still
    // running when the patcher and its components are freed.
    juce::ScopedJuceInitialiser_GUI gui;
    object *patcher = nullptr;
    t_vorlviewerbox *box = nullptr;
};

TEST_F(ViewerBox, MessagesToAPrivateConsoleBoxArePostedThere)
{
    // The later checks would mean little if the box shared the global console, where other posts
    // could mix in.
    ASSERT_NE(box->console, vorlwindow_global());
    atom args[2];
    atom_setlong(&args[0], 5);
    // A number is posted as its bare value, "5", while other messages keep their selector: "foo 1
    // 2", and plain "foo" when there are no arguments.
    typedmess(&box->box.b_ob, gensym("int"), 1, args);
    atom_setlong(&args[0], 1);
    atom_setlong(&args[1], 2);
    typedmess(&box->box.b_ob, gensym("foo"), 2, args);
    typedmess(&box->box.b_ob, gensym("foo"), 0, nullptr);
    typedmess(&box->box.b_ob, gensym("bang"), 0, nullptr);
    pump();
    EXPECT_EQ(console_texts(), (Texts{"5", "foo 1 2", "foo", "bang"}));
    // No filter is set, so the model must hold the same rows in the same order.
    EXPECT_EQ(shown(), console_texts()) << "the box's model took the rows as they came";
}

TEST_F(ViewerBox, RowsAreColouredByKindAndParity)
{
    // The order is chosen so that two warnings fall on neighbouring rows, showing both of their
    // backgrounds, with the error on an even row and the plain line on an odd one.
    post(2, "first warning");
    post(2, "second warning");
    post(1, "an error");
    post(0, "plain");
    pump();
    ASSERT_EQ(shown().size(), 4u);
    // The background follows the kind and the row's parity: row 0 takes warnbg1, row 1 warnbg2,
    // row 2 errorbg1 and row 3 stripe2. Row 4 lies past the four posted rows and gets the box's
    // own background with the ordinary text colour.
    const struct {
        long row;
        const t_jrgba &background;
        const t_jrgba &text;
    } cases[] = {{0, box->warnbg1, box->warntext}, {1, box->warnbg2, box->warntext},
                 {2, box->errorbg1, box->errortext}, {3, box->stripe2, box->posttext},
                 {4, box->bgcolor, box->posttext}};
    for (const auto &c : cases) {
        t_jrgba background{}, text{};
        // The row number travels in a pointer-sized argument and the colour comes back through the
        // last one.
        object_method(box, gensym("background"), reinterpret_cast<void *>(c.row), &background);
        object_method(box, gensym("textcolor"), reinterpret_cast<void *>(c.row), &text);
        EXPECT_EQ(std::memcmp(&background, &c.background, sizeof background), 0) << c.row;
        EXPECT_EQ(std::memcmp(&text, &c.text, sizeof text), 0) << c.row;
    }
    // If the theme gave both warning backgrounds one colour, the parity checks above would pass
    // without proving anything.
    EXPECT_NE(std::memcmp(&box->warnbg1, &box->warnbg2, sizeof(t_jrgba)), 0) << "the theme tells them apart";
}

TEST_F(ViewerBox, FilterMessagesRebuildTheShownRows)
{
    post(1, "an error");
    post(3, "a bug report");
    post(0, "Hello World");
    pump();
    // Kind 1 alone passes; the bug report has kind 3 and is hidden along with the plain line.
    object_method(box, gensym("showonlyerrors"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(shown(), Texts{"an error"}) << "bug reports are not errors";
    // Posted while the filter is on: new rows are filtered on arrival, not just when the filter
    // changes.
    post(1, "a later error");
    post(0, "a later post");
    pump();
    EXPECT_EQ(shown(), (Texts{"an error", "a later error"})) << "new rows pass the filter as they come";
    // A zero argument turns the error filter off, so the next check depends on the text alone.
    // "WORLD" finds "Hello World" because plain texts ignore case.
    object_method(box, gensym("showonlyerrors"), nullptr);
    object_method(box, gensym("textfilter"), const_cast<char *>("WORLD"));
    EXPECT_EQ(shown(), Texts{"Hello World"});
    // The pattern replaces the plain text. "a bug report" and "a later post" also start with an a,
    // but they end in t.
    object_method(box, gensym("textfilter"), const_cast<char *>("/^a.*r$/"));
    EXPECT_EQ(shown(), (Texts{"an error", "a later error"}));
}

TEST_F(ViewerBox, ARowInADeletedRowsPlaceIsMeasuredAnew)
{
    box->model->setDestinationWidth(300);
    // Both texts have sixty characters, so the rows differ in width but not in length. At 300
    // pixels the i's fit on one line and the W's do not.
    const std::string narrow(60, 'i');
    const std::string wide(60, 'W');
    post(0, narrow.c_str());
    pump();
    // Asking for the line count here makes the model measure the row, so there is a result that
    // could wrongly be used again.
    ASSERT_EQ(box->model->getLinesForRow(0), 1);
    Postrow *gone = box->model->rowAt(0);
    // Deleting from the console also takes the row out of the model, and gone must not be followed
    // afterwards.
    vorlwindow_delete(box->console, std::span<Postrow *const>(&gone, 1));
    EXPECT_TRUE(shown().empty());
    // The new row of the same size may well take the deleted one's memory.
    post(0, wide.c_str());
    pump();
    ASSERT_EQ(shown(), Texts{wide});
    // A measure still filed under the old row's address would give one line here.
    EXPECT_GT(box->model->getLinesForRow(0), 1) << "measured as itself, not as the row that was there";
}

TEST_F(ViewerBox, APatcherViewGetsAListOfTheModelsRows)
{
    post(0, "first");
    pump();
    vorlviewerbox_newpatcherview(box, patcher);  // a view that cannot hold the component: the box keeps it
    console::EventViewerComponent *first = vorlviewerbox_component(box);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->list().getModel()->getNumRows(), 1);
    // A SafePointer turns null when its component is deleted, so the test can see the deletion
    // without touching freed memory.
    const juce::Component::SafePointer<juce::Component> watched(first);
    // A second view makes the box replace its component, so first is dangling from here on and the
    // component is fetched again.
    vorlviewerbox_newpatcherview(box, patcher);
    EXPECT_EQ(watched.getComponent(), nullptr) << "the box keeps one component, for its latest view";
    console::EventViewerComponent *viewer = vorlviewerbox_component(box);
    ASSERT_NE(viewer, nullptr);
    post(0, "second\nof two lines");
    pump();
    const int line = viewer->list().getLineHeight();
    // One line for "first" and two for the new row make three line heights, which shows that a row
    // of several lines gets its full height in the list.
    EXPECT_EQ(viewer->list().getViewport()->getViewedComponent()->getHeight(), 3 * line) << "rows added as they come";
}

TEST(ViewerMenu, ARowWithoutASourceOffersOnlyToCopyTheSelection)
{
    using namespace vorl::console;
    const auto ids = [](const std::vector<ViewerMenuItem> &items) {
        std::vector<int> found;
        for (const ViewerMenuItem &item : items)
            found.push_back(item.id);
        return found;
    };
    // The first argument says whether the row has a source, the last whether text is selected.
    // Without a source the two device flags in between make no difference, even though both are
    // true here.
    const std::vector<ViewerMenuItem> sourceless = viewer_menu_items(false, true, true, true);
    ASSERT_EQ(sourceless.size(), 1u);
    EXPECT_EQ(sourceless[0].id, 6);
    EXPECT_STREQ(sourceless[0].text, "Copy Selected Text");
    EXPECT_TRUE(viewer_menu_items(false, true, true, false).empty()) << "nothing selected, no menu";
    // Items 1, 3, 4 and 5 are in every case with a source. Devices being present adds 2, and a
    // device for this row adds 6 to 9, but only along with the first flag: the first case has the
    // second flag alone and gets neither. A selection adds 10 at the end.
    const struct {
        bool devices;
        bool device;
        bool selection;
        std::vector<int> ids;
    } cases[] = {{false, true, false, {1, 3, 4, 5}},
                 {true, false, true, {1, 2, 3, 4, 5, 10}},
                 {true, true, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto &c : cases)
        EXPECT_EQ(ids(viewer_menu_items(true, c.devices, c.device, c.selection)), c.ids);
}

}  // namespace
}  // namespace vorl::test
