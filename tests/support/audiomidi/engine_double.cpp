// engine_double.cpp: the engine double's global object and callbacks.
#include "support/audiomidi/engine_double.h"

#include <algorithm>
#include <thread>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {

namespace {

struct t_enginedouble {
    object ob;
    EngineDouble *owner;
};

EngineDouble &double_of(object *x) { return *reinterpret_cast<t_enginedouble *>(x)->owner; }

void note_abouttostart(object *x) { double_of(x).note("notifyabouttostart"); }
void note_stopped(object *x) { double_of(x).note("notifystopped"); }
void note_rate(object *x, int64_t rate) { double_of(x).note("sr " + std::to_string(rate)); }
void note_size(object *x, int64_t size) { double_of(x).note("iovs " + std::to_string(size)); }

void count_io(object *owner, const float *const *, int64_t inputcount, float *const *, int64_t outputcount,
              int64_t frames)
{
    EngineDouble &engine = double_of(owner);
    engine.last_inputs = inputcount;
    engine.last_outputs = outputcount;
    engine.last_frames = frames;
    ++engine.callbacks;
}

void count_list_change(object *owner) { ++double_of(owner).list_changes; }

vorlclass *double_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("test_engine_double", nullptr, nullptr, sizeof(t_enginedouble), nullptr, 0);
        class_addmethod(made, as_method(note_abouttostart), "notifyabouttostart", 0);
        class_addmethod(made, as_method(note_stopped), "notifystopped", 0);
        class_addmethod(made, as_method(note_rate), "sr", AT_LONG, 0);
        class_addmethod(made, as_method(note_size), "iovs", AT_LONG, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

EngineDouble::EngineDouble()
{
    auto *x = static_cast<t_enginedouble *>(object_alloc(double_class()));
    x->owner = this;
    global_ = &x->ob;
    symbol *dsp = gensym("dsp");
    previous_ = dsp->thing;
    dsp->thing = global_;
}

EngineDouble::~EngineDouble()
{
    gensym("dsp")->thing = previous_;
    object_free(global_);
}

void EngineDouble::note(std::string notice)
{
    std::lock_guard held(lock_);
    notices_.push_back(std::move(notice));
}

std::vector<std::string> EngineDouble::notices() const
{
    std::lock_guard held(lock_);
    return notices_;
}

long EngineDouble::count(const std::string &notice) const
{
    std::lock_guard held(lock_);
    return static_cast<long>(std::count(notices_.begin(), notices_.end(), notice));
}

bool EngineDouble::wait_for(const std::string &notice, long times, std::chrono::milliseconds patience) const
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (count(notice) < times) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void EngineDouble::forget_notices()
{
    std::lock_guard held(lock_);
    notices_.clear();
}

audiomidi::engine_iocallback EngineDouble::iocallback() { return count_io; }
audiomidi::engine_hardwarecallback EngineDouble::hardwarecallback() { return count_list_change; }

}  // namespace vorl::test
