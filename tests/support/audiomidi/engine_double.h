// engine_double.h: the audio engine as the device, file and plug-in objects meet it, for their tests.
// Its global object is bound to "dsp" for the double's life (what was bound before comes back after)
// and keeps the notices it is sent ("notifyabouttostart", "notifystopped", "sr 48000", "iovs 256"); it
// makes the objects by class name in "nobox" and calls their methods by name with untyped words, as the
// engine does; and it hands out an audio callback and a device-list callback that count their calls and
// keep what the last call was given.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "audiomidi/engine/engine_interface.h"
#include "kernel/base/method_call.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

class EngineDouble {
public:
    EngineDouble();
    ~EngineDouble();
    EngineDouble(const EngineDouble &) = delete;
    EngineDouble &operator=(const EngineDouble &) = delete;

    // The global object, which is also the owner the double gives the objects it makes.
    object *global() const { return global_; }

    // A new object of the class in "nobox", made with the words; null when none was made.
    template <class... Args>
    object *make(const char *classname, Args... args) const
    {
        void *words[8] = {as_word(args)...};
        return static_cast<object *>(object_new_imp(gensym("nobox"), gensym(classname), words[0], words[1],
                                                    words[2], words[3], words[4], words[5], words[6], words[7]));
    }
    // The method's answer read as a signed integer.
    template <class... Args>
    static intptr_t call(object *x, const char *name, Args... args)
    {
        return reinterpret_cast<intptr_t>(call_method(x, gensym(name), args...));
    }

    // The notices, oldest first, each its name and its value's text joined by a blank.
    std::vector<std::string> notices() const;
    long count(const std::string &notice) const;
    // Waits until the notice came at least `times` times: whether it did within the patience.
    bool wait_for(const std::string &notice, long times = 1,
                  std::chrono::milliseconds patience = std::chrono::seconds(10)) const;
    void forget_notices();

    // Callbacks to register with an object made with global() as its owner.
    static audiomidi::engine_iocallback iocallback();
    static audiomidi::engine_hardwarecallback hardwarecallback();

    // What the audio callback saw: its calls, and the counts of its last call.
    std::atomic<long> callbacks{0};
    std::atomic<int64_t> last_inputs{-1}, last_outputs{-1}, last_frames{-1};
    // The device-list callback's calls.
    std::atomic<long> list_changes{0};

    // Internal: a notice the global object received.
    void note(std::string notice);

private:
    object *global_ = nullptr;
    void *previous_ = nullptr;
    mutable std::mutex lock_;
    std::vector<std::string> notices_;
};

}  // namespace vorl::test
