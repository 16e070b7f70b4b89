// The plug-in scan's status on the global object: the scan's notifications say whether a scan runs,
// a timeout goes to the scan's dialog and changes nothing, and the progress is asked of whatever the
// scan bound.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "global_object.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"

namespace vorl::test {
namespace {

// Plays the part of the scanner by calling the object's notify method with hand-made dictionaries,
// then reads the vstscan attribute to see which state the object took. The dialog and the progress
// source are plain functions bound to symbols, where the object looks them up by name. Symbols
// outlast a test, so each binding is cleared once used.
std::string g_timeout_current;
void fake_timeout_modal(object *, symbol *current) { g_timeout_current = current->name; }
long fake_percent(void *) { return 42; }

class PlugScan : public GlobalObject {
protected:
    static void notify(const char *message, const char *status, std::optional<long> progress)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("status"), gensym(status));
        dictionary_appendsym(d, gensym("current"), gensym("uc_plug.so"));
        // Without a value the key is left out of the dictionary entirely, which is a different
        // case from a progress of 0 or -1.
        if (progress)
            dictionary_appendlong(d, gensym("progress"), *progress);
        notify_with(message, d);
        // The caller owns the dictionary and frees it right after the call, so its contents are
        // valid only during the notification.
        object_free(d);
    }
    static void notify_with(const char *message, void *data)
    {
        using Notify = void (*)(object *, symbol *, symbol *, void *, void *);
        vorl::as_fn<Notify>(zgetfn(global_object(), gensym("notify")))(global_object(), nullptr, gensym(message),
                                                                          nullptr, data);
    }
    static std::string status() { return object_attr_getsym(global_object(), gensym("vstscan"))->name; }
};

TEST_F(PlugScan, NotificationsSayWhetherAScanRuns)
{
    gensym("##setplugpath_vstscan_timeout_modal##")->thing = reinterpret_cast<void *>(fake_timeout_modal);
    struct Case {
        const char *message;
        const char *status;
        std::optional<long> progress;
        const char *after;
    } cases[] = {
        {"scanstatus", "scanning", 40, "scanning..."},
        {"scanstatus", "timeout", 50, "scanning..."},  // the dialog asks; the scan goes on
        {"scanstatus", "timeout_laststatus", std::nullopt, "scanning..."},
        {"uc_other", "scanning", std::nullopt, "scanning..."},
        {"scanstatus_complete", "done", -1, ""},
        {"scanstatus", "scanning", 0, "scanning..."},
        {"scanstatus_complete", "done", std::nullopt, ""},
    };
    // The rows run in order on the same object and each starts from the status the one before
    // left. The "uc_other" row, for example, shows an unrelated message keeping "scanning..."
    // rather than setting it.
    for (const Case &c : cases) {
        notify(c.message, c.status, c.progress);
        EXPECT_EQ(status(), c.after) << c.message << " " << c.status;
    }
    EXPECT_EQ(g_timeout_current, "uc_plug.so");
    // Starts a scan again, so that the empty status checked next can only come from the
    // notification without a dictionary.
    notify("scanstatus", "scanning", 10);
    notify_with("scanstatus", nullptr);
    EXPECT_EQ(status(), "");
    gensym("##setplugpath_vstscan_timeout_modal##")->thing = nullptr;
}

TEST_F(PlugScan, ProgressIsAskedOfTheScanAndMinusOneWithoutIt)
{
    auto progress = [] {
        return vorl::as_fn<long (*)(object *)>(zgetfn(global_object(), gensym("vstscan_getprogress")))(global_object());
    };
    // Asked before anything is bound to the percent symbol, so -1 is the answer for no scan.
    EXPECT_EQ(progress(), -1);
    gensym("##setplugpath_vstscan_percent##")->thing = reinterpret_cast<void *>(fake_percent);
    EXPECT_EQ(progress(), 42);
    gensym("##setplugpath_vstscan_percent##")->thing = nullptr;
}

}  // namespace
}  // namespace vorl::test
