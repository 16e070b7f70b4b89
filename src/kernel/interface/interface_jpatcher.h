// interface_jpatcher.h: what the kernel, the file layer and the drawing layer ask of patchers, which
// live above them: a patcher's top patcher, the switch that keeps a patcher's outlets quiet after a
// stack overflow, an error shown in a patcher's window, and a box's redraw and text field. The patcher layer fills the table; with nothing above the kernel
// there is no patcher to ask and nothing is shown.
#pragma once

#include <cstdint>

#include "vorl/base.h"

class interface_jpatcher {
public:
    virtual ~interface_jpatcher() = default;
    // Shows the text as an error in the patcher's top window (once, however often it is asked); the
    // listener is sent "errordismissed" with the value when the user dismisses it.
    virtual void jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                                long value, long flags);
    virtual int8_t jpatcher_get_outletsdisabled(object *patcher);
    virtual void jpatcher_set_outletsdisabled(object *patcher, int8_t disabled);
    // The top-level patcher containing the patcher (itself when it is at the top), or null.
    virtual object *jpatcher_get_toppatcher(object *patcher);
    // Asks for the box to be painted again; its text field, or null.
    virtual void jbox_redraw(object *box);
    virtual object *jbox_get_textfield(object *box);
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
