// path_sysname.cpp: folders of the application's own, found by name beside its support files or its
// executable. The search path and the project are not looked through yet: the application's folders
// are all that its own services (icons, start-up folders) ask for.
#include <initializer_list>

#include "vorl/path.h"

vorl_err path_sysnameinpath(const char *name, short *path)
{
    if (!name || !name[0] || !path)
        return VORL_ERR_GENERIC;
    for (const short folder : {path_getsupportpath(), path_getapppath()}) {
        short found = 0;
        if (folder && path_getpath(folder, name, &found) == VORL_ERR_NONE && found) {
            *path = found;
            return VORL_ERR_NONE;
        }
    }
    return VORL_ERR_GENERIC;
}
