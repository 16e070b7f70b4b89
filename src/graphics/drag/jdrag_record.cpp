// jdrag_record.cpp: the drag record's classes, the shared record and its reset, its items, names and
// role tests, its actions, and the text of its address through which the toolkit carries a drag.
#include "graphics/drag/jdrag_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

// Keeps the program's single drag record with its items and drop actions. The record is allocated
// for the first drag and reused afterwards: a new drag replaces both lists, unless it brings the
// key the record already holds, in which case everything stays. Callers add items, the actions a
// drop may run are listed beside them, and the record travels through the toolkit as the text of
// its address. Texts handed out as plain pointers live in static buffers that the next call
// overwrites, so a caller copies what it wants to keep.
constexpr size_t name_buffer_size = 2048;

t_jdrag *g_drag = nullptr;
char g_address[256];
char g_name[name_buffer_size];

vorlclass *nobox_class(const char *name) { return class_findbyname(_common_symbols->s_nobox, gensym(name)); }

// Bits 0 and 1 win over bit 2: flags 5 leave the object alone, 4 release a memory block, and 0
// free an object.
void dragitem_free(_dragitem *x)
{
    if (!x->obj || (x->flags & 3))
        return;
    if (x->flags & 4)
        sysmem_freeptr(x->obj);
    else
        object_free(x->obj);
}

void dropaction_free(_dropaction *x) { sysmem_freeptr(x->description); }

void jdrag_free(t_jdrag *x)
{
    object_free(x->items);
    object_free(x->actions);
}

void jdrag_setglobalcoords(t_jdrag *x, long gx, long gy)
{
    x->globalx = gx;
    x->globaly = gy;
}

void add_action(t_jdrag *x, object *target, symbol *message, const char *description, void *param,
                unsigned char iterate)
{
    if (!x)
        return;
    auto *a = static_cast<_dropaction *>(object_alloc(nobox_class("dropaction")));
    if (!a)
        return;
    a->drag = x;
    const size_t n = description ? std::strlen(description) : 0;
    // A null description becomes an empty string in a block of one byte, so dropaction_free has a
    // block to release in that case too.
    a->description = static_cast<char *>(sysmem_newptr(n + 1));
    if (n)
        std::memcpy(a->description, description, n);
    a->description[n] = 0;
    a->message = message;
    a->target = target;
    a->param = param;
    a->iterate = iterate;
    linklist_append(x->actions, a);
}

// The null test here lets the item functions be called without a record.
_dragitem *item_at(t_jdrag *x, long index)
{
    return x ? static_cast<_dragitem *>(linklist_getindex(x->items, index)) : nullptr;
}

}  // namespace

void jdrag_initclass()
{
    // The classes are found by name when objects are allocated, so this has to run before the
    // first record is made.
    static const bool made = [] {
        vorlclass *c = class_new("jdrag", nullptr, vorl::as_method(jdrag_free), sizeof(t_jdrag), nullptr, 0);
        class_addmethod(c, vorl::as_method(jdrag_setglobalcoords), "setglobalcoords", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(jdrag_matchdragrole), "matchdragrole", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(jdrag_getobject), "getobject", AT_DIRECT, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("forcemenu", _common_symbols->s_char, 0, nullptr,
                                                               nullptr, offsetof(t_jdrag, forcemenu))));
        class_register(_common_symbols->s_nobox, c);
        class_register(_common_symbols->s_nobox, class_new("dropaction", nullptr, vorl::as_method(dropaction_free),
                                                           sizeof(_dropaction), nullptr, 0));
        class_register(_common_symbols->s_nobox, class_new("dragitem", nullptr, vorl::as_method(dragitem_free),
                                                           sizeof(_dragitem), nullptr, 0));
        return true;
    }();
    (void)made;
}

t_jdrag *jdrag_current() { return g_drag; }

t_jdrag *jdrag_new()
{
    if (!g_drag) {
        jdrag_initclass();
        g_drag = static_cast<t_jdrag *>(object_alloc(nobox_class("jdrag")));
    } else {
        // Only the lists go; the record object stays, so its address is the same for every drag.
        // Pointers to items or actions of the previous drag are invalid after this.
        object_free(g_drag->items);
        object_free(g_drag->actions);
    }
    g_drag->items = linklist_new();
    g_drag->actions = linklist_new();
    // Without a key, a colour or file drag that follows does not mistake this record for its own.
    g_drag->key = nullptr;
    g_drag->forcemenu = 0;
    return g_drag;
}

t_jdrag *jdrag_newhash(symbol *key, char *isnew)
{
    // On a match the actions stay as well as the items, so the caller adds items only when isnew
    // comes back as 1.
    const bool same = g_drag && g_drag->key == key;
    if (isnew)
        *isnew = same ? 0 : 1;
    if (same)
        return g_drag;
    // The key is set after the reset, which clears it.
    jdrag_new()->key = key;
    return g_drag;
}

void jdrag_additem(t_jdrag *x, object *obj, int64_t flags)
{
    if (!x)
        return;
    auto *item = static_cast<_dragitem *>(object_alloc(nobox_class("dragitem")));
    if (!item)
        return;
    item->obj = obj;
    item->flags = flags;
    linklist_append(x->items, item);
}

void jdrag_addsource(t_jdrag *x, object *obj, void *source)
{
    // Flag 1 leaves the object with its owner. As jdrag_additem answers nothing, the new item is
    // fetched again as the last one in the list.
    jdrag_additem(x, obj, 1);
    if (auto *item = item_at(x, jdrag_itemcount(x) - 1))
        item->source = source;
}

const char *jdrag_tostring(t_jdrag *x)
{
    std::snprintf(g_address, sizeof g_address, "%p", static_cast<void *>(x));
    return g_address;
}

t_jdrag *jdrag_fromstring(const char *text)
{
    void *address = nullptr;
    // Text that does not parse as a pointer, such as a description from another drag source, gives
    // null here.
    if (!text || std::sscanf(text, "%p", &address) != 1)
        return nullptr;
    // The text comes from outside as well: only the record itself is ever dereferenced.
    if (!g_drag || address != static_cast<void *>(g_drag))
        return nullptr;
    return object_isnogood(g_drag) || object_classname(g_drag) != gensym("jdrag") ? nullptr : g_drag;
}

long jdrag_itemcount(t_jdrag *x) { return x ? linklist_getsize(x->items) : 0; }

object *jdrag_getobject(t_jdrag *x, long index)
{
    _dragitem *item = item_at(x, index);
    return item ? item->obj : nullptr;
}

namespace vorl::graphics {

symbol *dragitem_name(t_jdrag *x, long index)
{
    object *obj = jdrag_getobject(x, index);
    // Not every item class has a "getname" method, a colour item for one, so the method is looked
    // up before it is called.
    if (!obj || !object_getmethod(obj, _common_symbols->s_getname))
        return nullptr;
    symbol *name = nullptr;
    object_method(obj, _common_symbols->s_getname, &name);
    return name;
}

std::string dropaction_text(const char *description, const char *name)
{
    std::string text = description ? description : "";
    const size_t at = text.find("%s");
    // Replaced once and not scanned again: "Swap %s for %s" with the name "a" gives "Swap a for
    // %s". The text is not used as a format string, so a percent sign in a name is harmless.
    if (at != std::string::npos)
        text.replace(at, 2, name ? name : "");
    return text;
}

}  // namespace vorl::graphics

const char *jdrag_getitemstring(t_jdrag *x, long index, long quote, long nested)
{
    // Cleared first, so an item without a name answers an empty string and not the previous name.
    g_name[0] = 0;
    symbol *name = vorl::graphics::dragitem_name(x, index);
    if (!name)
        return g_name;
    char plain[name_buffer_size];
    std::snprintf(plain, sizeof plain, "%s", name->name);
    if (!quote) {
        std::memcpy(g_name, plain, sizeof plain);
        return g_name;
    }
    char quoted[name_buffer_size + 8];
    quotestring_copy(plain, quoted, nested, 0);
    // Quoting can lengthen the name, so the result is cut to 2047 bytes plus the terminating zero.
    const size_t n = std::min(std::strlen(quoted), sizeof g_name - 1);
    std::memcpy(g_name, quoted, n);
    g_name[n] = 0;
    return g_name;
}

symbol *jdrag_getitemsymbol(t_jdrag *x, long index)
{
    char name[name_buffer_size];
    // Copied out of the shared buffer, because the steps below edit the name in place.
    std::snprintf(name, sizeof name, "%s", jdrag_getitemstring(x, index, 0, 0));
    short flag = 0;
    if (path_namehasseparators(name, &flag)) {
        char file[name_buffer_size];
        short folder = 0;
        // If the path cannot be resolved to a folder, its last component is taken as the file
        // name.
        if (path_frompathname(name, &folder, file) != 0)
            path_lastname(name, file);
        std::memcpy(name, file, sizeof name);
    }
    uint32_t types[64];
    short count = 0;
    typelist_make(types, 1, &count);
    fileformat_stripsuffix(name, types, count);
    return gensym(name);
}

void jdrag_attribute_getnames(t_jdrag *x, long *count, atom **names)
{
    // For an empty or null record the count is 0, yet the block still has room for one atom, so
    // the caller can free it in the same way.
    const long n = jdrag_itemcount(x);
    *count = n;
    *names = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(n > 0 ? n : 1)));
    for (long i = 0; i < n; ++i) {
        symbol *name = vorl::graphics::dragitem_name(x, i);
        // A nameless item takes an empty symbol and is not skipped, so position i in the block
        // stays item i.
        atom_setsym(*names + i, name ? name : _common_symbols->s_empty);
    }
}

// With bit 0 of flags one matching item is enough; without it every item that has an object must
// match. For items with the roles "audio" and "image", asking for "audio" gives 1 with flags 1 and
// 0 with flags 0. An empty record gives 0 either way.
long jdrag_matchdragrole(t_jdrag *x, symbol *role, long flags)
{
    long result = 0;
    const bool any = flags & 1;
    for (long i = 0; i < jdrag_itemcount(x); ++i) {
        object *obj = jdrag_getobject(x, i);
        if (!obj)
            continue;
        long ac = 0;
        atom *av = nullptr;
        const bool has = object_attr_getvalueof(obj, _common_symbols->s_dragrole, &ac, &av) == 0 && ac > 0;
        // The role is compared before the atoms are released, since av points into that block.
        const bool matches = has && atom_getsym(av) == role;
        if (av)
            sysmem_freeptr(av);
        if (any) {
            if (matches)
                return 1;
            continue;
        }
        if (!matches)
            return 0;
        result = 1;
    }
    return result;
}

void jdrag_clearactions(t_jdrag *x)
{
    if (!x)
        return;
    // The list is replaced, not emptied in place, so a pointer to the old list or one of its
    // actions must not be kept across this call.
    object_free(x->actions);
    x->actions = linklist_new();
}

long jdrag_actioncount(t_jdrag *x) { return x ? linklist_getsize(x->actions) : 0; }

void jdrag_add(t_jdrag *x, object *target, symbol *message, const char *description, void *param)
{
    add_action(x, target, message, description, param, 0);
}

void jdrag_add_iterated(t_jdrag *x, object *target, symbol *message, const char *description, void *param)
{
    // The final 1 makes the drop send the message once per item with the item's index; jdrag_add
    // passes 0 for a single message.
    add_action(x, target, message, description, param, 1);
}

void jdrag_getlocation(t_jdrag *x, long, double *px, double *py)
{
    // Without a record the outputs keep what the caller put there. Either pointer may be null when
    // only one coordinate is wanted.
    if (!x)
        return;
    if (px)
        *px = static_cast<double>(x->locx);
    if (py)
        *py = static_cast<double>(x->locy);
}

void jdrag_setboxlocation(t_jdrag *x, t_jbox *box)
{
    // The record only refers to the box and does not free it.
    if (x)
        x->boxlocation = box;
}
