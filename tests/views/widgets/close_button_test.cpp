// The round close button and its box: one "mousedown" notice to the box's clients per click, the disc
// and cross in the box's colours (a colour change shows at the next paint), and no box made without a
// box dictionary.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/support/contained_view.h"
#include "views/support/notice_recorder.h"
#include "views/widgets/close_button.h"
#include "vorl/atomformat.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/attribute.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Sets an attribute from its text form. The array starts out null and is freed here because the
// parser allocates it. A failed parse ends only this helper, not the calling test, which goes on
// with the attribute unchanged.
void set_attribute(object *x, const char *name, const char *values)
{
    long argc = 0;
    atom *argv = nullptr;
    ASSERT_EQ(atom_setparse(&argc, &argv, values), 0);
    object_attr_setvalueof(x, gensym(name), argc, argv);
    sysmem_freeptr(argv);
}

class CloseButtonBox : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // The class is set up before the patcher is loaded, so that the box in it can be made.
        closebutton_initclass();
        object *patcher = load("views/closebutton.vorlpat");
        ASSERT_NE(patcher, nullptr);
        box = named(patcher, "close");
        ASSERT_NE(box, nullptr);
    }
    // Looked up inside the loaded patcher and not freed by this fixture.
    object *box = nullptr;
};

TEST_F(CloseButtonBox, EachClickNotifiesMousedownOnce)
{
    ContainedView view;
    object_method(box, gensym("newpatcherview"), view.get());
    ASSERT_NE(view.contained(), nullptr);
    EXPECT_EQ(view.box(), box);
    EXPECT_FALSE(view.contained()->getWantsKeyboardFocus());
    view.show(13, 13);
    object *recorder = make_notice_recorder();
    object_attach_byptr(recorder, box);
    // Emptied after the view is shown and the recorder attached, so the counts hold nothing but
    // the clicks. They run on without a second clearing: 1 after the first click, 2 after the
    // second.
    notices().clear();
    click_through_peer(*view.contained(), 6, 6);
    EXPECT_EQ(notices_of("mousedown"), 1);
    click_through_peer(*view.contained(), 6, 6);
    EXPECT_EQ(notices_of("mousedown"), 2);
    // Detached while both objects still exist; the recorder is freed only afterwards.
    object_detach_byptr(recorder, box);
    object_free(recorder);
}

TEST_F(CloseButtonBox, TheDiscAndCrossTakeTheBoxColours)
{
    ContainedView view;
    object_method(box, gensym("newpatcherview"), view.get());
    juce::Component *button = view.contained();
    ASSERT_NE(button, nullptr);
    button->setSize(40, 40);
    // The colours change after the view is made and sized, so the snapshot shows them only if
    // painting reads the box's current values.
    set_attribute(box, "bgcolor", "1. 0. 0. 1.");
    set_attribute(box, "color", "0. 0. 1. 1.");
    const juce::Image shot = button->createComponentSnapshot(button->getLocalBounds());
    // In a 40-px button this point lies about 14 px from the centre, within a radius of 20, while
    // (1, 1) lies about 26 px away.
    EXPECT_EQ(shot.getPixelAt(30, 10), juce::Colour(0xffff0000)) << "the disc, off the cross";
    const juce::Colour crossing = shot.getPixelAt(20, 20);
    // Limits instead of an exact colour leave room for antialiasing, which can blend some of the
    // red disc into the blue lines.
    EXPECT_GT(crossing.getBlue(), 200) << "the crossing of the lines";
    EXPECT_LT(crossing.getRed(), 60);
    EXPECT_EQ(shot.getPixelAt(1, 1).getAlpha(), 0) << "outside the disc";
}

TEST_F(CloseButtonBox, NoBoxIsMadeWithoutABoxDictionary)
{
    EXPECT_EQ(object_new_typed(_common_symbols->s_box, gensym("closebutton"), 0, nullptr), nullptr);
}

}  // namespace
}  // namespace vorl::test
