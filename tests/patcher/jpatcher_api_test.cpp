// The patcher interface's start-up: its steps run once, each logged with its time, and the classes
// they make are usable afterwards.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "kernel/containers/indexmap.h"
#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_api.h"
#include "support/kernel/fresh_process.h"
#include "support/patcher/api_init_steps.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

int g_installed_runs = 0;

// The set-up runs once per process, and the patcher fixtures of this program run it too: the test starts
// it in a fresh process of its own.
void runs_its_steps_once_with_their_times()
{
    vorl::test::objects_up();
    EXPECT_EQ(vorl::patcher::set_api_init_step("no_such_initclass", [] {}), -1);
    ASSERT_EQ(vorl::patcher::set_api_init_step("jwind_initclass", [] { ++g_installed_runs; }), 0)
        << "a later layer's set-up takes its step's place";
    vorl::test::LogCapture log;
    jpatcher_api_init();
    const size_t first_run = log.texts().size();

    // Every step, in order, is a "->" line and then its "<-" line with the seconds to three decimals.
    std::vector<std::string> step_lines;
    for (const vorl::test::LogEntry &entry : log.entries())
        if (entry.text.rfind("-> ", 0) == 0 || entry.text.rfind("<- ", 0) == 0) {
            EXPECT_EQ(entry.level, 0) << entry.text;
            step_lines.push_back(entry.text);
        }
    ASSERT_EQ(step_lines.size(), 2 * std::size(vorl::test::kApiInitSteps));
    for (size_t i = 0; i < std::size(vorl::test::kApiInitSteps); ++i) {
        const std::string name = vorl::test::kApiInitSteps[i];
        EXPECT_EQ(step_lines[2 * i], "-> " + name + "()");
        EXPECT_TRUE(std::regex_match(step_lines[2 * i + 1], std::regex("<- " + name + "\\(\\): [0-9]+\\.[0-9]{3}\n?")))
            << step_lines[2 * i + 1];
    }
    EXPECT_EQ(g_installed_runs, 1);

    jpatcher_api_init();
    EXPECT_EQ(log.texts().size(), first_run) << "a second call writes nothing";
    EXPECT_EQ(g_installed_runs, 1) << "and runs nothing";
    EXPECT_EQ(vorl::patcher::set_api_init_step("jwind_initclass", [] {}), -1) << "nothing is installed once it ran";
    std::vector<std::string> steps;
    for (const std::string &text : log.texts())
        if (text.find("indexmap_initclass") != std::string::npos)
            steps.push_back(text);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "-> indexmap_initclass()");
    EXPECT_EQ(steps[1].rfind("<- indexmap_initclass(): ", 0), 0u);

    indexmap *map = indexmap_new();
    ASSERT_NE(map, nullptr) << "the index map's class exists";
    EXPECT_EQ(object_classname(map), gensym("indexmap"));
    EXPECT_EQ(class_getifloaded(_common_symbols->s_nobox, gensym("indexmap")), nullptr) << "and is not registered";
    object_free(map);
    EXPECT_NE(class_getifloaded(_common_symbols->s_nobox, gensym("jpatchercontroller")), nullptr)
        << "the patcher controller's class is registered";
    EXPECT_NE(class_getifloaded(_common_symbols->s_box, _common_symbols->s_newobj), nullptr)
        << "and the object box's, in \"box\"";
    for (const char *io : {"inlet", "outlet"})
        EXPECT_NE(class_getifloaded(_common_symbols->s_box, gensym(io)), nullptr) << io;
    for (const char *drawing : {"qd", "boxlayer"})
        EXPECT_NE(class_getifloaded(_common_symbols->s_nobox, gensym(drawing)), nullptr) << drawing;
}

TEST(JpatcherApi, RunsItsStepsOnceWithTheirTimes)
{
    vorl::test::in_fresh_process(runs_its_steps_once_with_their_times);
}

}  // namespace
