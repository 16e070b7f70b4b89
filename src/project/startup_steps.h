// startup_steps.h: the project layer's steps in the application's start and shut-down, contributed by
// name: the class "project" with its categories ("project_init"), and at shut-down the default project
// folders removed when they hold no file ("project_shutdown").
#pragma once

namespace vorl::project {

void contribute_startup_steps();

}  // namespace vorl::project
