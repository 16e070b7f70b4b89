// companions_test.cpp: the pattern and SVG companions of the drawing object: their messages, loading
// an SVG drawing from markup or the search path, and its colour map.
#include <gtest/gtest.h>

#include "graphics/support/script_objects.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Sends messages to pattern and SVG objects and checks the return code, the answer and the
// resulting state. Each send replaces the answer, so a test must read it before sending again.
// Patterns come from a drawing object or are made empty, while SVG objects load this markup: one
// opaque red rectangle of 10 by 20, the source of the size and colours expected below.
constexpr const char *square_svg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"#ff0000\"/></svg>";

class Companions : public ScriptObjects {
protected:
    // The maker message leaves the new pattern in the drawing's answer, from which it is taken
    // here.
    object *pattern(const char *maker, const std::string &args)
    {
        object *drawing = make("mgraphics", "4 4");
        send(drawing, maker, args);
        return static_cast<object *>(atom_getobj(&answer()));
    }
    // Markup holds spaces and quotes, so it is passed as one ready symbol instead of in the
    // argument string.
    static atom symbol_atom(const char *text)
    {
        atom a;
        atom_setsym(&a, gensym(text));
        return a;
    }
};

TEST_F(Companions, PatternMessagesReadTheirValuesOverDefaults)
{
    object *p = pattern("pattern_create_linear", "0 0 10 0");
    send(p, "get_type");
    EXPECT_EQ(atom_getsym(&answer()), gensym("linear"));
    struct Case {
        const char *args;
        const char *extend;
    };
    // The unknown name comes after "pad", so "none" shows that it resets the mode rather than
    // leaving the last one.
    for (const Case &c : {Case{"repeat", "repeat"}, Case{"pad", "pad"}, Case{"bogus", "none"}}) {
        send(p, "set_extend", c.args);
        send(p, "get_extend");
        EXPECT_EQ(atom_getsym(&answer()), gensym(c.extend)) << c.args;
    }
    // A missing y factor counts as 1, whereas a missing y offset in translate below counts as 0.
    send(p, "scale", "2");
    send(p, "get_matrix");
    EXPECT_EQ(floats(), (std::vector<double>{2, 0, 0, 1, 0, 0}));
    send(p, "identity_matrix");
    send(p, "translate", "3");
    send(p, "get_matrix");
    EXPECT_EQ(floats(), (std::vector<double>{1, 0, 0, 1, 3, 0}));
    // The nan is read as 0, and so are the two values left out.
    send(p, "set_matrix", "nan 0 0 4");
    send(p, "get_matrix");
    EXPECT_EQ(floats(), (std::vector<double>{0, 0, 0, 4, 0, 0}));
    // One argument is enough, the colour falling back to defaults; with no argument the message
    // fails.
    EXPECT_EQ(send(p, "add_color_stop_rgba", "0.5"), 0);
    EXPECT_EQ(send(p, "add_color_stop_rgba"), -1);
}

TEST_F(Companions, AnEmptyPatternAnswersItsDefaultsAndDoesNothing)
{
    object *p = make("mgraphics_pattern");
    ASSERT_NE(p, nullptr);
    send(p, "get_type");
    EXPECT_EQ(atom_getsym(&answer()), gensym("solid"));
    send(p, "get_extend");
    EXPECT_EQ(atom_getsym(&answer()), gensym("none"));
    EXPECT_EQ(send(p, "get_matrix"), -1);
    // The failed call also clears the answer, which held "none" from the message before.
    EXPECT_EQ(atom_gettype(&answer()), AT_NONE);
    EXPECT_EQ(send(p, "scale", "2"), -1);
}

TEST_F(Companions, SetsvgParsesMarkupWithoutTheSearchPath)
{
    object *svg = make("mgraphics_svg");
    // The return code 0 means success, while the answer reports the same success as 1.
    EXPECT_EQ(send(svg, "setsvg", "", {symbol_atom(square_svg)}), 0);
    EXPECT_EQ(atom_getlong(&answer()), 1);
    EXPECT_EQ(object_attr_getlong(svg, gensym("loaded")), 1);
    EXPECT_TRUE(posted_texts().empty());
    long count = 0;
    atom *size = nullptr;
    object_attr_getvalueof(svg, gensym("size"), &count, &size);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getfloat(size), 10);
    EXPECT_EQ(atom_getfloat(size + 1), 20);
    // The attribute call allocated the array because it was given a null pointer, so it is freed
    // here.
    sysmem_freeptr(size);
}

TEST_F(Companions, AnUnknownFileEmptiesTheDrawing)
{
    object *svg = make("mgraphics_svg");
    // A valid drawing is loaded first, so that the failed load can be seen to empty it.
    send(svg, "setsvg", "", {symbol_atom(square_svg)});
    EXPECT_EQ(send(svg, "setsvg", "no_such_drawing.svg"), -1);
    EXPECT_EQ(atom_getlong(&answer()), 0);
    EXPECT_TRUE(was_posted("could not locate svg file: no_such_drawing.svg"));
    EXPECT_EQ(object_attr_getlong(svg, gensym("loaded")), 0);
    EXPECT_EQ(reinterpret_cast<t_mgraphics_svg *>(svg)->svg, nullptr);
    // Broken markup is reported as a parsing error, not as a file that was not found.
    EXPECT_EQ(send(svg, "setsvg", "", {symbol_atom("<svg><oops")}), -1);
    EXPECT_TRUE(was_posted("could not create svg object from XML string"));
}

TEST_F(Companions, TheColourMapTakesFullPairsAndIsDroppedWithItsDrawing)
{
    object *svg = make("mgraphics_svg");
    auto *x = reinterpret_cast<t_mgraphics_svg *>(svg);
    send(svg, "mapcolor", "1 0 0 1 0 0 1 1");
    EXPECT_EQ(x->remap, nullptr);  // no drawing yet
    send(svg, "setsvg", "", {symbol_atom(square_svg)});
    // Seven numbers do not complete a pair of two RGBA colours, so no map is made. The eight below
    // map red to blue.
    send(svg, "mapcolor", "1 0 0 1 0 0 1");
    EXPECT_EQ(x->remap, nullptr);
    send(svg, "mapcolor", "1 0 0 1 0 0 1 1");
    ASSERT_NE(x->remap, nullptr);

    // The drawing object draws the remapped copy.
    object *drawing = make("mgraphics", "20 20");
    send(drawing, "svg_render", "", {object_atom(svg)});
    const auto *target = static_cast<t_jsurface *>(object_method(drawing, gensym("get_surface_private")));
    // The point lies inside the 10 by 20 rectangle, so red turned to blue shows that the map was
    // used.
    EXPECT_EQ(target->image.getPixelAt(5, 5).getBlue(), 255);
    EXPECT_EQ(target->image.getPixelAt(5, 5).getRed(), 0);

    // A new drawing does not keep a map made for the old one.
    send(svg, "setsvg", "", {symbol_atom(square_svg)});
    EXPECT_EQ(x->remap, nullptr);
    // Resetting with no map present must leave things as they are.
    send(svg, "mapreset");
    EXPECT_EQ(x->remap, nullptr);
}

}  // namespace
}  // namespace vorl::test
