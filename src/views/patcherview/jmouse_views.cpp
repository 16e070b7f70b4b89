// jmouse_views.cpp: the mouse calls that act on patcher views and their boxes: the cursor of a box or a
// canvas, the pointer moved to a point of a view or a box, and the object under the pointer. Views and
// boxes are reached through the messages a view answers, so any view can take part.
#include "views/patcherview/jmouse_views.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/devices/globalmouse.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jmouse.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr long last_cursor_type = JMOUSE_CURSOR_RESIZE_BOTTOMRIGHTCORNER;

// The toolkit's standard cursors are numbered one higher than ours.
juce::MouseCursor standard_cursor(long type)
{
    if (type < JMOUSE_CURSOR_NONE || type > last_cursor_type)
        type = JMOUSE_CURSOR_ARROW;
    return juce::MouseCursor(static_cast<juce::MouseCursor::StandardCursorType>(type + 1));
}

juce::Component *answered_component(object *view, const char *message, object *box)
{
    juce::Component *component = nullptr;
    if (box)
        object_method(view, gensym(message), box, &component);
    else
        object_method(view, gensym(message), &component);
    return component;
}

void set_cursor(object *view, object *box, const juce::MouseCursor &cursor)
{
    if (box && view) {
        if (juce::Component *c = answered_component(view, "boxcomponent", box))
            c->setMouseCursor(cursor);
    } else if (box) {
        object *patcher = jbox_get_patcher(reinterpret_cast<t_jbox *>(box));
        for (object *v = patcher ? jpatcher_get_firstview(patcher) : nullptr; v; v = patcherview_get_nextview(v))
            set_cursor(v, box, cursor);
    } else if (view) {
        juce::Component *canvas = answered_component(view, "patchercontentcomponent", nullptr);
        if (!canvas)
            return;
        canvas->setMouseCursor(cursor);
        // Showing it at once asks the window system where the pointer is.
        if (vorl::graphics::window_system_present())
            canvas->updateMouseCursor();
    }
}

}  // namespace

void jmouse_setcursor(object *view, object *box, t_jmouse_cursortype type) { set_cursor(view, box, standard_cursor(type)); }

void jmouse_setcursor_surface(object *view, object *box, t_jsurface *surface, int xhot, int yhot)
{
    if (!surface)
        return;
    set_cursor(view, box, juce::MouseCursor(jgraphics_image_from_surface(surface), xhot, yhot));
}

void jmouse_setposition_view(object *view, double cx, double cy)
{
    long sx = 0;
    long sy = 0;
    if (view && patcherview_canvas_to_screen(view, cx, cy, &sx, &sy) == 0)
        jmouse_setposition_global(static_cast<int>(sx), static_cast<int>(sy));
}

void jmouse_setposition_box(object *view, object *box, double bx, double by)
{
    t_rect r{};
    if (view && box && jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), view, &r) == 0)
        jmouse_setposition_view(view, r.x + bx, r.y + by);
}

object *jmouse_getobject()
{
    return vorl::views::jmouse_object_of(
        juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}

namespace vorl::views {

// What is inside a box view (its text, a contained view) belongs to the box; anywhere else on a canvas
// names the patcher it shows.
object *jmouse_object_of(juce::Component *c)
{
    for (; c; c = c->getParentComponent()) {
        if (auto *box = dynamic_cast<BoxComponent *>(c))
            return box->getObject();
        if (auto *canvas = dynamic_cast<PatcherComponent *>(c))
            return canvas->getPatcher();
    }
    return nullptr;
}

}  // namespace vorl::views
