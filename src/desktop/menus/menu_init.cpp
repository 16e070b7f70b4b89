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

vorlclass *register_record_class(const char *name, method free_fn, long size)
{
    vorlclass *c = class_new(name, nullptr, free_fn, size, nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

symbol *or_empty(symbol *s) { return s ? s : _common_symbols->s_empty; }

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
