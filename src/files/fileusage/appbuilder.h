// appbuilder.h: the application builder's hook that the application's patcher table answers with.
#pragma once

#include <cstdint>

// Logs a file copied into a standalone: there is no standalone build, so nothing is logged. 0.
long appbuilder_logfile_forstandalonecopy(const char *name, short path, uint32_t type);
