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
    symbol *description;
    symbol *digest;
    symbol *tags;
    uint8_t constructionstate;
    char newviewdisabled;
    char workspacedisabled;
    symbol *stylename;
    uint8_t textjustification;
    symbol *subpatcher_template;
    char objectsnaponopen;
    vorl::patcher::BoxIndex *boxesbyid;  // box id to box, for every linked box that has an id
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
};

namespace vorl::patcher {

// The "jpatcher" class, made by jpatcher_initclass; null before.
vorlclass *patcher_class();
// The number of patchers and boxes in existence (published as "jpatcher_instances" and "jbox_instances").
long patcher_instances();
long box_instances();
// Removes the patcher's global name from the global patcher-name table, when the table still exists.
void forget_globalpatchername(_jpatcher *p);
// The global patcher-name table (global name to patcher, not owned), made by make_global_names when the
// class declares "globalpatchername"; null after the quit task.
_hashtab *global_names();
void make_global_names();
// The global scripting-name notifier (class "varname_notifier" in "nobox", bound to
// "##varname_notifier##"), made with the patcher class; its listeners hear every name given up.
object *varname_notifier();
// The fields of a patcher as jpatcher_initdefaults leaves them (no origin id): what saving compares with.
const _jpatcher &initial_fields();
// The box-id index of a new patcher (null when it cannot be had), and its end.
BoxIndex *new_box_index();
void free_box_index(BoxIndex *&index);

}  // namespace vorl::patcher

// Registers the class "jpatcher" and the classes made with it, once.
void jpatcher_initclass();
// The patcher attributes, declared on the class in their order, with the edit-lock messages registered
// just before the attribute "noedit".
void jpatcher_addattributes(vorlclass *c);
// The edit-lock messages ("noedit", "allowedit"), registered with the attribute "noedit".
void jpatcher_editlock_addmethods(vorlclass *c);
// The messages that arrange boxes and mark abstractions editable ("allowmod", "moveboxes", "sizeboxes",
// "snaptogrid_notify", "plq_geometry"), then those of the old form, of the patcher's identity and of its
// windows and files (jpatcher_messages.h).
void jpatcher_messages_addmethods(vorlclass *c);
// The name, or "name[1]", "name[2]", ..., the first that no other patcher holds in the global
// patcher-name table.
symbol *jpatcher_uniqueglobalpatchername(_jpatcher *p, symbol *name);
// Announces a change of the patcher to its views: each view is sent "patchernotify" with the message and
// the patcher, on the main thread.
void jpatcher_patchernotify(_jpatcher *p, symbol *message);
void jpatcher_dopatchernotify(_jpatcher *p, symbol *message, long argc, atom *argv);
// The messages of a patcher held in a box: "imbed", "patcher" and "p" (the name), "appendtodictionary".
void jpatcher_embedding_addmethods(vorlclass *c);
// The quit task: frees the global patcher-name table, so later name changes do nothing.
void jpatcher_quittask();
// The constructor and destructor of "jpatcher" (reached through object_new in "nobox").
_jpatcher *jpatcher_new(symbol *name, long argc, atom *argv);
void jpatcher_free(_jpatcher *p);

// The snapshot list of an outermost patcher (class "snapshotlist", kept under "jpatcher_snapshotlist"),
// made from the patcher dictionary (or null) unless there is one already or the hosted edition runs.
void jpatcher_init_snapshotlist(_jpatcher *p, _dictionary *d);
// Removes the snapshot list from the obex and frees it.
void jpatcher_free_snapshotlist(_jpatcher *p);

// Ends a patcher's description: "#P" and "#B" name again what they named before the patcher was made
// (the patcher forgets both), importing ends, the old-form font number is reset, the patcher is queued
// for its load bangs and becomes the newest object. At the end of making it, or on the old form's "pop".
void jpatcher_enddescription(_jpatcher *p);
// Every field at its initial value; a patcher without an origin id is given one.
void jpatcher_initdefaults(_jpatcher *p);

// The patcher dictionary. Writing appends "patcher" to the dictionary (-1 without one); reading resets
// the patcher and builds it from a document or patcher dictionary; pasting adds the boxes and cords of
// one to the patcher as it is; pasting from a patcher copies another patcher's boxes and cords.
long jpatcher_appendtodictionary(_jpatcher *p, _dictionary *d);
long jpatcher_fromdictionary(_jpatcher *p, _dictionary *d);
long jpatcher_pastefromdictionary(_jpatcher *p, _dictionary *d);
long jpatcher_pastefrompatcher(_jpatcher *p, _jpatcher *source);
// Makes one cord from {"patchline": ...}; the result atom, when given, receives it. 0.
long jpatcher_newpatchline(_jpatcher *p, symbol *s, long argc, atom *argv, atom *rv);
// Makes one box from a box dictionary (alone or under "box") or from a message to the patcher; the
// result atom, when given, receives the box. 0, or -1 when nothing could be made.
long jpatcher_newobject(_jpatcher *p, symbol *s, long argc, atom *argv, atom *rv);
// The placeholder of a box whose class could not be made: class "juibogus" from a copy of the box
// dictionary with "realclass" (the missing class) and "#P"; the error "<class>: no such object" is posted.
t_jbox *jpatcher_makejuibogus(_jpatcher *p, symbol *class_name, _dictionary *box);
// Shifts a new box by the patcher's paste offset.
void jpatcher_offsetobject(_jpatcher *p, t_jbox *box);
// A new box becomes the patcher's last made box, joins the new-object log when one is kept (once), and
// is hidden while the hide-new-boxes switch is on.
void jpatcher_recordnewbox(_jpatcher *p, t_jbox *box);
// Evaluates a message buffer of the older text form into the patcher, with "patcher" and "#P" (and,
// when the flag is set, "#PO") naming it meanwhile. 0, or -1 without a patcher or buffer.
long jpatcher_pastefrombinbuf(_jpatcher *p, binbuf *b, long flag);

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

// Cord notifications: passed to the main thread (defer) and handed to each view as "linenotify".
void jpatcher_linenotify(_jpatcher *p, object *line, symbol *message);

// Box notifications: passed to the main thread (defer) and handed over there.
void jpatcher_boxnotify(_jpatcher *p, t_jbox *box, symbol *message);
void jpatcher_doboxnotify(_jpatcher *p, symbol *message, long argc, atom *argv);

// The factory through which boxes of the patcher's class namespace are made ("#N" for "box").
object *jpatcher_getclassfactory(_jpatcher *p);
object *jpatcher_classfactory_new(symbol *name_space, method create);
// The namespace's registered factory, made with the creation function (or none) when there is none yet.
object *jpatcher_classfactory_register(symbol *name_space, method create);
// Makes the object of the class named by the message in the factory's namespace; it becomes the newest object.
object *jpatcher_classfactory_anything(object *factory, symbol *message, long argc, atom *argv);
// Registers the class "jpatcher_classfactory" in "nobox", once.
void jpatcher_classfactory_initclass();
