// project_bench_up.h: what the project benchmarks share: the kernel, the file formats, the class
// "project" and the zip object up once, and the registered identifier of a folder.
#pragma once

#include <filesystem>

#include "../support/kernel_up.h"
#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/vorlzlib/vorlzlib.h"
#include "project/object/project_class.h"
#include "vorl/path.h"

namespace vorl::bench {

inline void project_bench_up()
{
    static const bool once = [] {
        kernel_up();
        qnew_init();
        fileformat_init();
        project_init();
        vorlzlib_initclass();
        return true;
    }();
    (void)once;
}

inline short project_bench_folder(const std::filesystem::path &folder)
{
    short id = 0;
    char name[VORL_PATH_CHARS] = "";
    path_frompathname(folder.c_str(), &id, name);
    return id;
}

}  // namespace vorl::bench
