// post.cpp: the kernel's reporting calls. Each formats one line on the caller's stack and hands it,
// with the speaking object and its kind, to the application's console through the core interface; cpost
// writes to the log only.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_cast.h"
#include "kernel/post/post.h"
#include "logging/line_format.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kLineFlags = 7;  // complete, partial and show now: every line is a row of its own

// Whether cpost writes: unknown until its first call reads VORL_LOGGING.
enum : int { kCpostUnknown = -1, kCpostLogs = 0, kCpostSilent = 1 };
std::atomic<int> s_cpost_switch{kCpostUnknown};

bool cpost_silent()
{
    int state = s_cpost_switch.load(std::memory_order_relaxed);
    if (state == kCpostUnknown) {
        // Racing first calls read the same environment and store the same answer.
        const char *value = std::getenv("VORL_LOGGING");
        state = (value && std::strcmp(value, "disabled") == 0) ? kCpostSilent : kCpostLogs;
        s_cpost_switch.store(state, std::memory_order_relaxed);
    }
    return state == kCpostSilent;
}

}  // namespace

void object_post_va(object *x, long kind, const char *fmt, va_list args)
{
    char line[vorl::kLineBufferSize];
    vorl::format_line(line, fmt, args);
    vorlcore_object_poststring(x, kind, kLineFlags, line);
}

void post(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(nullptr, POST_KIND_POST, fmt, args);
    va_end(args);
}

void error(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(nullptr, POST_KIND_ERROR, fmt, args);
    va_end(args);
}

void warn(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(nullptr, POST_KIND_WARNING, fmt, args);
    va_end(args);
}

void bug(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(nullptr, POST_KIND_BUG, fmt, args);
    va_end(args);
}

void object_post(object *x, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(x, POST_KIND_POST, fmt, args);
    va_end(args);
}

void object_error(object *x, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(x, POST_KIND_ERROR, fmt, args);
    va_end(args);
}

void object_warn(object *x, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(x, POST_KIND_WARNING, fmt, args);
    va_end(args);
}

void object_bug(object *x, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(x, POST_KIND_BUG, fmt, args);
    va_end(args);
}

void poststring(const char *text) { post("%s", text ? text : ""); }

void xsetpost(void) { poststring("\n"); }

// The name is the whole text of the line, never a format.
void post_dosym(object *x, symbol *s) { object_post(x, "%s", s->name); }

void error_dosym(object *x, symbol *s) { object_error(x, "%s", s->name); }

void post_sym(object *x, symbol *s) { defer_medium(x, vorl::as_method(post_dosym), s, 0, nullptr); }

void error_sym(object *x, symbol *s) { defer_medium(x, vorl::as_method(error_dosym), s, 0, nullptr); }

void cpost(const char *fmt, ...)
{
    if (cpost_silent())
        return;
    char line[vorl::kLineBufferSize];
    va_list args;
    va_start(args, fmt);
    vorl::format_line(line, fmt, args);
    va_end(args);
    vorllogger_log(nullptr, VORLLOG_INFO, "%s", line);
}
