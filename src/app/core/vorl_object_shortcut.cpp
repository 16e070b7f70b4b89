// vorl_object_shortcut.cpp: the global object as a command-line target: every command line shows a
// permanent "vorl" button for it.
#include "app/core/vorl_object_messages.h"

#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

void vorl_getshortcutinfo(object *, symbol *, symbol **inserttext, symbol **icon, symbol **description,
                          long *permanent)
{
    *inserttext = gensym("vorl");
    *icon = _common_symbols->s_empty;
    *description = gensym("Vorl Object");
    *permanent = 1;
}

}  // namespace

void vorl_add_shortcut_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(vorl_getshortcutinfo), "getshortcutinfo", AT_DIRECT, 0);
}
