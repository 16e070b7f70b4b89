// post.cpp: the kernel's reporting calls. Each formats one line on the caller's stack and hands it,
// with the speaking object and its kind, to the application's console through the core interface; cpost
// writes to the log only. Whole values (a named string, an atom array as JSON, a dictionary as its plain
// text) are never cut, so each is built in a block of its own size.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/interface/vorlcore_interface.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/post/post.h"
#include "logging/line_format.h"
#include "logging/vorllog.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/namedvalue.h"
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

// Posting one atom's label text (a number is followed by a blank) as a console line.
void postatom(atom *a)
{
    if (!a)
        return;
    std::array<char, vorl::kNumberTextSize> scratch;
    const auto label = vorl::atom_label_text(*a, scratch);
    if (!label)
        return;
    // A longer text is cut to the line buffer (the console line holds less still).
    char line[2056];
    constexpr std::size_t max_text = sizeof line - 2;  // room for the blank and the zero
    std::size_t n = 0;
    if (label->dollar)
        line[n++] = '$';
    const std::size_t copied = std::min(label->text.size(), max_text - n);
    std::memcpy(line + n, label->text.data(), copied);
    n += copied;
    line[n++] = ' ';
    line[n] = '\0';
    poststring(line);
}

// Posting whole values to the console: a named string, an atom array as JSON and a
// dictionary as its plain text. These lines are never cut, so each is built in a block of its own size.
namespace {

constexpr long kValueFlags = 23;  // the formatted lines' flags, and the mark of a whole value

// "<what> <name> = <quote><text><quote>" in a new block, the name "<unknown>" for a value not
// registered; null when no block can be had.
char *value_line(const char *what, symbol *name, const char *text, const char *quote)
{
    const char *shown = name ? name->name : "<unknown>";
    const std::size_t size =
        std::strlen(what) + std::strlen(shown) + std::strlen(text) + 2 * std::strlen(quote) + sizeof " " + sizeof " = ";
    auto *line = static_cast<char *>(sysmem_newptr(size));
    if (line)
        std::snprintf(line, size, "%s %s = %s%s%s", what, shown, quote, text, quote);
    return line;
}

// Posts a block whole and frees it; nothing for a null block.
void post_block(object *x, long kind, char *text)
{
    if (!text)
        return;
    vorlcore_object_poststring(x, kind, kValueFlags, text);
    sysmem_freeptr(text);
}

}  // namespace

void object_poststringobj(object *x, _string *s, long kind)
{
    if (!s)
        return;
    symbol *name = stringobj_namefromptr(&s->ob);
    char *line = nullptr;
    {
        vorl::strings::ReadGuard hold(s);
        const char *text = string_getptr(s);
        line = value_line("string", name, text ? text : "", "\"");
    }
    post_block(x, kind, line);
}

void object_postatomarray(object *x, _atomarray *a, long kind)
{
    static symbol *const writeatomarray = gensym("writeatomarray");
    if (!a)
        return;
    auto *writer = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_jsonwriter));
    if (!writer)
        return;
    char **output = nullptr;
    if (!vorl::call_method(writer, writeatomarray, a) && !vorl::call_method(writer, _common_symbols->s_getoutput, &output) &&
        output && *output)
        post_block(x, kind, value_line("array", arrayobj_namefromptr(&a->ob), *output, ""));
    object_free(writer);  // and its output with it
}

void object_postdictionary(object *x, _dictionary *d, long kind)
{
    char *text = nullptr;
    if (dictionary_stringify(d, &text) != VORL_ERR_NONE)
        return;
    if (*text)
        vorlcore_object_poststring(x, kind, kValueFlags, text);
    sysmem_freeptr(text);
}
