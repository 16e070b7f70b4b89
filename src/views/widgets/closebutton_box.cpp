// closebutton_box.cpp: the "closebutton" box, a 13-by-13 round button that tells the objects attached
// to it "mousedown" at each click, in the colours of its "bgcolor" and "color" attributes.
#include <cstddef>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/widgets/close_button.h"
#include "views/widgets/contained_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::CloseButton;

// Registers the box class and gives each box a CloseButton in the patcher view that shows it.
// closebutton_newpatcherview makes the button and hands it over; a click then comes back through
// the button's listener as "click" to closebutton_click, which notifies the box's clients. The
// colours live in this struct and the button reads them by attribute name when it paints, so it
// needs no copy of them.
struct t_closebutton {
    // Kept first, so that a pointer to the whole struct also serves as a pointer to the box and
    // its object header.
    t_jbox box;
    CloseButton *component;  // the button of the latest patcher view, which owns it
    t_jrgba bgcolor;
    t_jrgba color;
};

// "drawfirstin", no outline, resizable both ways.
constexpr long closebutton_box_flags = 67;

vorlclass *g_class = nullptr;

t_jrgba theme_colour(const char *name)
{
    juce::Colour c;
    jcolor_getjucecolor(gensym(name), c);
    return jrgba_from_juce_color(c);
}

void *closebutton_new(symbol *, long argc, atom *argv)
{
    _dictionary *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    // The box can only be made from a dictionary: without one among the arguments, null is
    // answered before anything is allocated.
    if (!d)
        return nullptr;
    auto *x = static_cast<t_closebutton *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, closebutton_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // The theme's colours go in before the dictionary is read, so colours stored there win and a
    // box without them keeps the theme's.
    x->bgcolor = theme_colour("toolbar_enabled_off");
    x->color = theme_colour("toolbar_background_active");
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void closebutton_free(t_closebutton *x) { jbox_free(&x->box); }

void closebutton_newpatcherview(t_closebutton *x, object *view)
{
    auto button = std::make_unique<CloseButton>(juce::String());
    button->setWantsKeyboardFocus(false);
    button->setMouseClickGrabsKeyboardFocus(false);
    button->setBroughtToFrontOnMouseClick(false);
    button->setBox(&x->box.b_ob);
    button->setVisible(true);
    // Null if the view cannot contain components, in which case the button is already destroyed.
    // The pointer owns nothing.
    x->component = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(button));
}

void closebutton_click(t_closebutton *x) { object_notify(x, gensym("mousedown"), nullptr); }

void *closebutton_notify(t_closebutton *x, symbol *s, symbol *message, object *sender, void *data)
{
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

void closebutton_nothing(t_closebutton *, object *) {}

void add_colour(vorlclass *c, const char *name, long offset)
{
    // The field at the offset is treated as four 64-bit floats, so it must be a t_jrgba.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   as_method(jgraphics_attr_setrgba), 0, offset)));
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_addattr_parse(c, name, "save", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
}

}  // namespace

void closebutton_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("closebutton", as_method(closebutton_new), as_method(closebutton_free),
                             sizeof(t_closebutton), nullptr, AT_VARARGS, 0);
    // Has the class's instances made from a dictionary, which closebutton_new insists on.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(closebutton_notify), "notify", AT_DIRECT, 0);
    // These view messages are answered by an empty function, as the view owns the button and the
    // box has nothing to release.
    for (const char *nothing : {"patcherview_vis", "patcherview_invis", "freepatcherview"})
        class_addmethod(c, as_method(closebutton_nothing), nothing, AT_DIRECT, 0);
    class_addmethod(c, as_method(closebutton_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(closebutton_click), "click", 0);
    add_colour(c, "bgcolor", offsetof(t_closebutton, bgcolor));
    add_colour(c, "color", offsetof(t_closebutton, color));
    // Equal sides make the button's ellipse a circle.
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0 0 13 13");
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
