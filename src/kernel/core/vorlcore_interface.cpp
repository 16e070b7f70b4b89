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
void vorlcore_jsonreader_initclass() { g_vorlcore_interface->jsonreader_initclass(); }
void vorlcore_jsonwriter_initclass() { g_vorlcore_interface->jsonwriter_initclass(); }

object *interface_jpatcher_get_toppatcher(object *patcher)
{
    return g_vorlcore_interface->interface_jpatcher_get_toppatcher(patcher);
}

int8_t interface_jpatcher_get_outletsdisabled(object *patcher)
{
    return g_vorlcore_interface->interface_jpatcher_get_outletsdisabled(patcher);
}

void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled)
{
    g_vorlcore_interface->interface_jpatcher_set_outletsdisabled(patcher, disabled);
}

void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long a, long b)
{
    g_vorlcore_interface->interface_jpatcher_error_obtrusive_owner(patcher, owner, text, listener, a, b);
}

int vorlcore_isnewex(object *x) { return g_vorlcore_interface->isnewex(x); }
object *vorlcore_jbox_get_object(object *box) { return g_vorlcore_interface->jbox_get_object(box); }
void vorlcore_class_parameter_init(vorlclass *c) { g_vorlcore_interface->class_parameter_init(c); }
void vorlcore_class_buildprototype(vorlclass *c) { g_vorlcore_interface->class_buildprototype(c); }
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name)
{
    g_vorlcore_interface->object_refpage_get_class_info_fromclassname(class_name);
}

void vorlcore_object_parameter_alloc(object *x) { g_vorlcore_interface->object_parameter_alloc(x); }
void vorlcore_object_consolepurge(object *x) { g_vorlcore_interface->object_consolepurge(x); }
void vorlcore_parameter_free() { g_vorlcore_interface->parameter_free(); }

long vorlcore_object_attr_isstyleattr(object *x, symbol *name)
{
    return g_vorlcore_interface->object_attr_isstyleattr(x, name);
}

long vorlcore_object_attr_getinherited(object *x, symbol *name)
{
    return g_vorlcore_interface->object_attr_getinherited(x, name);
}

long vorlcore_defaults_comparevalue(object *x, symbol *name)
{
    return g_vorlcore_interface->defaults_comparevalue(x, name);
}

void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d)
{
    g_vorlcore_interface->object_dynamiccolor_postprocess(x, d);
}

void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d)
{
    g_vorlcore_interface->dynamiccolor_process_saved_attr_attributes(x, d);
}

object *vorlcore_tabfromhandle(char **h, long count) { return g_vorlcore_interface->tabfromhandle(h, count); }
_dictionary *vorlcore_dictobj_register(_dictionary *d, symbol **name)
{
    return g_vorlcore_interface->dictobj_register(d, name);
}

_dictionary *vorlcore_dictobj_findregistered_retain(symbol *name)
{
    return g_vorlcore_interface->dictobj_findregistered_retain(name);
}

vorl_err vorlcore_dictobj_release(_dictionary *d) { return g_vorlcore_interface->dictobj_release(d); }

symbol *vorlcore_dictobj_namefromptr(object *x) { return g_vorlcore_interface->dictobj_namefromptr(x); }

void vorlcore_dictobj_unregister(object *x) { g_vorlcore_interface->dictobj_unregister(x); }

long vorlcore_attribute_isstyleattr(object *attr) { return g_vorlcore_interface->attribute_isstyleattr(attr); }

void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags)
{
    g_vorlcore_interface->class_attr_dynamiccolor_init(c, attr_name, flags);
}

object *vorlcore_objectlist_getfirst(object *list) { return g_vorlcore_interface->objectlist_getfirst(list); }
void vorlcore_application_run() { g_vorlcore_interface->application_run(); }

void vorlcore_application_quit() { g_vorlcore_interface->application_quit(); }

void vorlcore_object_reveal(object *x, long flag) { g_vorlcore_interface->object_reveal(x, flag); }

void vorlcore_wiretap_redraw() { g_vorlcore_interface->wiretap_redraw(); }
