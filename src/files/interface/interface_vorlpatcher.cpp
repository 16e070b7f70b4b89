// interface_vorlpatcher.cpp: the file layer's own answers (no package, no object under the pointer,
// nothing drawn, kept or shown), the table in use and its stubs.
#include "files/interface/interface_vorlpatcher.h"

#include "kernel/interface/installed_table.h"

// Gives the loader and lower layers a way to reach the application without depending on it: they
// call the free functions, which forward to the installed table. The methods defined first are the
// fallback, used when no table is installed or when a subclass leaves a method alone. They touch
// neither their arguments nor any state, and answer with the value that means nothing was found or
// done. That value differs from call to call, so each result has to be read by its own convention.
_dictionary *interface_vorlpatcher::serverpackages() { return nullptr; }
object *interface_vorlpatcher::object_under_mouse() { return nullptr; }
void interface_vorlpatcher::boxgroups_fromdictionary(object *, _dictionary *) {}
void interface_vorlpatcher::boxgroups_todictionary(object *, _dictionary *) {}
void interface_vorlpatcher::box_invalidate_layer(object *, object *, symbol *) {}
// *out is not written, so a caller that uses the colour after this default has run must have set
// it beforehand.
void interface_vorlpatcher::fillcolor_atposition(t_fillspec *, double, t_jrgba *) {}
// 0 means logged for this call, so the refusal has to be -1; in snippet_dbid, next, 0 is itself
// the answer for no id.
long interface_vorlpatcher::standalonecopy_logfile(const char *, short, uint32_t) { return -1; }
long interface_vorlpatcher::snippet_dbid(const char *, short) { return 0; }
void interface_vorlpatcher::template_applyattributes(object *, symbol *) {}
object *interface_vorlpatcher::template_loaddefault(symbol *) { return nullptr; }
// -1, since 0 would tell the caller that the file had been added.
long interface_vorlpatcher::add_recent(const char *, short, uint32_t, short) { return -1; }
void interface_vorlpatcher::path_destroy(t_jpath *) {}
void interface_vorlpatcher::context_destroy(t_jgraphics *) {}
// *result stays as the caller left it, so the text may be read only when the answer is 1, or the
// pointer must be set before the call.
long interface_vorlpatcher::showtext(const char *, const char *, long, char **) { return 0; }
long interface_vorlpatcher::package_hasupdates() { return 0; }

namespace {

// Internal linkage keeps this table apart from the s_table of the sibling interface files, so
// installing one leaves the others as they are.
vorl::installed_table<interface_vorlpatcher> s_table;

}  // namespace

void vorlpatcher_set_interface(interface_vorlpatcher *table) { s_table.set(table); }
// The stub and the method it reaches have different names here and in most pairs below; a new call
// needs the virtual method, its default and the stub.
_dictionary *vorlpatcher_packages_getserverpackages() { return s_table.get()->serverpackages(); }
object *vorlpatcher_jmouse_getobject() { return s_table.get()->object_under_mouse(); }
void vorlpatcher_jboxgroup_restorefromdictionary(object *patcher, _dictionary *d)
{
    s_table.get()->boxgroups_fromdictionary(patcher, d);
}
void vorlpatcher_jboxgroup_appendtodictionary(object *patcher, _dictionary *d)
{
    s_table.get()->boxgroups_todictionary(patcher, d);
}
void vorlpatcher_jbox_invalidate_layer(object *box, object *view, symbol *name)
{
    s_table.get()->box_invalidate_layer(box, view, name);
}
void vorlpatcher_fillspec_getfillcolor_atposition(t_fillspec *spec, double position, t_jrgba *out)
{
    s_table.get()->fillcolor_atposition(spec, position, out);
}
long vorlpatcher_appbuilder_logfile_forstandalonecopy(const char *name, short path, uint32_t type)
{
    return s_table.get()->standalonecopy_logfile(name, path, type);
}
long vorlpatcher_snippet_file_to_dbid(const char *name, short path) { return s_table.get()->snippet_dbid(name, path); }
void vorlpatcher_templates_applyattributes(object *patcher, symbol *name)
{
    s_table.get()->template_applyattributes(patcher, name);
}
object *vorlpatcher_templates_loaddefault(symbol *name) { return s_table.get()->template_loaddefault(name); }
long vorlpatcher_recent_add(const char *name, short path, uint32_t type, short flags)
{
    return s_table.get()->add_recent(name, path, type, flags);
}
void vorlpatcher_jgraphics_path_destroy(t_jpath *path) { s_table.get()->path_destroy(path); }
void vorlpatcher_jgraphics_destroy(t_jgraphics *g) { s_table.get()->context_destroy(g); }
long vorlpatcher_jdialog_showtext(const char *message, const char *text, long flags, char **result)
{
    return s_table.get()->showtext(message, text, flags, result);
}
long vorlpatcher_packages_hasupdates() { return s_table.get()->package_hasupdates(); }
