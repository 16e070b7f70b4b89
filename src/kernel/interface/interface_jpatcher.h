// interface_jpatcher.h: what the kernel, the file layer and the drawing layer ask of patchers, which
// live above them: a patcher's top patcher, the switch that keeps a patcher's outlets quiet after a
// stack overflow, an error shown in a patcher's window, a box's redraw and text field, the workspace,
// the tool-bar changes and the files a patcher depends on. The patcher layer fills the table; with
// nothing above the kernel there is no patcher to ask, nothing is shown and nothing is kept.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/base.h"

typedef struct _dictionary _dictionary;
typedef struct _hashtab _hashtab;

class interface_jpatcher {
public:
    virtual ~interface_jpatcher() = default;
    // Shows the text as an error in the patcher's top window (once, however often it is asked); the
    // listener is sent "errordismissed" with the value when the user dismisses it.
    virtual void error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener, long value,
                                       long flags);
    virtual int8_t outletsdisabled(object *patcher);
    virtual void set_outletsdisabled(object *patcher, int8_t disabled);
    // The top-level patcher containing the patcher (itself when it is at the top), or null.
    virtual object *toppatcher(object *patcher);
    // Asks for the box to be painted again; its text field, or null.
    virtual void box_redraw(object *box);
    virtual object *box_textfield(object *box);
    // The workspace: a device patcher's data taken from the store by its load arguments (a hash table),
    // a restore applied to the subpatchers a box holds, and patchers added to and removed from it.
    virtual void workspace_kvz_restore(object *patcher, _hashtab *loadargs);
    virtual void workspace_recoveredits(object *patcher, object *box);
    virtual void workspace_add(object *patcher);
    virtual void workspace_remove(object *patcher);
    // The patcher's tool-bar changes to and from its dictionary.
    virtual void toolbarmods_todictionary(object *patcher, _dictionary *d);
    virtual void toolbarmods_fromdictionary(object *patcher, _dictionary *d);
    // The files a patcher depends on: forgotten, their list emptied, written to its dictionary (flag:
    // from the cache), saved and restored.
    virtual void cleardependencies(object *patcher);
    virtual void cleardependencylist(object *patcher);
    virtual void dependencycache_todictionary(object *patcher, _dictionary *d, long flag);
    virtual void savedependencies(object *patcher, _dictionary *d);
    virtual void restoredependencies(object *patcher, _dictionary *d);
    // The patcher's "dependency" message (a sub-command and its arguments).
    virtual void dependency(object *patcher, symbol *s, long argc, atom *argv);
};

// Installs the table; null puts the kernel's own answers back.
void set_jpatcher_interface(interface_jpatcher *table);

void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long value, long flags);
int8_t interface_jpatcher_get_outletsdisabled(object *patcher);
void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled);
object *interface_jpatcher_get_toppatcher(object *patcher);
void interface_jpatcher_jbox_redraw(object *box);
object *interface_jpatcher_jbox_get_textfield(object *box);
void interface_jpatcher_workspace_kvz_restore(object *patcher, _hashtab *loadargs);
void interface_jpatcher_workspace_recoveredits(object *patcher, object *box);
void interface_jpatcher_workspace_add(object *patcher);
void interface_jpatcher_workspace_remove(object *patcher);
void interface_jpatcher_toolbarmods_appendtodictionary(object *patcher, _dictionary *d);
void interface_jpatcher_toolbarmods_fromdictionary(object *patcher, _dictionary *d);
void interface_jpatcher_cleardependencies(object *patcher);
void interface_jpatcher_cleardependencylist(object *patcher);
void interface_jpatcher_doappenddependencycachetodictionary(object *patcher, _dictionary *d, long flag);
void interface_jpatcher_savedependencies(object *patcher, _dictionary *d);
void interface_jpatcher_restoredependencies(object *patcher, _dictionary *d);
void interface_jpatcher_dependency(object *patcher, symbol *s, long argc, atom *argv);
