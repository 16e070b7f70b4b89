// record_bench_owner.h: the owner the parameter-record benchmarks give their records: an object whose
// attribute "valueof" holds one number, made once the parameter system is up.
#pragma once

#include <cstddef>

#include "../support/kernel_up.h"
#include "kernel/oldstyle/qnew.h"
#include "parameters/startup_steps.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"

namespace vorl::bench::parameters {

struct RecordOwner {
    object ob;
    double valueof;
};

// A new owner (free with object_free); the first call starts the kernel and the parameter system.
inline RecordOwner *record_owner_new()
{
    static vorlclass *const c = [] {
        vorl::bench::kernel_up();
        qnew_init();
        parameter_init();
        vorlclass *made = class_new("bench_param_owner", nullptr, nullptr, sizeof(RecordOwner), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("valueof", _common_symbols->s_float64, 0, nullptr,
                                                                  nullptr, offsetof(RecordOwner, valueof))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<RecordOwner *>(object_alloc(c));
}

}  // namespace vorl::bench::parameters
