// test_main.cpp: the main of the test programs of the view layer: as the file layer's, with the views
// answering what boxes ask of them, the preferences' theme colours in use, as in the application, and
// the preferences on a stand-in of the global object, which the application would make.
#include <gtest/gtest.h>

#include "support/files/files_double.h"
#include "support/prefs/global_object.h"
#include "graphics/interface_themes.h"
#include "prefs/interface/themes_interface.h"
#include "views/patcherview/jboxview_interface.h"

namespace {

class GlobalObjectEnvironment final : public testing::Environment {
public:
    void SetUp() override { vorl::test::preferences_up(); }
};

}  // namespace

int main(int argc, char **argv)
{
    set_jboxview_interface(&vorl::views::jboxview_interface());
    set_themes_interface(&vorl::prefs::themes_interface());
    testing::AddGlobalTestEnvironment(new GlobalObjectEnvironment);
    static vorl::test::FilesDouble double_;
    return vorl::test::run_tests(argc, argv, double_);
}
