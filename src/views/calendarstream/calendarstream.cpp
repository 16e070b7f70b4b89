// calendarstream.cpp: the stream box's class: its data model, its component in each view, its messages.
#include "views/calendarstream/calendarstream.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "kernel/base/method_cast.h"
#include "views/calendarstream/calendarstream_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"

namespace {

using vorl::as_method;

// Holds a stream box's data model and follows the view the box is visible in. The box makes the
// model once; a new view gets a component built on it, which the view owns while the box keeps a
// plain pointer for "size" and "refresh". Being attached to the visible view lets
// calendarstream_notify drop the view pointer when that view is freed. The row height is shared by
// all streams, so a "size" sent to one box changes what calendarstream_itemheight returns for the
// others too.
vorlclass *s_stream_class = nullptr;

// One height for the event rows of every stream; "size" sets it.
double s_itemheight = 24;

// "drawfirstin", no outline, resizable both ways.
constexpr long stream_box_flags = 67;

void *calendarstream_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    // Something must already be bound to "##calhack##", or no box is made; the test comes before
    // anything is allocated.
    if (!d || !gensym("##calhack##")->thing)
        return nullptr;
    auto *x = static_cast<t_calendarstream *>(object_alloc(s_stream_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, stream_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // The model gets the box as its argument. Should this give null, the box still exists, but
    // calendarstream_newpatcherview builds no component for it.
    x->model = static_cast<object *>(
        object_new(_common_symbols->s_nobox, gensym("calendarstream_datamodel"), &x->box.b_ob));
    attr_dictionary_process(x, d);
    x->dragrole = x->name = _common_symbols->s_empty;
    jbox_ready(&x->box);
    return x;
}

void calendarstream_free(t_calendarstream *x)
{
    if (x->view)
        object_detach_byptr(&x->box.b_ob, x->view);
    // The model was made by this box and is freed with it, whereas the view is only detached from.
    if (x->model)
        object_free(x->model);
    jbox_free(&x->box);
}

void *calendarstream_notify(t_calendarstream *x, symbol *s, symbol *message, object *sender, void *data)
{
    // A view freed before the box is forgotten, not detached from later.
    if (sender && sender == x->view && message == _common_symbols->s_free)
        x->view = nullptr;
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

void calendarstream_patcherview_vis(t_calendarstream *x, object *view)
{
    if (x->view == view)
        return;
    // The old view is let go before the new one is taken, so the box is attached to one view at
    // most.
    if (x->view)
        object_detach_byptr(&x->box.b_ob, x->view);
    x->view = view;
    object_attach_byptr(&x->box.b_ob, view);
}

void calendarstream_patcherview_invis(t_calendarstream *x, object *view)
{
    // A view that is not the one being followed may be hidden without disturbing the current
    // attachment.
    if (x->view != view)
        return;
    object_detach_byptr(&x->box.b_ob, view);
    x->view = nullptr;
}

void calendarstream_newpatcherview(t_calendarstream *x, object *view)
{
    if (!x->model)
        return;
    auto component = std::make_unique<vorl::views::CalendarStreamComponent>(&x->box.b_ob, view, x->model);
    component->setVisible(true);
    // Ownership moves to the view here; what the box keeps is the latest component only, so a
    // second view replaces the pointer to the first one's.
    x->component = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(component));
}

void calendarstream_freepatcherview(t_calendarstream *, object *) {}

void calendarstream_size(t_calendarstream *x, double height)
{
    s_itemheight = height;
    // Only this box's tree is told of the new height, though the value applies to every stream.
    if (x->component)
        x->component->getRoot().treeHasChanged();
    jbox_redraw(&x->box);
}

void calendarstream_refresh(t_calendarstream *x)
{
    // Unlike "size", which only reports a change to the existing tree, this has the tree made
    // again.
    if (x->component)
        x->component->regenerateTree();
    jbox_redraw(&x->box);
}

void calendarstream_getname(t_calendarstream *x, symbol **name)
{
    if (name)
        *name = x->name;
}

// A null name is stored as the empty symbol, so calendarstream_getname hands out a real symbol.
void calendarstream_setname(t_calendarstream *x, symbol *name) { x->name = name ? name : _common_symbols->s_empty; }

}  // namespace

void calendarstream_initclass()
{
    if (s_stream_class)
        return;
    vorlclass *c = class_new("calendarstream", as_method(calendarstream_new), as_method(calendarstream_free),
                             sizeof(t_calendarstream), nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(calendarstream_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_patcherview_vis), "patcherview_vis", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_size), "size", AT_FLOAT, 0);
    class_addmethod(c, as_method(calendarstream_refresh), "refresh", 0);
    class_addmethod(c, as_method(calendarstream_getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarstream_setname), "setname", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_calendarstream, dragrole))));
    class_addattr(c, static_cast<object *>(attr_offset_new("calendar", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_calendarstream, calendar))));
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    s_stream_class = c;
}

// Halves round away from zero, so a height of 24.5 gives rows of 25.
int vorl::views::calendarstream_itemheight() { return static_cast<int>(std::lround(s_itemheight)); }
