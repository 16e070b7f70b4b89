// vorlcore_interface.cpp: the kernel's pointer to the application's interface table and its stubs.
#include "kernel/core/vorlcore_interface.h"

namespace {
vorlcore_interface *g_vorlcore_interface = nullptr;
}

void vorlcore_set_interface(vorlcore_interface *table) { g_vorlcore_interface = table; }

void vorlcore_object_poststring(object *x, long kind, long flags, const char *text)
{
    g_vorlcore_interface->object_poststring(x, kind, flags, text);
}

void vorlcore_path_initappname() { g_vorlcore_interface->path_initappname(); }
void vorlcore_path_getappfileref() { g_vorlcore_interface->path_getappfileref(); }
