// patcherview_boxlayers.cpp: the box layers a view keeps for the boxes it shows, and the components it
// answers for (its canvas and the view of one of its boxes). Each box holds, in its own store, one table
// per view from layer name to layer, so that a box that goes takes its layers with it; a view answers
// only for boxes of its own patcher.
#include "views/patcherview/patcherview_boxlayers.h"

#include <cstdio>

#include "graphics/boxlayer/boxlayer.h"
#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

// The key under which a box keeps its layer table for this view. A box view asks for it many times as
// it is made and laid out, nearly always for the same view, so the last view's key is kept: the key
// depends on the view's address alone.
symbol *table_key(const _patcherview *x)
{
    thread_local const _patcherview *last = nullptr;
    thread_local symbol *lastKey = nullptr;
    if (x != last || !lastKey) {
        char key[64];
        std::snprintf(key, sizeof key, "##boxlayers_%p##", static_cast<const void *>(x));
        lastKey = gensym(key);
        last = x;
    }
    return lastKey;
}

bool shows(const _patcherview *x, t_jbox *box) { return box && jbox_get_patcher(box) == x->patcher; }

// The box's layer table for this view; made when asked to and missing.
_hashtab *layer_table(_patcherview *x, t_jbox *box, bool make)
{
    if (!shows(x, box))
        return nullptr;
    object *table = nullptr;
    object_obex_lookup(box, table_key(x), &table);
    if (!table && make) {
        table = reinterpret_cast<object *>(hashtab_new(0));
        object_obex_store(box, table_key(x), table);
    }
    return reinterpret_cast<_hashtab *>(table);
}

t_boxlayer *find_layer(_patcherview *x, t_jbox *box, symbol *name)
{
    _hashtab *table = layer_table(x, box, false);
    object *layer = nullptr;
    if (table)
        hashtab_lookup(table, name, &layer);
    return reinterpret_cast<t_boxlayer *>(layer);
}

void *patcherview_getboxlayer(_patcherview *x, t_jbox *box, symbol *name)
{
    _hashtab *table = name ? layer_table(x, box, true) : nullptr;
    if (!table)
        return nullptr;
    if (t_boxlayer *layer = find_layer(x, box, name))
        return layer;
    t_boxlayer *layer = vorl::graphics::boxlayer_new(name);
    if (layer)
        hashtab_store(table, name, &layer->ob);
    return layer;
}

long patcherview_invalidateboxlayer(_patcherview *x, t_jbox *box, symbol *name)
{
    t_boxlayer *layer = find_layer(x, box, name);
    if (!layer)
        return -1;
    object_method(layer, gensym("invalidate"));
    return 0;
}

long patcherview_invalidateallboxlayers(_patcherview *x, t_jbox *box)
{
    _hashtab *table = layer_table(x, box, false);
    if (!table)
        return -1;
    hashtab_methodall(table, gensym("invalidate"));
    return 0;
}

long patcherview_removeboxlayer(_patcherview *x, t_jbox *box, symbol *name)
{
    _hashtab *table = layer_table(x, box, false);
    if (!table)
        return -1;
    return hashtab_delete(table, name);
}

// The scale of the window the view is in; without one, of the display holding the component's place on
// the screen; 1 without a patcher component.
void patcherview_getdevicescalefactor(_patcherview *x, double *out)
{
    if (!out)
        return;
    *out = 1.0;
    const juce::Component *pc = x->patchercomponent;
    if (!pc)
        return;
    if (const juce::ComponentPeer *peer = pc->getPeer()) {
        *out = peer->getPlatformScaleFactor();
        return;
    }
    if (const auto *display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(pc->getScreenPosition()))
        *out = display->scale;
}

// The canvas, in which the boxes and cords lie.
long patcherview_patchercontentcomponent(_patcherview *x, juce::Component **out)
{
    if (!out)
        return -1;
    *out = x->patchercomponent ? x->patchercomponent->getContentComponent() : nullptr;
    return *out ? 0 : -1;
}

// The view of one of the view's boxes, or none.
long patcherview_boxcomponent(_patcherview *x, object *box, juce::Component **out)
{
    if (!out)
        return -1;
    *out = x->patchercomponent && box ? x->patchercomponent->boxComponentFromBox(box) : nullptr;
    return *out ? 0 : -1;
}

}  // namespace

namespace vorl::views {

void declare_patcherview_boxlayer_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_getboxlayer), "getboxlayer", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_invalidateboxlayer), "invalidateboxlayer", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_invalidateallboxlayers), "invalidateallboxlayers", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_removeboxlayer), "removeboxlayer", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getdevicescalefactor), "getdevicescalefactor", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_patchercontentcomponent), "patchercontentcomponent", AT_DIRECT,
                    0);
    class_addmethod(c, vorl::as_method(patcherview_boxcomponent), "boxcomponent", AT_DIRECT, 0);
}

}  // namespace vorl::views
