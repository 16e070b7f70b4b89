// The start-up's named steps: a step runs what its implementing layer contributed, one implementation
// per step, and a step nobody contributed keeps its place and timing in the log with nothing run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/startup/startup_table.h"
#include "support/logging/log_capture.h"

namespace {

std::vector<std::string> &ran()
{
    static std::vector<std::string> names;
    return names;
}

TEST(StartupTable, AStepRunsTheOneFunctionContributedForIt)
{
    ran().clear();
    EXPECT_EQ(vorl::startup::contribute("startup_table_test_first", [] { ran().push_back("first"); }), 0);
    EXPECT_EQ(vorl::startup::contribute("startup_table_test_first", [] { ran().push_back("again"); }), -1)
        << "a step has one implementation";
    EXPECT_EQ(vorl::startup::contribute("startup_table_test_null", nullptr), -1);
    EXPECT_EQ(vorl::startup::contribute(nullptr, [] {}), -1);

    vorl::startup::step("startup_table_test_first")();
    vorl::startup::step("startup_table_test_never_contributed")();
    EXPECT_EQ(ran(), std::vector<std::string>{"first"});
}

TEST(StartupTable, RunningAStepTimesItInTheLogContributedOrNot)
{
    ran().clear();
    ASSERT_EQ(vorl::startup::contribute("startup_table_test_timed", [] { ran().push_back("timed"); }), 0);
    vorl::test::LogCapture log;
    vorl::startup::run("startup_table_test_timed");
    vorl::startup::run("startup_table_test_still_to_come");
    EXPECT_EQ(ran(), std::vector<std::string>{"timed"});
    for (const char *line : {"-> startup_table_test_timed()", "<- startup_table_test_timed(): ",
                             "-> startup_table_test_still_to_come()", "<- startup_table_test_still_to_come(): "})
        EXPECT_TRUE(log.contains(line)) << line;
}

}  // namespace
