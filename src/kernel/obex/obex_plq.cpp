// obex_plq.cpp: fetching the video extension's functions from the interface object it binds to
// "pallox". Until the extension is loaded every call tries again; once all were found the table
// stays.
#include "kernel/obex/obex_plq.h"

#include <array>
#include <atomic>
#include <mutex>

#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::plq::function_table;

struct table_slot {
    const char *name;
    method function_table::*slot;
};

constexpr std::array<table_slot, 11> slots{{
    {"exp_plq_object_getmethod", &function_table::object_getmethod},
    {"exp_plq_object_findregistered", &function_table::object_findregistered},
    {"exp_vorl_plq_obex_plqob_get", &function_table::obex_plqob_get},
    {"exp_vorl_plq_method_is_attr", &function_table::method_is_attr},
    {"exp_vorl_plq_method_is_undocumented", &function_table::method_is_undocumented},
    {"exp_vorl_plq_method_is_groupreference", &function_table::method_is_groupreference},
    {"exp_vorl_plq_obex_attrlist_get", &function_table::obex_attrlist_get},
    {"exp_plq_mop_ioproc_tosym", &function_table::mop_ioproc_tosym},
    {"exp_vorl_plq_classex_get", &function_table::classex_get},
    {"exp_vorl_defer_method", &function_table::defer_method},
    {"exp_vorl_plq_usurp_method", &function_table::usurp_method},
}};

function_table s_table{};
std::atomic<bool> s_complete{false};
std::mutex s_fill_mutex;

}  // namespace

const function_table &vorl::plq::functions() { return s_table; }

long obex_plq_init(void)
{
    if (s_complete.load(std::memory_order_acquire))
        return 1;
    std::lock_guard lock(s_fill_mutex);
    if (s_complete.load(std::memory_order_relaxed))
        return 1;
    static symbol *const pallox = gensym("pallox");
    auto *extension = static_cast<object *>(std::atomic_ref<void *>(pallox->thing).load(std::memory_order_acquire));
    if (!extension)
        return 0;
    // A corrupt interface object answers nullfn for every name: that is no function of the extension.
    function_table found{};
    for (const table_slot &s : slots) {
        method fn = zgetfn(extension, gensym(s.name));
        if (!fn || fn == nullfn)
            return 0;
        found.*s.slot = fn;
    }
    s_table = found;
    s_complete.store(true, std::memory_order_release);
    return 1;
}

object *plq_object_findregistered(symbol *name)
{
    if (!obex_plq_init())
        return nullptr;
    return static_cast<object *>(s_table.object_findregistered(name));
}
