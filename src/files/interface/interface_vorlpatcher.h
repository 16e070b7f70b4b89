// interface_vorlpatcher.h: what the loader and the layers below the views ask of the application: the
// packages the package server knows, by package name, each with its "filelist" and its "externals",
// and whether it has updates for them, to name the package that holds an external nobody has, the object under the mouse pointer, a
// patcher's box groups to and from its dictionary, a box's layer redrawn, the colour of a fill at a
// place along it, the log of a standalone's copied files, a snippet's database id, a patcher's
// template applied and the default template loaded, a file added to the recent items, drawing paths and
// contexts freed, and the text dialog. With nothing above the file layer no package is known or has updates, no object
// is under the pointer, nothing is drawn, kept or shown, and the text dialog answers as cancelled.
#pragma once

#include <cstdint>

#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"

typedef struct _dictionary _dictionary;

class interface_vorlpatcher {
public:
    virtual ~interface_vorlpatcher() = default;
    // The packages' dictionary, which the packages keep; null when none is known.
    virtual _dictionary *serverpackages();
    // The box under the pointer, else the patcher of the canvas under it; null when there is neither.
    virtual object *object_under_mouse();
    virtual void boxgroups_fromdictionary(object *patcher, _dictionary *d);
    virtual void boxgroups_todictionary(object *patcher, _dictionary *d);
    // The box's layer of that name is drawn again in the view (null: every view).
    virtual void box_invalidate_layer(object *box, object *view, symbol *name);
    virtual void fillcolor_atposition(t_fillspec *spec, double position, t_jrgba *out);
    // Logs a file copied into a standalone; 0, or -1 when there is no standalone build.
    virtual long standalonecopy_logfile(const char *name, short path, uint32_t type);
    // The snippet file's id in the file database; 0 for none.
    virtual long snippet_dbid(const char *name, short path);
    virtual void template_applyattributes(object *patcher, symbol *name);
    // The default template's patcher for the class namespace, or null.
    virtual object *template_loaddefault(symbol *name);
    // 0 when the file went to the recent items.
    virtual long add_recent(const char *name, short path, uint32_t type, short flags);
    virtual void path_destroy(t_jpath *path);
    virtual void context_destroy(t_jgraphics *g);
    // The text dialog (vorl/dialog.h): 1 confirmed with the text in *result, 2 answered No, 0 cancelled.
    virtual long showtext(const char *message, const char *text, long flags, char **result);
    // 1 when the package server knows of updates to installed packages.
    virtual long package_hasupdates();
};

// Installs the table; null puts the file layer's own answers back.
void vorlpatcher_set_interface(interface_vorlpatcher *table);

_dictionary *vorlpatcher_packages_getserverpackages();
object *vorlpatcher_jmouse_getobject();
void vorlpatcher_jboxgroup_restorefromdictionary(object *patcher, _dictionary *d);
void vorlpatcher_jboxgroup_appendtodictionary(object *patcher, _dictionary *d);
void vorlpatcher_jbox_invalidate_layer(object *box, object *view, symbol *name);
void vorlpatcher_fillspec_getfillcolor_atposition(t_fillspec *spec, double position, t_jrgba *out);
long vorlpatcher_appbuilder_logfile_forstandalonecopy(const char *name, short path, uint32_t type);
long vorlpatcher_snippet_file_to_dbid(const char *name, short path);
void vorlpatcher_templates_applyattributes(object *patcher, symbol *name);
object *vorlpatcher_templates_loaddefault(symbol *name);
long vorlpatcher_recent_add(const char *name, short path, uint32_t type, short flags);
void vorlpatcher_jgraphics_path_destroy(t_jpath *path);
void vorlpatcher_jgraphics_destroy(t_jgraphics *g);
long vorlpatcher_jdialog_showtext(const char *message, const char *text, long flags, char **result);
long vorlpatcher_packages_hasupdates();
