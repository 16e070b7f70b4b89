// advise.cpp: the alerts everything else uses to tell or ask the user something, shown through the
// toolkit's alert (wind_advise_impl). An alert raised off the main thread waits in one pending buffer
// for the main thread's next queue pass; while one waits, or is shown from there, others are dropped.
// Without a display, nothing can be shown: the text goes to the log and the answer is 0.
#include "desktop/advise.h"

#include <atomic>
#include <cstdio>

#include "desktop/desktop.h"
#include "graphics/devices/globalmouse.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

constexpr size_t alert_chars = 256;
constexpr size_t wind_alert_chars = 2048;

// The pending alert: claimed by the one thread that sets the flag, which then fills the text; emptied
// (the flag cleared) by the main thread once that alert has been answered.
std::atomic<bool> s_warn_pending{false};
char s_wind_warn_buf[alert_chars];

// The one-shot flags of the next wind_advise; main thread only.
bool g_vorl_advise_nocancel = false;
bool g_vorl_advise_nosave = false;

long show(void *view, const char *message, const char *explanation, const char *first, const char *second,
          const char *third, bool enable_first = true, bool enable_second = true)
{
    if (!message)
        return 0;
    if (!vorl::graphics::window_system_present()) {
        vorllogger_log(nullptr, VORLLOG_WARN, "%s", message);
        return 0;
    }
    return wind_advise_impl(view, message, explanation ? explanation : "", first, second, third, enable_first,
                            enable_second, 1);
}

// The text of a format and its arguments, cut to the buffer; an absent format gives the empty text.
template <size_t N>
void format_text(char (&text)[N], const char *format, va_list args)
{
    if (format)
        std::vsnprintf(text, N, format, args);
}

void show_ok(const char *text) { show(nullptr, text, "", "OK", nullptr, nullptr); }

void warn_exec(void *, symbol *, long, atom *)
{
    show_ok(s_wind_warn_buf);
    s_warn_pending.store(false, std::memory_order_release);
}

// The native window of a window object, which the alert is shown over; null: no window.
void *native_window(object *window)
{
    static symbol *const getsyswind = gensym("getsyswind");
    return window && zgetfn(window, getsyswind) ? object_method(window, getsyswind) : nullptr;
}

}  // namespace

void ouchstring_va(const char *format, va_list args)
{
    char text[alert_chars] = {};
    format_text(text, format, args);
    if (systhread_ismainthread()) {
        show_ok(text);
        return;
    }
    bool expected = false;
    if (!s_warn_pending.compare_exchange_strong(expected, true, std::memory_order_acquire))
        return;
    std::snprintf(s_wind_warn_buf, sizeof s_wind_warn_buf, "%s", text);
    defer(nullptr, vorl::as_method(warn_exec), nullptr, 0, nullptr);
}

void ouchstring(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ouchstring_va(format, args);
    va_end(args);
}

long advise(const char *format, ...)
{
    char text[alert_chars] = {};
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    return show(nullptr, text, nullptr, "Yes", "No", "Cancel");
}

long advise_explain(const char *message, const char *explanation, const char *first, const char *second,
                    const char *third)
{
    return show(nullptr, message, explanation, first, second, third);
}

long wind_advise(object *window, const char *format, ...)
{
    void *view = native_window(window);
    char text[wind_alert_chars] = {};
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    const long answer = show(view, text, nullptr, "Save", "Cancel", "Don't Save", !g_vorl_advise_nosave,
                             !g_vorl_advise_nocancel);
    g_vorl_advise_nosave = false;
    g_vorl_advise_nocancel = false;
    return answer;
}

long wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                         const char *second, const char *third)
{
    return show(native_window(window), message, explanation, first, second, third);
}

void wind_nocancel() { g_vorl_advise_nocancel = true; }
void wind_nosave() { g_vorl_advise_nosave = true; }
void wind_clearnocancel() { g_vorl_advise_nocancel = false; }
void wind_clearnosave() { g_vorl_advise_nosave = false; }
