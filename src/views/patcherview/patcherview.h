// patcherview.h: the view of a patcher (class "patcherview" in "nobox"), the object behind every place
// where a patcher is shown: it joins the patcher, the window or holder that contains it, and its
// component tree rooted in a PatcherComponent. Made with its patcher and, optionally, an owner object or
// the empty symbol (a view inside another component: no frame and no holder).
#pragma once

#include <cstdint>

#include "views/canvas/selection_info.h"
#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

namespace vorl::views {
class PatcherComponent;
class PatcherFrameComponent;
}  // namespace vorl::views

struct _linklist;

struct _patcherview {
    object ob;
    void *obex;
    object *patcher;
    object *owner;
    object *holder;
    long ownsholder;
    vorl::views::PatcherComponent *patchercomponent;
    vorl::views::PatcherFrameComponent *framecomponent;
    void *jgraphics;
    symbol *title;
    char visible;
    char locked;
    char autolockunselected;
    char operateselected;
    char unlockedinteraction;
    char patchingmargin;
    char presentation;
    unsigned char ismappingenabled;
    char enablehscroll;
    char enablevscroll;
    char skipactivatenotify;
    char listwindow;
    char suppressclosebang;
    char grid;
    char gridsnap;
    char snaptoobjects;
    char toolbarvisible;
    char active;
    char freeing;
    char showcpuusage;
    symbol *toolbarid;
    object *findmaster;
    void *findqelem;
    char findvisible;
    char findvisiblelocked;
    long findresultcount;
    atom *findresults;
    long subfindresultcount;
    atom *subfindresults;
    long findindex;
    long drawerwidth;
    double minimumviewspan[4];
    _linklist *mouselisteners;
    object *drawercontroller;
    object *keydelegate;
    _linklist *tempwindows;
    object *captionowner;
    char fitinwindow;
    char formatpalettevisible;
    char overridelockedcommandenable;
    object *commandupdater;
    long selinfocontext;
    _pvselinfo selinfo;
    char consolemarks[3];
    object *mapping_ctx_box;
    object *targetbox;
    char inhibitosboundsconstraints;
    long aspectwidth;
    long aspectheight;
    symbol *aspectcmd;
};

// Registers the class "patcherview" in "nobox" (and the window object its views hold), once.
void patcherview_initclass();

namespace vorl::views {

// How many views exist now; kept after every view made and freed.
long patcherview_instances();

}  // namespace vorl::views
