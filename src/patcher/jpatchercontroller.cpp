// jpatchercontroller.cpp: the stand-in patcher controller: a "jpatchercontroller" in "nobox" made with
// its patcher, keeping no undo history and no log file.
#include "patcher/jpatchercontroller.h"

#include "kernel/dispatch/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

void *jpatchercontroller_new(object *patcher)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_jpatchercontroller);
    auto *x = c ? static_cast<_jpatchercontroller *>(object_alloc(c)) : nullptr;
    if (x)
        x->patcher = patcher;
    return x;
}

vorlclass *make_class()
{
    vorlclass *c = class_new("jpatchercontroller", vorl::as_method(jpatchercontroller_new), nullptr,
                             sizeof(_jpatchercontroller), nullptr, AT_OBJECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jpatchercontroller_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}
