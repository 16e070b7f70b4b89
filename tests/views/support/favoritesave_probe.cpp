// favoritesave_probe.cpp: the set-up and questions of the snippet save owner's tests.
#include "views/support/favoritesave_probe.h"

#include <gtest/gtest.h>

#include "views/frame/favoritesave.h"
#include "views/support/menu_models.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Brings up the menus and the save owner's class, registers a command whose name is unique to the
// running test, and reads back the name a save proposes.
symbol *snippet_save_setup(const char *stem)
{
    jmenu_init();
    favoritesave_initclass();
    // Needs a running test to take the name from: the stem "save" in a test called Keeps gives
    // "save_Keeps".
    const std::string name =
        std::string(stem) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    owner_command(name.c_str(), "Save Snippet");
    return gensym(name.c_str());
}

std::string proposed_name(object *favoritesave)
{
    const char *text = nullptr;
    const auto length = reinterpret_cast<long>(object_method(favoritesave, gensym("gettext"), &text));
    EXPECT_NE(text, nullptr);
    // EXPECT_NE lets the test go on, so a null text must become an empty string here.
    const std::string proposed = text ? text : "";
    EXPECT_EQ(length, static_cast<long>(proposed.size()));
    return proposed;
}

}  // namespace vorl::test
