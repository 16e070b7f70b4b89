// test_main.cpp: the main of the application's test programs: as the view layer's, without the
// stand-in of the global object (the tests make the application's own, as the application does). The
// toolkit is shut down when the tests have run, as the view layer's main does it.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "graphics/interface/interface_themes.h"
#include "prefs/interface/interface_themes_impl.h"
#include "prefs/styles/style_core.h"
#include "support/files/files_double.h"
#include "views/patcherview/interface_jboxview_impl.h"

namespace {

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
    testing::AddGlobalTestEnvironment(new ToolkitShutdown);
    static vorl::prefs::StyleCalls<vorl::test::FilesDouble> double_;
    return vorl::test::run_tests(argc, argv, double_);
}
