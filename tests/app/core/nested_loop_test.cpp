// The application's nested main loops: they serve the main-thread queue until told to quit, nest,
// and a quit ends the innermost one only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/nested_loop.h"
#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/mainloop.h"
#include "vorl/qelem.h"

namespace {

std::vector<std::string> &log()
{
    static std::vector<std::string> lines;
    return lines;
}

qelem *s_inner_quit = nullptr;
qelem *s_outer_quit = nullptr;

void quit_now(void *label)
{
    log().push_back(static_cast<const char *>(label));
    vorlapp_quit_nested();
}

// Runs a loop inside the outer one; its own queued call ends it, and then the outer one is ended.
void nest(void *)
{
    log().push_back("inner starts");
    qelem_set(s_inner_quit);
    vorlapp_run_nested();
    log().push_back("inner ended");
    qelem_set(s_outer_quit);
}

class NestedLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        obex_init();
        vorl::sched::mainloop_install();  // as the application's early start-up does
    }
    void SetUp() override { log().clear(); }
};

TEST_F(NestedLoopTest, ALoopServesTheQueueUntilAQueuedCallQuitsIt)
{
    vorlapp_quit_nested();  // no loop runs: nothing is kept for a later one
    qelem *q = qelem_new(const_cast<char *>("quit"), vorl::as_method(quit_now));
    qelem_set(q);
    vorlapp_run_nested();
    EXPECT_EQ(log(), std::vector<std::string>{"quit"});
    qelem_free(q);
}

TEST_F(NestedLoopTest, AQuitEndsTheInnermostLoopOnly)
{
    qelem *outer_nest = qelem_new(nullptr, vorl::as_method(nest));
    s_outer_quit = qelem_new(const_cast<char *>("outer quit"), vorl::as_method(quit_now));
    s_inner_quit = qelem_new(const_cast<char *>("inner quit"), vorl::as_method(quit_now));
    qelem_set(outer_nest);
    vorlapp_run_nested();
    EXPECT_EQ(log(), (std::vector<std::string>{"inner starts", "inner quit", "inner ended", "outer quit"}));
    for (qelem *q : {outer_nest, s_outer_quit, s_inner_quit})
        qelem_free(q);
}

}  // namespace
