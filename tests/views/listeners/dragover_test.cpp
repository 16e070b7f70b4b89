// Drag-over badges: a box moved over a box that would act on it carries that box's badge at its top
// right corner while they meet; the badge goes when they part and when the move ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "views/overlays/dragover_feedback_badge_component.h"
#include "views/support/connect_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsvg.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

struct Zone {
    object ob;
};

// Declared ahead because zone_class takes its address, while zone_new itself calls zone_class.
void *zone_new(symbol *, long, atom *);

// The picture the drop zone names for its badge: a file of one red square.
std::string g_picture;

// The class is built in a static's initialiser, so it is registered once however many tests open a
// zone; later calls only return the pointer.
vorlclass *zone_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dropzone", as_method(zone_new), nullptr, sizeof(Zone), nullptr, AT_VARARGS, 0);
        // Neither argument is looked at, so the zone gives the same non-null answer for any box
        // dragged over it.
        class_addmethod(made, as_method(+[](Zone *, object *) -> void * { return reinterpret_cast<void *>(1); }),
                        "testdragoverfeedback", AT_DIRECT, 0);
        // The picture's name goes back through the pointer argument. g_picture is read at the
        // call, so a test must set it before it drags a box over the zone.
        class_addmethod(made, as_method(+[](Zone *, symbol **picture) -> void * {
                            *picture = gensym(g_picture.c_str());
                            return nullptr;
                        }),
                        "drawdragoverfeedback", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

void *zone_new(symbol *, long, atom *) { return object_alloc(zone_class()); }

class Dragover : public ConnectCanvas {
protected:
    // The class has to be registered before the JSON is read, because the second box is made from
    // the text "dropzone".
    void openZone()
    {
        zone_class();
        openJson(R"({"patcher": {"boxes": [
            {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
                     "patching_rect": [20, 20, 60, 22]}},
            {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "dropzone", "numinlets": 0, "numoutlets": 0,
                     "patching_rect": [200, 150, 100, 60]}}]}})",
                 400, 300);
    }
    // The component ID is made of the carrying box's address and a suffix, so n is the moved box,
    // not the zone. The result is null while that box carries no badge.
    juce::Component *badgeOf(int n) const
    {
        char id[64];
        std::snprintf(id, sizeof id, "%p_dofbadge", static_cast<void *>(box(n)));
        return pc->getPatchingToolsLayer()->findChildWithID(id);
    }
};

TEST_F(Dragover, AMovedBoxCarriesTheBadgeOfTheBoxItLiesOver)
{
    openZone();
    const t_pt m = middle(0);
    press(0, m);
    // The offsets count from the press: by the rectangles in openZone the box goes from 20, 20 to
    // about 220, 170, within the zone's 200 to 300 by 150 to 210.
    drag({m.x + 200, m.y + 150});
    auto *badge = dynamic_cast<views::DragoverFeedbackBadgeComponent *>(badgeOf(0));
    ASSERT_NE(badge, nullptr);
    const t_rect r = badge->getTargetBoundsCanvasRelative();
    // Read after the drag, so the expected corner follows the box to wherever it really landed.
    const t_rect moved = reinterpret_cast<t_jbox *>(box(0))->patching_rect;
    EXPECT_DOUBLE_EQ(r.x, moved.x + moved.width - 16);
    EXPECT_DOUBLE_EQ(r.y, moved.y);
    EXPECT_DOUBLE_EQ(r.width, 16);
    // Ten units from the press, not from the last point, which puts the box back near 30, 30.
    drag({m.x + 10, m.y + 10});
    EXPECT_EQ(badgeOf(0), nullptr) << "apart, the badge goes";
    drag({m.x + 200, m.y + 150});
    EXPECT_NE(badgeOf(0), nullptr);
    release({m.x + 200, m.y + 150});
    EXPECT_EQ(badgeOf(0), nullptr) << "the move's end takes it away";
}

// The badge is 16 canvas units square: at zoom 2 its picture fills 32 pixels.
TEST_F(Dragover, TheBadgesPictureGrowsWithTheZoom)
{
    const juce::File picture = juce::File::createTempFile(".svg");
    ASSERT_TRUE(picture.replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
                                        R"(viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)"));
    g_picture = picture.getFullPathName().toStdString();
    openZone();
    pc->ZoomTo(2.0, t_pt{0, 0});
    const t_pt m = middle(0);
    press(0, m);
    drag({m.x + 200, m.y + 150});
    juce::Component *badge = badgeOf(0);
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(badge->getWidth(), 32);
    const juce::Image shot = badge->createComponentSnapshot(badge->getLocalBounds(), false);
    // All three points lie outside the top left 16 by 16 pixels, so a picture drawn there at its
    // unzoomed size would fail them.
    for (const juce::Point<int> p : {juce::Point<int>{8, 16}, juce::Point<int>{24, 16}, juce::Point<int>{16, 26}}) {
        const juce::Colour c = shot.getPixelAt(p.x, p.y);
        EXPECT_GT(c.getRed(), 200) << p.x << "," << p.y;
        EXPECT_LT(c.getGreen(), 60) << p.x << "," << p.y;
    }
    release({m.x + 200, m.y + 150});
    jsvg_uncache_drawable(gensym(g_picture.c_str()));  // the shared cache lets the picture go
    picture.deleteFile();
}

}  // namespace
}  // namespace vorl::test
