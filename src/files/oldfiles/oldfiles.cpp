// oldfiles.cpp: reading whole files for the older patcher forms, and telling their heads apart.
#include "files/oldfiles/oldfiles.h"

#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::oldfiles {

vorl_err read_whole(const char *name, short path, char ***h, bool as_text)
{
    *h = nullptr;
    sysfile_handle file = nullptr;
    vorl_err err = path_opensysfile(name, path, &file, READ_PERM);
    if (err)
        return err;
    if (as_text) {
        *h = sysmem_newhandle(0);
        err = *h ? sysfile_readtextfile(file, *h, 0, 0) : VORL_ERR_GENERIC;
    } else {
        err = sysfile_readtohandle(file, h);
    }
    sysfile_close(file);
    if (err) {
        sysmem_freehandle(*h);
        *h = nullptr;
    }
    return err;
}

Head head_of(std::span<const unsigned char> bytes)
{
    if (bytes.size() < 4)
        return Head::bad;
    if (bytes[3] == 1)
        return Head::oldest_form;
    const uint32_t version = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return version == 2 || version == 3 ? Head::readable : Head::bad;
}

}  // namespace vorl::oldfiles
