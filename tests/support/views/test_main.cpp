// test_main.cpp: the main of the test programs of the view layer: as the file layer's, with the views
// answering what boxes ask of them, the styles answering the kernel's style questions, the
// preferences' theme colours in use, as in the application, and the preferences on a stand-in of the
// global object, which the application would make. The toolkit, which the tests start once and keep
// up, is shut down when they have run, before the display a test environment started ends
// (environments end in the reverse of their order, and this one comes after those the test files add)
// and before the program's statics are destroyed: its timer thread, left running, locked its lock as
// that static was destroyed.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "graphics/interface/interface_themes.h"
#include "prefs/interface/interface_themes_impl.h"
#include "prefs/styles/style_core.h"
#include "support/files/files_double.h"
#include "support/prefs/global_object.h"
#include "views/patcherview/interface_jboxview_impl.h"

namespace {

class GlobalObjectEnvironment final : public testing::Environment {
public:
    void SetUp() override { vorl::test::preferences_up(); }
};

struct ToolkitShutdown : testing::Environment {
    void TearDown() override
    {
        if (juce::MessageManager::getInstanceWithoutCreating())
            juce::shutdownJuce_GUI();
    }
};

}  // namespace

int main(int argc, char **argv)
{
    set_jboxview_interface(&vorl::views::jboxview_interface());
    set_themes_interface(&vorl::prefs::themes_interface());
    testing::AddGlobalTestEnvironment(new GlobalObjectEnvironment);
    testing::AddGlobalTestEnvironment(new ToolkitShutdown);
    static vorl::prefs::StyleCalls<vorl::test::FilesDouble> double_;
    return vorl::test::run_tests(argc, argv, double_);
}
