// jpatcher_classfactory.cpp: the factories through which a patcher makes the boxes of its class
// namespace: "box" patchers use the old-style object maker bound to "#N"; every other namespace has
// one factory of its own, registered under the name space "jpatcher_classfactory", made on first use.
#include "patcher/boxes/jpatcher_classfactory.h"

#include <atomic>

#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// A creation function: (namespace, class name, count, atoms) to the new object.
using create_fn = object *(*)(symbol *, symbol *, long, atom *);

struct classfactory {
    object ob;
    symbol *name_space;
    method create;
};

std::atomic<vorlclass *> g_factory_class{nullptr};

symbol *factory_space()
{
    static symbol *const s = gensym("jpatcher_classfactory");
    return s;
}

}  // namespace

void jpatcher_classfactory_initclass()
{
    static vorlclass *const made = [] {
        vorlclass *c = class_new("jpatcher_classfactory", vorl::as_method(jpatcher_classfactory_new), nullptr,
                                 sizeof(classfactory), nullptr, AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(jpatcher_classfactory_anything), "anything", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_factory_class.store(made, std::memory_order_release);
}

object *jpatcher_classfactory_new(symbol *name_space, method create)
{
    vorlclass *c = g_factory_class.load(std::memory_order_acquire);
    auto *x = c ? static_cast<classfactory *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->name_space = name_space;
    x->create = create;
    return &x->ob;
}

object *jpatcher_classfactory_anything(object *factory, symbol *message, long argc, atom *argv)
{
    auto *x = reinterpret_cast<classfactory *>(factory);
    object *made = x->create ? vorl::as_fn<create_fn>(x->create)(x->name_space, message, argc, argv)
                             : object_new_typed(x->name_space, message, argc, argv);
    g_vorl_newest.store(made, std::memory_order_release);
    return made;
}

object *jpatcher_getclassfactory(_jpatcher *p)
{
    if (!p || !p->classnamespace || p->classnamespace == _common_symbols->s_box)
        return static_cast<object *>(_common_symbols->s_pound_N->thing);
    if (object *found = object_findregistered(factory_space(), p->classnamespace))
        return found;
    return jpatcher_classfactory_register(p->classnamespace, nullptr);
}

object *jpatcher_classfactory_register(symbol *name_space, method create)
{
    if (object *found = object_findregistered(factory_space(), name_space))
        return found;
    object *made = jpatcher_classfactory_new(name_space, create);
    return made ? object_register(factory_space(), name_space, made) : nullptr;
}
