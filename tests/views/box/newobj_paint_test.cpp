// An object box seen in its view paints its fill with bars of its border colour as high as its top
// and bottom text margins (one less above 4), a box without a real object in the theme's bogus
// colours, and, while syntax colouring applies, its own text in the patcher's syntax colours, also while
// it is edited, selected text included; either way the text sits at the left, centred or at the right as
// the box's own justification or its style's puts it.
#include "views/box/newobj_paint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "support/patcher/preference_override.h"
#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/style.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

juce::Colour to_juce(const t_jrgba &c)
{
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

class NewobjPaint : public Canvas {
protected:
    t_jnewobj *newobj(int n) const { return reinterpret_cast<t_jnewobj *>(box(n)); }
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    t_rect rectOf(int n) const
    {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box(n)), view, &r);
        return r;
    }
    void setColour(int n, const char *name, t_jrgba c) { object_attr_setcolor(box(n), gensym(name), &c); }
    static void expectNear(const juce::Image &image, double x, double y, juce::Colour want, const char *what)
    {
        const juce::Colour got = image.getPixelAt(static_cast<int>(x), static_cast<int>(y));
        EXPECT_LE(std::abs(got.getRed() - want.getRed()) + std::abs(got.getGreen() - want.getGreen()) +
                      std::abs(got.getBlue() - want.getBlue()),
                  6)
            << what << " at " << x << ", " << y << ": " << got.toDisplayString(true) << " for "
            << want.toDisplayString(true);
    }
};

struct MarginCase {
    const char *patcherAttributes;
    double bar;  // the margin as drawn
};

class NewobjMargins : public NewobjPaint, public testing::WithParamInterface<MarginCase> {};

TEST_P(NewobjMargins, FillAndMarginBarsFollowTheTextMargins)
{
    open({{20, 20, 100, 22}}, 200, 100, GetParam().patcherAttributes);
    setColour(0, "bgcolor", {0.0, 0.0, 1.0, 1.0});
    setColour(0, "color", {1.0, 0.0, 0.0, 1.0});
    const double bar = GetParam().bar;
    const t_rect r = rectOf(0);
    const juce::Image image = snapshot();
    const double right = r.x + r.width - 3;  // clear of the text
    expectNear(image, right, r.y + 0.5, juce::Colours::red, "top bar");
    expectNear(image, right, r.y + bar - 0.5, juce::Colours::red, "top bar's last row");
    expectNear(image, right, r.y + bar + 0.5, juce::Colours::blue, "fill under the bar");
    expectNear(image, right, r.y + r.height - bar + 0.5, juce::Colours::red, "bottom bar");
    expectNear(image, right, r.y + r.height - bar - 0.5, juce::Colours::blue, "fill over the bottom bar");
}

INSTANTIATE_TEST_SUITE_P(Margins, NewobjMargins,
                         testing::Values(MarginCase{"", 4.0},
                                         // a margin of 6 is drawn one less
                                         MarginCase{R"("tallnewobj": 1,)", 5.0}));

TEST_F(NewobjPaint, ABoxWithoutARealObjectTakesTheBogusColours)
{
    openFile("views/newobj_bogus.vorlpat", 200, 100);
    ASSERT_TRUE(reinterpret_cast<t_jbox *>(box(0))->bogus);
    t_jrgba fill{}, bars{};
    ASSERT_EQ(jcolor_getcolor(gensym("object_bogus_color"), &fill, &bars), 0);
    const t_rect r = rectOf(0);
    const juce::Image image = snapshot();
    expectNear(image, r.x + r.width - 3, r.y + 0.5, to_juce(bars), "bar");
    expectNear(image, r.x + r.width - 3, r.y + r.height / 2, to_juce(fill), "fill");
}

TEST_F(NewobjPaint, TheBoxDrawsItsOwnTextWhileSyntaxColouringApplies)
{
    open({{20, 20, 100, 22}, {20, 60, 100, 22}}, 200, 100);
    setColour(1, "textcolor", {0.0, 0.5, 0.0, 1.0});  // set on the box, no longer inherited
    struct Case {
        long preference;
        bool plainBox, colouredBox;
    } cases[] = {
        {0, false, false},
        {1, true, true},
        {2, true, false},
    };
    for (const Case &c : cases) {
        const vorl::test::PreferenceOverride preference("syntaxcoloring", c.preference);
        long flag = -1;
        EXPECT_EQ(jnewobj_willpainttext(newobj(0), &flag) != 0, c.plainBox) << c.preference;
        EXPECT_EQ(flag != 0, c.plainBox) << c.preference;
        EXPECT_EQ(jnewobj_willpainttext(newobj(1), nullptr) != 0, c.colouredBox) << c.preference;
    }
}

TEST_F(NewobjPaint, SyntaxColoursGoToTheClassNameArgumentsAttributesAndTheirArguments)
{
    open({{20, 20, 200, 22}}, 300, 100);
    const char *names[] = {"syntax_objectcolor", "syntax_attributecolor", "syntax_objargcolor",
                           "syntax_attrargcolor"};
    const char *values[] = {"1. 0. 0. 1.", "0. 1. 0. 1.", "0. 0. 1. 1.", "1. 1. 0. 1."};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(object_addattr_parse(patcher, names[i], gensym("float64"), 0, values[i]), 0);
    // Neighbouring runs of one colour make one run of the attributed string.
    t_jstring *s = jnewobj_colorizetext(newobj(0), "pack 1 @foo 2 3 @bar x");
    const juce::Colour red = juce::Colours::red, green = juce::Colour(0, 255, 0), blue = juce::Colours::blue,
                       yellow = juce::Colours::yellow;
    const struct {
        const char *run;
        juce::Colour colour;
    } want[] = {{"pack", red}, {" 1", blue}, {" @foo", green}, {" 2 3", yellow}, {" @bar", green}, {" x", yellow}};
    ASSERT_EQ(s->getNumAttributes(), static_cast<int>(std::size(want)));
    for (int i = 0; i < s->getNumAttributes(); ++i) {
        const juce::AttributedString::Attribute &a = s->getAttribute(i);
        EXPECT_EQ(s->getText().substring(a.range.getStart(), a.range.getEnd()), juce::String(want[i].run));
        EXPECT_EQ(a.colour, want[i].colour) << want[i].run;
    }
    jstring_destroy(s);
}

TEST_F(NewobjPaint, ATextFieldLeavesTheTextToABoxThatPaintsIt)
{
    // Drawn by the box in syntax colours (all red here) or by the text field in the text colour (black):
    // the first box's text shows red, and nowhere black.
    open({{20, 20, 100, 22}}, 200, 100);
    ASSERT_EQ(object_addattr_parse(patcher, "syntax_objectcolor", gensym("float64"), 0, "1. 0. 0. 1."), 0);
    ASSERT_EQ(object_addattr_parse(patcher, "syntax_objargcolor", gensym("float64"), 0, "1. 0. 0. 1."), 0);
    pc->boxComponentFromBox(box(0))->repaint();  // its picture was cached before the colours were given
    const t_rect r = rectOf(0);
    const juce::Image image = snapshot();
    int reddish = 0, dark = 0;
    for (int y = static_cast<int>(r.y) + 5; y < static_cast<int>(r.y + r.height) - 5; ++y)
        for (int x = static_cast<int>(r.x) + 4; x < static_cast<int>(r.x) + 40; ++x) {
            const juce::Colour p = image.getPixelAt(x, y);
            reddish += p.getRed() > 150 && p.getGreen() < 120 && p.getBlue() < 120;
            dark += p.getRed() < 60 && p.getGreen() < 60 && p.getBlue() < 60;
        }
    EXPECT_GT(reddish, 10);
    EXPECT_EQ(dark, 0);
}

TEST_F(NewobjPaint, TheTextBeingEditedShowsInTheBoxsColoursSelectedOrNot)
{
    // A completion fills in the rest of a name and selects it: "pa" typed, "ck" filled in. Both halves
    // show in the box's syntax colour (red), the filled-in half over the selection's highlight, and no
    // text in the editor's own colour (black) lies under or beside them.
    open({{20, 20, 120, 22}}, 200, 100);
    ASSERT_EQ(object_addattr_parse(patcher, "syntax_objectcolor", gensym("float64"), 0, "1. 0. 0. 1."), 0);
    ASSERT_EQ(object_addattr_parse(patcher, "syntax_objargcolor", gensym("float64"), 0, "1. 0. 0. 1."), 0);
    setViewAttr("locked", 0);
    vorl::views::BoxComponent *shown = pc->boxComponentFromBox(box(0));
    ASSERT_TRUE(shown->beginEdit(nullptr));
    juce::TextEditor *editor = shown->getTextfield()->getEditor();
    ASSERT_NE(editor, nullptr);
    shown->insertText("pack");
    editor->setHighlightedRegion({2, 4});
    juce::Component &content = *pc->getContentComponent();
    const juce::Image image = snapshot();
    const auto count = [&](juce::Range<int> characters) {
        int reddish = 0, dark = 0;
        for (const juce::Rectangle<int> &run : editor->getTextBounds(characters)) {
            const juce::Rectangle<int> area = content.getLocalArea(editor, run);
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x) {
                    const juce::Colour p = image.getPixelAt(x, y);
                    reddish += p.getRed() > 150 && p.getGreen() < 120 && p.getBlue() < 120;
                    dark += p.getRed() < 60 && p.getGreen() < 60 && p.getBlue() < 60;
                }
        }
        return std::pair{reddish, dark};
    };
    const auto [typedRed, typedDark] = count({0, 2});
    const auto [filledRed, filledDark] = count({2, 4});
    EXPECT_GT(typedRed, 5) << "typed";
    EXPECT_GT(filledRed, 5) << "filled in and selected";
    EXPECT_EQ(typedDark + filledDark, 0);
    shown->endEdit();
}

// Each box of the justification test: the style it names ("" for none), its own justification (-1 for
// none), and where its text must sit: 0 at the left, 1 centred, 2 at the right.
struct JustifiedBox {
    const char *style;
    long own;
    int where;
};

class NewobjJustification : public NewobjPaint {
protected:
    static constexpr const char *kStyles =
        R"("styles": [{"name": "centred", "default": {"textjustification": [1]}, "parentstyle": "", "multi": 0},)"
        R"({"name": "rightward", "default": {"textjustification": [2]}, "parentstyle": "", "multi": 0}],)";

    // The first and last column of the box's text: its light pixels on the dark fill, between the bars.
    std::pair<int, int> textSpan(const juce::Image &image, int n) const
    {
        const t_rect r = rectOf(n);
        int first = -1, last = -1;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            for (int y = static_cast<int>(r.y) + 5; y < static_cast<int>(r.y + r.height) - 5; ++y) {
                const juce::Colour p = image.getPixelAt(x, y);
                if (p.getRed() > 170 && p.getGreen() > 170 && p.getBlue() > 170) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        return {first, last};
    }
    void expectPlaced(const juce::Image &image, int n, int where, const std::string &what) const
    {
        const t_rect r = rectOf(n);
        const auto [first, last] = textSpan(image, n);
        ASSERT_GE(first, 0) << what << ": no text seen";
        const double left = first - r.x, right = r.x + r.width - 1 - last;
        const std::string seen = what + ": " + std::to_string(left) + " from the left, " + std::to_string(right) +
                                 " from the right";
        if (where == 0)
            EXPECT_LT(left, 8) << seen;
        else if (where == 1)
            EXPECT_LE(std::abs(left - right), 3) << seen;
        else
            EXPECT_LT(right, 8) << seen;
    }
    // Each box's picture is kept until it is drawn again.
    void redrawAll() const
    {
        for (int n = 0; n < boxCount(); ++n)
            pc->boxComponentFromBox(box(n))->repaint();
    }
};

// Drawn by the text field and, with syntax colouring, by the box itself: each box's text sits where its
// own justification puts it, else its style's, else the global style's (left).
TEST_F(NewobjJustification, TheTextSitsWhereTheBoxsOwnOrItsStylesJustificationPutsIt)
{
    const JustifiedBox boxes[] = {
        {"", -1, 0},
        {"centred", -1, 1},
        {"rightward", -1, 2},
        {"centred", 2, 2},   // its own value wins over the style's
        {"rightward", 0, 0},
    };
    std::vector<t_rect> rects;
    for (size_t i = 0; i < std::size(boxes); ++i)
        rects.push_back({20, 20.0 + 40.0 * static_cast<double>(i), 140, 22});
    open(rects, 200, 240, kStyles);
    for (int n = 0; n < static_cast<int>(std::size(boxes)); ++n) {
        if (boxes[n].style[0])
            object_attr_setsym(box(n), gensym("style"), gensym(boxes[n].style));
        if (boxes[n].own >= 0)
            object_attr_setlong(box(n), gensym("textjustification"), boxes[n].own);
        EXPECT_EQ(object_attr_getlong(box(n), gensym("textjustification")), boxes[n].where) << n;
    }
    for (long preference : {0L, 1L}) {
        const vorl::test::PreferenceOverride colouring("syntaxcoloring", preference);
        redrawAll();
        const juce::Image image = snapshot();
        for (int n = 0; n < static_cast<int>(std::size(boxes)); ++n)
            expectPlaced(image, n, boxes[n].where,
                         "box " + std::to_string(n) + ", syntax colouring " + std::to_string(preference));
    }
}

// A style tells nobody when it changes: the boxes naming it show its new justification when they are
// drawn next, and the global style's once it is gone.
TEST_F(NewobjJustification, AChangedOrRemovedStyleShowsAtTheNextDrawing)
{
    open({{20, 20, 140, 22}}, 200, 100, kStyles);
    object_attr_setsym(box(0), gensym("style"), gensym("centred"));
    redrawAll();
    expectPlaced(snapshot(), 0, 1, "named");
    t_style *centred = style_lookup(patcher, gensym("centred"));
    ASSERT_NE(centred, nullptr);
    atom right;
    atom_setlong(&right, 2);
    style_setvalueof(centred, gensym("textjustification"), nullptr, 1, &right);
    redrawAll();
    expectPlaced(snapshot(), 0, 2, "changed");
    style_remove(patcher, gensym("centred"), 0);
    redrawAll();
    expectPlaced(snapshot(), 0, 0, "removed");
}

}  // namespace
