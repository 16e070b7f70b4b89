// clipboard_newfrom.cpp: New From Clipboard: a patcher on the clipboard becomes a new untitled patcher,
// unlocked, shown and unsaved (the paste in its history makes it so); plain text opens in a new text
// editor ("jed").
#include "files/textfile/untitled.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/clipboard_text.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The default template for "box" comes first; an empty patcher is made only when none loads.
object *new_patcher()
{
    if (_jpatcher *p = templates_loaddefault(_common_symbols->s_box))
        return &p->p_ob;
    return static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
}

void patcher_from_clipboard()
{
    object *x = new_patcher();
    // The class is checked before the cast, since the controller field exists only in a jpatcher.
    // Without a controller nothing can be pasted and the work ends here.
    object *controller = x && object_classname(x) == _common_symbols->s_jpatcher
                             ? reinterpret_cast<_jpatcher *>(x)->controller
                             : nullptr;
    if (!controller)
        return;
    // The transaction encloses just the paste, so naming, unlocking and showing the patcher stay
    // outside the step called "New From Clipboard".
    jpatchercontroller_begintransaction(controller, "New From Clipboard");
    jpatchercontroller_paste(controller);
    jpatchercontroller_endtransaction(controller);
    jpatcher_setname(reinterpret_cast<_jpatcher *>(x), vorl::textfile::next_untitled_name());
    object_attr_setlong(x, _common_symbols->s_locked, 0);
    // Shown last, when the content, name and lock state are already in place.
    object_method(x, _common_symbols->s_vis);
}

void text_from_clipboard()
{
    static symbol *const jed = gensym("jed");
    static symbol *const title = gensym("title");
    static symbol *const paste = gensym("paste");
    object *editor = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, jed, 0, nullptr));
    if (!editor)
        return;
    // The editor gets its title before the paste message, which carries no text.
    object_attr_setsym(editor, title, vorl::textfile::next_untitled_name());
    object_method(editor, paste);
}

}  // namespace

long clipboard_newfrom(object *clipboard)
{
    using namespace vorl::patcher;
    vorlcore_loadbang_clearqueue();
    const long types = reinterpret_cast<long>(object_method(clipboard, gensym("datatypes")));
    // The patcher bits must be tested first: clipboard_text_datatypes sets the text bit along with
    // them, so the other order would open every patcher as text. Copied attributes have only the
    // text bit of those tested here and open in the editor. An image alone does nothing, and the
    // answer is still 0.
    if (types & (CLIPBOARD_OLDFORM | CLIPBOARD_PATCHER))
        patcher_from_clipboard();
    else if (types & CLIPBOARD_TEXT)
        text_from_clipboard();
    return 0;
}
