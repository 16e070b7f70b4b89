// main.cpp: the vorl executable. The application runs as the runtime target (flags 6), or as the
// background server instance (70) when its command line holds "--sms". It opens the documents its
// command line names and, having no windows yet, runs its main loop until it is told to quit or gets
// SIGINT or SIGTERM; either way the shut-down runs in order.
#include <cstring>

#include "app/core/command_line.h"
#include "app/core/nested_loop.h"
#include "app/startup/startup.h"
#include "platform/process.h"

int main(int argc, char **argv)
{
    vorlapp_catch_quit_signals();
    int flags = 6;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sms") == 0)
            flags = 70;
    vorl_early_startup(flags);
    vorl_startup();
    vorlapp_process_command_line(vorl::platform::process_arguments());
    vorlapp_run();
    vorl_shutdown();
    return 0;
}
