// oldstyle_object.cpp: classes and objects reached through class handles, and objects made by class
// name through the constructor object.
#include "kernel/object/installer.h"
#include "kernel/object/qnew.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"

namespace {

void *instance_of(messlist *list)
{
    vorlclass *c = installed_class(list);
    c->method_list = list;
    return object_alloc(c);
}

}  // namespace

void class_noinlet(messlist **handle)
{
    if (handle && *handle)
        class_setnoinlet(installed_class(*handle));
}

void class_setnoinlet(vorlclass *c)
{
    if (c)
        c->no_inlet = 1;
}

void *newobject(messlist *list)
{
    if (!list) {
        c_setup(nullptr, nullptr, 0, nullptr);
        c_install(&list);
        if (!list)
            return nullptr;
    }
    return instance_of(list);
}

void *c_newobject(messlist *list) { return list ? instance_of(list) : nullptr; }

void *box_obj_new(messlist **handle, method fill)
{
    if (!handle)
        return nullptr;
    if (!*handle) {
        c_setup(nullptr, nullptr, 0, nullptr);
        if (fill)
            fill(nullptr);
        if (installer_record *r = installer_current())
            r->image.flags |= CLASS_FLAG_BOX;
        c_install(handle);
    }
    return *handle ? instance_of(*handle) : nullptr;
}

void *newinstance(symbol *class_name, short ac, atom *av)
{
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return nullptr;
    messlist *m = typedmess_lookup(qnew, class_name, 0);
    if (!m)
        return nullptr;
    return typedmess_fun(qnew, m, class_name, ac, av);
}
