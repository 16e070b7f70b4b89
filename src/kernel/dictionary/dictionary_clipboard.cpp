// dictionary_clipboard.cpp: a dictionary handed to the system clipboard as patcher content, through
// the class "clipboard" when it is there.
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

void dictionary_copytoclipboard(_dictionary *d)
{
    static symbol *const clipboard = gensym("clipboard");
    static symbol *const fromdictionary = gensym("fromdictionary");
    if (!d || !class_findbyname(_common_symbols->s_nobox, clipboard))
        return;
    object *x = static_cast<object *>(object_new(_common_symbols->s_nobox, clipboard));
    if (!x)
        return;
    object_method(x, fromdictionary, d);
    object_free(x);
}
