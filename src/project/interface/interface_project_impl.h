// interface_project_impl.h: the project layer's side of the file layer's project table: the default
// project folders, the current project's lookup of a file and the projects of device patchers; packages
// keep the file layer's answer (no project has packages of its own yet).
#pragma once

#include "files/interface/interface_project.h"

namespace vorl::project {

interface_project &project_interface();

}  // namespace vorl::project
