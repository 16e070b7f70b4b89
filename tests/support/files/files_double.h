// files_double.h: the recording double of the file layer's tests and of those above it: the kernel's
// double, also standing for the file layer's window table (the explaining alert, the frontmost patcher
// and bringing the windows to the front) and answering the kernel's questions about externals with the
// file layer's own answers, as the application's table does. Their test main installs it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "files/interface/interface_wind.h"
#include "support/kernel/core_double.h"

namespace vorl::test {

// An explaining alert shown: the window it is over, its texts (null ones empty).
struct AdviseRequest {
    object *window;
    std::string message;
    std::string explanation;
    std::string first;
    std::string second;
};

class FilesDouble : public CoreDouble, public interface_wind {
public:
    void install() override;
    void clear() override;

    // What externals say about themselves and whether they may be tried: the file layer's answers.
    _dictionary *external_info(const char *name, short path) override;
    short preload_external(const char *name, short path) override;

    // The frontmost patcher, set with set_frontmost (null: none).
    object *frontmost_or_vorlwindow() override { return frontmost_.load(); }
    void set_frontmost(object *patcher) { frontmost_.store(patcher); }

    // The explaining alert is recorded and answered with set_advise_answer's button (the start: -1, none
    // shown).
    long advise_explain(object *window, const char *message, const char *explanation, const char *first,
                        const char *second, const char *third, long flag) override;
    void set_advise_answer(long answer) { advise_answer_.store(answer); }
    std::vector<AdviseRequest> advise_requests() const
    {
        std::lock_guard lock(mutex_);
        return advise_requests_;
    }

    // How many times the windows were asked to come to the front.
    void bringalltofront() override { ++fronts_; }
    long brought_to_front() const { return fronts_.load(); }

private:
    mutable std::mutex mutex_;
    std::atomic<long> fronts_{0};
    std::atomic<object *> frontmost_{nullptr};
    std::vector<AdviseRequest> advise_requests_;
    std::atomic<long> advise_answer_{-1};
};

// The double the test main installed, which is a FilesDouble in the programs of the file layer and above.
FilesDouble &files_double();

}  // namespace vorl::test
