// parameter_start.cpp: starts the object machinery and the parameter system once.
#include "support/parameters/parameter_start.h"

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "parameters/object/object_parameter.h"
#include "support/kernel/core_double.h"
#include "parameters/startup_steps.h"

namespace vorl::test {

void start_parameters()
{
    static const bool started = [] {
        obex_init();
        qnew_init();  // boxes made by name (custom units) are made through the constructor object
        parameter_init();
        // Box classes that report and take a value become parameter classes, as in the application.
        core_double().set_parameter_support([](vorlclass *c) { class_parameter_init(c); }, object_parameter_alloc);
        return true;
    }();
    (void)started;
}

}  // namespace vorl::test
