// startup_steps.cpp: the networking layer's steps, under the names the start-up runs them by.
#include "remote/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "remote/server/remotevorlpathsync.h"
#include "remote/web/jweb.h"

void vorl::remote::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("cweb_initclass", cweb_initclass);
    contribute("remotevorlpathsync_initclass", remotevorlpathsync_initclass);
}
