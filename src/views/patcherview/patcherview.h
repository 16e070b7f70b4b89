// patcherview.h: the view of a patcher (class "patcherview" in "nobox"), the object behind every place
// where a patcher is shown: it joins the patcher, the window or holder that contains it, and its
// component tree rooted in a PatcherComponent. Made with its patcher and, optionally, an owner object or
// the empty symbol (a view inside another component: no frame and no holder).
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

namespace vorl::views {
class PatcherComponent;
class PatcherFrameComponent;
}  // namespace vorl::views

struct _linklist;

// What the selection of a view holds, counted once per event for the menus' enablers (every count is
// of the selected boxes or cords).
struct _pvselinfo {
    int64_t boxes;
    int64_t lines;
    int64_t hiddenboxes;
    int64_t hiddenlines;
    int64_t clickableboxes;
    // Boxes that ignore clicks and whose "ignoreclick" a user may change.
    int64_t unclickableboxes;
    int64_t backgroundboxes;
    int64_t coloredboxes;
    int64_t unused;
    int64_t infoboxes;
    int64_t fixwidthboxes;
    int64_t subpatchers;
    int64_t presentationboxes;
    int64_t wiretaps;
    int64_t wiretapsflag1;
    int64_t wiretapsflag2;
    int64_t wiretapsanyflag;
    // 1 when every selected box has the first one's class, or cords and no boxes are selected.
    int64_t singleclass;
    // 1 while a box of the outermost patcher component is being typed into.
    int64_t editing;
    int64_t midpointlines;
    int64_t disabledlines;
    int64_t signallines;
    int64_t dblclickboxes;
};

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
