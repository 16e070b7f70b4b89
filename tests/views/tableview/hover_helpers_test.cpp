// hover_helpers_test.cpp: the table view's two hover helpers on the program's own display. The column
// caption shows a header clue unlike the column's name 26 px high and 14 px wider than its text, centred
// over the column with its bottom on the header's top; another column replaces it and leaving the header
// removes it. The "i" badge comes over a hovered cell of a column that shows info buttons in the active
// window, darkens while hovered with the cell's clue in a bubble, and goes when the pointer leaves.
#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "table_fixture.h"
#include "views/bubbles/mybubble_message_component.h"
#include "views/dataview/header_caption.h"
#include "views/dataview/info_button.h"
#include "views/support/contained_view.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

// The clues the client gives: a column's header clue by column name, a cell's clue by "column row".
std::map<std::string, std::string> s_clues;

const char *clue_of(const std::string &key)
{
    auto found = s_clues.find(key);
    return found == s_clues.end() ? nullptr : found->second.c_str();
}

void headerclue(TableClient *, t_jcolumn *column, void *, char **headline, char **, char *)
{
    *headline = const_cast<char *>(clue_of(jcolumn_getname(column)->name));
}

// A light text colour, which is also the badge's disc.
void textcolour(TableClient *, symbol *, void *, t_jrgba *c) { *c = {0.4, 0.7, 0.9, 1.0}; }

// How many captions are on the screen.
int captions_shown()
{
    int count = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (dynamic_cast<views::TableHeaderCaptionComponent *>(juce::Desktop::getInstance().getComponent(i)))
            ++count;
    return count;
}

void cellclue(TableClient *, symbol *column, void *r, char **, char **text, char *, char *)
{
    *text = const_cast<char *>(clue_of(std::string(column->name) + " " + std::to_string(reinterpret_cast<long>(r))));
}

class HoverHelpers : public TableViewTest {
protected:
    void SetUp() override
    {
        TableViewTest::SetUp();
        answer(as_method(headerclue), "headerclue");
        answer(as_method(cellclue), "cellclue");
        answer(as_method(textcolour), "textcolour");
        s_clues.clear();
    }
    void TearDown() override
    {
        parkToolkitPointer();
        if (window)
            window->clearContentComponent();
        window.reset();
        TableViewTest::TearDown();
    }
    juce::TableHeaderComponent &header() { return shown[0]->getListBox()->getHeader(); }
    // The middle of the header's column of that index, in the view's coordinates.
    juce::Point<float> overColumn(int index)
    {
        const juce::Point<int> middle = header().getColumnPosition(index).getCentre();
        return shown[0]->getLocalPoint(&header(), middle).toFloat();
    }
    // The middle of the cell, in the view's coordinates.
    juce::Point<float> cellCentre(t_jcolumn *c, int r)
    {
        views::HierarchicalTableListBox &box = *shown[0]->getListBox();
        const juce::Rectangle<int> cell = box.getSectionCellPosition(first(), static_cast<int>(jcolumn_getid(c)), r, true);
        return shown[0]->getLocalPoint(&box, cell.getCentre()).toFloat();
    }
    // The view inside a window of its own, made the active window.
    bool showInActiveWindow()
    {
        views::DataViewComponent &view = show(0, false, 300, 200);
        window = std::make_unique<juce::DocumentWindow>("table", juce::Colours::white, 0);
        window->setContentNonOwned(&view, true);
        window->setTopLeftPosition(100, 100);
        window->addToDesktop();
        window->setVisible(true);
        return bring_to_front_until(*window, [&] { return window->isActiveWindow(); });
    }
    // The pointer moved to a point of the view. Only the view is told: the window system's pointer stays
    // parked away from every window, so that none of its own events, which can come late under load,
    // tells the view of an older place.
    void moveTo(juce::Point<float> at) { peerMouse(at, {}, false); }
    // The same over a point of the badge, through its own window; there the window system's pointer goes
    // along, since it tells whether the pointer is over the badge, and goes back out of the way after.
    void overBadge(views::InfoButtonComponent &badge, juce::Point<float> at)
    {
        if (badge.getLocalBounds().contains(at.roundToInt()))
            juce::Desktop::setMousePosition(badge.localPointToGlobal(at).roundToInt());
        else
            park_pointer();
        send_mouse_through_peer(*badge.getPeer(), at, {}, ++time);
    }
    static void wait(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }
    // Waits, at most two seconds, for the view's badge to show on the screen.
    bool waitForBadge()
    {
        for (int i = 0; i < 200; ++i) {
            if (shown[0]->infoButton && shown[0]->infoButton->isOnDesktop())
                return true;
            wait(10);
        }
        return false;
    }

    std::unique_ptr<juce::DocumentWindow> window;
};

// The mean brightness of what the component paints where it paints.
float brightness_of(juce::Component &c)
{
    const juce::Image image = c.createComponentSnapshot(c.getLocalBounds(), false, 1.0f);
    float sum = 0;
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const juce::Colour p = image.getPixelAt(x, y); p.getAlpha() > 200) {
                sum += p.getBrightness();
                ++count;
            }
    return count ? sum / static_cast<float>(count) : -1.0f;
}

TEST_F(HoverHelpers, AHeaderClueUnlikeTheColumnsNameShowsACaptionCentredOverTheColumnUntilThePointerLeaves)
{
    for (const char *name : {"a", "b", "c", "d"})
        column(name, 70);
    jdataview_addrow(dv, row(1));
    jdataview_setcolumnheadercluemsg(dv, gensym("headerclue"));
    jdataview_setshowcolumnheadercaptions(dv, 1);
    s_clues = {{"a", "A longer description"}, {"b", "b"}, {"c", ""}, {"d", "Dee"}};
    show(0, true);
    views::TableHeaderCaptionTracker *tracker = shown[0]->captionTracker.get();
    ASSERT_NE(tracker, nullptr);
    const juce::Point<float> inRows = shown[0]->getLocalPoint(&header(), juce::Point<int>(10, header().getHeight() + 20)).toFloat();
    moveTo(inRows);
    const juce::Font font(systemfontname(), 12.0f, juce::Font::bold);
    struct Case {
        int column;
        const char *caption;  // null: none
    };
    const Case cases[] = {{0, "A longer description"}, {1, nullptr}, {2, nullptr}, {3, "Dee"}, {0, "A longer description"}};
    for (const Case &each : cases) {
        moveTo(overColumn(each.column));
        views::TableHeaderCaptionComponent *caption = tracker->getCaption();
        EXPECT_EQ(captions_shown(), each.caption ? 1 : 0) << "one caption at most, none without a clue";
        if (!each.caption) {
            EXPECT_EQ(caption, nullptr) << each.column;
            continue;
        }
        ASSERT_NE(caption, nullptr) << each.column;
        EXPECT_EQ(caption->text, each.caption);
        EXPECT_TRUE(caption->isOnDesktop());
        EXPECT_TRUE(caption->isVisible());
        const juce::Rectangle<int> columnOnScreen = header().localAreaToGlobal(header().getColumnPosition(each.column));
        const juce::Rectangle<int> bounds = caption->getScreenBounds();
        EXPECT_EQ(bounds.getHeight(), 26);
        EXPECT_EQ(bounds.getWidth(), font.getStringWidth(each.caption) + 14) << each.caption;
        EXPECT_EQ(bounds.getBottom(), header().getScreenY());
        EXPECT_LE(std::abs(bounds.getCentreX() - columnOnScreen.getCentreX()), 1) << each.caption;
    }
    moveTo(inRows);
    EXPECT_EQ(tracker->getCaption(), nullptr) << "leaving the header removes it";
    EXPECT_EQ(captions_shown(), 0);
    EXPECT_EQ(tracker->columnId, 0);
}

TEST_F(HoverHelpers, NoCaptionShowsWhileTheTableHidesThemOrWithoutAClueMessage)
{
    struct Case {
        bool captions;
        const char *message;
    };
    const Case cases[] = {{false, "headerclue"}, {true, nullptr}};
    for (const Case &each : cases) {
        TearDown();
        SetUp();
        column("a", 70);
        jdataview_addrow(dv, row(1));
        if (each.message)
            jdataview_setcolumnheadercluemsg(dv, gensym(each.message));
        jdataview_setshowcolumnheadercaptions(dv, each.captions ? 1 : 0);
        s_clues = {{"a", "A longer description"}};
        show(0, true);
        moveTo(overColumn(0));
        EXPECT_EQ(shown[0]->captionTracker->getCaption(), nullptr) << each.captions;
    }
}

TEST_F(HoverHelpers, TheInfoBadgeComesOverAHoveredCellDarkensWhileHoveredAndBubblesTheCellsClue)
{
    t_jcolumn *c = column("c", 120);
    jcolumn_setshowinfobutton(c, 1);
    jcolumn_setcellcluemsg(c, gensym("cellclue"));
    jcolumn_setcelltextcolormsg(c, gensym("textcolour"));
    jdataview_addrow(dv, row(1));
    jdataview_addrow(dv, row(2));
    tables().texts = {{{"c", 1}, "one"}, {{"c", 2}, "two"}};
    s_clues = {{"c 1", "About the first row"}};
    ASSERT_TRUE(showInActiveWindow());
    views::DataViewComponent &view = *shown[0];
    views::HierarchicalTableListBox &box = *view.getListBox();
    const int id = static_cast<int>(jcolumn_getid(c));
    moveTo(cellCentre(c, 0));
    views::InfoButtonComponent *badge = view.infoButton.get();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->belongsTo(first(), 0, id));
    const juce::Rectangle<int> cell = box.getSectionCellPosition(first(), id, 0, true);
    EXPECT_EQ(badge->getScreenBounds(), view.getSectionCellInfoButtonRect(first(), 0, id, cell.getWidth(), cell.getHeight()) +
                                            cell.getPosition() + box.getScreenPosition() + juce::Point<int>(2, 2));
    EXPECT_FALSE(badge->isOnDesktop()) << "it shows only after 200 ms";
    ASSERT_TRUE(waitForBadge());
    ASSERT_EQ(view.infoButton.get(), badge);
    EXPECT_TRUE(badge->isVisible());

    const float plain = brightness_of(*badge);
    overBadge(*badge, badge->getLocalBounds().getCentre().toFloat());
    ASSERT_NE(badge->getBubble(), nullptr);
    EXPECT_EQ(badge->getBubble()->getText(), "About the first row");
    EXPECT_TRUE(badge->getBubble()->isOnDesktop());
    EXPECT_LT(brightness_of(*badge), plain) << "darker while hovered";
    // Off the badge, still over its cell.
    overBadge(*badge, {-8.0f, static_cast<float>(badge->getHeight()) / 2});
    ASSERT_EQ(view.infoButton.get(), badge);
    EXPECT_EQ(badge->getBubble(), nullptr) << "the bubble goes with the pointer";
    EXPECT_FLOAT_EQ(brightness_of(*badge), plain);

    moveTo(cellCentre(c, 1));
    ASSERT_NE(view.infoButton.get(), nullptr);
    EXPECT_TRUE(view.infoButton->belongsTo(first(), 1, id)) << "another cell, another badge";
    ASSERT_TRUE(waitForBadge());
    overBadge(*view.infoButton, view.infoButton->getLocalBounds().getCentre().toFloat());
    EXPECT_EQ(view.infoButton->getBubble(), nullptr) << "a cell without a clue shows no bubble";

    moveTo(view.getLocalPoint(&box, juce::Point<int>(5, box.getHeight() - 5)).toFloat());
    EXPECT_EQ(view.infoButton.get(), nullptr) << "leaving the cell elsewhere than onto the badge removes it";
}

TEST_F(HoverHelpers, AnOverflowingTextMakesRoomForTheBadgeOnlyInTheCellThatShowsIt)
{
    t_jcolumn *c = column("c", 120);
    jcolumn_setshowinfobutton(c, 1);
    jdataview_addrow(dv, row(1));
    jdataview_addrow(dv, row(2));
    const std::string text = "a text far too long for the width of its cell";
    tables().texts = {{{"c", 1}, text}, {{"c", 2}, text}};
    ASSERT_TRUE(showInActiveWindow());
    views::DataViewComponent &view = *shown[0];
    const int id = static_cast<int>(jcolumn_getid(c));
    const int height = static_cast<int>(view.rowHeight);
    // The right end of what the first row's cell paints.
    auto textEnd = [&] {
        juce::Image image(juce::Image::ARGB, 120, height, true);
        juce::Graphics g(image);
        view.paintSectionCell(g, first(), 0, id, 120, height, false);
        int end = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt(x, y).getAlpha() > 64)
                    end = x;
        return end;
    };
    const int room = static_cast<int>(0.5 * height + 7);
    moveTo(cellCentre(c, 0));
    ASSERT_TRUE(view.infoButton && view.infoButton->belongsTo(first(), 0, id));
    EXPECT_LT(textEnd(), 120 - room) << "the badge's room is kept clear";
    moveTo(cellCentre(c, 1));
    ASSERT_TRUE(view.infoButton && view.infoButton->belongsTo(first(), 1, id));
    EXPECT_GE(textEnd(), 120 - room) << "without the badge the text runs to the cell's end";
}

TEST_F(HoverHelpers, NoBadgeComesOutsideAnActiveWindowOrForAColumnWithoutInfoButtons)
{
    t_jcolumn *with = column("c", 120);
    jcolumn_setshowinfobutton(with, 1);
    jdataview_addrow(dv, row(1));
    tables().texts = {{{"c", 1}, "one"}};
    show(0, true);
    moveTo(cellCentre(with, 0));
    EXPECT_EQ(shown[0]->infoButton.get(), nullptr) << "a view in no window of its own";
    TearDown();
    SetUp();
    t_jcolumn *without = column("d", 120);
    jdataview_addrow(dv, row(1));
    tables().texts = {{{"d", 1}, "one"}};
    ASSERT_TRUE(showInActiveWindow());
    moveTo(cellCentre(without, 0));
    EXPECT_EQ(shown[0]->infoButton.get(), nullptr) << "a column without info buttons";
}

}  // namespace
}  // namespace vorl::test
