// mgraphics_test.cpp: the scriptable drawing object: its two forms, the table dispatch with its counts,
// autofill and relative coordinates, the queries, images and SVG drawings it takes, and a scene drawn
// by messages against its reference picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "graphics/context/jgraphics_context.h"
#include "graphics/graphics_test_support.h"
#include "graphics/support/script_objects.h"
#include "kernel/interface/interface_jpatcher.h"
#include "support/graphics/reference_picture.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

class Mgraphics : public ScriptObjects {
protected:
    t_mgraphics *drawing(const std::string &args = "")
    {
        return reinterpret_cast<t_mgraphics *>(make("mgraphics", args));
    }
    static object *ob(t_mgraphics *x) { return &x->ob; }
    static t_jsurface *target(t_mgraphics *x)
    {
        // The surface comes back as the plain return value of the call and not through the shared
        // answer, so reading pixels leaves an earlier query's result in place.
        return static_cast<t_jsurface *>(object_method(x, gensym("get_surface_private")));
    }
    static void set_size(t_mgraphics *x, long width, long height)
    {
        long size[2] = {width, height};
        object_attr_setlong_array(x, gensym("size"), 2, size);
    }
    // The elements of the object's current path, through "copy_path".
    std::vector<t_jpath_element> path_of(t_mgraphics *x)
    {
        // This replaces the shared answer, so a caller that still needs an earlier one must take
        // it out before asking for the path.
        send(ob(x), "copy_path");
        return path_elements(reinterpret_cast<t_mgraphics_path *>(atom_getobj(&answer()))->path);
    }
};

TEST_F(Mgraphics, AnOffscreenObjectOwnsAnImageOfItsSize)
{
    struct Case {
        const char *args;
        long width, height;
    };
    // With no arguments the size is 64 by 64. One number serves for both sides, so "30" gives 30
    // by 30, and values below 1 are raised to 1, as "0 -5" shows.
    for (const Case &c : {Case{"", 64, 64}, Case{"0 -5", 1, 1}, Case{"30", 30, 30}, Case{"20 10", 20, 10}}) {
        t_mgraphics *x = drawing(c.args);
        ASSERT_NE(x, nullptr) << c.args;
        EXPECT_EQ(jgraphics_image_surface_get_width(target(x)), c.width) << c.args;
        EXPECT_EQ(jgraphics_image_surface_get_height(target(x)), c.height) << c.args;
        EXPECT_EQ(x->size[0], c.width);
        EXPECT_EQ(x->autosketch, 1);
        EXPECT_EQ(x->autopaint, 0);
    }
    t_mgraphics *x = drawing();
    // The "init" message turns the two defaults round: sketching goes off and painting goes on.
    send(ob(x), "init");
    EXPECT_EQ(x->autosketch, 0);
    EXPECT_EQ(x->autopaint, 1);
}

TEST_F(Mgraphics, ABoxBoundObjectDrawsOnlyIntoTheContextItsClientSets)
{
    object *box = make("sketch_image");
    atom a = object_atom(box);
    // A box in the first argument, where a width would otherwise stand, makes the box-bound form.
    auto *x = reinterpret_cast<t_mgraphics *>(object_new_typed(gensym("nobox"), gensym("mgraphics"), 1, &a));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->box, box);
    EXPECT_EQ(x->surface, nullptr);
    // A drawing message without a context still returns 0, so the posted line is the only sign
    // that nothing was drawn. "clear_surface" does report failure, with -1.
    EXPECT_EQ(send(ob(x), "move_to", "1 2"), 0);
    EXPECT_TRUE(was_posted("mgraphics: no jgraphics context"));
    EXPECT_EQ(send(ob(x), "clear_surface"), -1);
    Canvas canvas(10, 10);
    object_attr_setobj(x, gensym("jgraphics"), reinterpret_cast<object *>(canvas.g.get()));
    EXPECT_EQ(x->jgraphics, canvas.g.get());
    send(ob(x), "set_source_rgba", "1 0 0 1");
    send(ob(x), "paint");
    EXPECT_TRUE(close_to(canvas.pixel(5, 5), juce::Colours::red));
    // Freed while the canvas is still in scope, because the object holds a plain pointer to the
    // canvas's context.
    object_free(&x->ob);
}

// A box's services as the patchers give them: the redraws asked for, and one text field for every box.
struct FakeField {
    object ob;
    char visible;
};

struct BoxServices : interface_jpatcher {
    BoxServices()
    {
        // The class is made once and kept for later instances, so a second BoxServices does not
        // create another class of the same name.
        static vorlclass *const c = [] {
            vorlclass *k = class_new("mgraphicstest_field", nullptr, nullptr, sizeof(FakeField), nullptr, 0);
            // Registering the byte by its offset lets "visible" be set by attribute name, while
            // the test reads the same byte straight from the struct.
            class_addattr(k, static_cast<object *>(attr_offset_new("visible", gensym("char"), 0, nullptr, nullptr,
                                                                   offsetof(FakeField, visible))));
            return k;
        }();
        field = static_cast<FakeField *>(object_alloc(c));
        // Installed last, once the field exists, so that box_textfield has something to return
        // from the first call on.
        set_jpatcher_interface(this);
    }
    ~BoxServices() override
    {
        // The core double goes back in before the field is freed, so no call can reach the freed
        // field through this interface.
        set_jpatcher_interface(&core_double());
        object_free(field);
    }
    void box_redraw(object *box) override { redrawn.push_back(box); }
    object *box_textfield(object *) override { return &field->ob; }

    std::vector<object *> redrawn;
    FakeField *field;
};

TEST_F(Mgraphics, ABoxBoundObjectRedrawsItsBoxAndShowsItsTextField)
{
    // Constructed before the box and the drawing object, so the calls they make for redraws and
    // text fields arrive here.
    BoxServices services;
    object *box = make("sketch_image");
    atom a = object_atom(box);
    auto *x = reinterpret_cast<t_mgraphics *>(object_new_typed(gensym("nobox"), gensym("mgraphics"), 1, &a));
    EXPECT_EQ(send(ob(x), "redraw"), 0);
    EXPECT_EQ(services.redrawn, std::vector<object *>{box});
    EXPECT_EQ(object_attr_getlong(x, gensym("textfieldvisible")), 0);
    object_attr_setlong(x, gensym("textfieldvisible"), 1);
    EXPECT_EQ(services.field->visible, 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("textfieldvisible")), 1);
    object_attr_setlong(x, gensym("textfieldvisible"), 1);  // unchanged: no redraw
    // Two redraws in all: one from the "redraw" message and one from the visibility going from 0
    // to 1. Setting 1 again adds none.
    EXPECT_EQ(services.redrawn.size(), 2u);
    object_free(&x->ob);
    // An offscreen object has no box to redraw or show.
    t_mgraphics *offscreen = drawing("4 4");
    EXPECT_EQ(send(ob(offscreen), "redraw"), -1);
    object_attr_setlong(offscreen, gensym("textfieldvisible"), 0);
    // Still 2, so neither the message nor the attribute on the offscreen object reached the box
    // services.
    EXPECT_EQ(services.redrawn.size(), 2u);
}

TEST_F(Mgraphics, TableMessagesCheckTheirCountsAndReadNumbersAsFiniteFloats)
{
    t_mgraphics *x = drawing("100 100");
    // One number where two are needed: the message is refused as a whole, with no element added
    // for the half-given point.
    send(ob(x), "move_to", "1");
    EXPECT_TRUE(was_posted("mgraphics: not enough arguments for move_to"));
    EXPECT_TRUE(path_of(x).empty());
    send(ob(x), "move_to", "5 6");
    // Too many numbers are no error. The third is ignored and the line goes to (10, 20).
    send(ob(x), "line_to", "10 20 30");
    // A number that is not finite is read as 0, so this line ends at (0, 7) and is not dropped.
    send(ob(x), "line_to", "nan 7");
    const auto elements = path_of(x);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].x1, 10);
    EXPECT_EQ(elements[1].y1, 20);
    EXPECT_EQ(elements[2].x1, 0);
    EXPECT_EQ(elements[2].y1, 7);
}

TEST_F(Mgraphics, AutofillFillsEachShapeAsItIsAdded)
{
    for (long autofill : {0L, 1L}) {
        t_mgraphics *x = drawing("20 20");
        object_attr_setlong(x, gensym("autofill"), autofill);
        send(ob(x), "set_source_rgb", "0 0 1");
        send(ob(x), "rectangle", "0 0 10 10");
        // With autofill on, the rectangle is filled and the path emptied by the one message. With
        // it off, the rectangle waits in the path and the pixels stay transparent.
        EXPECT_EQ(path_of(x).empty(), autofill == 1);
        const juce::Colour expected = autofill ? juce::Colours::blue : juce::Colours::transparentBlack;
        EXPECT_TRUE(close_to(target(x)->image.getPixelAt(5, 5), expected)) << autofill;
    }
}

TEST_F(Mgraphics, RelativeCoordinatesAreCentredAndInHalfHeights)
{
    struct Case {
        const char *messages;  // "selector args" separated by ';'
        double x, y;           // the last point of the path, in device space
    };
    // On 200 by 100 the origin is the centre (100, 50), a unit is half the height, 50, and y
    // points up: x maps to 100 + 50x and y to 50 - 50y. So (-2, 1) is the top left corner (0, 0).
    // A translation of 1 1 moves by (50, 50), downwards, which takes that corner to (50, 50).
    const Case cases[] = {
        {"move_to 0 0", 100, 50},
        {"move_to -2 1", 0, 0},
        {"move_to 2 -1", 200, 100},
        {"move_to 0 0;rel_line_to 1 1", 150, 0},
        {"translate 1 1;move_to -2 1", 50, 50},
        {"rectangle -2 1 1 1", 0, 0},
    };
    for (const Case &c : cases) {
        t_mgraphics *x = drawing("200 100");
        object_attr_setlong(x, gensym("relative_coords"), 1);
        std::string all = c.messages;
        // When no ';' is left, find gives npos and min turns it into the length. The last piece
        // then ends at the end of the text, and start moves past it, which ends the loop.
        for (size_t start = 0; start <= all.size();) {
            const size_t end = std::min(all.find(';', start), all.size());
            const std::string message = all.substr(start, end - start);
            const size_t space = message.find(' ');
            // The split relies on a space in each message of the table. Without one, the whole
            // message would be sent as its arguments too.
            send(ob(x), message.substr(0, space).c_str(), message.substr(space + 1));
            start = end + 1;
        }
        const auto elements = path_of(x);
        ASSERT_FALSE(elements.empty()) << c.messages;
        // A rectangle's corner is where its outline starts.
        const t_jpath_element &e = std::string(c.messages).starts_with("rectangle") ? elements.front() : elements.back();
        // The tolerance leaves room for rounding in the path's float coordinates.
        EXPECT_NEAR(e.x1, c.x, 1e-4) << c.messages;
        EXPECT_NEAR(e.y1, c.y, 1e-4) << c.messages;
    }
}

TEST_F(Mgraphics, QueriesAnswerInRelativeCoordinatesWhenThoseAreOn)
{
    t_mgraphics *x = drawing("200 100");
    object_attr_setlong(x, gensym("relative_coords"), 1);
    send(ob(x), "move_to", "0 0");
    send(ob(x), "get_current_point");
    EXPECT_EQ(floats(), (std::vector<double>{0, 0}));
    send(ob(x), "translate", "1 1");
    send(ob(x), "get_matrix");
    // The translation is answered in the units it was given in, 1 1. With relative coordinates
    // off, the same matrix reads 50 50, because a unit is half the height of 100.
    EXPECT_EQ(floats(), (std::vector<double>{1, 0, 0, 1, 1, 1}));
    object_attr_setlong(x, gensym("relative_coords"), 0);
    send(ob(x), "get_matrix");
    EXPECT_EQ(floats(), (std::vector<double>{1, 0, 0, 1, 50, 50}));
    send(ob(x), "get_current_point");
    // The point was set at device (100, 50) before the translation. Seen through the translation
    // by (50, 50) it is now (50, 0).
    EXPECT_EQ(floats(), (std::vector<double>{50, 0}));
}

TEST_F(Mgraphics, ANonFiniteRelativePointIsDroppedFromThePath)
{
    t_mgraphics *x = drawing("10 10");
    object_attr_setlong(x, gensym("relative_coords"), 1);
    // Creation arguments below 1 become 1, so a size of 0 by 0 is asked for through the attribute.
    set_size(x, 0, 0);
    send(ob(x), "move_to", "0.5 0.5");
    send(ob(x), "line_to", "1 1");
    send(ob(x), "arc", "0 0 1 0 3");
    EXPECT_TRUE(path_of(x).empty());
}

TEST_F(Mgraphics, LineSettingsAndDashesGoByName)
{
    t_mgraphics *x = drawing();
    struct Case {
        const char *selector, *setter_args;
        const char *getter;
        const char *answer;
    };
    // All cases share one object and their order matters: "foo" follows "round" and answers
    // "butt", which shows that an unknown name resets to the default and does not keep the last
    // setting. "bar" after "bevel" does the same for joins.
    for (const Case &c : {Case{"set_line_cap", "round", "get_line_cap", "round"},
                          Case{"set_line_cap", "foo", "get_line_cap", "butt"},
                          Case{"set_line_cap", "square", "get_line_cap", "square"},
                          Case{"set_line_join", "bevel", "get_line_join", "bevel"},
                          Case{"set_line_join", "bar", "get_line_join", "miter"}}) {
        // Symbols of one name are one pointer, so the comparison below compares names.
        send(ob(x), c.selector, c.setter_args);
        send(ob(x), c.getter);
        EXPECT_EQ(atom_getsym(&answer()), gensym(c.answer)) << c.setter_args;
    }
    // A zero length is kept as long as another one is positive. With all lengths zero, as in the
    // next message, the list is emptied and lines are solid.
    send(ob(x), "set_dash", "4 0");
    EXPECT_EQ(x->jgraphics->state->dash_lengths, (std::vector<float>{4, 0}));
    send(ob(x), "set_dash", "0 0");
    EXPECT_TRUE(x->jgraphics->state->dash_lengths.empty());
    send(ob(x), "set_line_width", "3");
    send(ob(x), "get_line_width");
    EXPECT_EQ(atom_getfloat(&answer()), 3);
}

TEST_F(Mgraphics, InFillNeedsAPointAndTellsWhetherItIsInside)
{
    t_mgraphics *x = drawing("20 20");
    EXPECT_EQ(send(ob(x), "in_fill", "1"), -1);
    EXPECT_TRUE(was_posted("mgraphics: in_fill needs x and y args"));
    send(ob(x), "rectangle", "0 0 10 10");
    // The query leaves the path alone, so the second point and the extents below are still tested
    // against the same rectangle.
    send(ob(x), "in_fill", "5 5");
    EXPECT_EQ(atom_getlong(&answer()), 1);
    send(ob(x), "in_fill", "15 5");
    EXPECT_EQ(atom_getlong(&answer()), 0);
    send(ob(x), "fill_extents");
    EXPECT_EQ(floats(), (std::vector<double>{0, 0, 10, 10}));
}

TEST_F(Mgraphics, PatternsAndPathsCrossAsCompanions)
{
    t_mgraphics *x = drawing("10 10");
    EXPECT_EQ(send(ob(x), "pattern_create_rgba"), -1);
    // Red 0 and green 1 are enough. Painting gives opaque lime, so the missing blue counts as 0
    // and the missing alpha as 1.
    send(ob(x), "pattern_create_rgba", "0 1");
    object *pattern = static_cast<object *>(atom_getobj(&answer()));
    ASSERT_EQ(object_classname(pattern), gensym("mgraphics_pattern"));
    send(ob(x), "set_source", "", {object_atom(pattern)});
    send(ob(x), "paint");
    EXPECT_TRUE(close_to(target(x)->image.getPixelAt(3, 3), juce::Colours::lime));

    send(ob(x), "rectangle", "1 1 2 2");
    // The comma operator sends the query first and reads its answer after, in one initialiser.
    object *path = (send(ob(x), "copy_path"), static_cast<object *>(atom_getobj(&answer())));
    // Emptying the current path leaves the copy as it was, since the copy is an object of its own.
    send(ob(x), "new_path");
    send(ob(x), "append_path", "", {object_atom(path)});
    EXPECT_EQ(path_of(x).size(), path_elements(reinterpret_cast<t_mgraphics_path *>(path)->path).size());
}

TEST_F(Mgraphics, AnImageIsDrawnFromItsSourceRectangleIntoItsDestination)
{
    struct Case {
        const char *args;  // after the image
        juce::Point<int> painted, unpainted;
    };
    const Case cases[] = {
        {"", {3, 3}, {5, 5}},                  // both rectangles the whole image
        {"0 0 2 2 9 9", {1, 1}, {3, 3}},       // six numbers: the first four for both
        {"0 0 4 4 10 10 8 8", {15, 15}, {3, 3}},  // source and destination
    };
    for (const Case &c : cases) {
        // The image is red all over, so a red pixel in the drawing can only come from it. The
        // third case scales its 4 by 4 pixels up to the square from (10, 10) to (18, 18).
        object *image = make("sketch_image", "4 4");
        send(image, "clear", "1 0 0 1");
        t_mgraphics *x = drawing("20 20");
        send(ob(x), "image_surface_draw", c.args, {object_atom(image)});
        EXPECT_TRUE(close_to(target(x)->image.getPixelAt(c.painted.x, c.painted.y), juce::Colours::red)) << c.args;
        EXPECT_EQ(target(x)->image.getPixelAt(c.unpainted.x, c.unpainted.y).getAlpha(), 0) << c.args;
    }
}

// Red fills the whole 10 by 10 picture, so the painted pixels show at what size it was drawn.
constexpr const char *square_picture_svg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";

TEST_F(Mgraphics, SvgDrawingsRenderAtTheirSizeOrFittedIntoARectangle)
{
    atom markup;
    atom_setsym(&markup, gensym(square_picture_svg));
    object *svg = object_new_typed(gensym("nobox"), gensym("mgraphics_svg"), 1, &markup);
    ASSERT_NE(svg, nullptr);
    struct Case {
        const char *args;
        bool far_corner;  // whether (15, 15) is painted
    };
    // Three numbers make no rectangle and the drawing keeps its own size, leaving (15, 15) empty.
    // "0 0 20 20" doubles it and covers that point.
    for (const Case &c : {Case{"", false}, Case{"1 2 3", false}, Case{"0 0 20 20", true}}) {
        t_mgraphics *x = drawing("20 20");
        send(ob(x), "svg_render", c.args, {object_atom(svg)});
        EXPECT_TRUE(close_to(target(x)->image.getPixelAt(5, 5), juce::Colours::red)) << c.args;
        EXPECT_EQ(target(x)->image.getPixelAt(15, 15).getAlpha() > 0, c.far_corner) << c.args;
    }
    // Markup given straight to the message is loaded for the one drawing.
    t_mgraphics *x = drawing("20 20");
    send(ob(x), "svg_render", "", {markup});
    EXPECT_TRUE(close_to(target(x)->image.getPixelAt(5, 5), juce::Colours::red));
    object_free(svg);
}

TEST_F(Mgraphics, ASceneDrawnByMessagesMatchesItsReference)
{
    t_mgraphics *x = drawing("120 80");
    // Pairs of selector and arguments, sent in this order. The white paint comes first and gives
    // the whole picture an opaque background.
    const char *script[][2] = {
        {"set_source_rgb", "1 1 1"}, {"paint", ""},
        {"set_source_rgba", "0.2 0.4 0.8 1"}, {"rectangle_rounded", "10 10 50 30 10 10"}, {"fill", ""},
        {"set_source_rgb", "0.9 0.3 0.1"}, {"ellipse", "70 10 40 40"}, {"fill", ""},
        {"set_line_width", "3"}, {"set_source_rgb", "0 0.5 0"}, {"move_to", "10 70"},
        {"curve_to", "40 40 80 90 110 60"}, {"stroke", ""},
        {"set_source_rgb", "0.5 0 0.5"}, {"arc", "35 60 10 0 3.14159"}, {"set_line_width", "2"}, {"stroke", ""},
    };
    for (const auto &[selector, args] : script)
        send(ob(x), selector, args);
    const juce::Image &picture = target(x)->image;
    // When the picture has just been written as the reference there is nothing to compare it with,
    // so the test is skipped and not counted as passed.
    if (wrote_reference(picture, "graphics/mgraphics_scene.png"))
        GTEST_SKIP();
    expect_like_reference(picture, "graphics/mgraphics_scene.png", 8, "mgraphics_scene_actual.png");
}

}  // namespace
}  // namespace vorl::test
