// dict_compare.cpp: the box class "dict.compare": it keeps copies of the last dictionaries received
// at its two inlets, each registered under a fresh name, and sends 1 when they are equivalent, 0 when
// not. Copies keep later changes to the senders' dictionaries from reaching the box until they are
// sent again.
#include "objects/dictcompare/dictcompare.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace {

struct _dict_compare {
    object ob;
    char unordered;
    void *proxy;
    _dictionary *right;
    symbol *right_name;
    _dictionary *left;
    symbol *left_name;
    struct outlet *outlet;
};

// The size assistance texts are written into.
constexpr size_t kAssistSize = 512;

vorlclass *s_dict_compare_class = nullptr;

// An empty dictionary registered under a fresh name, which *name receives.
_dictionary *registered_copy_holder(symbol **name)
{
    *name = nullptr;
    _dictionary *d = dictionary_new();
    return d ? dictobj_register(d, name) : nullptr;
}

void *dict_compare_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<_dict_compare *>(object_alloc(s_dict_compare_class));
    if (!x)
        return nullptr;
    x->proxy = proxy_new(x, 1, nullptr);
    x->right = registered_copy_holder(&x->right_name);
    x->left = registered_copy_holder(&x->left_name);
    x->outlet = intout(x);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void dict_compare_free(_dict_compare *x)
{
    dictobj_release(x->right);
    dictobj_release(x->left);
    if (x->proxy)
        object_free(x->proxy);
}

// The dictionaries compare themselves: their "compare" answers 0 when they are equivalent.
void dict_compare_bang(_dict_compare *x)
{
    static symbol *const compare = gensym("compare");
    void *different = object_method(x->left, compare, x->right, reinterpret_cast<void *>(long{x->unordered}));
    outlet_int(x->outlet, different ? 0 : 1);
}

void dict_compare_dictionary(_dict_compare *x, symbol *name)
{
    _dictionary *found = dictobj_findregistered_retain(name);
    if (!found)
        return;
    const bool right = proxy_getinlet(&x->ob) == 1;
    dictionary_clone_to_existing(found, right ? x->right : x->left);
    dictobj_release(found);
    if (!right)
        dict_compare_bang(x);
}

void dict_compare_assist(_dict_compare *, void *, long kind, long index, char *text)
{
    const char *help = kind == 2 ? "1 if equivalent, 0 if different"
                       : index == 0 ? "dictionary to compare with dictionary at right inlet"
                                    : "dictionary to compare with dictionary at left inlet";
    std::snprintf(text, kAssistSize, "%s", help);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("dict.compare", as_method(dict_compare_new), as_method(dict_compare_free),
                             sizeof(_dict_compare), nullptr, AT_VARARGS, 0);
    if (!c)
        return nullptr;
    class_addmethod(c, as_method(dict_compare_bang), "bang", 0);
    class_addmethod(c, as_method(dict_compare_dictionary), "dictionary", AT_SYMBOL, 0);
    class_addmethod(c, as_method(dict_compare_assist), "assist", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("unordered", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(_dict_compare, unordered))));
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void dict_compare_init()
{
    static vorlclass *const made = make_class();
    s_dict_compare_class = made;
}
