// itm_fixture.h: what the transport tests share: the transport classes started, a private scheduler
// whose time is its logical time (so that a test sets and runs it), fresh transports of unique names
// on it, freed after the test, and a test clock source whose position and state the test sets.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "kernel/sched/itm.h"
#include "sched_fixture.h"
#include "support/kernel/case_name.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct TestSource {
    double ticks = 0.0;
    long running = 0;
    double tempo = 125.0;  // one tick per ms
};

inline TestSource g_test_source;

// Table cases show their names in failure messages (through ADL: a test file brings this into its
// namespace with a using-declaration) and in the names of the instantiated tests.
template <class Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

inline bool was_posted(const std::string &text)
{
    for (const PostedLine &line : core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

class TransportTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        itm_initclass();
        sched_ = scheduler_new();
        scheduler_is_run_by_pluginterface(sched_);
        scheduler_settime(sched_, start_ms);
        previous_ = scheduler_set(sched_);
        g_test_source = TestSource{};
        itm_clocksource *source = itm_clocksource_getnamed(gensym("testsource"), 1);
        source->getticks = [](itm_clocksource *, itm *, double *ticks) { *ticks = g_test_source.ticks; };
        source->getstate = [](itm_clocksource *, itm *) -> int64_t { return g_test_source.running; };
        source->gettempo = [](itm_clocksource *, itm *, double *bpm) { *bpm = g_test_source.tempo; };
    }
    void TearDown() override
    {
        for (itm *t : made_)
            itm_dereference(t);
        scheduler_set(previous_ == g_global_scheduler ? nullptr : previous_);
        object_free(sched_);
        SchedTest::TearDown();
    }

    // A fresh transport on the private scheduler, with the internal source or the named one.
    itm *make(const char *source = nullptr)
    {
        static int serial = 0;
        const std::string name = "testtransport" + std::to_string(++serial);
        itm *t = itm_new(gensym(name.c_str()), sched_, source ? gensym(source) : nullptr);
        itm_reference(t);
        made_.push_back(t);
        return t;
    }
    // An internal-source transport at 125 bpm: one tick per millisecond of the scheduler.
    itm *make_running()
    {
        itm *t = make();
        object_attr_setfloat(t, gensym("tempo"), 125.0);
        itm_resume(t);
        return t;
    }
    // Runs the private scheduler's clocks up to a time.
    void run_until(double ms) { scheduler_run(sched_, ms); }

    static constexpr double start_ms = 1000.0;
    scheduler *sched_ = nullptr;
    scheduler *previous_ = nullptr;
    std::vector<itm *> made_;
};

}  // namespace vorl::test
