// The patcher interface's start-up: its steps run once, each logged with its time, and the classes
// they make are usable afterwards.
#include <gtest/gtest.h>

#include "kernel/containers/indexmap.h"
#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_api.h"
#include "support/log_capture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

// Calling the start-up twice under one log capture shows that the second call does nothing, since
// a repeated step would leave a second pair of lines.
TEST(JpatcherApi, RunsItsStepsOnceWithTheirTimes)
{
    vorl::test::objects_up();
    // Capturing begins before the first start-up call, because lines logged earlier would be
    // missed and the count below would fail.
    vorl::test::LogCapture log;
    jpatcher_api_init();
    jpatcher_api_init();
    std::vector<std::string> steps;
    for (const std::string &text : log.texts())
        if (text.find("indexmap_initclass") != std::string::npos)
            steps.push_back(text);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "-> indexmap_initclass()");
    // Only the start of the line is compared, as the measured time after it differs between runs.
    EXPECT_EQ(steps[1].rfind("<- indexmap_initclass(): ", 0), 0u);

    indexmap *map = indexmap_new();
    ASSERT_NE(map, nullptr) << "the index map's class exists";
    EXPECT_EQ(object_classname(map), gensym("indexmap"));
    // The map could be made above although this lookup by name finds no class for it.
    EXPECT_EQ(class_getifloaded(_common_symbols->s_nobox, gensym("indexmap")), nullptr) << "and is not registered";
    object_free(map);
    EXPECT_NE(class_getifloaded(_common_symbols->s_nobox, gensym("jpatchercontroller")), nullptr)
        << "the patcher controller's class is registered";
    EXPECT_NE(class_getifloaded(_common_symbols->s_box, _common_symbols->s_newobj), nullptr)
        << "and the object box's, in \"box\"";
}

}  // namespace
