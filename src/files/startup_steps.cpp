// startup_steps.cpp: the file layer's steps, under the names the kernel's start runs them by.
#include "files/startup_steps.h"

#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "kernel/startup/startup_table.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/obfile.h"

void vorl::files::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("path_initappname", path_initappname);
    contribute("path_getappfileref", path_getappfileref);
    contribute("jsonreader_initclass", jsonreader_initclass);
    contribute("jsonwriter_initclass", jsonwriter_initclass);
    contribute("fileformat_init", fileformat_init);
    contribute("path_init", path_init);
    contribute("obfile_init", obfile_init);
}
