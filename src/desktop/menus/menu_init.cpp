// menu_init.cpp: the one-time set-up of commands and menus: the classes of their records, registered in
// "nobox", and the registries.
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::desktop::menus {

Classes &classes()
{
    static Classes c;
    return c;
}

}  // namespace vorl::desktop::menus

void jmenu_init(void)
{
    using namespace vorl::desktop::menus;
    if (classes().command)
        return;
    register_command_classes();
    register_path_classes();
    register_popup_classes();
}
