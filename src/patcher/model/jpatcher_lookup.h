// jpatcher_lookup.h: finding boxes, patchers and cords inside a patcher tree by names, ids, paths and
// monikers, and the two walks over a patcher tree. Lookups answer null (or 0) for missing arguments,
// missing entries and empty paths, and post nothing.
#pragma once

#include <unordered_set>
#include <vector>

#include "patcher/model/jpatcher.h"



// By scripting name or id with the instance suffix ("osc.2": instance 2 of the poly~ in box osc): the
// box, and the instance patcher through the out value when there is one. By name the out pointer is
// required; by id a missing instance gives null.
t_jbox *jpatcher_getnamedbox_ex(_jpatcher *p, symbol *name, object **instance);
t_jbox *jpatcher_getboxfromid_ex(_jpatcher *p, symbol *id, object **instance);

// Splits a name path at runs of ':' into a new null-terminated array (freed with sysmem_freeptr); a
// leading ':' puts "global" first. The element count; 0 with a null array for more than 255 elements
// or an element over 511 bytes.
long jpatcher_namepath_symarray_new(symbol *path, symbol ***out);
// Resolves a name path ("parent" climbs; "global" starts at a global patcher name); the out values
// give the attribute named by a last element that is one, and the patcher holding the result.
t_jbox *jpatcher_resolvebox_symarray_ex(_jpatcher *p, symbol **elements, symbol **attribute, _jpatcher **holder);
t_jbox *jpatcher_resolvebox_ex(_jpatcher *p, symbol *path, symbol **attribute, _jpatcher **holder);
t_jbox *jpatcher_resolvebox(_jpatcher *p, symbol *path, symbol **attribute);
object *jpatcher_resolveobj(_jpatcher *p, symbol *path, symbol **attribute);
_jpatcher *jpatcher_resolvepatcher(_jpatcher *p, symbol *path);
// Box paths: box ids from the outside in, joined by "::", each id perhaps with an instance suffix.
t_jbox *jpatcher_resolvebox_boxpath(_jpatcher *p, symbol *path);
object *jpatcher_resolveobj_boxpath(_jpatcher *p, symbol *path);
t_jbox *jpatcher_resolvebox_boxpath_symarray(_jpatcher *p, symbol **ids);

// The name, or "name[1]", "name[2]", ..., the first that no box of the patcher holds.
symbol *jpatcher_uniqueboxname(_jpatcher *p, const char *name);
// Names the box, taking the name from any other box that holds it.
void jpatcher_forceboxname(_jpatcher *p, t_jbox *box, symbol *name);
// The box holding an object, from the object's "#B" entry.
t_jbox *jpatcher_getjboxfromobj(_jpatcher *p, object *x);

// Monikers: new read-only dictionaries naming a box (or the object in it), a cord or a patcher by ids;
// null when the thing has no id. Reading one back finds the thing in the patcher; an object that is
// no dictionary stands for itself.
_dictionary *jpatcher_monikerforobject(_jpatcher *p, object *x);
object *jpatcher_objectformoniker(_jpatcher *p, object *moniker);
long jpatcher_comparemonikers(void *unused, object *a, object *b);
long jpatcher_compareboxatoms(void *unused, atom *a, atom *b);
// A box from a moniker or object atom, or from a box id symbol.
t_jbox *jpatcher_boxfromatom(_jpatcher *p, atom *a);
// The same, only when the box is one of this patcher's (messages that change the patcher take no box
// of another).
t_jbox *jpatcher_ownboxfromatom(_jpatcher *p, atom *a);

// The first cord with these ends, or null.
object *jpatcher_getpatchline(_jpatcher *p, t_jbox *box1, long outlet, t_jbox *box2, long inlet);
// The cords leaving the outlet (direction non-zero) or entering the inlet (direction 0) of that index,
// in cord-list order, as a new atom array (null when none).
long jpatcher_getconnectedlines(_jpatcher *p, t_jbox *box, long index, long direction, long *count, atom **cords);

// The patcher holding this one: its box's patcher, else what a poly~ it belongs to names; null at the top.
_jpatcher *jpatcher_getparentpatcher(_jpatcher *p);
// The same, and for a patcher without either, the patcher being built around it when it was made, while
// that still exists: the parent as the patcher's attributes and "allowmod" see it.
_jpatcher *jpatcher_getparentpatcher_loadsafe(_jpatcher *p);
// The patcher at the top of the chain of parents (a patcher without parent is its own top).
_jpatcher *jpatcher_gettoppatcher(_jpatcher *p);
// The nearest patcher, from this one outwards, with a file name; the top patcher when none has one.
_jpatcher *jpatcher_gettopfilepatcher(_jpatcher *p);
// Whether the box holding the patcher (only_own_box non-zero), or any holding box on the way up, has
// an object of that class.
bool jpatcher_containedwithin(_jpatcher *p, symbol *class_name, long only_own_box);
// The patcher holding the parameter hub of the patcher's tree: climbing from the patcher, the first
// that stores a plug-in device ("##plugdevice##"), then on up while the parents store the same device.
// The climb stops early at a patcher with an associated object (flag set), or at one whose associated
// object is not its parent's and has "filterparams" on (flag 0); the top ends it.
_jpatcher *jpatcher_get_hubholder_ext(_jpatcher *p, long flag);
_jpatcher *jpatcher_get_hubholder(_jpatcher *p);
// The plug-in device hosting the patcher's tree, which its hub holder keeps; null for none.
object *jpatcher_getplugdevice(_jpatcher *p);
// Whether that device is the plug-in device object ("vorltilde_plugdevice").
bool jpatcher_is_in_vorltilde(_jpatcher *p);
// Calls fn(cord, a, b, c) on every cord of the patcher in list order, through jpatcher_applyfunc, the
// step that calls the record's function with a cord and the record's three arguments.
typedef void (*jpatcher_line_fn)(object *line, void *a, void *b, void *c);
void jpatcher_applytolines(_jpatcher *p, jpatcher_line_fn fn, void *a, void *b, void *c);
struct jpatcher_linefunction {
    jpatcher_line_fn fn;
    void *a;
    void *b;
    void *c;
};
long jpatcher_applyfunc(void *cord, void *record);

// Walks. A walk function answers non-zero to stop.
typedef long (*jpatcher_walk_fn)(void *data, object *x);
enum {
    JPATCHER_ITERATE_DESCEND = 0x01,      // into the subpatchers of each box's object
    JPATCHER_ITERATE_SKIPNOOBJECT = 0x02, // skip boxes without an object of their own
    JPATCHER_ITERATE_BOXES = 0x04,        // call on boxes rather than their objects
    JPATCHER_ITERATE_BOXNAMESPACE = 0x08, // only subpatchers of class namespace "box"
    JPATCHER_ITERATE_PATCHERS = 0x10,     // call on the patchers too (non-zero skips one)
    JPATCHER_ITERATE_EMBEDDED = 0x20      // only embedded subpatchers, no abstractions
};
// Calls the function on each box's object (or box) in box-list order; the box of the top patcher on
// whose branch the function said stop, or null.
t_jbox *jpatcher_iterate(_jpatcher *p, jpatcher_walk_fn fn, void *data, long flags);
enum {
    JPATCHER_TRAVERSE_NOFILES = 0x01,    // skip subpatchers loaded from files of their own
    JPATCHER_TRAVERSE_POSTORDER = 0x02,  // call on a subpatcher after its contents
    JPATCHER_TRAVERSE_SKIPSUBTREE = 0x04 // a non-zero answer skips the subpatcher's contents only
};
// Calls fn(patcher, data) on the patcher and every subpatcher of its tree; the first non-zero answer.
// The items of a list (a patcher's boxes or cords) in order, taken in one pass under the list's lock:
// walking by index would start again from the head for every item.
std::vector<void *> jpatcher_listitems(_linklist *list);

typedef long (*jpatcher_traverse_fn)(_jpatcher *p, void *data);
long jpatcher_traverse(_jpatcher *p, jpatcher_traverse_fn fn, void *data, long flags);
// The same; with JPATCHER_TRAVERSE_POSTORDER the patcher itself comes last too, and only when the walk
// of its contents did not stop.
long jpatcher_traverse_flags(_jpatcher *p, jpatcher_traverse_fn fn, void *data, long flags);
// The same, each patcher once however often it is held; the shared form skips the patchers already in
// the set (the patcher itself too) and adds those it visits, so that several walks visit each once.
using jpatcher_visited = std::unordered_set<_jpatcher *>;
long jpatcher_traverseunique(_jpatcher *p, jpatcher_traverse_fn fn, void *data);
long jpatcher_traverseunique_shared(_jpatcher *p, jpatcher_traverse_fn fn, void *data, jpatcher_visited &visited);
// Clears the visited flag of every patcher of the tree.
void jpatcher_traverseclear(_jpatcher *p);
// The n-th box (from 1, newest first) whose object has that class name; null for n < 1.
t_jbox *jpatcher_nthintobox(_jpatcher *p, symbol *class_name, long n);
// The first box whose object has that class name (or holds a subpatcher) and whose text is these atoms.
t_jbox *jpatcher_classintobox(_jpatcher *p, symbol *class_name, long argc, atom *argv);
// Adds the walks to the patcher class as the messages "iterate" (function, data, flags, out box),
// "traverse" (function, data, out answer), "traverseclear", "applytolines" (function and three
// arguments), "gethubholder", "traverseunique" (function, data, visited set or null, out answer), and
// the questions walks ask of any object: "subpatcher" (the patcher itself at index 0), "getvnewobj" and
// "getparent" (the enclosing box and the parent patcher, through an out pointer).
void jpatcher_walks_addmethods(vorlclass *c);

namespace vorl::patcher {
// The box whose object (or inlet of it) a connection reaches, or null.
t_jbox *box_of_target(void *target);
// Drops every box named again after its first naming, keeping the order: a message may name a box
// twice (by its id and by its object, or by one id repeated), and acting twice on one box can free it
// twice.
void keep_first_namings(std::vector<t_jbox *> &boxes);
}  // namespace vorl::patcher
