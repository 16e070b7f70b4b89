// startup_steps.h: the project layer's step in the application's start, contributed by name: the class
// "project" with its categories ("project_init").
#pragma once

namespace vorl::project {

void contribute_startup_steps();

}  // namespace vorl::project
