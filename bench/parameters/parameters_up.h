// parameters_up.h: brings up, for a benchmark of the parameter layer through real patchers, the patcher
// layer and the parameter classes, with the kernel's parameter calls forwarded to the parameter layer as
// the application forwards them (later calls do nothing more).
#pragma once

#include "../support/patcher_up.h"
#include "kernel/interface/interface_vorlcore.h"
#include "parameters/object/object_parameter.h"
#include "parameters/startup_steps.h"
#include "vorl/loader.h"
#include "vorl/parameter.h"

namespace vorl::bench {

// The application's forwarding of the kernel's parameter calls to the parameter layer.
class ParameterTable final : public interface_vorlcore {
public:
    void init_class_parameters(vorlclass *c) override { ::class_parameter_init(c); }
    void alloc_parameter(object *x) override { ::object_parameter_alloc(x); }
};

inline void parameters_up()
{
    static const bool done = [] {
        // The loader's creation messages join the object maker as it is made, so they must be linked in.
        volatile auto keep_linked = &qnew_register_vorlpatcher;
        (void)keep_linked;
        patcher_up();
        parameter_init();
        static ParameterTable table;
        vorlcore_set_interface(&table);
        return true;
    }();
    (void)done;
}

}  // namespace vorl::bench
