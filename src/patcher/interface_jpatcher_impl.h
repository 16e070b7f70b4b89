// interface_jpatcher_impl.h: the patcher layer's side of the table through which the kernel and the file
// layer ask about patchers; the application installs it, or a table of a layer above that answers more
// of it over this one.
#pragma once

#include "kernel/interface/interface_jpatcher.h"

namespace vorl::patcher {

class jpatcher_table : public interface_jpatcher {
public:
    void error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener, long value,
                               long flags) override;
    object *toppatcher(object *patcher) override;
    void box_redraw(object *box) override;
    object *box_textfield(object *box) override;
    void workspace_kvz_restore(object *patcher, _hashtab *loadargs) override;
    void workspace_recoveredits(object *patcher, object *box) override;
    void workspace_add(object *patcher) override;
    void workspace_remove(object *patcher) override;
    void toolbarmods_todictionary(object *patcher, _dictionary *d) override;
    void toolbarmods_fromdictionary(object *patcher, _dictionary *d) override;
};

interface_jpatcher &jpatcher_interface();

}  // namespace vorl::patcher
