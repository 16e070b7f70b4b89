// repl_probe.cpp: the recording box of the command-line tests.
#include "repl_probe.h"

#include <algorithm>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/atoms_text.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// Shared handler for several selectors, so the symbol passed in tells which message came. The line
// is that selector, then a space and the arguments as text; "foo" without atoms stays "foo", with
// no trailing space.
void record(ReplProbe *x, symbol *s, long ac, atom *av)
{
    std::string line = s->name;
    if (ac > 0)
        line += " " + atoms_text(ac, av);
    x->heard->push_back(line);
}

// Copies the values into a newly allocated sysmem block, so the atoms handed out do not alias the
// probe's own vector.
long probe_getvalueof(ReplProbe *x, long *ac, atom **av)
{
    *ac = static_cast<long>(x->value->size());
    *av = static_cast<atom *>(sysmem_newptr(static_cast<long>(sizeof(atom) * x->value->size())));
    std::copy(x->value->begin(), x->value->end(), *av);
    return 0;
}

// jbox_free undoes jbox_new, so it runs only for probes that probe_new took that far; a
// stand-alone probe from alloc_probe never sets boxed.
void probe_free(ReplProbe *x)
{
    if (x->boxed)
        jbox_free(&x->box);
    delete x->heard;
    delete x->value;
}

// Declared ahead to break a circle: probe_new calls alloc_probe, which needs probe_class, which
// names probe_new.
ReplProbe *alloc_probe();

void *probe_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    ReplProbe *x = alloc_probe();
    // Without a dictionary argument the probe comes back with boxed unset, and probe_free then
    // skips jbox_free.
    if (!x || !d)
        return x;
    jbox_new(&x->box, 0, argc, argv);
    x->boxed = 1;
    x->box.object = &x->box.b_ob;
    // Attributes are applied between jbox_new and jbox_ready, on a box that is set up but not yet
    // announced as ready.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

vorlclass *probe_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("probe", as_method(probe_new), as_method(probe_free), sizeof(ReplProbe),
                                    nullptr, AT_VARARGS, 0);
        made->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(made, 0);
        // The named selectors and the catch-all "anything" share one handler, so numbers, lists
        // and unknown words are recorded alike.
        for (const char *selector : {"int", "float", "list", "anything"})
            class_addmethod(made, as_method(record), selector, AT_VARARGS, 0);
        class_addmethod(made, as_method(probe_getvalueof), "getvalueof", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("level", _common_symbols->s_long, 0, nullptr,
                                                                  nullptr, offsetof(ReplProbe, level))));
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

ReplProbe *alloc_probe()
{
    auto *x = static_cast<ReplProbe *>(object_alloc(probe_class()));
    if (!x)
        return nullptr;
    // The vectors are held by pointer because object_alloc hands out raw memory and runs no C++
    // constructors; probe_free deletes them.
    x->heard = new std::vector<std::string>;
    x->value = new std::vector<atom>;
    return x;
}

}  // namespace

ReplProbe *repl_probe_in(object *patcher, const char *varname)
{
    // The class has to be registered before the patcher looks up "probe" by name.
    probe_class();
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass probe @varname %s", varname);
    return box ? reinterpret_cast<ReplProbe *>(jbox_get_object(box)) : nullptr;
}

ReplProbe *repl_probe_new() { return alloc_probe(); }

std::vector<std::string> repl_heard(ReplProbe *x)
{
    std::vector<std::string> heard;
    // Swapping with an empty vector returns the lines and clears the probe in one step.
    heard.swap(*x->heard);
    return heard;
}

}  // namespace vorl::test
