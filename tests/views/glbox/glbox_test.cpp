// The GL box gives its owner a native X11 child window inside the box view of each patcher view: hidden
// until shown, placed in whole pixels, answering its window id, and gone with the box view that holds it.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "views/glbox/glbox_component.h"
#include "views/glbox/jglbox.h"
#include "views/support/glbox_fixture.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

vorl::views::GLBoxComponent *component_of(object *glbox)
{
    return reinterpret_cast<vorl::views::t_jglbox *>(glbox)->component.getComponent();
}

using GLBox = GLBoxTest;

TEST_F(GLBox, AViewGetsAHiddenNativeWindowInsideTheBoxViewPlacedInWholePixels)
{
    void *const untouched = reinterpret_cast<void *>(0x1234);
    EXPECT_EQ(native_window(untouched), untouched) << "no window before a view";
    object *v = view();
    object_method(glbox, gensym("newpatcherview"), v);
    vorl::views::GLBoxComponent *c = component_of(glbox);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getParentComponent(), box_view(v));
    EXPECT_FALSE(c->isVisible());
    EXPECT_NE(native_window(untouched), untouched);
    EXPECT_NE(native_window(untouched), nullptr) << "an X11 window id";
    object_method(glbox, gensym("setvisible"), reinterpret_cast<void *>(1));
    EXPECT_TRUE(c->isVisible());
    set_rect({10.7, 20.2, 99.9, 50.5});
    EXPECT_EQ(c->getBounds(), juce::Rectangle<int>(10, 20, 99, 50));
}

TEST_F(GLBox, ASecondViewWithoutFreeingTheFirstIsReported)
{
    object *first = view(), *second = view();
    object_method(glbox, gensym("newpatcherview"), first);
    object_method(glbox, gensym("newpatcherview"), second);
    EXPECT_EQ(texts(), std::vector<std::string>{"ERROR GLBoxComponent should be NULL"});
    EXPECT_EQ(component_of(glbox)->getParentComponent(), box_view(second));
}

// The box view deletes the window with itself; the GL box forgets it even when nobody told it.
TEST_F(GLBox, TheWindowGoesWithItsViewAndTheMessagesThenDoNothing)
{
    object *v = view();
    object_method(glbox, gensym("newpatcherview"), v);
    ASSERT_NE(component_of(glbox), nullptr);
    free_view(v);
    EXPECT_EQ(component_of(glbox), nullptr);
    void *const untouched = reinterpret_cast<void *>(0x1234);
    EXPECT_EQ(native_window(untouched), untouched);
    set_rect({1, 2, 3, 4});
    object_method(glbox, gensym("setvisible"), reinterpret_cast<void *>(1));
}

}  // namespace

}  // namespace vorl::test
