// jucefontpanel.cpp: the object that owns the font panel's window and component: the window reads its
// rectangle, background and title from it; a colour theme change recolours the component.
#include "views/fontpanel/jucefontpanel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kernel/base/method_cast.h"
#include "views/fontpanel/fontpanel_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"

namespace {

using vorl::views::FontPanelColorProvider;
using vorl::views::FontPanelComponent;

// The object header comes first, so a pointer to the record and one to its header can stand for
// each other. The record owns both the component and the window; each is null until prepare()
// makes it, and jucefontpanel_free() releases them.
struct t_jucefontpanel {
    object ob;
    FontPanelComponent *component;
    object *window;
};

// The single instance, set by panel() and cleared when it is freed. Reading it directly, as
// jucefontpanel_isvisible() does, avoids creating one.
t_jucefontpanel *s_panel = nullptr;

object *panel_owner_global() { return static_cast<object *>(gensym("vorl")->thing); }

// Keeps the later casts to int defined: 3e10 becomes 2147483647.
long clamp_to_int(double v)
{
    return static_cast<long>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Answers x, y, width and height in screen coordinates, and fails while there is no component. One
// that has not been shown yet sits at 0, 0 and is reported at 100, 100, so a new panel of 400 by
// 300 answers 100 100 400 300. A visible panel at the corner keeps its real position.
long get_windowrect(t_jucefontpanel *x, void *, long *ac, atom **av)
{
    if (!x->component)
        return -1;
    char alloc = 0;
    if (atom_alloc_array(4, ac, av, &alloc) != 0)
        return -1;
    juce::Rectangle<int> r = x->component->getScreenBounds();
    if (!x->component->isShowing() && r.getX() == 0 && r.getY() == 0)
        r.setPosition(100, 100);
    const int values[] = {r.getX(), r.getY(), r.getWidth(), r.getHeight()};
    for (int i = 0; i < 4; ++i)
        atom_setlong(*av + i, values[i]);
    *ac = 4;
    return 0;
}

long set_windowrect(t_jucefontpanel *x, void *, long ac, atom *av)
{
    if (ac < 4 || !av || !x->component)
        return -1;
    const double rx = atom_getfloat(av), ry = atom_getfloat(av + 1);
    const long left = clamp_to_int(std::floor(rx)), top = clamp_to_int(std::floor(ry));
    const long right = clamp_to_int(std::ceil(rx + atom_getfloat(av + 2)));
    const long bottom = clamp_to_int(std::ceil(ry + atom_getfloat(av + 3)));
    x->component->setBounds(juce::Rectangle<int>::leftTopRightBottom(static_cast<int>(left), static_cast<int>(top),
                                                                      static_cast<int>(right), static_cast<int>(bottom)));
    return 0;
}

// Reads the provider and not the component, so it answers before the component exists. Bytes are
// scaled back to 0 to 1, in the order red, green, blue, alpha.
long get_bgcolor(t_jucefontpanel *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc_array(4, ac, av, &alloc) != 0)
        return -1;
    const juce::Colour c = FontPanelColorProvider::instance().background;
    const juce::uint8 channels[] = {c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha()};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, channels[i] / 255.0);
    *ac = 4;
    return 0;
}

long get_title(t_jucefontpanel *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc_array(1, ac, av, &alloc) != 0)
        return -1;
    atom_setsym(*av, gensym("Fonts"));
    *ac = 1;
    return 0;
}

// The setter of the background and title attributes: any attempt to change them reports failure.
long refuse(t_jucefontpanel *, void *, long, atom *) { return -1; }

void jucefontpanel_getcomponent(t_jucefontpanel *x, juce::Component **out)
{
    if (out)
        *out = x ? x->component : nullptr;
}

long jucefontpanel_updatecommand(t_jucefontpanel *, symbol *command) { return command == gensym("close"); }

// Reacts to one event: the global object's "colortheme" attribute has changed. The order matters,
// since applyColours() copies from the provider and would hand out the old colours before
// reload().
void jucefontpanel_notify(t_jucefontpanel *x, symbol *, symbol *message, object *sender, void *data)
{
    if (message != _common_symbols->s_attr_modified || sender != panel_owner_global() || !x->component)
        return;
    if (static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) != gensym("colortheme"))
        return;
    FontPanelColorProvider::instance().reload();
    x->component->applyColours();
    x->component->repaint();
}

// Detaches from the global object first, so its notifications no longer reach a half-freed record.
// The window was made with this object as its argument, so it goes before the component that the
// object hands out.
void jucefontpanel_free(t_jucefontpanel *x)
{
    if (object *vorl = panel_owner_global())
        object_detach_byptr(&x->ob, vorl);
    s_panel = nullptr;
    if (x->window)
        object_free(x->window);
    delete x->component;
}

void *free_at_quit(void *x)
{
    object_free(static_cast<object *>(x));
    return nullptr;
}

// The class is built and registered once, at the first call; later calls return the same pointer.
vorlclass *panel_class()
{
    static vorlclass *const c = [] {
        const auto *cs = _common_symbols;
        vorlclass *made = class_new("jucefontpanel", nullptr, vorl::as_method(jucefontpanel_free),
                                    sizeof(t_jucefontpanel), nullptr, 0);
        class_addmethod(made, vorl::as_method(jucefontpanel_getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(jucefontpanel_updatecommand), "updatecommand", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(jucefontpanel_notify), "notify", AT_DIRECT, 0);
        const struct {
            const char *name;
            symbol *type;
            method get, set;
        } attributes[] = {{"windowrect", cs->s_long, vorl::as_method(get_windowrect), vorl::as_method(set_windowrect)},
                          {"bgcolor", cs->s_float64, vorl::as_method(get_bgcolor), vorl::as_method(refuse)},
                          {"title", cs->s_symbol, vorl::as_method(get_title), vorl::as_method(refuse)}};
        for (const auto &a : attributes)
            class_addattr(made, static_cast<object *>(attribute_new(a.name, a.type, 0, a.get, a.set)));
        class_register(cs->s_nobox, made);
        return made;
    }();
    return c;
}

// Returns the instance, creating it at first need, or null when allocation fails. Only the bare
// record is made here, with both pointers cleared; component and window wait for prepare(). The
// quit task is installed once, together with the instance.
t_jucefontpanel *panel()
{
    if (s_panel)
        return s_panel;
    auto *x = static_cast<t_jucefontpanel *>(object_alloc(panel_class()));
    if (!x)
        return nullptr;
    x->component = nullptr;
    x->window = nullptr;
    s_panel = x;
    quittask_install(free_at_quit, x);
    return x;
}

// The component, and on first need the window, registered and attached to the global object.
void prepare(t_jucefontpanel *x)
{
    const auto *cs = _common_symbols;
    // The component must precede the window, because "windowrect" fails without it. It is also
    // kept if making the window fails, so a later attempt reuses it.
    if (!x->component)
        x->component = new FontPanelComponent;
    if (x->window)
        return;
    object_register(cs->s_nobox, symbol_unique(), &x->ob);
    atom owner;
    atom_setobj(&owner, &x->ob);
    x->window = static_cast<object *>(object_new_typed(cs->s_nobox, gensym("jwind"), 1, &owner));
    if (x->window) {
        object_attr_setlong(x->window, gensym("floating"), 1);
        object_method(x->window, gensym("retain"));
    }
    // This attachment is what brings the theme change to jucefontpanel_notify().
    if (object *vorl = panel_owner_global())
        object_attach_byptr_register(&x->ob, vorl, cs->s_nobox);
}

}  // namespace

// Both directions pass through prepare(), so a first call with 0 also makes the component and the
// window.
void jucefontpanel_show(long flag)
{
    t_jucefontpanel *x = panel();
    if (!x)
        return;
    prepare(x);
    if (!x->window)
        return;
    if (flag)
        object_method(x->window, gensym("vis"), reinterpret_cast<void *>(1L));
    else
        object_method(x->window, gensym("invis"), reinterpret_cast<void *>(0L));
}

// Asking is no reason to make the panel: one not made yet is not shown.
long jucefontpanel_isvisible()
{
    t_jucefontpanel *x = s_panel;
    return x && x->component && x->component->isShowing() ? 1 : 0;
}

// Has no effect until the component exists, so the panel must have been through
// jucefontpanel_show() before a selection can be set. The bits of mixed blank what differs among
// the targets: 1 the family, 2 the style, 4 the size. With 5, the style is shown while the family
// is empty and the size is 0.
void jucefontpanel_setselection(symbol *name, long fixedwidth, long mixed, double size)
{
    t_jucefontpanel *x = panel();
    if (!x || !x->component)
        return;
    symbol *family = nullptr, *style = nullptr;
    jfont_normalizefontname(name ? name : _common_symbols->s_empty, &family, &style);
    const juce::String familyText = (mixed & 1) || !family ? juce::String() : juce::String::fromUTF8(family->name);
    const juce::String styleText = (mixed & 2) || !style ? juce::String() : juce::String::fromUTF8(style->name);
    x->component->setSelection(familyText, styleText, fixedwidth != 0, (mixed & 4) ? 0.0f : static_cast<float>(size));
}

object *vorl::views::jucefontpanel_object()
{
    t_jucefontpanel *x = panel();
    return x ? &x->ob : nullptr;
}

// Makes the object if needed but not the component, so the answer is null until the panel has
// first been prepared.
vorl::views::FontPanelComponent *vorl::views::jucefontpanel_component()
{
    t_jucefontpanel *x = panel();
    return x ? x->component : nullptr;
}
