// paramconnector.cpp: the stand-in parameter connector: a "paramconnector" in "nobox" made with its
// patcher, connecting nothing: its menu of connections is empty, no item names a parameter and no box
// has a connection.
#include "parameters/paramconnector/paramconnector.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_class = nullptr;

void *paramconnector_new(object *patcher)
{
    auto *x = g_class && patcher ? static_cast<_paramconnector *>(object_alloc(g_class)) : nullptr;
    if (x)
        x->patcher = patcher;
    return x;
}

// "getmenu" (box, flags, menu out): the boxes' parameter connections as a menu; none yet.
void paramconnector_getmenu(_paramconnector *, object *, long, void **menu)
{
    if (menu)
        *menu = nullptr;
}

// "paramid_foritemindex" (box, chosen item, id out): the parameter of a menu item; none yet.
void paramconnector_paramid_foritemindex(_paramconnector *, object *, long, symbol **id)
{
    if (id)
        *id = nullptr;
}

// "connectionforbox" (box, count, atoms in and out), "setconnectionforbox" (box, count, atoms) and
// "connectionstringforbox" (box, text out): no box is connected, so the answers stay as given.
void paramconnector_connectionforbox(_paramconnector *, object *, long *, atom **) {}
void paramconnector_setconnectionforbox(_paramconnector *, object *, long, atom *) {}
void paramconnector_connectionstringforbox(_paramconnector *, object *, const char **) {}

vorlclass *make_class()
{
    vorlclass *c = class_new("paramconnector", vorl::as_method(paramconnector_new), nullptr,
                             sizeof(_paramconnector), nullptr, AT_OBJECT, 0);
    class_addmethod(c, vorl::as_method(paramconnector_getmenu), "getmenu", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(paramconnector_paramid_foritemindex), "paramid_foritemindex", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(paramconnector_connectionforbox), "connectionforbox", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(paramconnector_setconnectionforbox), "setconnectionforbox", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(paramconnector_connectionstringforbox), "connectionstringforbox", AT_DIRECT,
                    0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void paramconnector_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
