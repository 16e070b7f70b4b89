// startup_steps.h: the database layer's steps in the application's start, contributed by name: the
// database's listener, made before anything can change ("vorldb_listener_init"), binding
// the SQL class's operations ("db_init"), the file database's set-up ("vorldb_startup") and its opening
// at the end of the start ("vorldb_new"); at shut-down the history of typed entries saved
// ("userhistory_save").
#pragma once

namespace vorl::database {

void contribute_startup_steps();

}  // namespace vorl::database
