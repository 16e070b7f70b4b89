// The patcher layer's own answers in its interface tables, in use until the layers above install
// theirs: a box has no views to tell, and the system font is "Arial".
#include <gtest/gtest.h>

#include "patcher/interface/interface_jboxview.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/symbol.h"

namespace {

TEST(PatcherLayerTables, NoViewIsToldAndTheSystemFontIsArial)
{
    interface_jboxview_notifybgcolor(nullptr);
    interface_jboxview_updatescrollbars(nullptr);
    EXPECT_EQ(interface_preferences_getsystemfontname(), gensym("Arial"));
}

}  // namespace
