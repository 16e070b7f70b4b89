// jpatcher.h: the patcher object's record and the plain calls the patcher layer makes on it. A patcher
// owns its boxes and cords, keeps its views without owning them, and names its boxes by id.
#pragma once

#include <cstdint>

#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/qelem.h"

struct _dictionary;
struct binbuf;

namespace vorl::patcher {
class BoxIndex;
class CordIndex;
class PackedRects;
class NameNumbers;
}

// The old-form font record: read when boxes are made from old-form messages.
struct jpatcher_legacyfont {
    symbol *name;
    int16_t number;
    int16_t sizecode;
    int32_t reserved;
};

// Bits of constructionstate.
enum : uint8_t { JPATCHER_CONSTRUCTING = 0x1, JPATCHER_INLOADCONTEXT = 0x10, JPATCHER_LOADCONTEXTSEARCHED = 0x20 };

// The fields of the patcher in their declaration order; the fields that later features read and write
// join this record with those features.
struct _jpatcher {
    object p_ob;
    void *obex;
    _linklist *boxes;
    _linklist *lines;
    _linklist *views;
    t_jbox *box;
    int64_t loadbangserial;
    object *nextloadbang;
    t_rect defrect;
    symbol *title;
    symbol *name;
    symbol *filename;
    int64_t vol;
    int64_t nextboxid;
    t_jrgba locked_bgcolor;
    object *controller;
    object *redrawqelem;
    _hashtab *namedboxes;
    _dictionary *namechanges;
    _linklist *newobjectslog;
    object *savedpatcherbinding;
    object *savedboxbinding;
    object *lastnewbox;
    jpatcher_legacyfont *legacyfont;
    object *lastfastenline;
    int64_t hidenext;
    int64_t linecount;
    double pasteoffset[2];
    _linklist *pendingselection;
    char teardown;
    char locked;
    char noedit;
    char abstraction;
    char cansave;
    char bglocked;
    char compiled;
    char freed;
    object *assoc;
    double gridsize[2];
    double scale;
    double fontscale;
    double inlettargetwidth;
    double inletscaleratio;
    double ioletextra;
    t_jrgba locked_iocolor;
    t_jrgba unlocked_iocolor;
    double inletheight;
    double inletoffset;
    double outletheight;
    double outletoffset;
    double cornersize;
    double borderthickness;
    t_jrgba bordercolor;
    t_jrgba boxfillcolor;
    int32_t boxanimatetime;
    char presentation;
    char windowexec;
    char enablehscroll;
    char enablevscroll;
    char openinpresentation;
    char toolbarvisible;
    symbol *toolbarid;
    symbol *fontname;
    double fontsize;
    int32_t fontface;
    symbol *globalpatchername;
    symbol *originid;
    object *collective;
    symbol *defaultfocusbox;
    t_jrgba editing_bgcolor;
    t_jrgba default_plcolor;
    // The patcher's own values of the style colours it has no other field for, which the styles declare
    // as its attributes (in the order of their colour table).
    t_jrgba stylecolors[15];
    char editedabstraction;
    char viewdragging;
    char gridonopen;
    char gridsnaponopen;
    char importing;
    char legacyformat;
    char visited;
    char save_frozen_text;
    char bulkupdate;
    char outletsdisabled;
    double inletinset;
    symbol *originalfilename;
    _linklist *obtrusiveerrors;
    t_rect openrect;
    _linklist *boxlisteners;
    int64_t fileversion;
    int64_t tempmark;
    object *dspchain;
    double zoomfactor;
    symbol *classnamespace;
    _linklist *tabs;  // the tab records shown on this patcher's window; null while it hosts none
    char showrootpatcherontab;
    object *tabimpl;  // the patcher's own tab record, owned; null until needed
    char statusbarvisible;
    char cordoutline;
    double cordcontrast;
    double cordcurvature;
    double cordthickness;
    double cordoutlinewidth;
    object *project;
    char ownsproject;
    symbol *lesson;  // the file name of the lesson whose work patcher this is; empty for any other
    symbol *description;
    symbol *digest;
    symbol *tags;
    uint8_t constructionstate;
    char newviewdisabled;
    char workspacedisabled;
    uint8_t textjustification;
    char enabletransparentbgwithtitlebar;
    symbol *subpatcher_template;
    char objectsnaponopen;
    vorl::patcher::BoxIndex *boxesbyid;  // box id to box, for every linked box that has an id
    vorl::patcher::CordIndex *cordsbysource;  // the linked cords by their source box
    vorl::patcher::PackedRects *packedrects;  // the boxes and the cords' extents, packed
    vorl::patcher::NameNumbers *namenumbers;  // how far each base name's numbered names are taken
    int32_t visviews;
    symbol *boxidprefix;
    object *paramconnector;
    object *snapshots;
    // The OSC face: the parameter info, the UDP receiver the patcher is a client of, its UDP sender and
    // the OSC attributes (see jpatcher_osc.cpp).
    object *paraminfo;
    object *udpreceiver;
    object *udpsender;
    int64_t oscsendmode;
    symbol *oscsendudpaddr;
    int64_t oscsendudpport;
    int64_t oscreceivemode;
    int64_t oscreceiveudpport;
    char oscqueryenable;
    int64_t oscprefixmode;
    symbol *oscprefix;
    int64_t oscvaluemode;
    int64_t oscuseparamprefix;
    int64_t oscparamenableddefault;
    char tracing;  // message tracing (the debugger) is on
    qelem *mixerqelem;  // makes the mixer owner of the top-level patcher on the main thread; owned
    // The patcher's attribute state that nothing else reads yet (see jpatcher_attributes.cpp).
    t_jrgba default_sigplcolor;
    t_jrgba default_matrixplcolor;
    t_jrgba default_multichannelplcolor;
    double devicewidth;
    double deviceheight;
    object *saver;
    char lockededit;
    char showcpuusage;
    char ishelpfile;
    char helpsidebarclosed;
    char assistshowspatchername;
    char tallnewobj;
    char integercoordinates;
    char isolateaudio;
    char cluebar;
    char lefttoolbarpinned;
    char toptoolbarpinned;
    char righttoolbarpinned;
    char bottomtoolbarpinned;
    char toolbars_unpinned_last_save;
    int64_t savedserialnumber;  // the editing history's serial at the last save; 0 at creation
    char dragprobe;             // a drag is only being asked whether it would be accepted
    int64_t insertdragcount;    // drops made by "insertdrag", never reset
};

namespace vorl::patcher {

// The fields of a patcher as jpatcher_initdefaults leaves them (no origin id): what saving compares with.
const _jpatcher &initial_fields();
// The box-id index of a new patcher (null when it cannot be had), and its end.
BoxIndex *new_box_index();
void free_box_index(BoxIndex *&index);

}  // namespace vorl::patcher

// Announces a change of the patcher to its views: each view is sent "patchernotify" with the message and
// the patcher, on the main thread.
void jpatcher_patchernotify(_jpatcher *p, symbol *message);
void jpatcher_dopatchernotify(_jpatcher *p, symbol *message, long argc, atom *argv);

// Every field at its initial value; a patcher without an origin id is given one.
void jpatcher_initdefaults(_jpatcher *p);

// Ids and lists (box ids "obj-N" from the patcher's counter; origin ids "pat-N" process-wide).
symbol *jpatcher_newobjid(_jpatcher *p);
t_jbox *jpatcher_getboxfromid(_jpatcher *p, symbol *id);
_jpatcher *jpatcher_frompatcherid(symbol *originid);
void jpatcher_assignoriginid(_jpatcher *p);
void jpatcher_removeoriginid(_jpatcher *p);
void jpatcher_appendnamechange(_jpatcher *p, symbol *oldid, symbol *newid);
symbol *jpatcher_getnamechange(_jpatcher *p, symbol *oldid);
// The box holding this scripting name, or null.
t_jbox *jpatcher_getnamedbox(_jpatcher *p, symbol *name);
void jpatcher_linkbox(_jpatcher *p, t_jbox *box);
// Sizes the box-id table for that many more boxes at once, as a paste that knows its count does.
void jpatcher_expectboxes(_jpatcher *p, long count);
void jpatcher_unlinkbox(_jpatcher *p, t_jbox *box);
void jpatcher_linkline(_jpatcher *p, object *line);
// Views: linking appends the view and tells the patcher's clients "linkview"; unlinking a view of the
// list tells them "unlinkview" and removes it (neither while the patcher tears down).
void jpatcher_linkview(_jpatcher *p, object *view);
void jpatcher_unlinkview(_jpatcher *p, object *view);
void jpatcher_unlinkline(_jpatcher *p, object *line);
// Install a new list object and free the old one without its items; the box-id table follows the new list.
void jpatcher_swapboxlist(_jpatcher *p, _linklist *boxes);
void jpatcher_swaplinelist(_jpatcher *p, _linklist *lines);
// The record of the boxes made meanwhile (jpatcher_recordnewbox adds to it): begun (an existing one is
// kept), read as a new atom array (0; -1 for missing arguments, no record or an empty one), counted (0
// without one) and ended. 0.
long jpatcher_beginlognewobjects(_jpatcher *p);
long jpatcher_getnewobjects(_jpatcher *p, long *count, atom **boxes);
long jpatcher_getnewobjectssize(_jpatcher *p);
long jpatcher_endlognewobjects(_jpatcher *p);

// Cord notifications: passed to the main thread (defer) and handed to each view as "linenotify".
void jpatcher_linenotify(_jpatcher *p, object *line, symbol *message);
