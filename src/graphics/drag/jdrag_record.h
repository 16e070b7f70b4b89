// jdrag_record.h: the one drag record of the program, its items and the drop actions the object under
// the pointer offers, as the drop targets, the drop resolution and the box creation see them.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/jdrag.h"
#include "vorl/linklist.h"

struct _dragitem {
    object ob;
    object *obj;
    void *source;
    // Bit 0 or 1: the object is not the item's; else bit 2: a memory block; else an object it frees.
    int64_t flags;
};

struct _dropaction {
    object ob;
    t_jdrag *drag;
    char *description;
    symbol *message;
    object *target;
    void *param;
    unsigned char iterate;
};

struct _jdrag {
    object ob;
    _linklist *items;    // of _dragitem, owned
    _linklist *actions;  // of _dropaction, owned
    long globalx;
    long globaly;
    long locx;
    long locy;
    int64_t selectdropped;
    t_jbox *boxlocation;
    symbol *key;
    char forcemenu;
};

// Registers "jdrag", "dropaction" and "dragitem" in "nobox", once.
void jdrag_initclass();

// The shared record, emptied of its items, actions and key, "forcemenu" 0.
t_jdrag *jdrag_new();
// The record as it is when it holds that key (new 0); else emptied and keyed (new 1).
t_jdrag *jdrag_newhash(symbol *key, char *isnew);
// An item the drag does not own.
void jdrag_addsource(t_jdrag *x, object *obj, void *source);
// An item with those ownership flags (0: the drag frees the object).
void jdrag_additem(t_jdrag *x, object *obj, int64_t flags);
// The record's address as text, in a shared buffer; and back: only the shared record's text gives it.
const char *jdrag_tostring(t_jdrag *x);
t_jdrag *jdrag_fromstring(const char *text);
// The record that exists, or null before the first drag.
t_jdrag *jdrag_current();

void jdrag_clearactions(t_jdrag *x);
long jdrag_actioncount(t_jdrag *x);
void jdrag_add_iterated(t_jdrag *x, object *target, symbol *message, const char *description, void *param);

// The item's name as a file name without folder or patcher-document suffix.
symbol *jdrag_getitemsymbol(t_jdrag *x, long index);
// One symbol per item, in a block the caller frees with sysmem_freeptr.
void jdrag_attribute_getnames(t_jdrag *x, long *count, atom **names);

namespace vorl::graphics {
// The name the item's object gives ("getname"), or null.
symbol *dragitem_name(t_jdrag *x, long index);
// The description with its first "%s" replaced by the name; every other conversion stays as written.
std::string dropaction_text(const char *description, const char *name);
}  // namespace vorl::graphics
