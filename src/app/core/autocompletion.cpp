// autocompletion.cpp: the application's completion object: a single object of the nobox class
// "autocompletion", bound to the name "autocompletion", whose presence switches completion on for
// every box (the box's own "autocompletion" answer then names the provider the popup asks).
#include "app/core/autocompletion.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

vorlclass *s_autocompletion_class = nullptr;
object *s_autocompletion = nullptr;

void *autocompletion_new() { return object_alloc(s_autocompletion_class); }

}  // namespace

void autocompletion_init()
{
    if (s_autocompletion || (vorl_target_flags_get() & VORL_TARGET_RUNTIME))
        return;
    if (!s_autocompletion_class) {
        s_autocompletion_class = class_new("autocompletion", vorl::as_method(autocompletion_new), nullptr,
                                           sizeof(object), nullptr, 0);
        class_register(_common_symbols->s_nobox, s_autocompletion_class);
    }
    s_autocompletion = static_cast<object *>(autocompletion_new());
    _common_symbols->s_autocompletion->thing = s_autocompletion;
}

// Whatever else was bound to the name since is left bound.
void autocompletion_free()
{
    if (!s_autocompletion)
        return;
    symbol *name = _common_symbols->s_autocompletion;
    if (name->thing == s_autocompletion)
        name->thing = nullptr;
    object_free(s_autocompletion);
    s_autocompletion = nullptr;
}
