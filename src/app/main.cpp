// main.cpp: the vorl executable. Started as "vorl" it is the editor (flags 0x1, 0x41 as the background
// server instance with "--sms"); started through the link "vorl-runtime" it is the runtime (6, or 70).
// It opens the documents its command line names and, having no windows yet, runs its main loop until it
// is told to quit or gets SIGINT or SIGTERM; either way the shut-down runs in order.
#include "app/core/command_line.h"
#include "app/core/nested_loop.h"
#include "app/startup/startup.h"
#include "platform/process.h"

int main(int argc, char **argv)
{
    vorlapp_catch_quit_signals();
    vorl_early_startup(vorlapp_target_flags(argc > 0 ? argv[0] : "", vorl::platform::process_arguments()));
    vorl_startup();
    vorlapp_process_command_line(vorl::platform::process_arguments());
    vorlapp_run();
    vorl_shutdown();
    return 0;
}
