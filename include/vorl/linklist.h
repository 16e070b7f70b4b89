/* linklist.h: the locked, doubly linked list of pointer-sized items (objects, memory blocks or plain
   values) that the kernel keeps its collections in. A list is an object of the class "linklist",
   freed with object_free; its ownership flags say whether removal frees the items. Walks call back
   without holding the lock, so the function called may add and remove items, its own included.
   Every function accepts a null list and then does nothing: those that answer an index or a count
   answer -1 (linklist_getsize 0), the others null or 0. Indexes count from 0 at the head.
   Implemented by the kernel layer. */
#ifndef VORL_LINKLIST_H
#define VORL_LINKLIST_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Ownership flags, of a list and of one element: 0 owned objects, 1 objects not owned, 2 neither
   owned nor objects, 4 owned memory blocks. An item is freed on removal only when neither the list's
   flags nor its element's have a bit of the value 3; it is then freed with sysmem_freeptr when the
   list's flags have the bit 4, otherwise with freeobject. */

/* One element: a 40-byte memory block. */
typedef struct linklistelem {
    void *obj;                 /* the item; null once taken out of an element whose unlinking waits */
    struct linklistelem *next;
    struct linklistelem *prev;
    int64_t flags;             /* this element's ownership flags */
    int64_t pending_free;      /* 1: unlinked and freed when the last walk ends */
} linklistelem;

typedef struct _linklist {
    object ob;
    int64_t count;             /* elements in the chain, those waiting to be unlinked included */
    linklistelem *head;
    linklistelem *tail;
    int64_t readonly;          /* nonzero: the mutex is not used (no effect on a read-write lock) */
    void *lock;                /* a mutex, a read-write lock or null, as locktype says */
    linklistelem *cursor;      /* where linklist_prev, _next and _last last settled */
    int64_t flags;             /* ownership flags */
    linklistelem *iter_elem;   /* the element a walk is handling now */
    int32_t iterating;         /* walks in progress; changed only atomically */
    int64_t pending_free;      /* nonzero when elements wait for the end of the walks */
    int64_t locktype;          /* 0 a mutex, 1 a read-write lock, other values none */
} _linklist;

/* Called for one item with the caller's argument: a walk's function (its answer stops
   linklist_funall_break) or a search's test (nonzero: a match). */
typedef long (*linklist_item_fn)(void *item, void *arg);
/* Nonzero when a may stand before b. */
typedef long (*linklist_cmp_fn)(void *a, void *b);

/* Making, policy and freeing. */
_linklist *linklist_new(void);
void linklist_readonly(_linklist *x, long readonly);
void linklist_flags(_linklist *x, long flags);
long linklist_getflags(_linklist *x);
long linklist_getsize(_linklist *x);
/* Frees the elements and the list, never an item. */
void linklist_chuck(_linklist *x);

/* Adding and moving. */
long linklist_append(_linklist *x, void *item);
long linklist_insertindex(_linklist *x, void *item, long index);
long linklist_insert_sorted(_linklist *x, void *item, linklist_cmp_fn cmp);
linklistelem *linklist_insertafterobjptr(_linklist *x, void *item, void *refitem);
linklistelem *linklist_insertbeforeobjptr(_linklist *x, void *item, void *refitem);
linklistelem *linklist_moveafterobjptr(_linklist *x, void *item, void *refitem);
linklistelem *linklist_movebeforeobjptr(_linklist *x, void *item, void *refitem);
void linklist_swap(_linklist *x, long a, long b);
/* Stores newitem in the element holding item; the old item is not freed. */
long linklist_substitute(_linklist *x, void *item, void *newitem);
void linklist_reverse(_linklist *x);
/* n > 0 moves every item n places towards the end, wrapping around; n < 0 towards the head. */
void linklist_rotate(_linklist *x, long n);
void linklist_shuffle(_linklist *x);
/* A merge sort in place, stable for a cmp that answers nonzero on equal items. cmp runs under the
   list's lock and must not use the list; the same holds for the tests of the finds below. */
void linklist_sort(_linklist *x, linklist_cmp_fn cmp);

/* Reading and finding. */
void *linklist_getindex(_linklist *x, long index);
long linklist_objptr2index(_linklist *x, void *item);
long linklist_findfirst(_linklist *x, void **out, linklist_item_fn test, void *arg);
/* *out gets a new list (flags 0: chuck it unless it is to own the items) or null when none matched. */
void linklist_findall(_linklist *x, _linklist **out, linklist_item_fn test, void *arg);
/* 1 when a and b are the same pointer: a test for linklist_findfirst. */
long linklist_match(void *a, void *b);
long linklist_makearray(_linklist *x, void **array, long max);
long linklist_prev(_linklist *x, void *item, void **out);
long linklist_next(_linklist *x, void *item, void **out);
long linklist_last(_linklist *x, void **out);

/* Removing. The removals answer -1 also when a running walk makes the element wait; its item is
   taken out (and, for deletes, freed) at once all the same. */
long linklist_chuckindex(_linklist *x, long index);
long linklist_chuckobject(_linklist *x, void *item);
long linklist_deleteindex(_linklist *x, long index);
long linklist_deleteobject(_linklist *x, void *item);
long linklist_chuckptr(_linklist *x, linklistelem *elem);
void linklist_clear(_linklist *x);
/* Removes the items for which test answers nonzero, freeing them as the flags say unless mode has
   the bit 1. The test runs without the lock held. */
void linklist_prune(_linklist *x, linklist_item_fn test, void *arg, long mode);

/* Walking. fn runs without the lock held and may change the list. */
long linklist_funall(_linklist *x, linklist_item_fn fn, void *arg);
long linklist_funall_break(_linklist *x, linklist_item_fn fn, void *arg);
long linklist_funindex(_linklist *x, long index, linklist_item_fn fn, void *arg);
/* Sends a message (object_method with the selector and eight values) to every item, the same way;
   nothing when the list's flags have the bit 2 or 4 (its items are no objects). The variadic form
   passes its first eight values. */
void linklist_methodall(_linklist *x, symbol *s, ...);
void linklist_methodall_imp(_linklist *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                            void *p7, void *p8);
/* Sends the message to the item at the index: the method's answer; null when there is no item or the
   list's flags have the bit 2 or 4. The variadic form passes its first seven values and a null. */
void *linklist_methodindex(_linklist *x, long index, symbol *s, ...);
void *linklist_methodindex_imp(_linklist *x, long index, symbol *s, void *p1, void *p2, void *p3, void *p4,
                               void *p5, void *p6, void *p7, void *p8);

/* Sorts the symbols into ascending byte order of their names. 0, or -1 when it cannot. */
long symbolarray_sort(long count, symbol **symbols);

VORL_END_C

#endif
