// object_poststring.cpp: one posted line on its way: a row for the console, a copy for the log.
#include "app/console/object_poststring.h"

#include <atomic>

#include "kernel/core/vorlcore_interface.h"
#include "vorl/post.h"

namespace {

constexpr long kKindOnBehalf = 4;  // posted for another source; listed as an ordinary post

std::atomic<long> s_dropped_rows{0};

// Queues the line as a row; a row that does not fit is lost and counted.
void console_poststring(long kind, long flags, const char *text)
{
    std::unique_ptr<Postrow> row = postrow_new(kind == kKindOnBehalf ? long{POST_KIND_POST} : kind, flags, text);
    if (vorl::console_postqueue().enqueue({&row, 1}))
        s_dropped_rows.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace vorl {

Postqueue &console_postqueue()
{
    static Postqueue queue;
    return queue;
}

long console_dropped_rows() { return s_dropped_rows.load(std::memory_order_relaxed); }

}  // namespace vorl

// The row names no source yet: there are no objects to answer for themselves.
void object_poststring(object *, long kind, long flags, const char *text)
{
    if (!text)
        text = "";
    console_poststring(kind, flags, text);
    vorlcore_log_posted_line(kind, text);
}
