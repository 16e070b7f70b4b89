// vorlcore_interface.h: the table through which the kernel reaches the layers above it (the console,
// the start-up steps of the file layer, the built-in objects). The application installs its table once,
// first thing in its early start-up; the kernel calls it through the vorlcore_ stubs below from any
// thread, without a lock. Until a table is installed (tests, benchmarks, externals' probes) the kernel's
// own default answers: each operation's default here is what the kernel does with nothing above it
// (posts go to the log, nothing is found, nothing is shown), and a table overrides what its layer supplies.
#pragma once

#include <cstdint>
#include <vector>

#include "vorl/base.h"

typedef struct vorlclass vorlclass;
typedef struct _dictionary _dictionary;
typedef struct _atomarray _atomarray;
struct sysfile_record;

// One subfolder of that name in an enabled package: the package's name and the folder.
struct package_subpath {
    symbol *package;
    short path;
};

class vorlcore_interface {
public:
    virtual void object_poststring(object *x, long kind, long flags, const char *text);
    virtual object *event_getproject(object *context);
    virtual short packages_getpackagepath_caseinsensitive(const char *name);
    virtual vorl_err vorldb_pathname_conform(const char *src, char *dst, long style);
    virtual object *interface_jpatcher_get_toppatcher(object *patcher);
    virtual int8_t interface_jpatcher_get_outletsdisabled(object *patcher);
    virtual void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled);
    virtual void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text,
                                                          object *listener, long a, long b);
    virtual int isnewex(object *x);
    virtual object *jbox_get_object(object *box);
    // The box views' answers to a box's own attribute changes: its background colour changed, and its
    // scroll bars are to follow its scrolling switches. Nothing is shown with nothing above the kernel.
    virtual void interface_jboxview_notifybgcolor(object *box);
    virtual void interface_jboxview_updatescrollbars(object *box);
    virtual void class_parameter_init(vorlclass *c);
    virtual void class_buildprototype(vorlclass *c);
    // With nothing above the kernel a class has no defaults: its prototype is an empty dictionary and
    // nothing is added to a given one.
    virtual _dictionary *class_cloneprototype(vorlclass *c);
    virtual void dictionary_copyunique_defaults(_dictionary *d, vorlclass *c);
    virtual void object_refpage_get_class_info_fromclassname(symbol *class_name);
    virtual void object_parameter_alloc(object *x);
    virtual void object_consolepurge(object *x);
    virtual void parameter_free();
    virtual long object_attr_isstyleattr(object *x, symbol *name);
    virtual long object_attr_getinherited(object *x, symbol *name);
    virtual long defaults_comparevalue(object *x, symbol *name);
    virtual void object_dynamiccolor_postprocess(object *x, _dictionary *d);
    virtual void dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d);
    virtual object *tabfromhandle(char **h, long count);
    virtual long attribute_isstyleattr(object *attr);
    virtual void class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags);
    virtual void application_run();
    virtual void application_quit();
    virtual void object_reveal(object *x, long flag);
    virtual void wiretap_redraw();
    // Shows an alert with the text; with nothing above the kernel the text goes to the log.
    virtual void application_alert(const char *text);
    // Whether the application is the front one, and bringing it there. With nothing above the kernel
    // there is no application to be in front.
    virtual long application_isfront();
    virtual void application_activate();
    // The height-to-character-height ratio of a font of that name and size, made and dropped for the
    // question; 0 when no font can be made (as with nothing above the kernel).
    virtual double interface_jfont_heighttocharheightratio(symbol *fontname, double size);
    // The legacy font table: the family of a font number and the point size of a size code. With nothing
    // above the kernel every number is "Arial" and a size code is its own size, as the table answers for
    // numbers and sizes it was not told about.
    virtual symbol *interface_fontinfo_getname(short number);
    virtual double interface_fontinfo_getsize(long size);
    // The interface preferences' system font, the family the user interface is drawn in; with nothing
    // above the kernel it is "Arial", the family the legacy font table answers.
    virtual symbol *preferences_getsystemfontname();
    virtual void filepreferences_update(symbol *label);
    virtual void packages_path_build();
    virtual short locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                      short count);
    virtual short external_load(const char *name, short path, symbol *class_name);
    virtual object *jpatcher_frontmost_or_vorlwindow();
    virtual _dictionary *external_getinfo(const char *name, short path);
    virtual short external_preload(const char *name, short path);
    virtual short project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                            const uint32_t *types, long count, long flags);
    virtual long packages_suspend_startup();
    virtual void packages_resume_startup();
    virtual void vorldb_update_setready(long ready);
    // The application's file dialogs and explaining alert; with nothing above the kernel nothing is
    // shown and each answers as cancelled (-1).
    virtual short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
    virtual short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types,
                                             short count);
    virtual void dialog_setkey(uint32_t key);
    // The folder chooser: 0 with the folder chosen, -1 when cancelled (with nothing above the kernel).
    virtual short interface_getfolder(short *path);
    virtual long wind_advise_explain(object *window, const char *message, const char *explanation,
                                     const char *first, const char *second, const char *third, long flag);
    // The file database: files entered and removed (0, or -1 when the database did not take it, as with
    // none), transactions around many changes, and the user's list of individually added files, which
    // without a database holds nothing.
    virtual vorl_err vorldb_addfile(const char *name);
    virtual vorl_err vorldb_removefile(const char *name);
    virtual void vorldb_transaction_start();
    virtual void vorldb_transaction_end();
    virtual void vorldb_user_singleton_import(_atomarray *paths);
    virtual void vorldb_user_singleton_add(const char *name);
    virtual void vorldb_user_singleton_remove(const char *name);
    virtual long vorldb_user_singleton_exists(const char *name);
    virtual _atomarray *vorldb_user_singleton_getall();
    // One of the current project's two default folders (which 0 or 1); 0 without a project.
    virtual short project_getdefaultpotentialvol(long which);
    // The existing subfolders of that name in the enabled packages, in package order; none without
    // packages.
    virtual std::vector<package_subpath> packages_createsubpathlist_ext(symbol *name);

    virtual ~vorlcore_interface() = default;
};

// Installs the table; null restores the kernel's default.
void vorlcore_set_interface(vorlcore_interface *table);

// Writes a posted line to the log at the level of its kind (errors and bugs as errors, warnings as
// warnings, the rest as information); the default console and the application's both log through it.
void vorlcore_log_posted_line(long kind, const char *text);

void vorlcore_object_poststring(object *x, long kind, long flags, const char *text);
// The project the current event belongs to (context null: the current one), or null.
object *interface_event_getproject(object *context);
// The folder of the package of that name, compared without regard to case; 0 when there is none.
short interface_packages_getpackagepath_caseinsensitive(const char *name);
// A path name in the file database's own form: 0, or -1 with an empty output (no database).
vorl_err interface_vorldb_pathname_conform(const char *src, char *dst, long style);
// The top-level patcher containing a patcher (itself when it is at the top).
object *interface_jpatcher_get_toppatcher(object *patcher);
// A patcher's switch that keeps its outlets from sending after a stack overflow.
int8_t interface_jpatcher_get_outletsdisabled(object *patcher);
void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled);
// Shows an error in the patcher's top window (once, however often it is asked); the listener is sent
// "errordismissed" when the user dismisses it.
void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long a, long b);
// Non-zero when the object is an object box (class "newobj") holding an inner object; callers test
// the low 16 bits.
int vorlcore_isnewex(object *x);
// The object a box holds (a user-interface box holds itself), or null.
object *vorlcore_jbox_get_object(object *box);
// The box view of the box shows its new background colour; its scroll bars follow its switches.
void interface_jboxview_notifybgcolor(object *box);
void interface_jboxview_updatescrollbars(object *box);
// Gives a box class with "getvalueof" and "setvalueof" its parameter attributes and methods.
void vorlcore_class_parameter_init(vorlclass *c);
// Builds the class's prototype of default attribute values.
void vorlcore_class_buildprototype(vorlclass *c);
// A new dictionary holding a copy of the class's prototype, which the caller owns and frees.
_dictionary *vorlcore_class_cloneprototype(vorlclass *c);
// Adds to the dictionary the class's default values for the keys it does not hold yet.
void vorlcore_dictionary_copyunique_defaults(_dictionary *d, vorlclass *c);
// Fetches the reference information of a class; no result.
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name);
// Makes the parameter state of a new object of a parameter class.
void vorlcore_object_parameter_alloc(object *x);
// The console drops the lines the object posted.
void vorlcore_object_consolepurge(object *x);
// Frees the application's parameter state, once, at quit.
void vorlcore_parameter_free();
// Non-zero when the object's attribute of that name is a style attribute.
long vorlcore_object_attr_isstyleattr(object *x, symbol *name);
// Non-zero when the object takes the attribute's value from its style rather than holding its own.
long vorlcore_object_attr_getinherited(object *x, symbol *name);
// 1 when the object's value of the attribute equals the default stored for it; 0 when it differs or
// none is stored.
long vorlcore_defaults_comparevalue(object *x, symbol *name);
// Restores the object's dynamic colours from the saved attributes its attributes were just set from.
void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d);
// Prepares the object's dynamic colours for saved attributes of attributes about to be restored.
void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d);
// A table object of the built-in objects holding the count integers of the handle, which it takes.
object *vorlcore_tabfromhandle(char **h, long count);
// Non-zero when the attribute is a style attribute (its values can come from a style).
long vorlcore_attribute_isstyleattr(object *attr);
// Gives a class's colour attribute its dynamic-colour behaviour (following a theme colour).
void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags);
// Runs a nested main loop on the main thread that serves the main-thread queues until
// vorlcore_application_quit ends it; quitting ends the innermost such loop.
void vorlcore_application_run();
void vorlcore_application_quit();
// Makes a view of the object's patcher visible, opening one when needed (flag 1).
void vorlcore_object_reveal(object *x, long flag);
// Redraws every patch-cord probe.
void vorlcore_wiretap_redraw();
// Shows the application's alert with the text.
void vorlcore_application_alert(const char *text);
// 1 when the application is the front one; and bringing it to the front.
long vorlcore_application_isfront();
void vorlcore_application_activate();
// The file preferences' view shows the search-path slot of that label anew; nothing without a view.
void interface_filepreferences_update(symbol *label);
// Adds the enabled packages' folders to the search path; nothing without packages.
void interface_packages_path_build();
// The height-to-character-height ratio of a font of that name and size; 0 when none can be made.
double interface_jfont_heighttocharheightratio(symbol *fontname, double size);
symbol *interface_fontinfo_getname(short number);
double interface_fontinfo_getsize(long size);
// The name of the system font of the interface preferences.
symbol *interface_preferences_getsystemfontname();
// Finds a file of one of the types (count 0: any) on the search path: 0 with the name found, its folder
// and type; non-zero when none has it (as with nothing above the kernel to search).
short vorlcore_locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count);
// Loads the external file in the folder, expecting it to define the class: 0 when it was loaded and
// its class installed; -1 otherwise (as with no loader above the kernel).
short vorlcore_external_load(const char *name, short path, symbol *class_name);
// The patcher of the frontmost visible patcher window; when there is none the console window is shown
// and null answered (as with no windows above the kernel).
object *interface_jpatcher_frontmost_or_vorlwindow();
// The external's information dictionary, new (the caller frees it), or null when it has none (as with
// no loader above the kernel).
_dictionary *vorlcore_external_getinfo(const char *name, short path);
// 0 when the external may be tried (not failed lately, built for this machine); -1 otherwise.
short vorlcore_external_preload(const char *name, short path);
// The project's own lookup of a file: 0, or -1 (no project to ask).
short interface_project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count, long flags);
// Puts off the packages' start while the previous version's packages are copied: 0 when they had not
// started and now wait (as with no packages), else non-zero. Resuming starts them.
long interface_packages_suspend_startup();
void vorlcore_packages_resume_startup();
// Lets the file database start its update; nothing without a database.
void interface_vorldb_update_setready(long ready);
// The next file dialog starts in the folder last chosen under the four-character key and remembers
// its choice there; nothing without dialogs.
void interface_dialog_setkey(uint32_t key);
// Asks the user for a folder: 0 with its path id in *path; non-zero, *path untouched, when none was chosen.
short interface_getfolder(short *path);
// The alert explaining the message, over the window (null: none), with up to three buttons (the later
// may be null): the number of the button chosen, 1 for the first; -1 when none could be shown.
long interface_wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *third, long flag);
// The file database and the user's list of individually added files (see the table above).
vorl_err interface_vorldb_addfile(const char *name);
vorl_err interface_vorldb_removefile(const char *name);
void interface_vorldb_transaction_start();
void interface_vorldb_transaction_end();
void interface_vorldb_user_singleton_import(_atomarray *paths);
void interface_vorldb_user_singleton_add(const char *name);
void interface_vorldb_user_singleton_remove(const char *name);
long interface_vorldb_user_singleton_exists(const char *name);
// A new array of the listed path symbols (free it with object_free), or null when there is none.
_atomarray *interface_vorldb_user_singleton_getall();
short interface_project_getdefaultpotentialvol(long which);
std::vector<package_subpath> interface_packages_createsubpathlist_ext(symbol *name);
