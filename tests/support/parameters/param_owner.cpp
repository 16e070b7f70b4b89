// param_owner.cpp: the test owner's class, registered on first use.
#include "support/parameters/param_owner.h"

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/systhread.h"

namespace vorl::test {

namespace {

// Gives tests an object whose attribute setter logs each write. A write to "valueof" lands in this
// setter, which stores the number and appends one entry to each of three vectors, so the same
// index in all three describes the same write. An empty write stores and logs nothing. The vectors
// belong to the object: they are made with it and deleted when it is freed.
long valueof_set(ParamOwner *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    x->valueof = atom_getfloat(av);
    x->writes->push_back(x->valueof);
    const eventcontext *context = eventcontext_get();
    // A context value is logged just for kind 9: kind 9 with value 4 logs 4, while another kind,
    // or no context, logs 0.
    x->codes->push_back(context && context->kind == 9 ? context->value : 0);
    x->on_main->push_back(systhread_ismainthread() != 0);
    return 0;
}

void owner_free(ParamOwner *x)
{
    delete x->writes;
    delete x->codes;
    delete x->on_main;
}

vorlclass *owner_class()
{
    // The class is built on the first call rather than at static initialisation, because it reads
    // _common_symbols, which the object machinery must have set up by then.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("test_param_owner", nullptr, as_method(owner_free), sizeof(ParamOwner), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("valueof", _common_symbols->s_float64, 0, nullptr,
                                                                  as_method(valueof_set),
                                                                  offsetof(ParamOwner, valueof))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

ParamOwner *param_owner_new()
{
    // object_alloc runs no C++ constructors, so the vectors are held by pointer and made here. The
    // setter uses them unchecked, so they must exist before the first write.
    auto *x = static_cast<ParamOwner *>(object_alloc(owner_class()));
    x->valueof = 0;
    x->writes = new std::vector<double>;
    x->codes = new std::vector<int64_t>;
    x->on_main = new std::vector<bool>;
    return x;
}

}  // namespace vorl::test
