// vorlcore_interface.cpp: the kernel's default for each operation of the interface table, the table
// in use, and the stubs through which the kernel calls it.
#include "kernel/core/vorlcore_interface.h"

#include <atomic>

#include "logging/vorllog.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/nametab.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Routes the kernel's calls to whichever table of operations is installed, and supplies quiet
// fallbacks for when none is. A call enters through a free function, which gets the current table
// from table() and passes its arguments on unchanged to the member there. vorlcore_set_interface
// swaps the table pointer, the one state the stubs share, and null brings the fallbacks back. The
// fallbacks keep nothing between calls; many answer null, 0 or an error code at once, so callers
// must be ready for those answers.
void vorlcore_interface::object_poststring(object *, long kind, long, const char *text)
{
    vorlcore_log_posted_line(kind, text);
}

object *vorlcore_interface::event_getproject(object *) { return nullptr; }
short vorlcore_interface::packages_getpackagepath_caseinsensitive(const char *) { return 0; }
vorl_err vorlcore_interface::vorldb_pathname_conform(const char *, char *dst, long)
{
    // An empty string is left beside the error, so a caller that reads dst without checking the
    // result finds terminated text and not stale bytes. Only one byte is written, whatever length
    // was passed; a null dst is skipped.
    if (dst)
        dst[0] = '\0';
    return VORL_ERR_GENERIC;
}
object *vorlcore_interface::interface_jpatcher_get_toppatcher(object *) { return nullptr; }
int8_t vorlcore_interface::interface_jpatcher_get_outletsdisabled(object *) { return 0; }
// The value is dropped, so the getter above still answers 0 after a call that passed 1.
void vorlcore_interface::interface_jpatcher_set_outletsdisabled(object *, int8_t) {}
// The text is dropped here and does not reach the log, unlike a line given to object_poststring.
void vorlcore_interface::interface_jpatcher_error_obtrusive_owner(object *, object *, const char *, object *, long,
                                                                  long)
{
}
// The leading :: is needed: inside the member the plain name would find the member itself, and the
// call would recurse without end.
int vorlcore_interface::isnewex(object *x) { return ::isnewex(x); }
object *vorlcore_interface::jbox_get_object(object *) { return nullptr; }
void vorlcore_interface::interface_jboxview_notifybgcolor(object *) {}
void vorlcore_interface::interface_jboxview_updatescrollbars(object *) {}
void vorlcore_interface::class_parameter_init(vorlclass *) {}
void vorlcore_interface::class_buildprototype(vorlclass *) {}
// Not null like the other object answers around it: each call makes a new, empty dictionary,
// whatever the class. No reference is kept here, so releasing it falls to the caller.
_dictionary *vorlcore_interface::class_cloneprototype(vorlclass *) { return dictionary_new(); }
void vorlcore_interface::dictionary_copyunique_defaults(_dictionary *, vorlclass *) {}
void vorlcore_interface::object_refpage_get_class_info_fromclassname(symbol *) {}
void vorlcore_interface::object_parameter_alloc(object *) {}
void vorlcore_interface::object_consolepurge(object *) {}
void vorlcore_interface::parameter_free() {}
long vorlcore_interface::object_attr_isstyleattr(object *, symbol *) { return 0; }
long vorlcore_interface::object_attr_getinherited(object *, symbol *) { return 0; }
long vorlcore_interface::defaults_comparevalue(object *, symbol *) { return 0; }
void vorlcore_interface::object_dynamiccolor_postprocess(object *, _dictionary *) {}
void vorlcore_interface::dynamiccolor_process_saved_attr_attributes(object *, _dictionary *) {}

// No table maker: the handle it would have taken is freed.
object *vorlcore_interface::tabfromhandle(char **h, long)
{
    // The handle is consumed although no table comes back. A caller must not free or read it after
    // the call, even on a null answer; without this line the block would leak.
    sysmem_freehandle(h);
    return nullptr;
}

long vorlcore_interface::attribute_isstyleattr(object *) { return 0; }
void vorlcore_interface::class_attr_dynamiccolor_init(vorlclass *, symbol *, long) {}
// No main loop to nest: run returns at once, so a caller waiting for quit goes on.
void vorlcore_interface::application_run() {}
// Does nothing, so the code after a quit request goes on running; it matches application_run,
// which has no loop to end.
void vorlcore_interface::application_quit() {}
void vorlcore_interface::object_reveal(object *, long) {}
void vorlcore_interface::wiretap_redraw() {}
// The text goes in as an argument of "%s" and not as the format, so a percent sign in it is logged
// as it stands. Nothing waits for the user: the call returns after logging.
void vorlcore_interface::application_alert(const char *text) { vorllogger_log(nullptr, VORLLOG_WARN, "%s", text); }
long vorlcore_interface::application_isfront() { return 0; }
void vorlcore_interface::application_activate() {}
// The answer is 0.0 for every font and size, so a caller that divides by the ratio has to handle
// zero first.
double vorlcore_interface::interface_jfont_heighttocharheightratio(symbol *, double) { return 0.0; }
// The number is ignored: 0, 3 or any other gives the same symbol, and it is never null for want of
// a known font.
symbol *vorlcore_interface::interface_fontinfo_getname(short) { return gensym("Arial"); }
// The size is taken as the point of truth without a lookup: 12 gives 12.0, and negative values
// pass through too.
double vorlcore_interface::interface_fontinfo_getsize(long size) { return static_cast<double>(size); }
symbol *vorlcore_interface::preferences_getsystemfontname() { return gensym("Arial"); }
void vorlcore_interface::filepreferences_update(symbol *) {}
void vorlcore_interface::packages_path_build() {}
// Answers 1, where the project lookup below answers -1, so a caller should not test for one
// particular non-zero value across both. The name, path and type parameters are not written and
// keep what the caller had in them.
short vorlcore_interface::locatefile_extended(char *, short *, uint32_t *, const uint32_t *, short) { return 1; }
short vorlcore_interface::external_load(const char *, short, symbol *) { return -1; }
object *vorlcore_interface::jpatcher_frontmost_or_vorlwindow() { return nullptr; }
_dictionary *vorlcore_interface::external_getinfo(const char *, short) { return nullptr; }
short vorlcore_interface::external_preload(const char *, short) { return -1; }
// Suspending and resuming are both empty here, so no count is kept and an unpaired call has no
// effect.
long vorlcore_interface::packages_suspend_startup() { return 0; }
void vorlcore_interface::packages_resume_startup() {}
void vorlcore_interface::vorldb_update_setready(long) {}
// As with locatefile_extended, the output parameters stay untouched; only the result tells the
// caller that they hold nothing new.
short vorlcore_interface::project_object_locatefile(object *, char *, short *, uint32_t *, const uint32_t *, long,
                                                    long)
{
    return -1;
}

// No file database: nothing is taken and the user's list is empty.
vorl_err vorlcore_interface::vorldb_addfile(const char *) { return VORL_ERR_GENERIC; }
vorl_err vorlcore_interface::vorldb_removefile(const char *) { return VORL_ERR_GENERIC; }
// No transaction is opened, so start and end need no pairing here; an installed table may depend
// on it, and callers should keep the two together.
void vorlcore_interface::vorldb_transaction_start() {}
void vorlcore_interface::vorldb_transaction_end() {}
// The array is neither kept nor freed, so with this default it stays the caller's.
void vorlcore_interface::vorldb_user_singleton_import(_atomarray *) {}
void vorlcore_interface::vorldb_user_singleton_add(const char *) {}
void vorlcore_interface::vorldb_user_singleton_remove(const char *) {}
// Since adding records nothing, this answers 0 even for a name that was added just before.
long vorlcore_interface::vorldb_user_singleton_exists(const char *) { return 0; }
// The empty list is a null pointer and not an array without elements, so a caller must test it
// before asking for a length.
_atomarray *vorlcore_interface::vorldb_user_singleton_getall() { return nullptr; }
short vorlcore_interface::project_getdefaultpotentialvol(long) { return 0; }
std::vector<package_subpath> vorlcore_interface::packages_createsubpathlist_ext(symbol *) { return {}; }

// Turns the kind of a posted line into a log level. It is a free function apart from the table, so
// it writes to the log whichever table is installed.
void vorlcore_log_posted_line(long kind, const char *text)
{
    // The starting level covers each kind not tested below, so an unknown kind is still logged, as
    // information.
    int level = VORLLOG_INFO;
    // Errors and bugs share one level: a line of kind POST_KIND_BUG is logged at VORLLOG_ERROR,
    // and its kind can no longer be told from the log level.
    if (kind == POST_KIND_ERROR || kind == POST_KIND_BUG)
        level = VORLLOG_ERROR;
    else if (kind == POST_KIND_WARNING)
        level = VORLLOG_WARN;
    // Null text becomes an empty line, since "%s" needs a real string; passing the text as an
    // argument also keeps its percent signs from being read as a format.
    vorllogger_log(nullptr, level, "%s", text ? text : "");
}

namespace {

// Has static storage, so its address stays good for the whole run and can be put back at any time.
vorlcore_interface s_default_interface;
// Never null: it starts at the default table, and the setter replaces null by that same address.
// The stubs rely on this and call through it without a test.
std::atomic<vorlcore_interface *> s_interface{&s_default_interface};

// The acquire load pairs with the release store in vorlcore_set_interface: a thread that sees a
// new table also sees what the installing thread wrote into it before. The pointer is loaded anew
// on each stub call, so two calls in a row may reach different tables.
vorlcore_interface *table() { return s_interface.load(std::memory_order_acquire); }

}  // namespace

// Installs a table for all threads, or the default for null. Only the pointer is stored: the table
// is not copied and is never freed here, so it must outlive its use. A call that loaded the former
// pointer may still be running in the old table when this returns, so the store alone does not
// show that the old one can be destroyed.
void vorlcore_set_interface(vorlcore_interface *t)
{
    s_interface.store(t ? t : &s_default_interface, std::memory_order_release);
}

// The way for a posted line to reach the table: with the default it goes on to
// vorlcore_log_posted_line, which uses kind and text while x and flags are dropped.
void vorlcore_object_poststring(object *x, long kind, long flags, const char *text)
{
    table()->object_poststring(x, kind, flags, text);
}

object *interface_event_getproject(object *context) { return table()->event_getproject(context); }
short interface_packages_getpackagepath_caseinsensitive(const char *name)
{
    return table()->packages_getpackagepath_caseinsensitive(name);
}
vorl_err interface_vorldb_pathname_conform(const char *src, char *dst, long style)
{
    return table()->vorldb_pathname_conform(src, dst, style);
}

object *interface_jpatcher_get_toppatcher(object *patcher)
{
    return table()->interface_jpatcher_get_toppatcher(patcher);
}

int8_t interface_jpatcher_get_outletsdisabled(object *patcher)
{
    return table()->interface_jpatcher_get_outletsdisabled(patcher);
}

void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled)
{
    table()->interface_jpatcher_set_outletsdisabled(patcher, disabled);
}

void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long a, long b)
{
    table()->interface_jpatcher_error_obtrusive_owner(patcher, owner, text, listener, a, b);
}

// With the default table the call passes through three functions of like name: this stub, the
// member isnewex, then the global isnewex that does the work.
int vorlcore_isnewex(object *x) { return table()->isnewex(x); }
object *vorlcore_jbox_get_object(object *box) { return table()->jbox_get_object(box); }
void interface_jboxview_notifybgcolor(object *box) { table()->interface_jboxview_notifybgcolor(box); }
void interface_jboxview_updatescrollbars(object *box) { table()->interface_jboxview_updatescrollbars(box); }
void vorlcore_class_parameter_init(vorlclass *c) { table()->class_parameter_init(c); }
void vorlcore_class_buildprototype(vorlclass *c) { table()->class_buildprototype(c); }
_dictionary *vorlcore_class_cloneprototype(vorlclass *c) { return table()->class_cloneprototype(c); }
void vorlcore_dictionary_copyunique_defaults(_dictionary *d, vorlclass *c)
{
    table()->dictionary_copyunique_defaults(d, c);
}
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name)
{
    table()->object_refpage_get_class_info_fromclassname(class_name);
}

void vorlcore_object_parameter_alloc(object *x) { table()->object_parameter_alloc(x); }
void vorlcore_object_consolepurge(object *x) { table()->object_consolepurge(x); }
// obex_shutdown calls this at quit, after the background tasks are ended, so an installed table
// must still be alive at that point.
void vorlcore_parameter_free() { table()->parameter_free(); }

long vorlcore_object_attr_isstyleattr(object *x, symbol *name)
{
    return table()->object_attr_isstyleattr(x, name);
}

long vorlcore_object_attr_getinherited(object *x, symbol *name)
{
    return table()->object_attr_getinherited(x, name);
}

long vorlcore_defaults_comparevalue(object *x, symbol *name)
{
    return table()->defaults_comparevalue(x, name);
}

void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d)
{
    table()->object_dynamiccolor_postprocess(x, d);
}

void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d)
{
    table()->dynamiccolor_process_saved_attr_attributes(x, d);
}

// Ownership of the handle goes with the call: the default frees it and answers null, so a caller
// must not fall back on the handle when no table is made.
object *vorlcore_tabfromhandle(char **h, long count) { return table()->tabfromhandle(h, count); }
long vorlcore_attribute_isstyleattr(object *attr) { return table()->attribute_isstyleattr(attr); }

void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags)
{
    table()->class_attr_dynamiccolor_init(c, attr_name, flags);
}

// Returns when the table's own run returns, which with the default is at once; code placed after
// it must not assume that a quit was requested.
void vorlcore_application_run() { table()->application_run(); }

void vorlcore_application_quit() { table()->application_quit(); }

void vorlcore_object_reveal(object *x, long flag) { table()->object_reveal(x, flag); }

void vorlcore_wiretap_redraw() { table()->wiretap_redraw(); }

void vorlcore_application_alert(const char *text) { table()->application_alert(text); }
long vorlcore_application_isfront() { return table()->application_isfront(); }
void vorlcore_application_activate() { table()->application_activate(); }
double interface_jfont_heighttocharheightratio(symbol *fontname, double size)
{
    return table()->interface_jfont_heighttocharheightratio(fontname, size);
}
symbol *interface_fontinfo_getname(short number) { return table()->interface_fontinfo_getname(number); }
double interface_fontinfo_getsize(long size) { return table()->interface_fontinfo_getsize(size); }
symbol *interface_preferences_getsystemfontname() { return table()->preferences_getsystemfontname(); }
void interface_filepreferences_update(symbol *label) { table()->filepreferences_update(label); }
void interface_packages_path_build() { table()->packages_path_build(); }
short vorlcore_locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    return table()->locatefile_extended(name, outpath, outtype, types, count);
}
short vorlcore_external_load(const char *name, short path, symbol *class_name)
{
    return table()->external_load(name, path, class_name);
}
object *interface_jpatcher_frontmost_or_vorlwindow() { return table()->jpatcher_frontmost_or_vorlwindow(); }
_dictionary *vorlcore_external_getinfo(const char *name, short path) { return table()->external_getinfo(name, path); }
short vorlcore_external_preload(const char *name, short path) { return table()->external_preload(name, path); }
long interface_packages_suspend_startup() { return table()->packages_suspend_startup(); }
void vorlcore_packages_resume_startup() { table()->packages_resume_startup(); }
void interface_vorldb_update_setready(long ready) { table()->vorldb_update_setready(ready); }
short interface_project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count, long flags)
{
    return table()->project_object_locatefile(project, name, outpath, outtype, types, count, flags);
}

vorl_err interface_vorldb_addfile(const char *name) { return table()->vorldb_addfile(name); }
vorl_err interface_vorldb_removefile(const char *name) { return table()->vorldb_removefile(name); }
void interface_vorldb_transaction_start() { table()->vorldb_transaction_start(); }
void interface_vorldb_transaction_end() { table()->vorldb_transaction_end(); }
void interface_vorldb_user_singleton_import(_atomarray *paths) { table()->vorldb_user_singleton_import(paths); }
void interface_vorldb_user_singleton_add(const char *name) { table()->vorldb_user_singleton_add(name); }
void interface_vorldb_user_singleton_remove(const char *name) { table()->vorldb_user_singleton_remove(name); }
long interface_vorldb_user_singleton_exists(const char *name) { return table()->vorldb_user_singleton_exists(name); }
_atomarray *interface_vorldb_user_singleton_getall() { return table()->vorldb_user_singleton_getall(); }
short interface_project_getdefaultpotentialvol(long which) { return table()->project_getdefaultpotentialvol(which); }
// The vector is returned by value, so the caller may change or keep it without touching the
// table's state; an empty one is a normal answer.
std::vector<package_subpath> interface_packages_createsubpathlist_ext(symbol *name)
{
    return table()->packages_createsubpathlist_ext(name);
}

// The -1 comes back without a dialog, and name, path and type are left as they were, so callers
// must check the result before using them. The save dialog and the folder choice below behave the
// same way.
short vorlcore_interface::open_dialog_impl(char *, short *, uint32_t *, const uint32_t *, short) { return -1; }
short vorlcore_interface::saveasdialog_extended_impl(char *, short *, uint32_t *, const uint32_t *, short)
{
    return -1;
}
void vorlcore_interface::dialog_setkey(uint32_t) {}
short vorlcore_interface::interface_getfolder(short *) { return -1; }
// No window is shown and no text is logged; -1 comes back at once whatever the button texts are.
long vorlcore_interface::wind_advise_explain(object *, const char *, const char *, const char *, const char *,
                                             const char *, long)
{
    return -1;
}

// Takes two steps to the table: the plain name open_dialog_impl here means the free function
// below, and that one calls the member of the same name.
short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return open_dialog_impl(name, path, type, types, count);
}
short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    // The table() in front selects the member; without it the function would call itself.
    return table()->open_dialog_impl(name, path, type, types, count);
}
short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return table()->saveasdialog_extended_impl(name, path, type, types, count);
}
void interface_dialog_setkey(uint32_t key) { table()->dialog_setkey(key); }
short interface_getfolder(short *path) { return table()->interface_getfolder(path); }
long interface_wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *third, long flag)
{
    return table()->wind_advise_explain(window, message, explanation, first, second, third, flag);
}
