// jbox_layers.cpp: the exported box layer calls. They reach the layers through the messages a view
// answers, so that any view can keep them, and draw them through the box layer object.
#include "graphics/boxlayer/boxlayer.h"
#include "kernel/base/method_cast.h"
#include "vorl/jboxlayer.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

symbol *sym_getboxlayer()
{
    static symbol *const s = gensym("getboxlayer");
    return s;
}

t_boxlayer *layer_of(object *box, object *view, symbol *name)
{
    if (!box || !view || !name)
        return nullptr;
    return static_cast<t_boxlayer *>(object_method(view, sym_getboxlayer(), box, name));
}

// The view's device scale factor, 1 when it does not say.
double device_scale(object *view)
{
    static symbol *const s = gensym("getdevicescalefactor");
    double scale = 1.0;
    if (zgetfn(view, s))
        object_method(view, s, &scale);
    return scale;
}

// Sends the message to the view, or to every view of the box's patcher when there is none.
template <typename Send>
void to_views(object *box, object *view, Send send)
{
    if (view) {
        send(view);
        return;
    }
    object *patcher = box ? jbox_get_patcher(reinterpret_cast<t_jbox *>(box)) : nullptr;
    for (object *v = patcher ? jpatcher_get_firstview(patcher) : nullptr; v; v = patcherview_get_nextview(v))
        send(v);
}

}  // namespace

t_jgraphics *jbox_start_layer(object *box, object *view, symbol *name, double width, double height)
{
    t_boxlayer *layer = layer_of(box, view, name);
    if (!layer)
        return nullptr;
    if (width == 0.0 || height == 0.0) {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), view, &r);
        width = width == 0.0 ? r.width : width;
        height = height == 0.0 ? r.height : height;
    }
    return vorl::graphics::boxlayer_start(layer, width, height, patcherview_get_zoomfactor(view),
                                          device_scale(view));
}

long jbox_end_layer(object *box, object *view, symbol *name)
{
    return vorl::graphics::boxlayer_end(layer_of(box, view, name));
}

long jbox_paint_layer(object *box, object *view, symbol *name, double x, double y)
{
    return jbox_paint_layer_rect(box, view, name, nullptr, x, y);
}

long jbox_paint_layer_rect(object *box, object *view, symbol *name, const t_rect *src, double x, double y)
{
    t_boxlayer *layer = layer_of(box, view, name);
    if (!layer)
        return -1;
    return vorl::graphics::boxlayer_paint(layer, patcherview_get_jgraphics(view), src, x, y, device_scale(view));
}

void jbox_invalidate_layer(object *box, object *view, symbol *name)
{
    static symbol *const one = gensym("invalidateboxlayer");
    static symbol *const all = gensym("invalidateallboxlayers");
    if (!box)
        return;
    to_views(box, view, [&](object *v) {
        if (name)
            object_method(v, one, box, name);
        else
            object_method(v, all, box);
    });
}

void jbox_remove_layer(object *box, object *view, symbol *name)
{
    static symbol *const remove = gensym("removeboxlayer");
    if (!box)
        return;
    to_views(box, view, [&](object *v) { object_method(v, remove, box, name); });
}
