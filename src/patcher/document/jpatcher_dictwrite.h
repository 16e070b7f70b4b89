// jpatcher_dictwrite.h: the pieces patcher dictionaries are assembled from (the "boxes" and "lines"
// arrays of a whole patcher or of chosen boxes and cords, "classnamespace") and the sort orders that make a saved patcher independent of the order in which
// its boxes and cords were made.
#pragma once

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"

struct _jpatchline;

// A collection of box or cord entries being made: the patcher, the entry key ("box" or "patchline"),
// the entries so far and the room for them, sized by a counting pass before the walk.
struct jpatcher_collection {
    _jpatcher *patcher;
    symbol *key;
    long count;
    atom *atoms;
    long capacity;
};

// Adds the box's or cord's entry ({key: what it writes for "appendtodictionary"}) to the collection;
// one that writes nothing is left out. A full collection reports the bug
// "jpatcher_appendobjtoatomarray: overflow" and drops the entry. The maybe forms add only a box carrying
// the current temporary mark, or a marked cord. All answer 0 (they serve as list walks).
long jpatcher_appendobjtoatomarray(object *x, jpatcher_collection *c);
long jpatcher_maybeappendboxtoatomarray(t_jbox *box, jpatcher_collection *c);
long jpatcher_maybeappendlinetoatomarray(_jpatchline *line, jpatcher_collection *c);

// Adds "boxes" (possibly empty): every box, or only those carrying the current mark, oldest first.
void jpatcher_doappendboxestodictionary(_jpatcher *p, _dictionary *d, long onlymarked);
// Adds "boxes" for the boxes the atoms name (object atoms, monikers, box ids), in their own mark level.
void jpatcher_appendboxestodictionary(_jpatcher *p, _dictionary *d, long argc, atom *argv);
// Adds "lines" (possibly empty) for every cord of the patcher, newest first, or (the second form) for
// the cords the atoms name (object atoms or monikers).
void jpatcher_doappendlinestodictionary(_jpatcher *p, _dictionary *d);
void jpatcher_appendlinestodictionary(_jpatcher *p, _dictionary *d, long argc, atom *argv);
// One new {"patchline": ...} entry per atom, in a new array of argc atoms (*out, freed by the caller
// with sysmem_freeptr, the entries with object_free); atoms naming no cord of the patcher give an
// empty atom. 0, or -1 for missing atoms or out pointer or no memory.
long jpatcher_linestodictionaries(_jpatcher *p, long argc, atom *argv, atom **out);

// The text order of the key sorts: byte by byte as signed 8-bit values, a prefix before the longer
// text. Negative, 0 or positive as a comes before, equals or comes after b.
long jpatcher_string_cmpfn(const char *a, const char *b);

// Sorts the array under "boxes" or "lines" of the dictionary's "patcher": the keys inside each entry
// are put in text order (subpatchers sorted first, recursively) and, for "lines" only, the entries in
// cord order (source id, destination id, outlet descending, inlet descending). -1 for another key.
long jpatcher_sortnameddictionary(_dictionary *d, symbol *key);
// Both sorts, "boxes" then "lines". 0, or -1 without a dictionary.
long jpatcher_sortdictionary(_dictionary *d);

// Sorts the object atoms of boxes in place by the comparison (a list comparison: non-zero when the
// first goes first): the non-null boxes, sorted, take the first places and null objects the rest.
// Nothing for fewer than 2 atoms; -1 for a missing patcher, atom array or comparison, else 0.
long jpatcher_sortboxes(_jpatcher *p, long argc, atom *argv, linklist_cmp_fn goes_first);
// By the left (x) or top (y) edge of "patching_rect" when the name is "patching_rect", else of
// "presentation_rect". Ascending keeps boxes of equal edges in their order; descending reverses them.
long jpatcher_sortboxes_byxpos_sym(_jpatcher *p, symbol *rect, long ascending, long argc, atom *argv);
long jpatcher_sortboxes_byypos_sym(_jpatcher *p, symbol *rect, long ascending, long argc, atom *argv);
// Sorts cord atoms by the leftmost x of their two end points, smaller first. 0.
long jpatcher_sortlines(_jpatcher *p, long argc, atom *argv);

// The application-wide switch for sorting patcher dictionaries as they are saved (off at start).
void jpatcher_setsortdictonsave(long on);
long jpatcher_getsortdictonsave();

// Adds "classnamespace" with the patcher's class namespace ("box" when it has none).
void jpatcher_appendclassnamespacetodictionary(_jpatcher *p, _dictionary *d);
