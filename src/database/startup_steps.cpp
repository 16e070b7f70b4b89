// startup_steps.cpp: the database layer's steps, under the names the application's start and shut-down
// run them by, and the classes that the patcher interface's set-up registers for the search, the
// collections and the query-by-kind object.
#include "database/startup_steps.h"

#include "database/collections/collection.h"
#include "database/querykind/querykind.h"
#include "database/search/unibrowser_search.h"
#include "database/userhistory/userhistory.h"
#include "database/vorldb/vorldb.h"
#include "kernel/startup/startup_table.h"
#include "patcher/jpatcher_api.h"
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
    vorl::patcher::set_api_init_step("unibrowser_search_initclass", unibrowser_search_initclass);
    vorl::patcher::set_api_init_step("querykind_initclass", querykind_initclass);
    vorl::patcher::set_api_init_step("collection_initclass", collection_initclass);
}
