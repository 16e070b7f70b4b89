// A panel whose background is a gradient fill keeps it through saving and reopening, and paints it as the
// toolkit paints the same gradient drawn directly; made plain, it paints its one colour.
#include <gtest/gtest.h>

#include <string>

#include "objects/outside/outside_boxes.h"
#include "patcher/document/jpatcher_file.h"
#include "support/graphics/reference_picture.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsonwriter.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

constexpr const char *kPanelPatcher = R"({"patcher": {"appversion": {"major": 9, "minor": 0, "modernui": 1},
  "boxes": [{"box": {"id": "obj-1", "vorlclass": "panel", "numinlets": 1, "numoutlets": 0,
                     "patching_rect": [20, 20, 100, 60]}}]}})";

class PanelFill : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        outside_boxes_initclass();
    }
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    static void set(object *x, const char *name, std::initializer_list<double> values)
    {
        std::vector<atom> atoms(values.size());
        size_t i = 0;
        for (double v : values)
            atom_setfloat(&atoms[i++], v);
        object_attr_setvalueof(x, gensym(name), static_cast<long>(atoms.size()), atoms.data());
    }
    // The patcher saved as a file holds it.
    static std::string saved_text(object *p)
    {
        _dictionary *whole = dictionary_new();
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), whole);
        t_jsonwriter *writer = jsonwriter_new();
        jsonwriter_writedictionary(writer, &whole->ob);
        char **text = nullptr;
        jsonwriter_getoutput(writer, &text);
        std::string saved = text && *text ? *text : "";
        object_free(writer);
        object_free(whole);
        return saved;
    }
};

TEST_F(PanelFill, AGradientSavedAndReopenedPaintsAsTheToolkitsOwnGradient)
{
    object *made = lowload_jpatcher_frombuffer(kPanelPatcher, static_cast<long>(std::string(kPanelPatcher).size()));
    ASSERT_NE(made, nullptr);
    object *panel = jpatcher_get_firstobject(made);
    ASSERT_NE(panel, nullptr);
    object_attr_setsym(panel, gensym("bgfillcolor_type"), gensym("gradient"));
    set(panel, "bgfillcolor_color1", {1, 0, 0, 1});
    set(panel, "bgfillcolor_color2", {0, 0, 1, 1});
    set(panel, "bgfillcolor_angle", {270});
    set(panel, "bgfillcolor_proportion", {0.5});
    const std::string text = saved_text(made);
    object_free(made);
    ASSERT_NE(text.find("bgfillcolor_color1"), std::string::npos) << text;
    EXPECT_EQ(text.find("bgfillcolor_dictionary"), std::string::npos) << "saved flattened";

    openJson(text, 140, 100);
    setViewAttr("locked", 1);
    // Inside the box's edge, which an unlocked view would outline.
    const juce::Image picture = snapshot().getClippedImage({21, 21, 98, 58});
    // The reference: the same gradient drawn by the toolkit, at 270 degrees from the box's top to its
    // bottom.
    juce::Image reference(juce::Image::ARGB, 98, 58, true);
    {
        juce::Graphics g(reference);
        g.setGradientFill(juce::ColourGradient(juce::Colours::red, 49.0f, -1.0f, juce::Colours::blue, 49.0f, 59.0f,
                                               false));
        g.fillAll();
    }
    vorl::test::expect_like_image(picture, reference, 8, "views-panel-gradient-actual.png");

    // Made plain through its "bgcolor", it paints the one colour.
    set(box(0), "bgcolor", {0, 1, 0, 1});
    jbox_redraw(reinterpret_cast<t_jbox *>(box(0)));
    const juce::Image plain = snapshot();
    EXPECT_EQ(plain.getPixelAt(70, 50), juce::Colour(0, 255, 0));
}

}  // namespace
