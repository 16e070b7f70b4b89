// postrow.h: one posted line as the console keeps it, from the posting thread onwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vorl/base.h"

struct Postrow {
    symbol *name = nullptr;  // what the source calls itself; the empty symbol (null before symbols exist)
    std::string text;        // without its trailing run of carriage returns and line feeds
    int8_t kind = 0;         // 0 post, 1 error, 2 warning, 3 bug report
    uint8_t flags = 0;       // the post flags
    int64_t badge = 0;       // a number the source supplies with a kind-4 post
    double time = 0;         // logical time of the posting thread's scheduler, in milliseconds
};

// A new row of a line from no object.
std::unique_ptr<Postrow> postrow_new(long kind, long flags, const char *text);
