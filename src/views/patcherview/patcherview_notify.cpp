// patcherview_notify.cpp: a patcher view's own notifications. The console tells the view through a
// long what its tool-bar marks should show: non-zero sets the first mark, -1 and -2 choose between
// the second and the third, and 0 clears both; only a change of a mark asks for a refresh.
#include "views/patcherview/patcherview_notify.h"

#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_model.h"
#include "views/patcherview/patcherview_refresh.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

void forget_sender(_patcherview *x, void *sender)
{
    static symbol *const annotating = gensym("##annotating##");
    object_detach_byptr(&x->ob, static_cast<object *>(sender));
    object *annotated = nullptr;
    if (object_obex_lookup(x, annotating, &annotated) == VORL_ERR_NONE && annotated == sender)
        object_obex_chuck(x, annotating);
}

// True when a mark changed.
bool update_console_marks(_patcherview *x, long data)
{
    char *marks = x->consolemarks;
    const char first = data != 0;
    bool changed = marks[0] != first;
    marks[0] = first;
    if (data == -1 || data == -2) {
        marks[1] = data == -1;
        marks[2] = data == -2;
        return true;
    }
    // Another non-zero value clears both without counting as a change.
    changed = changed || (data == 0 && (marks[1] || marks[2]));
    marks[1] = marks[2] = 0;
    return changed;
}

}  // namespace

vorl_err patcherview_notify(_patcherview *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const begintransaction = gensym("begintransaction");
    static symbol *const endtransaction = gensym("endtransaction");
    static symbol *const selectedboxes = gensym("selectedboxes");
    static symbol *const selectedlines = gensym("selectedlines");
    static symbol *const vorlwindow_updated = gensym("vorlwindow_updated");
    if (message == _common_symbols->s_free) {
        if (sender == x->patcher)
            object_free(x);
        else
            forget_sender(x, sender);
    } else if (message == endtransaction || message == begintransaction) {
        // Unpinned toolbars slide out while an edit runs; the menus and toolbars are refreshed after one.
        patcherview_toolbars_updatetimer(x);
        if (message == endtransaction && (x->framecomponent || patcherview_rootview(x)->framecomponent))
            patcherview_commandupdate(x);
    } else if (message == _common_symbols->s_attr_modified) {
        symbol *name = data ? attr_getname(static_cast<_attr *>(data)) : nullptr;
        if (name == selectedboxes || name == selectedlines)
            patcherview_commandupdate(x);
    } else if (message == _common_symbols->s_dirty) {
        // The patcher tells its views of a change of its dirty state; the view's window shows it.
        atom announced;
        atom_setsym(&announced, message);
        patcherview_patchernotify(x, message, 1, &announced);
    } else if (message == vorlwindow_updated) {
        if (update_console_marks(x, reinterpret_cast<long>(data)))
            patcherview_commandupdate(x);
    }
    return VORL_ERR_NONE;
}

}  // namespace vorl::views
