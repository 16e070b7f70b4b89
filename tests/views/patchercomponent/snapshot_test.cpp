// Snapshots of a patcher component picture the canvas as shown, without the selection highlight: the
// fixture P4 matches its references unlocked and locked at 100 % and unlocked at 200 %; a snapshot of
// the selected boxes alone shows them and the cords between them, nothing else, and leaves selection,
// visibility and fading as they were; a PDF page holds the same area; tooltips come from boxes with a
// hint in locked views only; boxes naming a local style are filled as it says, and as the global style
// says once it is removed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_notify.h"
#include "support/graphics/pdf_tools.h"
#include "support/graphics/reference_picture.h"
#include "views/box/boxcomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/style.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;
using vorl::views::PatcherComponent;

class Snapshots : public Canvas {
protected:
    juce::Image picture(const t_rect *area = nullptr, bool onlySelected = false)
    {
        return pc->createPatcherSnapshot(area, onlySelected, true, "", 0);
    }
    void select(std::initializer_list<int> boxes)
    {
        juce::Array<vorl::views::SelectableComponent *> wanted;
        for (int n : boxes)
            wanted.add(pc->boxComponentFromBox(box(n)));
        pc->getSelectedBoxes().setSelectedComponents(wanted);
    }
    // The view of the cord from box n.
    vorl::views::SelectableComponent *cordFrom(int n) const
    {
        for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
            if (reinterpret_cast<object *>(jpatchline_get_box1(line)) == box(n))
                return pc->patchlineComponentFromLine(line);
        return nullptr;
    }
    // Whether any pixel of the area differs from the background by more than a little.
    static bool paintedIn(const juce::Image &image, juce::Rectangle<int> area)
    {
        const juce::Colour background = image.getPixelAt(1, 1);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x) {
                const juce::Colour c = image.getPixelAt(x, y);
                if (std::abs(c.getRed() - background.getRed()) + std::abs(c.getGreen() - background.getGreen()) +
                        std::abs(c.getBlue() - background.getBlue()) > 48)
                    return true;
            }
        return false;
    }
    // Whether the cords' line (canvas x 29.5) is painted between two heights of a picture at zoom 1
    // whose left edge is at canvas x left; the columns left of the line, clear of the grid's dots.
    static bool cordIn(const juce::Image &image, int top, int bottom, int left = 0)
    {
        return paintedIn(image, {28 - left, top, 2, bottom - top});
    }
};

TEST_F(Snapshots, PatcherFourMatchesItsReferences)
{
    openFile("views/p4.vorlpat", 240, 200);
    // The structure first: four box views, three cord views on the canvas line x = 29.5.
    ASSERT_EQ(pc->getBoxComponents().size(), 4);
    ASSERT_EQ(pc->getPatchlineComponents().size(), 3);
    for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line)) {
        double x = 0, y = 0;
        jpatchline_get_startpoint(line, &x, &y);
        EXPECT_DOUBLE_EQ(x, 29.5);
    }
    // At 200 % the upper left quarter of the boxes, which the canvas holds at any zoom.
    const struct {
        const char *name;
        bool locked;
        double zoom;
        t_rect area;
    } cases[] = {{"p4_unlocked_100", false, 1.0, {0, 0, 240, 200}},
                 {"p4_locked_100", true, 1.0, {0, 0, 240, 200}},
                 {"p4_unlocked_200", false, 2.0, {0, 0, 120, 180}}};
    for (const auto &c : cases) {
        setViewAttr("locked", c.locked);
        ASSERT_TRUE(pc->ZoomTo(c.zoom, {0, 0}));
        const juce::Image image = picture(&c.area);
        ASSERT_EQ(image.getBounds(), (juce::Rectangle<double>(0, 0, c.area.width, c.area.height) * c.zoom).toNearestInt())
            << c.name;
        const std::string reference = std::string("views/") + c.name + ".png";
        if (vorl::test::wrote_reference(image, reference.c_str()))
            continue;
        vorl::test::expect_like_reference(image, reference.c_str(), 8,
                                          (std::string("views-") + c.name + "-actual.png").c_str());
    }
}

// A copy of P4 whose boxes name the patcher's local style "redboxes", whose "bgcolor" is red: the
// boxes' fill is red between their bars; with the style gone they fall back on the global style.
TEST_F(Snapshots, BoxesNamingALocalStylePaintItsFillAndTheGlobalDefaultOnceItIsGone)
{
    openFile("views/p4_styled.vorlpat", 240, 200);
    setViewAttr("locked", true);
    // Inside each box, clear of its text (at its left) and of the bars along its top and bottom.
    const auto fills = [this] {
        const juce::Image image = picture();
        std::vector<juce::Colour> seen;
        for (int y : {31, 71, 111, 151})
            seen.push_back(image.getPixelAt(74, y));
        return seen;
    };
    for (const juce::Colour &c : fills())
        EXPECT_EQ(c, juce::Colour(255, 0, 0)) << c.toDisplayString(true);
    style_remove(patcher, gensym("redboxes"), 0);
    jpatcher_redraw(reinterpret_cast<_jpatcher *>(patcher));
    for (const juce::Colour &c : fills())
        EXPECT_EQ(c, juce::Colour(74, 79, 77)) << "the global style's object background " << c.toDisplayString(true);
}

TEST_F(Snapshots, OfTheSelectionShowOnlyItsBoxesAndTheirCordUnhighlighted)
{
    openFile("views/p4.vorlpat", 240, 200);
    const juce::Image whole = picture();
    select({0, 1});
    vorl::views::SelectableComponent *cord = cordFrom(2);
    cord->setVisible(false);  // hidden before: stays hidden
    const int fadeTime = PatcherComponent::s_boxfadetime;

    const juce::Image selected = picture(nullptr, true);
    // The span of boxes 1 and 2 (20, 20 to 80, 82) with 10 around it.
    ASSERT_EQ(selected.getBounds(), juce::Rectangle<int>(0, 0, 80, 82));
    EXPECT_TRUE(paintedIn(selected, {10, 10, 60, 22})) << "the first box";
    EXPECT_TRUE(paintedIn(selected, {10, 50, 60, 22})) << "the second box";
    EXPECT_TRUE(cordIn(selected, 34, 48, 10)) << "the cord between them";
    EXPECT_FALSE(cordIn(selected, 74, 82, 10)) << "not the cord to the third box";
    // Unhighlighted: as the same area of the whole picture, taken unselected, above the cord left out.
    vorl::test::expect_like_image(selected.getClippedImage({0, 0, 80, 70}), whole.getClippedImage({10, 10, 80, 70}),
                                  8, "views-selection-actual.png");

    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 2);
    EXPECT_TRUE(pc->boxComponentFromBox(box(0))->isSelected());
    EXPECT_TRUE(pc->boxComponentFromBox(box(1))->isSelected());
    for (int n : {2, 3})
        EXPECT_TRUE(pc->boxComponentFromBox(box(n))->isVisible()) << n;
    EXPECT_TRUE(cordFrom(0)->isVisible());
    EXPECT_TRUE(cordFrom(1)->isVisible());
    EXPECT_FALSE(cord->isVisible());
    EXPECT_EQ(PatcherComponent::s_boxfadetime, fadeTime);
    EXPECT_FALSE(pc->getTakingSnapshot());
}

TEST_F(Snapshots, OfNoSelectionPictureTheWholeCanvasEmpty)
{
    openFile("views/p4.vorlpat", 240, 200);
    setViewAttr("locked", 1);  // a plain background
    const juce::Image image = picture(nullptr, true);
    EXPECT_EQ(image.getBounds(), pc->getContentComponent()->getLocalBounds());
    EXPECT_FALSE(paintedIn(image, {10, 10, 100, 150}));
    for (vorl::views::SelectableComponent *v : pc->getBoxComponents())
        EXPECT_TRUE(v->isVisible());
}

TEST_F(Snapshots, AnEmptyAreaPicturesTheWholeCanvas)
{
    openFile("views/p4.vorlpat", 240, 200);
    for (const t_rect area : {t_rect{10, 10, 0, 50}, t_rect{10, 10, 50, 0}})
        EXPECT_EQ(picture(&area).getBounds(), pc->getContentComponent()->getLocalBounds());
}

TEST_F(Snapshots, WriteTheAreaAsOnePdfPage)
{
    openFile("views/p4.vorlpat", 240, 200);
    const juce::File folder = juce::File::createTempFile("");
    ASSERT_TRUE(folder.createDirectory());
    const std::string pdf = folder.getChildFile("p4.pdf").getFullPathName().toStdString();
    short path = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompotentialpathname(pdf.c_str(), &path, name), VORL_ERR_NONE);
    const t_rect area{0, 0, 120, 180};
    EXPECT_FALSE(pc->createPatcherSnapshot(&area, false, false, name, path).isValid());

    const vorl::test::ProcessResult check = vorl::test::run({"qpdf", "--check", pdf.c_str()});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const juce::Image page = vorl::test::rasterise(pdf, folder.getFullPathName().toStdString());
    ASSERT_EQ(page.getBounds(), juce::Rectangle<int>(0, 0, 120, 180)) << "one page of the area's size";
    EXPECT_TRUE(paintedIn(page, {10, 10, 60, 22})) << "the first box";
    EXPECT_TRUE(cordIn(page, 45, 55)) << "a cord";
    folder.deleteRecursively();
}

TEST_F(Snapshots, APdfNameThatCannotBeFormedWritesNothing)
{
    openFile("views/p4.vorlpat", 240, 200);
    const t_rect area{0, 0, 120, 180};
    EXPECT_FALSE(pc->createPatcherSnapshot(&area, false, false, "x.pdf", 12345).isValid());
    EXPECT_FALSE(pc->getTakingSnapshot());
}

TEST_F(Snapshots, TooltipsComeFromHintedBoxesOfLockedViewsOnly)
{
    openFile("views/p4.vorlpat", 240, 200);
    object_attr_setsym(box(1), gensym("hint"), gensym("adds one"));
    const juce::Point<int> overSecond = pc->getContentComponent()->localPointToGlobal(juce::Point<int>(40, 70));
    const juce::Point<int> overFirst = pc->getContentComponent()->localPointToGlobal(juce::Point<int>(40, 30));
    EXPECT_EQ(pc->getHintBoxAt(overSecond), nullptr) << "unlocked";
    setViewAttr("locked", 1);
    EXPECT_EQ(pc->getHintBoxAt(overSecond), pc->boxComponentFromBox(box(1)));
    EXPECT_EQ(pc->getHintBoxAt(overFirst), nullptr) << "no hint";
}

}  // namespace
