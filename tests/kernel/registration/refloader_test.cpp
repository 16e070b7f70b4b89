// refloader_test.cpp: registering box classes queues their names for reference information in
// editors only; the main-queue passes hand them to the application a throttle's worth at a time.
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/class/class_support.h"
#include "support/kernel/core_double.h"
#include "vorl/core.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

std::vector<std::string> requested()
{
    std::vector<std::string> names;
    for (symbol *s : core_double().refpage_requests())
        names.push_back(s->name);
    return names;
}

// The names requested since the box classes the kernel registers itself at start-up were drained.
std::vector<std::string> requested_since(size_t start)
{
    std::vector<std::string> names = requested();
    return {names.begin() + long(start), names.end()};
}

// Starts the kernel with the flags and drains the requests for its own box classes; registers five
// box classes and one "nobox" class, and runs two main-queue passes of three qelems each: the names
// reach the application in order, three, then two.
void register_and_drain(int flags, bool queued)
{
    vorl_core_init(flags);
    sched_setqueuethrottle(3, nullptr);
    size_t start = 0;
    do {
        start = requested().size();
        sched_dequeue();
    } while (requested().size() != start);
    std::vector<std::string> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back("ref" + std::to_string(i));
        class_register(_common_symbols->s_box, class_new(boxes.back().c_str(), nullptr, nullptr, sizeof(Thing),
                                                         nullptr, 0));
    }
    class_register(_common_symbols->s_nobox, class_new("refhelper", nullptr, nullptr, sizeof(Thing), nullptr, 0));
    bool ok = requested_since(start).empty();
    sched_dequeue();
    ok = ok && requested_since(start) == (queued ? std::vector<std::string>(boxes.begin(), boxes.begin() + 3)
                                      : std::vector<std::string>{});
    sched_dequeue();
    ok = ok && requested_since(start) == (queued ? boxes : std::vector<std::string>{});
    std::_Exit(ok ? 0 : 1);
}

struct LoaderCase {
    const char *name;
    int flags;
    bool queued;
};

class RefLoader : public testing::TestWithParam<LoaderCase> {};

TEST_P(RefLoader, QueuesBoxClassesOfEditorsOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(register_and_drain(GetParam().flags, GetParam().queued), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Class, RefLoader,
                         testing::Values(LoaderCase{"editor", VORL_TARGET_EDITOR, true},
                                         LoaderCase{"development", VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT, false},
                                         LoaderCase{"runtime", VORL_TARGET_RUNTIME | VORL_TARGET_EMBEDDED, false}),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorl::test
