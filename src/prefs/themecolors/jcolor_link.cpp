// jcolor_link.cpp: colour attributes that follow theme colours. An object's links are kept by its
// "jcolorlistener", stored in the object's extension (so that they go when the object goes) and
// attached to the registry's id table, whose "color_modified" notifications it turns into sets.
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/themecolors/jcolor_registry.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

struct t_jcolorlistener {
    object ob;
    object *owner;
    _hashtab *links;  // colour id -> table of the owner's attribute names (values 1)
};

vorlclass *g_class = nullptr;

symbol *listener_key()
{
    static symbol *const key = gensym("colorlistener");
    return key;
}

void jcolorlistener_free(t_jcolorlistener *x)
{
    if (symbol *name = vorl::prefs::jcolor_idtable_name())
        object_detach(_common_symbols->s_nobox, name, &x->ob);
    object_free(x->links);
}

// The owner's linked attributes take the colour's current on colour, in the inner table's key order.
void jcolorlistener_notify(t_jcolorlistener *x, symbol *, symbol *message, void *, void *data)
{
    static symbol *const color_modified = gensym("color_modified");
    auto *id = static_cast<symbol *>(data);
    object *inner = nullptr;
    t_jcolor *colour = message == color_modified ? jcolor_lookup(id) : nullptr;
    if (!colour || hashtab_lookup(x->links, id, &inner) != 0 || !inner)
        return;
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(reinterpret_cast<_hashtab *>(inner), &count, &names);
    // A setter may change the links: the names are taken first, the colour read for each.
    std::vector<symbol *> attributes(names, names + count);
    sysmem_freeptr(names);
    for (symbol *attribute : attributes) {
        t_jrgba now = colour->oncolor;
        object_attr_setcolor(x->owner, attribute, &now);
    }
}

t_jcolorlistener *listener_of(object *owner, bool make)
{
    object *found = nullptr;
    if (object_obex_lookup(owner, listener_key(), &found) == 0 && found)
        return reinterpret_cast<t_jcolorlistener *>(found);
    if (!make)
        return nullptr;
    jcolorlistener_initclass();
    auto *x = static_cast<t_jcolorlistener *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->links = hashtab_new(3);
    if (object_obex_store(owner, listener_key(), &x->ob) != 0) {
        object_free(x);
        return nullptr;
    }
    if (symbol *name = vorl::prefs::jcolor_idtable_name())
        object_attach(_common_symbols->s_nobox, name, &x->ob);
    return x;
}

// An object that cannot keep extensions takes the colour once and keeps only that value.
long link(object *x, symbol *id, symbol *attribute)
{
    t_jcolor *colour = jcolor_lookup(id);
    if (!x || !attribute || !colour)
        return -1;
    if (t_jcolorlistener *listener = listener_of(x, true)) {
        object *inner = nullptr;
        if (hashtab_lookup(listener->links, id, &inner) != 0 || !inner) {
            inner = &hashtab_new(3)->ob;
            hashtab_store(listener->links, id, inner);
        }
        hashtab_storelong(reinterpret_cast<_hashtab *>(inner), attribute, 1);
    }
    t_jrgba now = colour->oncolor;
    object_attr_setcolor(x, attribute, &now);
    return 0;
}

}  // namespace

void jcolorlistener_initclass(void)
{
    if (g_class)
        return;
    using vorl::as_method;
    g_class = class_new("jcolorlistener", nullptr, as_method(jcolorlistener_free), sizeof(t_jcolorlistener), nullptr, 0);
    class_addmethod(g_class, as_method(jcolorlistener_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, g_class);
    listener_key();
}

long jcolor_linkcolor(object *x, symbol *id, symbol *attribute) { return link(x, id, attribute); }

long jcolor_linkcolor_fromdynamic(object *x, symbol *id, symbol *attribute) { return link(x, id, attribute); }

void jcolor_unlinkcolor_fromdynamic(object *x, symbol *id, symbol *attribute)
{
    t_jcolorlistener *listener = x ? listener_of(x, false) : nullptr;
    object *inner = nullptr;
    if (listener && hashtab_lookup(listener->links, id, &inner) == 0 && inner)
        hashtab_chuckkey(reinterpret_cast<_hashtab *>(inner), attribute);
}
