// obex_shutdown.cpp: the end of the extension layer at quit: background tasks, the application's
// parameter state and the class reference loader go.
#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/class_internal.h"
#include "kernel/system/backgroundtask.h"
#include "vorl/obex.h"

void obex_shutdown(void)
{
    backgroundtask_terminate();
    vorlcore_parameter_free();
    class_ref_loader_release();
}
