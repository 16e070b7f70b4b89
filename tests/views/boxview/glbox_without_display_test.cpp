// Without a display no native window can be made: the GL box then makes none, and every message that
// needs one does nothing.
#include <gtest/gtest.h>

#include "views/glbox/glbox_component.h"
#include "views/glbox/jglbox.h"
#include "views/support/glbox_fixture.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using GLBoxWithoutDisplay = GLBoxTest;

TEST_F(GLBoxWithoutDisplay, NoWindowIsMadeAndTheMessagesDoNothing)
{
    object *v = view();
    object_method(glbox, gensym("newpatcherview"), v);
    EXPECT_EQ(reinterpret_cast<vorl::views::t_jglbox *>(glbox)->component.getComponent(), nullptr);
    void *const untouched = reinterpret_cast<void *>(0x1234);
    EXPECT_EQ(native_window(untouched), untouched);
    set_rect({10.7, 20.2, 99.9, 50.5});
    object_method(glbox, gensym("setvisible"), reinterpret_cast<void *>(1));
    object_method(glbox, gensym("newpatcherview"), v);
    EXPECT_TRUE(texts().empty()) << "a box without a window has none to replace";
}

}  // namespace

}  // namespace vorl::test
