// object_poststring.cpp: one posted line on its way: a row for the console, a copy for the log.
#include "app/console/object_poststring.h"

#include <atomic>
#include <string>

#include "kernel/interface/vorlcore_interface.h"
#include "objects/print/print.h"
#include "vorl/post.h"

namespace {

constexpr long kKindOnBehalf = 4;  // posted for another source; listed as an ordinary post

std::atomic<long> s_dropped_rows{0};

// Queues the line as a row; a row that does not fit is lost and counted.
void console_poststring(symbol *name, long kind, long flags, const char *text)
{
    std::unique_ptr<Postrow> row = postrow_new(kind == kKindOnBehalf ? long{POST_KIND_POST} : kind, flags, text);
    if (name)
        row->name = name;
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

// The row and the log line name the source as it names itself ("print" boxes: their label).
void object_poststring(object *x, long kind, long flags, const char *text)
{
    if (!text)
        text = "";
    symbol *name = x ? vorl::objects::post_source_name(x) : nullptr;
    console_poststring(name, kind, flags, text);
    if (kind == POST_KIND_ERROR)
        error_dispatch(x, name ? name->name : "", text);
    if (name && name->name[0])
        vorlcore_log_posted_line(kind, (std::string(name->name) + ": " + text).c_str());
    else
        vorlcore_log_posted_line(kind, text);
}
