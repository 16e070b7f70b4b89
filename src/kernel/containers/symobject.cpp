// symobject.cpp: symbol objects, the class "symobject" (in "nobox", no free function: the symbol is
// interned and the other two words belong to whoever set them).
#include "kernel/base/method_cast.h"
#include "kernel/containers/symobject.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symobject.h"

namespace {

vorlclass *symobject_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("symobject", vorl::as_method(symobject_new), nullptr, sizeof(symobject), nullptr,
                                    AT_SYMBOL_OPT, 0);
        if (made)
            class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

void symobject_initclass() { symobject_class(); }

symobject *symobject_new(symbol *sym)
{
    auto *x = static_cast<symobject *>(object_alloc(symobject_class()));
    if (x)
        x->sym = sym ? sym : _common_symbols->s_empty;  // the flags and the pointer come zeroed
    return x;
}

long symobject_linklist_match(void *x, void *sym) { return static_cast<symobject *>(x)->sym == sym ? 1 : 0; }
