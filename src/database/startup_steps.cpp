// startup_steps.cpp: the database layer's steps, under the names the application's start and shut-down
// run them by.
#include "database/startup_steps.h"

#include "database/userhistory/userhistory.h"
#include "database/vorldb/vorldb.h"
#include "kernel/startup/startup_table.h"
#include "vorl/database.h"

void vorl::database::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("vorldb_listener_init", vorldb_listener_init);
    contribute("db_init", db_init);
    contribute("vorldb_startup", vorldb_startup);
    contribute("vorldb_new", vorldb_new);
    // The history of typed entries is written at shut-down, and then let go.
    contribute("userhistory_save", [] {
        userhistory_save();
        userhistory_free();
    });
}
