// retired_test.cpp: the entry points kept for older externals: what each reports and answers, and
// the forwarding ones reach the calls that replaced them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kernel/object/object_test_support.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/sched_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/post.h"
#include "vorl/retired.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::core_double;

// Runs a table of retired entry points through one parameterised test, then checks separately the
// old calls that still do work. A row pairs a callable with the post kind, text and answer
// expected of it. The Retired test clears the core double, makes the call, then compares the
// answer and the captured lines with the row. The position, handle and clock tests stand apart
// because their effect shows in output arguments, handle sizes or clock fields instead of in one
// answer. They read that effect through the replacing calls or the structures themselves, so a
// forward that does nothing fails.
struct RetiredCase {
    const char *name;
    // Calls that return a pointer are reduced to 1 or 0 in their lambda, so a single signature
    // covers the whole table.
    std::function<std::optional<long>()> call;  // nullopt for calls without a result
    // Compared only when text is set; the silent rows carry a 0 here that is not looked at.
    long kind;
    const char *text;  // null: nothing is posted
    // An empty optional equals only another empty one, so a row for a call without a result cannot
    // be mistaken for one that answers 0.
    std::optional<long> result;
};

// Adapts a void callable to the table's signature. The callable is taken by value and copied into
// the closure, because the lambdas passed in the table are temporaries that are gone before the
// test runs. Plain functions such as plug_init arrive as function pointers and work the same way.
template <class Call>
std::function<std::optional<long>()> no_result(Call call)
{
    // The closure itself returns nullopt_t; std::function converts that to the empty
    // optional<long> of the table.
    return [call] {
        call();
        return std::nullopt;
    };
}

// Rows that post come first, the silent ones after them. Messages are compared in full and their
// wording varies from row to row, so each is spelled out instead of being built from the name. A
// new row for a void call needs no_result and std::nullopt together, or the comparison of answers
// fails.
const RetiredCase retired_cases[] = {
    {"qtimage_open", [] { return qtimage_open(nullptr); }, POST_KIND_BUG, "qtimage_open: unsupported in this version", -1},
    {"qtimage_getrect", [] { return qtimage_getrect(nullptr, nullptr); }, POST_KIND_BUG,
     "qtimage_getrect: unsupported in this version", -1},
    {"qti_extra_new", [] { return qti_extra_new() ? 1L : 0L; }, POST_KIND_BUG, "qti_extra_new: unsupported in this version",
     0},
    {"qti_extra_free", no_result([] { qti_extra_free(nullptr); }), POST_KIND_BUG,
     "qti_extra_free: unsupported in this version", std::nullopt},
    {"qti_extra_matrix_get", [] { return qti_extra_matrix_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_matrix_get: unsupported in this version", -1},
    {"qti_extra_matrix_set", [] { return qti_extra_matrix_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_matrix_set: unsupported in this version", -1},
    {"qti_extra_pixelformat_get", [] { return qti_extra_pixelformat_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_pixelformat_get: unsupported in this version", -1},
    {"qti_extra_pixelformat_set", [] { return qti_extra_pixelformat_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_pixelformat_set: unsupported in this version", -1},
    {"qti_extra_rect_get", [] { return qti_extra_rect_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_rect_get: unsupported in this version", -1},
    {"qti_extra_rect_set", [] { return qti_extra_rect_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_rect_set: unsupported in this version", -1},
    {"qti_extra_scalemode_get", [] { return qti_extra_scalemode_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_scalemode_get: unsupported in this version", -1},
    {"qti_extra_scalemode_set", [] { return qti_extra_scalemode_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_scalemode_set: unsupported in this version", -1},
    {"qti_extra_time_get", [] { return qti_extra_time_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_time_get: unsupported in this version", -1},
    {"qti_extra_time_set", [] { return qti_extra_time_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_time_set: unsupported in this version", -1},
    {"qti_extra_flags_get", [] { return qti_extra_flags_get(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_flags_get: unsupported in this version", 0},
    {"qti_extra_flags_set", [] { return qti_extra_flags_set(nullptr, nullptr); }, POST_KIND_BUG,
     "qti_extra_flags_set: unsupported in this version", 0},
    {"handle2tempfile", [] { return handle2tempfile(nullptr); }, POST_KIND_BUG,
     "handle2tempfile: unsupported in this version", -1},
    {"plug_setloopfun", no_result([] { plug_setloopfun(nullptr, nullptr); }), POST_KIND_BUG,
     "plug_setloopfun: no longer supported in vorl 5.", std::nullopt},
    {"CopyFromGWorld", no_result([] { CopyFromGWorld(nullptr); }), POST_KIND_BUG, "CopyFromGWorld: no longer supported",
     std::nullopt},
    {"GWorldFromPict", no_result([] { GWorldFromPict(nullptr); }), POST_KIND_BUG, "GWorldFromPict: no longer supported",
     std::nullopt},
    {"drawstr", no_result([] { drawstr("text"); }), POST_KIND_BUG, "drawstr: no longer supported", std::nullopt},
    {"textpreferences_default", [] { return textpreferences_default(); }, POST_KIND_BUG,
     "textprefernces_default: not longer supported", -1},
    {"post_displayrecent", no_result([] { post_displayrecent(); }), POST_KIND_BUG,
     "post_displayrecent: deprecated and no longer supported", std::nullopt},
    {"assist_string", no_result([] { assist_string(nullptr); }), POST_KIND_ERROR,
     "assist_string: function no longer supported", std::nullopt},
    {"ed_new", [] { return ed_new(nullptr) ? 1L : 0L; }, POST_KIND_ERROR, "ed_new: no longer supported", 0},
    {"ed_settext", no_result([] { ed_settext(nullptr, "text"); }), POST_KIND_ERROR, "ed_settext: no longer supported",
     std::nullopt},
    {"ed_vis", no_result([] { ed_vis(nullptr); }), POST_KIND_ERROR, "ed_vis: no longer supported", std::nullopt},
    {"inisr_set", [] { return inisr_set(1); }, POST_KIND_POST, "inisr_set: not supported!", 0},
    {"isr_set", [] { return isr_set(1); }, POST_KIND_POST, "isr_set: not supported!", 0},
    {"rescopy", [] { return rescopy(); }, 0, nullptr, -1},
    {"clock_getextfmt", [] { return clock_getextfmt(); }, 0, nullptr, 0},
    {"lockout_set", [] { return lockout_set(1); }, 0, nullptr, 0},
    {"errorcount_get", [] { return errorcount_get(); }, 0, nullptr, 0},
    {"notify_free", no_result([] { notify_free(nullptr); }), 0, nullptr, std::nullopt},
    {"inspector_open", no_result([] { inspector_open(nullptr); }), 0, nullptr, std::nullopt},
    {"sched_suspend", no_result(sched_suspend), 0, nullptr, std::nullopt},
    {"sched_resume", no_result(sched_resume), 0, nullptr, std::nullopt},
    {"plug_init", no_result(plug_init), 0, nullptr, std::nullopt},
    {"plug_free", no_result(plug_free), 0, nullptr, std::nullopt},
    {"errorcount_set", no_result([] { errorcount_set(3); }), 0, nullptr, std::nullopt},
    {"finder_addclass", no_result([] { finder_addclass("category", "name"); }), 0, nullptr, std::nullopt},
    {"helpstring", no_result([] { helpstring(nullptr); }), 0, nullptr, std::nullopt},
    {"evnum_incr", no_result(evnum_incr), 0, nullptr, std::nullopt},
};

class Retired : public testing::TestWithParam<RetiredCase> {};

// Runs once per row. For ed_new the null pointer becomes 0, which must equal the row's 0, and then
// exactly one error line with the row's text must have been captured.
TEST_P(Retired, ReportsAtMostOneLineAndAnswersItsFailureValue)
{
    const RetiredCase &test = GetParam();
    // Lines left by an earlier row would upset the count below, so clearing has to come before the
    // call.
    core_double().clear();
    EXPECT_EQ(test.call(), test.result);
    const auto lines = core_double().lines();
    // Silent rows end here, since there is no first line to look at.
    if (!test.text) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    // An assertion, not an expectation: reading lines[0] of an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(lines.size(), 1u);
    // These entry points report without naming an object as the sender, even where they take one
    // as an argument.
    EXPECT_EQ(lines[0].x, nullptr);
    EXPECT_EQ(lines[0].kind, test.kind);
    EXPECT_EQ(lines[0].text, test.text);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, Retired, testing::ValuesIn(retired_cases),
                         vorl::test::CaseName());

TEST(RetiredPosition, IsAlwaysTheOrigin)
{
    // Starting values other than 0 show that both outputs are really written.
    int16_t x = 12, y = 34;
    post_getpos(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Sizes are read back with sysmem_handlesize, which shows that the old calls work on the same
// handles as the new ones. The handle starts at 8 bytes and growhandle sets the size to 100, an
// absolute size and not an increment, which would give 108.
TEST(RetiredHandles, ForwardToTheHandleCalls)
{
    char **h = newhandle(8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sysmem_handlesize(h), 8);
    EXPECT_EQ(growhandle(h, 100), 0);
    EXPECT_EQ(sysmem_handlesize(h), 100);
    // A null handle is answered with -1, where success is 0.
    EXPECT_EQ(growhandle(nullptr, 100), -1);
    disposhandle(h);
}

class RetiredClocks : public vorl::test::SchedTest {};

// Callback for a clock that is never meant to fire; the test looks at the clock's fields alone. It
// is variadic so that it fits whatever arguments a callback gets.
void *ignore(void *, ...) { return nullptr; }

// Follows one clock through delay, set and unset. With the scheduler at 100, a delay of 50 puts
// the clock at 150.
TEST_F(RetiredClocks, ForwardToTheClockCalls)
{
    scheduler *s = scheduler_new();
    scheduler_is_run_by_pluginterface(s);  // its time is then exactly what is set
    scheduler_settime(s, 100.0);
    vorlclock *c = clock_new_withscheduler(nullptr, ignore, s);
    EXPECT_EQ(clock_xdelay(c, 50), 0);
    EXPECT_EQ(c->logical, 150.0);
    // This time is absolute: the result is 250, not 100 + 250, and it replaces the pending 150.
    clock_xset(c, 250);
    EXPECT_EQ(c->logical, 250.0);
    // The list pointer tells whether the clock is queued: non-null while it waits, null once it is
    // unset.
    EXPECT_NE(c->list, nullptr);
    clock_xunset(c);
    EXPECT_EQ(c->list, nullptr);
    // The clock goes before the scheduler it was created on.
    clock_free(c);
    object_free(s);
}

}  // namespace
