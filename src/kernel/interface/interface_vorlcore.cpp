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

// Answers each operation without any layer above: lookups report failure, queries give zero, null
// or an empty list, and requests to show something mostly do nothing. A few bodies do real work,
// such as logging posted text, making an empty dictionary or freeing a handle they were given. The
// vorlcore_ functions in the second half are what the kernel calls; each fetches the table from
// one shared slot and forwards to it. The failure value differs by operation (1, -1, 0 or null),
// so a new body has to follow the convention of its own operation.
long interface_vorlcore::attribute_is_style(object *) { return 0; }
void interface_vorlcore::build_class_prototype(vorlclass *) {}
// Allocates a dictionary on each call, so even this empty answer has to be freed by the caller.
// Null would break the promise that there is a dictionary to work on; external_info below, by
// contrast, may answer null.
_dictionary *interface_vorlcore::clone_class_prototype(vorlclass *) { return dictionary_new(); }
void interface_vorlcore::init_class_parameters(vorlclass *) {}
void interface_vorlcore::copy_unique_defaults(_dictionary *, vorlclass *) {}
object *interface_vorlcore::project_of_event(object *) { return nullptr; }
// The 1 means not found, since 0 is success here. Name, folder and type are left untouched, so a
// caller must check the result before reading them.
short interface_vorlcore::locate_collective_file(char *, short *, uint32_t *, const uint32_t *, long) { return 1; }
short interface_vorlcore::load_external(const char *, short, symbol *) { return -1; }
void interface_vorlcore::update_file_preferences(symbol *) {}
// This can be answered without a layer above, so it goes to the kernel's isnewex. That function
// must not go back through vorlcore_isnewex, or with this body in use the two would call each
// other without end.
int interface_vorlcore::is_object_box(object *x) { return ::isnewex(x); }
object *interface_vorlcore::object_of_box(object *) { return nullptr; }
void interface_vorlcore::clear_loadbang_queue() {}
void interface_vorlcore::dequeue_loadbang() {}
// The flag is not remembered: a call with 1 followed by a call with 0 answers 0 both times, so the
// former setting always reads as not disabled.
long interface_vorlcore::disable_old_readatom(long) { return 0; }
void interface_vorlcore::set_loader_path(uint32_t, short) {}
void interface_vorlcore::unlock_overdrive(long) {}
void interface_vorlcore::purge_console_lines(object *) {}
void interface_vorlcore::alloc_parameter(object *) {}
// The object and the flags are dropped; only the kind, which chooses the log level, and the text
// reach the log.
void interface_vorlcore::post_string(object *, long kind, long, const char *text)
{
    vorlcore_log_posted_line(kind, text);
}
void interface_vorlcore::fetch_class_reference_info(symbol *) {}
void interface_vorlcore::reveal_object(object *, long) {}
void interface_vorlcore::show_objects_ifvisible(long, object **, void *) {}
// Formatting happens in a fixed buffer on the stack: vsnprintf writes at most 2047 characters and
// the closing zero, so a text of 3000 characters is logged as its first 2047. The argument list is
// used up by this and must not be read again; ending it is left to the caller.
void interface_vorlcore::alert_text(const char *format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    // The finished text goes in as an argument of "%s", so a percent sign left in it is not taken
    // as a format a second time.
    vorllogger_log(nullptr, VORLLOG_WARN, "%s", text);
}
// Cuts long text as alert_text does, but logs through the posted-line function with the error
// kind, so it comes out at error level where an alert is a warning.
void interface_vorlcore::obtrusive_error(object *, const char *format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    vorlcore_log_posted_line(POST_KIND_ERROR, text);
}
short interface_vorlcore::package_path_caseinsensitive(const char *) { return 0; }
// Leaves *vol unwritten, so the caller may read it only after true.
bool interface_vorlcore::package_vol(const char *, long *) { return false; }
void interface_vorlcore::build_package_paths() {}
std::vector<std::string> interface_vorlcore::package_searchpaths() { return {}; }
void interface_vorlcore::resume_package_startup() {}
// Here 0 stands for a successful suspension, not for a failure. The matching resume does nothing,
// so the pair can be called in order with no packages present.
long interface_vorlcore::suspend_package_startup() { return 0; }
void interface_vorlcore::handle_package_supportfolder() {}
void interface_vorlcore::set_package_translation(symbol *, short) {}
void interface_vorlcore::free_parameters() {}
void interface_vorlcore::map_global_midievent(_midi_eventnotification *) {}
object *interface_vorlcore::load_startup_document(const char *, short) { return nullptr; }
long interface_vorlcore::is_standalone() { return 0; }
long interface_vorlcore::default_text_preferences() { return ::textpreferences_default(); }
void interface_vorlcore::redraw_wiretap() {}
void interface_vorlcore::show_console_output(object *) {}
void interface_vorlcore::show_standalone() {}
void interface_vorlcore::show_standalone_from_interface() {}
void interface_vorlcore::init_class_dynamiccolors(vorlclass *, symbol *, long) {}
void interface_vorlcore::postprocess_dynamiccolors(object *, _dictionary *) {}
// Uses the same convention as locate_collective_file: 1 is not found, and the name, folder and
// type keep what the caller put there.
short interface_vorlcore::locate_file(char *, short *, uint32_t *, const uint32_t *, short) { return 1; }
_dictionary *interface_vorlcore::external_info(const char *, short) { return nullptr; }
// Refuses with -1, which agrees with load_external: where nothing can load an external, none
// should be tried.
short interface_vorlcore::preload_external(const char *, short) { return -1; }
void interface_vorlcore::loadbang(object *) {}
// Ownership of the handle passes with the call, so it is freed even though no table is made. A
// null answer therefore does not give the handle back, and a caller that freed it again would free
// it twice.
object *interface_vorlcore::table_from_handle(char **h, long)
{
    sysmem_freehandle(h);
    return nullptr;
}
std::vector<package_subpath> interface_vorlcore::package_subpathlist(symbol *) { return {}; }
long interface_vorlcore::is_style_attr(object *, symbol *) { return 0; }
long interface_vorlcore::inherited_attr(object *, symbol *) { return 0; }
// Forgets the request, so inherited_attr goes on answering 0 even after it was set to 1.
void interface_vorlcore::set_inherited_attr(object *, symbol *, long) {}
// The 0 says that the value differs from its default or that none is stored, so the value is never
// reported as being at its default.
long interface_vorlcore::compare_default_value(object *, symbol *) { return 0; }
void interface_vorlcore::process_saved_dynamiccolors(object *, _dictionary *) {}
void interface_vorlcore::init_patcher_style(object *) {}
void interface_vorlcore::read_patcher_style_colors(object *, _dictionary *) {}
// The 0 means no clash, although nothing was merged; vorlcore_style_mergetopatcher passes it on as
// a conflict of 0.
long interface_vorlcore::merge_style(object *, _dictionary *) { return 0; }
void interface_vorlcore::apply_style_differences(object *, object *, symbol *, _dictionary *) {}
void interface_vorlcore::begin_style_paste(object *) {}
void interface_vorlcore::end_style_paste(object *) {}
void interface_vorlcore::write_patcher_styles(object *, _dictionary *) {}
void interface_vorlcore::make_style_attr(vorlclass *, const char *) {}
void interface_vorlcore::map_style_attr(vorlclass *, const char *, const char *) {}
void interface_vorlcore::make_fill_attr(vorlclass *, const char *, long) {}
void interface_vorlcore::init_object_style(object *) {}
void interface_vorlcore::process_object_style(object *, _dictionary *) {}
void interface_vorlcore::tell_style_attr_changed(object *, symbol *) {}
void interface_vorlcore::run_application() {}
void interface_vorlcore::quit_application() {}
long interface_vorlcore::application_is_front() { return 0; }
void interface_vorlcore::activate_application() {}
// Null is an ordinary answer here, and the two bodies that follow ignore their messenger, so the
// null can be handed straight back to them.
void *interface_vorlcore::new_popup() { return nullptr; }
void interface_vorlcore::free_popup(void *) {}
void interface_vorlcore::show_popup(void *, object *, const char *) {}
short interface_vorlcore::soundfile_info(const char *, short, uint32_t, t_sndfile_info *) { return -1; }
// Returns the very symbol it was given and does not ask the object for a name of its own.
symbol *interface_vorlcore::refpage_name(symbol *name, object *) { return name; }
long interface_vorlcore::knows_mcwrapper(symbol *) { return 0; }

// The level starts at information and only three kinds change it: error and bug raise it to error,
// warning to warning. A kind not named here is still logged, as information.
void vorlcore_log_posted_line(long kind, const char *text)
{
    int level = VORLLOG_INFO;
    if (kind == POST_KIND_ERROR || kind == POST_KIND_BUG)
        level = VORLLOG_ERROR;
    else if (kind == POST_KIND_WARNING)
        level = VORLLOG_WARN;
    // A null text becomes an empty line, because passing null to "%s" is undefined.
    vorllogger_log(nullptr, level, "%s", text ? text : "");
}

namespace {

vorl::installed_table<interface_vorlcore> s_table;

// Read anew on each call, so installing a table redirects the stubs from the next call on. None of
// them tests the pointer, so the slot has to yield a table even when nothing is installed.
interface_vorlcore *table() { return s_table.get(); }

}  // namespace

// The slot's answer, the table being replaced, is dropped here, unlike in the controller's setter;
// whoever wants to restore a former table must keep its own pointer to it.
void vorlcore_set_interface(interface_vorlcore *t) { s_table.set(t); }

long vorlcore_attribute_isstyleattr(object *attr) { return table()->attribute_is_style(attr); }
void vorlcore_class_buildprototype(vorlclass *c) { table()->build_class_prototype(c); }
_dictionary *vorlcore_class_cloneprototype(vorlclass *c) { return table()->clone_class_prototype(c); }
void vorlcore_class_parameter_init(vorlclass *c) { table()->init_class_parameters(c); }
void vorlcore_dictionary_copyunique_defaults(_dictionary *d, vorlclass *c) { table()->copy_unique_defaults(d, c); }
object *vorlcore_event_getproject(object *context) { return table()->project_of_event(context); }
short vorlcore_event_locatefile_collectiveload(char *name, short *path, uint32_t *type, const uint32_t *types,
                                               long count)
{
    return table()->locate_collective_file(name, path, type, types, count);
}
short vorlcore_external_load(const char *name, short path, symbol *class_name)
{
    return table()->load_external(name, path, class_name);
}
void vorlcore_filepreferences_update(symbol *label) { table()->update_file_preferences(label); }
int vorlcore_isnewex(object *x) { return table()->is_object_box(x); }
object *vorlcore_jbox_get_object(object *box) { return table()->object_of_box(box); }
void vorlcore_loadbang_clearqueue() { table()->clear_loadbang_queue(); }
void vorlcore_loadbang_dequeue() { table()->dequeue_loadbang(); }
long vorlcore_loader_setdisablesetoldreadatom(long flag) { return table()->disable_old_readatom(flag); }
void vorlcore_loader_setpath(uint32_t type, short path) { table()->set_loader_path(type, path); }
void vorlcore_vorl_unlockoverdrive(long flag) { table()->unlock_overdrive(flag); }
void vorlcore_object_consolepurge(object *x) { table()->purge_console_lines(x); }
void vorlcore_object_parameter_alloc(object *x) { table()->alloc_parameter(x); }
// Takes a finished line and not a format, so percent signs in the text stay as they are.
void vorlcore_object_poststring(object *x, long kind, long flags, const char *text)
{
    table()->post_string(x, kind, flags, text);
}
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name)
{
    table()->fetch_class_reference_info(class_name);
}
void vorlcore_object_reveal(object *x, long flag) { table()->reveal_object(x, flag); }
void vorlcore_object_show_ifvisible(long count, object **objects, void *value)
{
    table()->show_objects_ifvisible(count, objects, value);
}
// A virtual method cannot pass on a caller's "..." as such, so the arguments are packed into a
// va_list for the table. The list is valid only until va_end below, so an override must finish
// with it before returning and must not keep it.
void vorlcore_ouchstring(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    table()->alert_text(format, args);
    va_end(args);
}
void vorlcore_object_error_obtrusive(object *x, const char *format, ...)
{
    va_list args;
    // Names format, the last parameter before the "...", as va_start requires; the object ahead of
    // it is not part of the list.
    va_start(args, format);
    table()->obtrusive_error(x, format, args);
    va_end(args);
}
short vorlcore_packages_getpackagepath_caseinsensitive(const char *name)
{
    return table()->package_path_caseinsensitive(name);
}
bool vorlcore_packages_getpackagevol(const char *name, long *vol) { return table()->package_vol(name, vol); }
void vorlcore_packages_path_build() { table()->build_package_paths(); }
std::vector<std::string> vorlcore_packages_getsearchpaths() { return table()->package_searchpaths(); }
void vorlcore_packages_resume_startup() { table()->resume_package_startup(); }
long vorlcore_packages_suspend_startup() { return table()->suspend_package_startup(); }
void vorlcore_packages_handlesupportfolder() { table()->handle_package_supportfolder(); }
void vorlcore_packages_settranslation(symbol *name, short folder) { table()->set_package_translation(name, folder); }
void vorlcore_parameter_free() { table()->free_parameters(); }
void vorlcore_parameter_map_global_midievent(_midi_eventnotification *event) { table()->map_global_midievent(event); }
void vorlcore_wiretap_redraw() { table()->redraw_wiretap(); }
void vorlcore_vorlwindow_showoutput(object *x) { table()->show_console_output(x); }
void vorlcore_vorlwindowcontroller_showstandalone() { table()->show_standalone(); }
void vorlcore_vorlwindowcontroller_showstandalone_frominterface() { table()->show_standalone_from_interface(); }
object *vorlcore_primload(const char *name, short path) { return table()->load_startup_document(name, path); }
long vorlcore_single_check() { return table()->is_standalone(); }
long vorlcore_textpreferences_default() { return table()->default_text_preferences(); }
void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags)
{
    table()->init_class_dynamiccolors(c, attr_name, flags);
}
void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d) { table()->postprocess_dynamiccolors(x, d); }
// The count is a short here but a long in the collective variant above, so a caller holding a long
// has to keep it within a short's range.
short vorlcore_locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    return table()->locate_file(name, outpath, outtype, types, count);
}
_dictionary *vorlcore_external_getinfo(const char *name, short path) { return table()->external_info(name, path); }
short vorlcore_external_preload(const char *name, short path) { return table()->preload_external(name, path); }
void vorlcore_loadbang_patcher(object *patcher) { table()->loadbang(patcher); }
// The caller gives up the handle whatever comes back, null included.
object *vorlcore_tabfromhandle(char **h, long count) { return table()->table_from_handle(h, count); }
std::vector<package_subpath> vorlcore_packages_createsubpathlist_ext(symbol *name)
{
    return table()->package_subpathlist(name);
}
long vorlcore_object_attr_isstyleattr(object *x, symbol *name) { return table()->is_style_attr(x, name); }
long vorlcore_object_attr_getinherited(object *x, symbol *name) { return table()->inherited_attr(x, name); }
void vorlcore_object_attr_setinherited(object *x, symbol *name, long inherited)
{
    table()->set_inherited_attr(x, name, inherited);
}
long vorlcore_defaults_comparevalue(object *x, symbol *name) { return table()->compare_default_value(x, name); }
void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d)
{
    table()->process_saved_dynamiccolors(x, d);
}
void vorlcore_jpatcher_initstyle(object *patcher) { table()->init_patcher_style(patcher); }
void vorlcore_jpatcher_stylecolors_fromdictionary(object *patcher, _dictionary *d)
{
    table()->read_patcher_style_colors(patcher, d);
}
void vorlcore_jpatcher_styles_appendtodictionary(object *patcher, _dictionary *d)
{
    table()->write_patcher_styles(patcher, d);
}
// Merges one style and reports a clash through the pointer, which may be null when the caller does
// not care; the merge runs either way.
void vorlcore_style_mergetopatcher(object *patcher, _dictionary *style, long *conflict)
{
    const long clashed = table()->merge_style(patcher, style);
    // The value is overwritten and not accumulated: a clash followed by a clean merge into the
    // same variable leaves 0, so a caller merging several styles has to look after each one.
    if (conflict)
        *conflict = clashed;
}
void vorlcore_style_applydifferences(object *patcher, object *box, symbol *name, _dictionary *style)
{
    table()->apply_style_differences(patcher, box, name, style);
}
// Opens the bracket that vorlcore_jpatcher_postpastestyles closes for the same patcher; both must
// reach the same table, since each looks it up for itself.
void vorlcore_jpatcher_prepastestyles(object *patcher) { table()->begin_style_paste(patcher); }
void vorlcore_jpatcher_postpastestyles(object *patcher) { table()->end_style_paste(patcher); }
void vorlcore_make_style_attr(vorlclass *c, const char *name) { table()->make_style_attr(c, name); }
void vorlcore_map_style_attr(vorlclass *c, const char *name, const char *stylename)
{
    table()->map_style_attr(c, name, stylename);
}
void vorlcore_make_fill_attr(vorlclass *c, const char *name, long flags) { table()->make_fill_attr(c, name, flags); }
void vorlcore_init_object_style(object *x) { table()->init_object_style(x); }
void vorlcore_process_object_style(object *x, _dictionary *d) { table()->process_object_style(x, d); }
void vorlcore_tell_style_attr_changed(object *patcher, symbol *attribute)
{
    table()->tell_style_attr_changed(patcher, attribute);
}
// Whether this blocks depends on the table: one with a main loop stays here until
// vorlcore_application_quit, while the kernel's own body returns at once, so returning does not
// prove that a quit was asked for.
void vorlcore_application_run() { table()->run_application(); }
void vorlcore_application_quit() { table()->quit_application(); }
long vorlcore_application_isfront() { return table()->application_is_front(); }
void vorlcore_application_activate() { table()->activate_application(); }
// The pointer is opaque and means something only to the table that made it, so it has to be shown
// and freed while that table is still installed.
void *vorlcore_popup_new() { return table()->new_popup(); }
void vorlcore_popup_free(void *popper) { table()->free_popup(popper); }
void vorlcore_popup_show(void *popper, object *target, const char *text) { table()->show_popup(popper, target, text); }
// The record may be read only when the answer is 0; the kernel's own body answers -1 and leaves it
// unfilled.
short vorlcore_sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info)
{
    return table()->soundfile_info(name, path, type, info);
}

symbol *vorlcore_refpage_name(symbol *name, object *x) { return table()->refpage_name(name, x); }

long vorlcore_knows_mcwrapper(symbol *helpname) { return table()->knows_mcwrapper(helpname); }
