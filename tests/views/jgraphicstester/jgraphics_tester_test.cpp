// jgraphics_tester_test.cpp: the figures box loaded from a patcher file and painted through a view
// without a window: every figure of its catalogue against a reference picture of our own making (run
// with VORL_WRITE_REFERENCE=1 to write it anew after a deliberate change), and the messages that
// change its figure, transform and background pattern.
#include "views/jgraphicstester/jgraphics_tester.h"

#include <juce_events/juce_events.h>

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "support/graphics/reference_picture.h"
#include "support/patcher/patcher_run.h"
#include "views/patcherview/patcherview.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

// Each figure gets a square of 64 pixels in a grid of 8 columns. Figure 10, for example, is in
// column 2 of row 1, with its corner at (128, 64).
constexpr int cell = 64;
constexpr int columns = 8;
// The scroll figure keeps one surface for the whole run, so what it shows depends on earlier paints.
constexpr long scroll_figure = 25;

// A test changes the box by messages, as a patch would, and then looks at the box's fields or at
// the pixels it paints. The view has no window; it only carries the drawing context that the box
// paints into.
class FiguresBox : public PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        // Both classes are registered before the patcher is loaded, because the file holds boxes
        // of the tester's class and the view is made by its class name.
        patcherview_initclass();
        jgraphics_tester_initclass();
        patcher = load("views/figures.vorlpat");
        ASSERT_NE(patcher, nullptr);
        tester = reinterpret_cast<t_jgraphics_tester *>(named(patcher, "figures"));
        ASSERT_NE(tester, nullptr);
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // The view was made on the patcher, so it is freed before the base class ends the run.
        object_free(view);
        PatcherRun::TearDown();
    }
    // Whether the numbers go as floats or as integers matters: "int" is sent integers here, and
    // "setpattern" tells the two apart.
    void send(const char *message, std::initializer_list<double> values = {}, bool floats = true)
    {
        std::vector<atom> atoms;
        for (double v : values) {
            atoms.emplace_back();
            if (floats)
                atom_setfloat(&atoms.back(), v);
            else
                atom_setlong(&atoms.back(), static_cast<long>(v));
        }
        typedmess(tester, gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
    void send_symbol_first(const char *message, const char *first, std::initializer_list<double> values)
    {
        std::vector<atom> atoms(1);
        atom_setsym(&atoms[0], gensym(first));
        for (double v : values) {
            atoms.emplace_back();
            atom_setfloat(&atoms.back(), v);
        }
        typedmess(tester, gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
    // Paints the box through the view into the cell of the image at (x, y), clipped to it.
    void paint_into(juce::Image &image, int x, int y)
    {
        juce::Graphics graphics(image);
        graphics.reduceClipRegion(x, y, cell, cell);
        t_jgraphics *g = jgraphics_create_internal(graphics, juce::AffineTransform::translation(x, y), cell, cell);
        // The box gets its context from the view it is asked to paint in, so the context is set
        // just for this one call. It is taken off again before it is destroyed, which keeps the
        // view from holding a dead pointer.
        patcherview_set_jgraphics(view, g);
        object_method(tester, gensym("paint"), view);
        patcherview_set_jgraphics(view, nullptr);
        jgraphics_destroy(g);
    }
    juce::Image painted()
    {
        // The image starts cleared, so a pixel that nothing paints keeps an alpha of 0.
        juce::Image image(juce::Image::ARGB, cell, cell, true);
        paint_into(image, 0, 0);
        return image;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so JUCE is running
    // whenever the fixture loads, paints or frees something.
    juce::ScopedJuceInitialiser_GUI gui;
    object *patcher = nullptr;
    object *view = nullptr;
    t_jgraphics_tester *tester = nullptr;
};

TEST_F(FiguresBox, EveryFigurePaintsWithoutAWindowAsItsReferenceShows)
{
    // The height is counted in whole rows, so the figure count has to be a multiple of 8 or the
    // last figures would fall outside the picture. The 32 figures give 512 by 256 pixels.
    juce::Image image(juce::Image::ARGB, cell * columns, cell * (vorl::views::tester_figure_count / columns), true);
    {
        // The scope ends this context before paint_into opens others on the same image.
        juce::Graphics ground(image);
        ground.fillAll(juce::Colours::white);
    }
    for (long n = 0; n < vorl::views::tester_figure_count; ++n) {
        // The cell of the figure left out stays white in both pictures; 25 is column 1 of row 3.
        if (n == scroll_figure)
            continue;
        send("int", {static_cast<double>(n)}, false);
        paint_into(image, static_cast<int>(n % columns) * cell, static_cast<int>(n / columns) * cell);
    }
    if (wrote_reference(image, "views/figures.png"))
        GTEST_SKIP() << "reference written";
    expect_like_reference(image, "views/figures.png", 8, "views-figures-actual.png");
    // The image figures find their sample picture beside the patcher.
    const std::vector<ConsoleLine> lines = console();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), posted("jgraphics_tester", "can't find prototypes1.png")),
              lines.end());
}

TEST_F(FiguresBox, ReadLoadsFromTheQueueAndIsDroppedWithItsBox)
{
    const auto run_queue = [] {
        for (int pass = 0; pass < 4; ++pass)
            sched_dequeue();
    };
    send_symbol_first("read", "prototypes1.png", {});
    // The message only queues the read, so the image is still null here and appears once the queue
    // has run.
    EXPECT_EQ(tester->image, nullptr);
    run_queue();
    ASSERT_NE(tester->image, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(tester->image), 96);

    // A box freed before its read comes off the queue is not written to.
    object *plain = named(patcher, "plain");
    atom name;
    atom_setsym(&name, gensym("prototypes1.png"));
    typedmess(plain, gensym("read"), 1, &name);
    // The box goes between its message and the queue. No value is checked afterwards: the test is
    // that the queue runs through without touching the freed box.
    object_free(plain);
    run_queue();
}

TEST_F(FiguresBox, NewBoxIsOfThePrototypeSizeAndDrawsNothing)
{
    auto *plain = reinterpret_cast<t_jbox *>(named(patcher, "plain"));
    ASSERT_NE(plain, nullptr);
    t_rect r{};
    jbox_get_patching_rect(plain, &r);
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 128);
    // A new box has no paint function, so its centre stays transparent.
    EXPECT_EQ(tester->paintmethod, nullptr);
    EXPECT_EQ(painted().getPixelAt(32, 32).getAlpha(), 0);
}

TEST_F(FiguresBox, FigureNumbersOutsideTheTableKeepTheFigure)
{
    // The test starts from a valid figure, so an unchanged function can be told from a cleared
    // one. The table runs from 0 to 31, and -1 and 32 lie just outside its two ends.
    send("int", {30}, false);
    const auto figure = tester->paintmethod;
    for (double n : {-1.0, 32.0})
        send("int", {n}, false);
    EXPECT_EQ(tester->paintmethod, figure);
    send_symbol_first("paintmeth", "rectangle", {});
    EXPECT_EQ(tester->paintmethod, vorl::views::tester_figures[0]);
    // By name the rule differs: an unknown name clears the figure, where a number out of range
    // keeps it.
    send_symbol_first("paintmeth", "other", {});
    EXPECT_EQ(tester->paintmethod, nullptr);
}

TEST_F(FiguresBox, SolidPatternNeedsAFloatFirst)
{
    send("setpattern", {1, 0, 0}, false);
    EXPECT_EQ(tester->pattern, nullptr);
    send("setpattern", {1, 0, 0}, true);
    ASSERT_NE(tester->pattern, nullptr);
    // No figure is chosen here, so the red comes from the background pattern alone. Three
    // components make an opaque colour.
    EXPECT_EQ(painted().getPixelAt(32, 32), juce::Colours::red);
}

TEST_F(FiguresBox, GradientWaitsForItsSecondStop)
{
    // The gradient runs from (0, 0) to (64, 0), left to right across the cell. Each stop is an
    // offset followed by red, green and blue: black at 0 and white at 1, so the pixel at x = 2
    // must be darker than the one at x = 60.
    send_symbol_first("setpattern", "linear", {0, 0, 64, 0});
    EXPECT_EQ(tester->pattern, nullptr);
    send("addcolorstop", {0, 0, 0, 0});
    EXPECT_EQ(tester->pattern, nullptr);
    send("addcolorstop", {1, 1, 1, 1});
    ASSERT_NE(tester->pattern, nullptr);
    EXPECT_EQ(jgraphics_pattern_get_type(tester->pattern), JGRAPHICS_PATTERN_TYPE_LINEAR);
    const juce::Image image = painted();
    EXPECT_LT(image.getPixelAt(2, 32).getRed(), image.getPixelAt(60, 32).getRed());
    send("clearcolorstops");
    EXPECT_EQ(tester->pattern, nullptr);
}

TEST_F(FiguresBox, RotationTurnsAboutTheCentreGivenOrTheCorner)
{
    // The angle is in degrees. With y pointing down, a quarter turn about the corner takes (10, 0)
    // to (0, 10).
    send("rotate", {90});
    double x = 10;
    double y = 0;
    jgraphics_matrix_transform_point(&tester->transform, &x, &y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, 10, 1e-4);
    // The quarter turn is undone first, so the half turn is measured alone. About (32, 32) it
    // takes (0, 0) to (64, 64).
    send("identity");
    send("rotate", {180, 32, 32});
    x = 0;
    y = 0;
    jgraphics_matrix_transform_point(&tester->transform, &x, &y);
    EXPECT_NEAR(x, 64, 1e-3);
    EXPECT_NEAR(y, 64, 1e-3);
}

TEST_F(FiguresBox, AutoscaleDrawsTheUnitSquareOverTheBox)
{
    send("int", {31}, false);
    send("autoscale", {1}, false);
    // The edges figure fills its size in pixels: scaled up, a 1 by 1 square covers the whole box.
    const juce::Image image = painted();
    EXPECT_EQ(image.getPixelAt(1, 1), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(62, 62), juce::Colours::black);
}

}  // namespace
}  // namespace vorl::test
