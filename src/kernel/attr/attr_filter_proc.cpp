// attr_filter_proc.cpp: the filter class "attr_filter_proc", which hands the atoms to a function of
// the attribute's owner class: (owner, attribute, count, atoms) answering an error code.
#include "kernel/attr/attr_internal.h"

namespace {

using filter_proc = long (*)(void *owner, void *attr, long ac, atom *av);

struct proc_filter {
    object ob;
    method proc;
};

void *attr_filter_proc_new(method proc)
{
    auto *x = static_cast<proc_filter *>(object_alloc(vorl::attr::filter_proc_class()));
    if (x)
        x->proc = proc;
    return x;
}

void attr_filter_proc_free(proc_filter *) {}

long attr_filter_proc_filter(proc_filter *x, long ac, atom *av, void *owner, void *attr)
{
    if (!x || !owner || !attr || !x->proc)
        return VORL_ERR_INVALID_PTR;
    return vorl::as_fn<filter_proc>(x->proc)(owner, attr, ac, av);
}

long attr_filter_proc_setproc(proc_filter *x, method proc)
{
    x->proc = proc;
    return 0;
}

method attr_filter_proc_getproc(proc_filter *x) { return x->proc; }

}  // namespace

namespace vorl::attr {

vorlclass *filter_proc_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("attr_filter_proc", as_method(attr_filter_proc_new),
                                    as_method(attr_filter_proc_free), sizeof(proc_filter), nullptr, AT_DIRECT, 0);
        if (made)
            add_direct_methods(made, {{as_method(attr_filter_proc_filter), "filter"},
                                      {as_method(attr_filter_proc_setproc), "setproc"},
                                      {as_method(attr_filter_proc_getproc), "getproc"},
                                      {as_method(object_clone_generic), "object_clone"}});
        return made;
    }();
    return c;
}

}  // namespace vorl::attr
