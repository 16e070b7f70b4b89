// interface_vorlcore.cpp: the kernel's own answer to each operation of the table, for a process with
// nothing above the kernel; the table in use; and the stubs through which the kernel calls it.
#include "kernel/interface/interface_vorlcore.h"

#include <cstdio>

#include "kernel/interface/installed_table.h"
#include "logging/vorllog.h"
#include "vorl/dictionary.h"
#include "vorl/nametab.h"
#include "vorl/post.h"
#include "vorl/retired.h"
#include "vorl/sysmem.h"

long interface_vorlcore::attribute_isstyleattr(object *) { return 0; }
void interface_vorlcore::class_buildprototype(vorlclass *) {}
_dictionary *interface_vorlcore::class_cloneprototype(vorlclass *) { return dictionary_new(); }
void interface_vorlcore::class_parameter_init(vorlclass *) {}
void interface_vorlcore::dictionary_copyunique_defaults(_dictionary *, vorlclass *) {}
object *interface_vorlcore::event_getproject(object *) { return nullptr; }
short interface_vorlcore::event_locatefile_collectiveload(char *, short *, uint32_t *, const uint32_t *, long)
{
    return 1;
}
short interface_vorlcore::external_load(const char *, short, symbol *) { return -1; }
void interface_vorlcore::filepreferences_update(symbol *) {}
int interface_vorlcore::isnewex(object *x) { return ::isnewex(x); }
object *interface_vorlcore::jbox_get_object(object *) { return nullptr; }
void interface_vorlcore::loadbang_clearqueue() {}
void interface_vorlcore::loadbang_dequeue() {}
long interface_vorlcore::loader_setdisablesetoldreadatom(long) { return 0; }
void interface_vorlcore::loader_setpath(uint32_t, short) {}
void interface_vorlcore::vorl_unlockoverdrive(long) {}
void interface_vorlcore::object_consolepurge(object *) {}
void interface_vorlcore::object_parameter_alloc(object *) {}
void interface_vorlcore::object_poststring(object *, long kind, long, const char *text)
{
    vorlcore_log_posted_line(kind, text);
}
void interface_vorlcore::object_refpage_get_class_info_fromclassname(symbol *) {}
void interface_vorlcore::object_reveal(object *, long) {}
void interface_vorlcore::ouchstring(const char *format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    vorllogger_log(nullptr, VORLLOG_WARN, "%s", text);
}
void interface_vorlcore::object_error_obtrusive(object *, const char *format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    vorlcore_log_posted_line(POST_KIND_ERROR, text);
}
short interface_vorlcore::packages_getpackagepath_caseinsensitive(const char *) { return 0; }
bool interface_vorlcore::packages_getpackagevol(const char *, long *) { return false; }
void interface_vorlcore::packages_path_build() {}
std::vector<std::string> interface_vorlcore::packages_getsearchpaths() { return {}; }
void interface_vorlcore::packages_resume_startup() {}
long interface_vorlcore::packages_suspend_startup() { return 0; }
void interface_vorlcore::packages_handlesupportfolder() {}
void interface_vorlcore::packages_settranslation(symbol *, short) {}
void interface_vorlcore::parameter_free() {}
void interface_vorlcore::parameter_map_global_midievent(_midi_eventnotification *) {}
object *interface_vorlcore::primload(const char *, short) { return nullptr; }
long interface_vorlcore::single_check() { return 0; }
long interface_vorlcore::textpreferences_default() { return ::textpreferences_default(); }
void interface_vorlcore::wiretap_redraw() {}
void interface_vorlcore::vorlwindow_showoutput(object *) {}
void interface_vorlcore::vorlwindowcontroller_showstandalone() {}
void interface_vorlcore::vorlwindowcontroller_showstandalone_frominterface() {}
void interface_vorlcore::class_attr_dynamiccolor_init(vorlclass *, symbol *, long) {}
void interface_vorlcore::object_dynamiccolor_postprocess(object *, _dictionary *) {}
short interface_vorlcore::locatefile_extended(char *, short *, uint32_t *, const uint32_t *, short) { return 1; }
_dictionary *interface_vorlcore::external_getinfo(const char *, short) { return nullptr; }
short interface_vorlcore::external_preload(const char *, short) { return -1; }
void interface_vorlcore::loadbang_patcher(object *) {}
object *interface_vorlcore::tabfromhandle(char **h, long)
{
    sysmem_freehandle(h);
    return nullptr;
}
std::vector<package_subpath> interface_vorlcore::packages_createsubpathlist_ext(symbol *) { return {}; }
long interface_vorlcore::object_attr_isstyleattr(object *, symbol *) { return 0; }
long interface_vorlcore::object_attr_getinherited(object *, symbol *) { return 0; }
long interface_vorlcore::defaults_comparevalue(object *, symbol *) { return 0; }
void interface_vorlcore::dynamiccolor_process_saved_attr_attributes(object *, _dictionary *) {}
void interface_vorlcore::jpatcher_initstyle(object *) {}
void interface_vorlcore::jpatcher_styles_fromdictionary(object *, _dictionary *) {}
void interface_vorlcore::jpatcher_styles_appendtodictionary(object *, _dictionary *) {}
void interface_vorlcore::make_style_attr(vorlclass *, const char *) {}
void interface_vorlcore::map_style_attr(vorlclass *, const char *, const char *) {}
void interface_vorlcore::init_object_style(object *) {}
void interface_vorlcore::process_object_style(object *, _dictionary *) {}
void interface_vorlcore::tell_style_attr_changed(object *, symbol *) {}
void interface_vorlcore::application_run() {}
void interface_vorlcore::application_quit() {}
long interface_vorlcore::application_isfront() { return 0; }
void interface_vorlcore::application_activate() {}
void *interface_vorlcore::popup_new() { return nullptr; }
void interface_vorlcore::popup_free(void *) {}
void interface_vorlcore::popup_show(void *, object *, const char *) {}
short interface_vorlcore::sndfile_info(const char *, short, uint32_t, t_sndfile_info *) { return -1; }

void vorlcore_log_posted_line(long kind, const char *text)
{
    int level = VORLLOG_INFO;
    if (kind == POST_KIND_ERROR || kind == POST_KIND_BUG)
        level = VORLLOG_ERROR;
    else if (kind == POST_KIND_WARNING)
        level = VORLLOG_WARN;
    vorllogger_log(nullptr, level, "%s", text ? text : "");
}

namespace {

vorl::installed_table<interface_vorlcore> s_table;

interface_vorlcore *table() { return s_table.get(); }

}  // namespace

void vorlcore_set_interface(interface_vorlcore *t) { s_table.set(t); }

long vorlcore_attribute_isstyleattr(object *attr) { return table()->attribute_isstyleattr(attr); }
void vorlcore_class_buildprototype(vorlclass *c) { table()->class_buildprototype(c); }
_dictionary *vorlcore_class_cloneprototype(vorlclass *c) { return table()->class_cloneprototype(c); }
void vorlcore_class_parameter_init(vorlclass *c) { table()->class_parameter_init(c); }
void vorlcore_dictionary_copyunique_defaults(_dictionary *d, vorlclass *c)
{
    table()->dictionary_copyunique_defaults(d, c);
}
object *vorlcore_event_getproject(object *context) { return table()->event_getproject(context); }
short vorlcore_event_locatefile_collectiveload(char *name, short *path, uint32_t *type, const uint32_t *types,
                                               long count)
{
    return table()->event_locatefile_collectiveload(name, path, type, types, count);
}
short vorlcore_external_load(const char *name, short path, symbol *class_name)
{
    return table()->external_load(name, path, class_name);
}
void vorlcore_filepreferences_update(symbol *label) { table()->filepreferences_update(label); }
int vorlcore_isnewex(object *x) { return table()->isnewex(x); }
object *vorlcore_jbox_get_object(object *box) { return table()->jbox_get_object(box); }
void vorlcore_loadbang_clearqueue() { table()->loadbang_clearqueue(); }
void vorlcore_loadbang_dequeue() { table()->loadbang_dequeue(); }
long vorlcore_loader_setdisablesetoldreadatom(long flag) { return table()->loader_setdisablesetoldreadatom(flag); }
void vorlcore_loader_setpath(uint32_t type, short path) { table()->loader_setpath(type, path); }
void vorlcore_vorl_unlockoverdrive(long flag) { table()->vorl_unlockoverdrive(flag); }
void vorlcore_object_consolepurge(object *x) { table()->object_consolepurge(x); }
void vorlcore_object_parameter_alloc(object *x) { table()->object_parameter_alloc(x); }
void vorlcore_object_poststring(object *x, long kind, long flags, const char *text)
{
    table()->object_poststring(x, kind, flags, text);
}
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name)
{
    table()->object_refpage_get_class_info_fromclassname(class_name);
}
void vorlcore_object_reveal(object *x, long flag) { table()->object_reveal(x, flag); }
void vorlcore_ouchstring(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    table()->ouchstring(format, args);
    va_end(args);
}
void vorlcore_object_error_obtrusive(object *x, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    table()->object_error_obtrusive(x, format, args);
    va_end(args);
}
short vorlcore_packages_getpackagepath_caseinsensitive(const char *name)
{
    return table()->packages_getpackagepath_caseinsensitive(name);
}
bool vorlcore_packages_getpackagevol(const char *name, long *vol) { return table()->packages_getpackagevol(name, vol); }
void vorlcore_packages_path_build() { table()->packages_path_build(); }
std::vector<std::string> vorlcore_packages_getsearchpaths() { return table()->packages_getsearchpaths(); }
void vorlcore_packages_resume_startup() { table()->packages_resume_startup(); }
long vorlcore_packages_suspend_startup() { return table()->packages_suspend_startup(); }
void vorlcore_packages_handlesupportfolder() { table()->packages_handlesupportfolder(); }
void vorlcore_packages_settranslation(symbol *name, short folder) { table()->packages_settranslation(name, folder); }
void vorlcore_parameter_free() { table()->parameter_free(); }
void vorlcore_parameter_map_global_midievent(_midi_eventnotification *event)
{
    table()->parameter_map_global_midievent(event);
}
void vorlcore_wiretap_redraw() { table()->wiretap_redraw(); }
void vorlcore_vorlwindow_showoutput(object *x) { table()->vorlwindow_showoutput(x); }
void vorlcore_vorlwindowcontroller_showstandalone() { table()->vorlwindowcontroller_showstandalone(); }
void vorlcore_vorlwindowcontroller_showstandalone_frominterface()
{
    table()->vorlwindowcontroller_showstandalone_frominterface();
}
object *vorlcore_primload(const char *name, short path) { return table()->primload(name, path); }
long vorlcore_single_check() { return table()->single_check(); }
long vorlcore_textpreferences_default() { return table()->textpreferences_default(); }
void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags)
{
    table()->class_attr_dynamiccolor_init(c, attr_name, flags);
}
void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d)
{
    table()->object_dynamiccolor_postprocess(x, d);
}
short vorlcore_locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    return table()->locatefile_extended(name, outpath, outtype, types, count);
}
_dictionary *vorlcore_external_getinfo(const char *name, short path) { return table()->external_getinfo(name, path); }
short vorlcore_external_preload(const char *name, short path) { return table()->external_preload(name, path); }
void vorlcore_loadbang_patcher(object *patcher) { table()->loadbang_patcher(patcher); }
object *vorlcore_tabfromhandle(char **h, long count) { return table()->tabfromhandle(h, count); }
std::vector<package_subpath> vorlcore_packages_createsubpathlist_ext(symbol *name)
{
    return table()->packages_createsubpathlist_ext(name);
}
long vorlcore_object_attr_isstyleattr(object *x, symbol *name) { return table()->object_attr_isstyleattr(x, name); }
long vorlcore_object_attr_getinherited(object *x, symbol *name) { return table()->object_attr_getinherited(x, name); }
long vorlcore_defaults_comparevalue(object *x, symbol *name) { return table()->defaults_comparevalue(x, name); }
void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d)
{
    table()->dynamiccolor_process_saved_attr_attributes(x, d);
}
void vorlcore_jpatcher_initstyle(object *patcher) { table()->jpatcher_initstyle(patcher); }
void vorlcore_jpatcher_styles_fromdictionary(object *patcher, _dictionary *d)
{
    table()->jpatcher_styles_fromdictionary(patcher, d);
}
void vorlcore_jpatcher_styles_appendtodictionary(object *patcher, _dictionary *d)
{
    table()->jpatcher_styles_appendtodictionary(patcher, d);
}
void vorlcore_make_style_attr(vorlclass *c, const char *name) { table()->make_style_attr(c, name); }
void vorlcore_map_style_attr(vorlclass *c, const char *name, const char *stylename)
{
    table()->map_style_attr(c, name, stylename);
}
void vorlcore_init_object_style(object *x) { table()->init_object_style(x); }
void vorlcore_process_object_style(object *x, _dictionary *d) { table()->process_object_style(x, d); }
void vorlcore_tell_style_attr_changed(object *patcher, symbol *attribute)
{
    table()->tell_style_attr_changed(patcher, attribute);
}
void vorlcore_application_run() { table()->application_run(); }
void vorlcore_application_quit() { table()->application_quit(); }
long vorlcore_application_isfront() { return table()->application_isfront(); }
void vorlcore_application_activate() { table()->application_activate(); }
void *vorlcore_popup_new() { return table()->popup_new(); }
void vorlcore_popup_free(void *popper) { table()->popup_free(popper); }
void vorlcore_popup_show(void *popper, object *target, const char *text) { table()->popup_show(popper, target, text); }
short vorlcore_sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info)
{
    return table()->sndfile_info(name, path, type, info);
}
