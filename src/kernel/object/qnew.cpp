// qnew.cpp: the class "#N" and its one instance, through which old-style constructors are reached by
// class name.
#include "kernel/object/qnew.h"

#include "vorl/class.h"
#include "vorl/commonsyms.h"

std::atomic<object *> g_vorl_qnewobj{nullptr};
std::atomic<object *> g_vorl_newest{nullptr};

namespace {
vorlclass *s_qnew_class = nullptr;
}  // namespace

void qnew_init()
{
    if (s_qnew_class)
        return;
    // Instances are the bare header; the class is not callable by message.
    s_qnew_class = class_new("#N", nullptr, nullptr, sizeof(object), nullptr, AT_DIRECT, 0);
    run_class_registration(s_qnew_class);
    class_register(_common_symbols->s_nobox, s_qnew_class);
    auto *x = static_cast<object *>(object_alloc(s_qnew_class));
    g_vorl_qnewobj.store(x, std::memory_order_release);
    _common_symbols->s_pound_N->thing = x;
}
