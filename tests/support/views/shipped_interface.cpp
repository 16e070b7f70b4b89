// shipped_interface.cpp: reading the shipped interface description for the tests of what it defines.
#include "support/views/shipped_interface.h"

#include "vorl/menu.h"
#include "vorl/path.h"

namespace vorl::test {

const std::string &shipped_interfaces_folder()
{
    static const std::string folder = std::string(VORL_TEST_DATA_DIR) + "/../../resources/interfaces/";
    return folder;
}

bool read_shipped_interface()
{
    short path = 0;
    char name[VORL_PATH_CHARS];
    if (path_frompathname((shipped_interfaces_folder() + "vorlinterface.json").c_str(), &path, name) != 0)
        return false;
    static const long read = jmenu_interface_fromjsonfile(name, path);
    path_setdefault(path, 0);
    return read == 0;
}

}  // namespace vorl::test
