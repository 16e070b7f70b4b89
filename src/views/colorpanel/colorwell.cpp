// colorwell.cpp: the colour well box: its attributes, what its owner sets ("set", "dynamiccolor",
// "enabledynamiccolor") and what its popup writes ("updatecolor", "updatecolor_dynamic", "colornotify"),
// each choice passed on to the attached clients.
#include "views/colorpanel/colorwell.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"

namespace {

// Defines a box class whose instance holds one fill plus an optional theme colour name, and relays
// choices between an owner and a popup. Messages from the owner ("set", "dynamiccolor",
// "enabledynamiccolor") change the stored state without notifying anyone. Messages from the popup
// update the same state and then notify the attached clients. Both directions share the fill and
// the dynamiccolor_on flag, which says whether the theme colour or the fixed colour is in use. The
// class must be registered before a well is made, because the constructor allocates from this
// pointer.
vorlclass *g_class = nullptr;

// Hidden and never drawn: a box without a view of its own.
constexpr long colorwell_box_flags = 0x43;

void *colorwell_new(symbol *, long argc, atom *argv)
{
    // A well is built from a dictionary; without one, nothing is allocated and null is returned.
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_colorwell *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, colorwell_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    fillspec_fromdictionary(nullptr, &x->fill);
    // Set after the call above, so a new well starts opaque white whatever that call put in the
    // colour.
    x->fill.color = {1.0, 1.0, 1.0, 1.0};
    // The symbol fields start as the empty symbol, so an attribute missing from the dictionary
    // still reads as a valid symbol.
    x->colorattrname = x->dynamiccolor = x->preview = x->captiontext = _common_symbols->s_empty;
    x->dragrole = gensym("color");
    // The defaults must be in place by now: values in the dictionary overwrite them.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void colorwell_free(t_colorwell *x) { jbox_free(&x->box); }

// "set" (fill description, fixed): the well holds the fill; a fixed colour ends a theme colour.
void colorwell_set(t_colorwell *x, const t_fillspec *fill, long fixed)
{
    // A null fill keeps the held one, so a call can end the theme colour alone.
    if (fill)
        x->fill = *fill;
    // A zero flag leaves the theme colour as it was; the stored name stays in either case.
    if (fixed)
        x->dynamiccolor_on = 0;
}

// "dynamiccolor": red, green, blue, alpha, the theme colour name and its in-use flag.
void colorwell_dynamiccolor(t_colorwell *x, symbol *, long argc, atom *argv)
{
    // A list shorter than six atoms is ignored whole, so the colour never changes without its name
    // and flag.
    if (argc < 6 || !argv)
        return;
    // For the atoms 1 0 0 1 name 1, the fill turns opaque red, name is stored and the flag becomes
    // 1.
    atoms_to_jrgba(4, argv, &x->fill.color);
    x->dynamiccolor = atom_getsym(argv + 4);
    x->dynamiccolor_on = atom_getlong(argv + 5) ? 1 : 0;
}

void colorwell_enabledynamiccolor(t_colorwell *x, symbol *name, long on)
{
    x->dynamicenabled = 1;
    // A null name is stored as the empty symbol, which keeps the field readable as text.
    x->dynamiccolor = name ? name : _common_symbols->s_empty;
    x->dynamiccolor_on = on ? 1 : 0;
}

// From the popup: a colour chosen (already in "color"), a theme colour chosen, a gesture's begin or end.
void colorwell_updatecolor(t_colorwell *x, const t_jrgba *)
{
    // Cleared before the notification, so a client that reads the flag while handling it sees a
    // fixed colour. The colour argument goes unused because "color" already lies in the fill,
    // whose address is sent.
    x->dynamiccolor_on = 0;
    object_notify(x, gensym("colorchange"), &x->fill);
}

void colorwell_updatecolor_dynamic(t_colorwell *x, symbol *name)
{
    // A null or empty name is dropped before the state changes, and no client is told.
    if (!name || !name->name[0])
        return;
    x->dynamiccolor = name;
    x->dynamiccolor_on = 1;
    object_notify(x, gensym("colorchange_dynamic"), name);
}

void colorwell_colornotify(t_colorwell *x, symbol *message) { object_notify(x, message, nullptr); }

void *colorwell_notify(t_colorwell *x, symbol *s, symbol *message, object *sender, void *data)
{
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

void add_attr(vorlclass *c, const char *name, symbol *type, long offset)
{
    // The two null accessors make reads and writes go straight to the field at this byte offset; a
    // write therefore runs none of the well's own code and sends no "colorchange".
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
}

void add_colour(vorlclass *c, const char *name, long offset)
{
    // The offset must point at four consecutive doubles: red, green, blue and alpha.
    class_addattr(c, static_cast<object *>(
                         attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr, nullptr, 0, offset)));
}

}  // namespace

void colorwell_initclass()
{
    if (g_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("colorwell", as_method(colorwell_new), as_method(colorwell_free), sizeof(t_colorwell),
                             nullptr, AT_VARARGS, 0);
    // Asks for creation from a dictionary, which the constructor relies on.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(colorwell_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorwell_set), "set", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorwell_dynamiccolor), "dynamiccolor", AT_VARARGS, 0);
    class_addmethod(c, as_method(colorwell_enabledynamiccolor), "enabledynamiccolor", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(colorwell_updatecolor), "updatecolor", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorwell_updatecolor_dynamic), "updatecolor_dynamic", AT_SYMBOL, 0);
    class_addmethod(c, as_method(colorwell_colornotify), "colornotify", AT_SYMBOL, 0);
    symbol *const sym = _common_symbols->s_symbol, *const chr = _common_symbols->s_char,
                  *const lng = _common_symbols->s_long;
    // The two offsets add up to the colour inside the fill, so writing "color" changes the very
    // fill that "colorchange" hands out.
    add_colour(c, "color", offsetof(t_colorwell, fill) + offsetof(t_fillspec, color));
    add_colour(c, "bgcolor", offsetof(t_colorwell, bgcolor));
    add_attr(c, "colorattrname", sym, offsetof(t_colorwell, colorattrname));
    add_attr(c, "isfillattr", lng, offsetof(t_colorwell, isfillattr));
    add_attr(c, "dynamiccolor", sym, offsetof(t_colorwell, dynamiccolor));
    add_attr(c, "dynamiccolor_on", chr, offsetof(t_colorwell, dynamiccolor_on));
    add_attr(c, "dynamiccolor_fillgradient", chr, offsetof(t_colorwell, dynamiccolor_fillgradient));
    add_attr(c, "preview", sym, offsetof(t_colorwell, preview));
    add_attr(c, "captiontext", sym, offsetof(t_colorwell, captiontext));
    add_attr(c, "dragrole", sym, offsetof(t_colorwell, dragrole));
    add_attr(c, "draggable", chr, offsetof(t_colorwell, draggable));
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 20. 20.");
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
