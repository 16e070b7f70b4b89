// history_window.cpp: opening a wiretap's history in a text editor window.
#include "views/watchpoints/history_window.h"

#include <cstdio>

#include "patcher/editing/wiretap.h"
#include "prefs/translation/translation.h"
#include "views/texteditor/jed.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

// Fetches the tap's history as text, puts it into a new editor as UTF-8 and titles the window. The
// fetched text is this function's to free on every path, and a null tap, failed fetch or empty
// history opens no window.
object *history_open(object *tap, symbol *classname)
{
    long length = 0;
    char *text = nullptr;
    if (!tap || wiretap_historytext(tap, &length, &text) != 0 || !text || length == 0) {
        sysmem_freeptr(text);
        return nullptr;
    }
    object *editor = jed_new(nullptr, 0);
    if (editor) {
        object_method(editor, gensym("settext"), text, gensym("utf-8"));
        char title[256];
        // A long class name is cut so that the title fits in 255 characters and its terminator.
        std::snprintf(title, sizeof title, "%s (%s)", str_tr("Wiretap History"),
                      classname ? classname->name : "");
        object_attr_setsym(editor, _common_symbols->s_title, gensym(title));
    }
    sysmem_freeptr(text);
    return editor;
}

}  // namespace vorl::views
