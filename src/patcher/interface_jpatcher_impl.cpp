// interface_jpatcher_impl.cpp: what the kernel and the file layer ask of patchers, answered by the patchers
// themselves: the top patcher, and the errors shown in a patcher's window (the kernel's stack-overflow
// error and the loader's security refusal), the error's listener becoming its owner with the value as
// its param, a box's redraw and text field for the drawing layer's script objects, the workspace and
// the tool-bar changes read from a dictionary. The outlets' switch and the tool-bar changes written to a
// dictionary keep the kernel's answers; the files a patcher depends on are the file database's to
// answer, over this table.
#include "patcher/interface_jpatcher_impl.h"

#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"

namespace {

_jpatcher *as_patcher(object *patcher) { return reinterpret_cast<_jpatcher *>(patcher); }

}  // namespace

void vorl::patcher::jpatcher_table::error_obtrusive_owner(object *patcher, object *x, const char *text,
                                                         object *listener, long value, long)
{
    if (patcher && ispatcher(patcher))
        ::jpatcher_error_obtrusive_owner(as_patcher(patcher), x, text, listener, value, nullptr, nullptr, nullptr);
}

object *vorl::patcher::jpatcher_table::toppatcher(object *patcher)
{
    return patcher && ispatcher(patcher) ? &jpatcher_gettoppatcher(as_patcher(patcher))->p_ob : nullptr;
}

void vorl::patcher::jpatcher_table::box_redraw(object *box) { ::jbox_redraw(reinterpret_cast<t_jbox *>(box)); }

object *vorl::patcher::jpatcher_table::box_textfield(object *box)
{
    return ::jbox_get_textfield(reinterpret_cast<t_jbox *>(box));
}

void vorl::patcher::jpatcher_table::workspace_kvz_restore(object *patcher, _hashtab *loadargs)
{
    ::jpatcher_workspace_kvz_restore(as_patcher(patcher), loadargs);
}

void vorl::patcher::jpatcher_table::workspace_recoveredits(object *patcher, object *box)
{
    ::jpatcher_workspace_recoveredits(as_patcher(patcher), reinterpret_cast<t_jbox *>(box));
}

void vorl::patcher::jpatcher_table::workspace_add(object *patcher) { ::jpatcher_workspace_add(as_patcher(patcher)); }

void vorl::patcher::jpatcher_table::workspace_remove(object *patcher)
{
    ::jpatcher_workspace_remove(as_patcher(patcher));
}

void vorl::patcher::jpatcher_table::toolbarmods_todictionary(object *patcher, _dictionary *d)
{
    ::jpatcher_toolbarmods_appendtodictionary(as_patcher(patcher), d);
}

void vorl::patcher::jpatcher_table::toolbarmods_fromdictionary(object *patcher, _dictionary *d)
{
    ::jpatcher_toolbarmods_fromdictionary(as_patcher(patcher), d);
}

interface_jpatcher &vorl::patcher::jpatcher_interface()
{
    static jpatcher_table table;
    return table;
}
