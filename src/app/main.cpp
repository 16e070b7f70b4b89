// main.cpp: the vorl executable. The application runs as the runtime target (flags 6), or as the
// background server instance (70) when its command line holds "--sms".
#include <cstring>

#include "app/startup/startup.h"

int main(int argc, char **argv)
{
    int flags = 6;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sms") == 0)
            flags = 70;
    vorl_early_startup(flags);
    vorl_startup();
    vorl_shutdown();
    return 0;
}
