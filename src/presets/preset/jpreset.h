// jpreset.h: the preset box: its record, the slot records it keeps and the operations that its
// drawing, its mouse and its links to menus, nodes and a pattrstorage share. Slot n is record n - 1 of
// the slot list; slots run from 1 to 2048 and records are made on demand, never removed, only cleared.
#pragma once

#include <vector>

#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/outlet.h"

constexpr long kPresetSlotsMax = 2048;

// A slot record (class "preobj"): the message and group dictionaries that bring its objects back, in
// storing order, as object atoms owned by the slot (old records before their conversion: plain atoms).
struct t_preobj {
    object ob;
    char stored;
    char oldflag;  // written by an old-format line, never read
    _atomarray *messages;
    double weight;  // display weight of a mix, 0 otherwise
    symbol *slotname;
};

struct t_jpreset {
    t_jbox box;
    outlet *outlets[5];  // left to right
    char busy;
    char storepending;
    char convertpending;
    char unresolved;
    char displaymode;  // 0 plain, 1 two-slot weights, 2 multi-slot weights
    long current;
    long clicked;
    long modifiers;
    long hover;
    _linklist *slots;
    std::vector<t_preobj *> *slotindex;  // the records of slots in list order, for reaching slot n at once
    symbol *filetype;
    int32_t spacing;
    int32_t margin;
    object *linkedstorage;
    long slotfilter;
    _linklist *capturelist;
    _linklist *nodeslist;
    _linklist *menulist;
    object *patcher;
    // attributes
    char embed;
    char paramonly;
    int32_t bubblesize;
    t_jrgba bgcolor;
    t_jrgba textcolor;
    t_jrgba emptycolor;
    t_jrgba stored1;
    t_jrgba active1;
    symbol *pattrstorage;
    char dirty;
    atom obsolete;  // what the obsolete attributes accept and ignore
};

// Makes the classes "preset" (in "box"), "vpreset" (in "box", for the old loader's maker) and
// "preobj" (internal), once.
void jpreset_initclass();

// Slot records.
t_preobj *jpreset_slot(t_jpreset *x, long n);       // record of slot n, or null
t_preobj *jpreset_makeslots(t_jpreset *x, long n);  // adds empty records up to n; record n
long jpreset_slotcount(t_jpreset *x);
// Every slot record in slot order (slot n at n - 1).
const std::vector<t_preobj *> &jpreset_slotlist(t_jpreset *x);
symbol *jpreset_slotname(t_jpreset *x, long n);  // the storage's name of the slot when linked

// The box's operations (each checks busy itself where the box does).
void jpreset_store_internal(t_jpreset *x, long n, symbol *name);
// The recall by number: the messages, then (announce) the number out of outlet 1.
void jpreset_recall(t_jpreset *x, long n, bool announce = true);
void jpreset_doexecute(t_jpreset *x, long n);
void jpreset_doclear(t_jpreset *x, long n);
void jpreset_clear(t_jpreset *x, long n);  // "clear": the above, then current, menus, nodes, redraw
void jpreset_pendingwork(t_jpreset *x);    // the load-bang work when pending
void jpreset_redraw(t_jpreset *x);
void jpreset_updatelinks(t_jpreset *x);  // linked menus and nodes objects

// The pattrstorage link: the storage object, linking first when only its name is known.
object *jpreset_storage(t_jpreset *x);
void jpreset_pattrstorage_detach(t_jpreset *x);
long jpreset_pattrstorage_attach(t_jpreset *x, symbol *name);

// Interpolation.
void jpreset_execute_interp(t_jpreset *x, long a, long b, double t);
void jpreset_execute_interpmulti(t_jpreset *x, long argc, atom *argv);
void jpreset_visualizeinterp(t_jpreset *x, long a, long b, double t);

// Files and old records.
void jpreset_read(t_jpreset *x, symbol *s, long argc, atom *argv);
void jpreset_write(t_jpreset *x, symbol *s, long argc, atom *argv);
void jpreset_doread(t_jpreset *x, symbol *file, long slot);
void jpreset_dowrite(t_jpreset *x, symbol *file, long slot);
symbol *jpreset_presetfilename(const char *name);  // the name the write uses
void jpreset_convertold(t_jpreset *x);
void jpreset_jsave(t_jpreset *x, _dictionary *d);
void jpreset_appendfromdictionary(t_jpreset *x, _dictionary *entry, long slotnumber);
void jpreset_loadentries(t_jpreset *x, long count, atom *entries);  // as the "preset_data" setter does

// Menus and nodes.
void jpreset_updatemenus(t_jpreset *x);
void jpreset_setmenuvalue(t_jpreset *x, long n);
void jpreset_updatenodes(t_jpreset *x);
void jpreset_patchline_links(t_jpreset *x, long kind, object *src, long outletnum, object *dst, long inletnum);
bool jpreset_islinked(t_jpreset *x, object *o);  // a linked nodes object or menu
bool jpreset_fromnodes(t_jpreset *x);             // "__nodesrc__" names a linked nodes object
void jpreset_nodes_notify(t_jpreset *x, object *sender, symbol *attr);
void jpreset_unlinkall(t_jpreset *x);
