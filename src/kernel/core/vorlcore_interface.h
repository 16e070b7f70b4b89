// vorlcore_interface.h: the table through which the kernel reaches the application layer above it
// (the console, the start-up steps of the file layer). The application installs its implementation
// once, first thing in its early start-up, before any kernel code runs; the kernel calls it through
// the vorlcore_ stubs below from any thread, without a lock, and never tests for a missing table.
#pragma once

#include "vorl/base.h"

class vorlcore_interface {
public:
    virtual void object_poststring(object *x, long kind, long flags, const char *text) = 0;
    virtual void path_initappname() = 0;
    virtual void path_getappfileref() = 0;

protected:
    ~vorlcore_interface() = default;
};

void vorlcore_set_interface(vorlcore_interface *table);

void vorlcore_object_poststring(object *x, long kind, long flags, const char *text);
void vorlcore_path_initappname();
void vorlcore_path_getappfileref();
