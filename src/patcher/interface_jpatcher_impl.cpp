// interface_jpatcher_impl.cpp: what the kernel and the file layer ask of patchers, answered by the patchers
// themselves: the top patcher, and the errors shown in a patcher's window (the kernel's stack-overflow
// error and the loader's security refusal), the error's listener becoming its owner with the value as
// its param, a box's redraw and text field for the drawing layer's script objects, the workspace and
// the tool-bar changes read from a dictionary. The outlets' switch, the tool-bar changes written to a
// dictionary and the dependency lists keep the kernel's answers until patchers keep them.
#include "patcher/interface_jpatcher_impl.h"

#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"

namespace {

_jpatcher *as_patcher(object *patcher) { return reinterpret_cast<_jpatcher *>(patcher); }

class vorlapp_jpatcher final : public interface_jpatcher {
public:
    void error_obtrusive_owner(object *patcher, object *x, const char *text, object *listener, long value,
                               long) override
    {
        if (patcher && ispatcher(patcher))
            ::jpatcher_error_obtrusive_owner(reinterpret_cast<_jpatcher *>(patcher), x, text, listener, value,
                                             nullptr, nullptr, nullptr);
    }
    object *toppatcher(object *patcher) override
    {
        return patcher && ispatcher(patcher) ? &jpatcher_gettoppatcher(reinterpret_cast<_jpatcher *>(patcher))->p_ob
                                             : nullptr;
    }
    void box_redraw(object *box) override { ::jbox_redraw(reinterpret_cast<t_jbox *>(box)); }
    object *box_textfield(object *box) override { return ::jbox_get_textfield(reinterpret_cast<t_jbox *>(box)); }
    void workspace_kvz_restore(object *patcher, _hashtab *loadargs) override
    {
        ::jpatcher_workspace_kvz_restore(as_patcher(patcher), loadargs);
    }
    void workspace_recoveredits(object *patcher, object *box) override
    {
        ::jpatcher_workspace_recoveredits(as_patcher(patcher), reinterpret_cast<t_jbox *>(box));
    }
    void workspace_add(object *patcher) override { ::jpatcher_workspace_add(as_patcher(patcher)); }
    void workspace_remove(object *patcher) override { ::jpatcher_workspace_remove(as_patcher(patcher)); }
    void toolbarmods_todictionary(object *patcher, _dictionary *d) override
    {
        ::jpatcher_toolbarmods_appendtodictionary(as_patcher(patcher), d);
    }
    void toolbarmods_fromdictionary(object *patcher, _dictionary *d) override
    {
        ::jpatcher_toolbarmods_fromdictionary(as_patcher(patcher), d);
    }
};

}  // namespace

interface_jpatcher &vorl::patcher::jpatcher_interface()
{
    static vorlapp_jpatcher table;
    return table;
}
