// fontpanel_clientwindow.cpp: what makes a window (the text editor's, the console's, an inspector's) a
// target of the font panel: its font as attributes kept with each window, its "fonttarget" (itself),
// and the commands that show and hide the panel for it.
#include <cstring>

#include "kernel/base/method_cast.h"
#include "views/fontpanel/fontpanel.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

// The window's own values sit in its extension under these keys; numbers as the bits of a double.
symbol *key_for(void *attr)
{
    // The prefix takes 17 of the 128 bytes, which leaves 110 for the attribute's name and one for
    // the terminator. "fontsize" becomes "fontpanel_client_fontsize". A name longer than 110
    // characters would be cut, and two that agree up to there would share one value.
    char key[128] = "fontpanel_client_";
    std::strncat(key, attr_getname(static_cast<_attr *>(attr))->name, sizeof key - std::strlen(key) - 1);
    return gensym(key);
}

// Gives back what set_number() stored under the same key, or the fallback when the window has no
// such entry. Writer and reader must agree on the format: the long is a container for the double's
// bytes, not a number to convert.
double stored_number(void *x, symbol *key, double otherwise)
{
    long bits = 0;
    if (object_obex_lookuplong(x, key, &bits) != 0)
        return otherwise;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Makes room for the single atom that each getter here answers with. An array the caller brought
// is handed to atom_alloc as it is, so getters write through *av only after this has succeeded.
long answer_one(long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -1;
    *ac = 1;
    return 0;
}

// Serves every numeric attribute; the attribute passed in decides both the key and the type of the
// answer. Values are held as doubles, so a size of 12.5 comes back whole, while for the char
// attributes the fraction is cut off.
long get_number(void *x, void *attr, long *ac, atom **av)
{
    if (answer_one(ac, av) != 0)
        return -1;
    const symbol *type = attr_gettype(static_cast<_attr *>(attr));
    // A window that was never told its font shows 12 points.
    const bool size = attr_getname(static_cast<_attr *>(attr)) == _common_symbols->s_fontsize;
    const double value = stored_number(x, key_for(attr), size ? 12 : 0);
    if (type == _common_symbols->s_float64)
        atom_setfloat(*av, value);
    else
        atom_setlong(*av, static_cast<long>(value));
    return 0;
}

// Keeps a double whatever the attribute's declared type; get_number() does the narrowing. Copying
// the bytes preserves a fraction that a cast to long would drop. No range is checked here, so a
// negative or zero size is stored as given.
long set_number(void *x, void *attr, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const double value = atom_getfloat(av);
    long bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return object_obex_storelong(x, key_for(attr), bits);
}

long get_name(void *x, void *attr, long *ac, atom **av)
{
    if (answer_one(ac, av) != 0)
        return -1;
    symbol *name = nullptr;
    // A failed lookup and a stored null symbol both end in "Arial", so a successful answer carries
    // a usable name.
    atom_setsym(*av, object_obex_lookupsym(x, key_for(attr), &name) == 0 && name ? name : gensym("Arial"));
    return 0;
}

long set_name(void *x, void *attr, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    return object_obex_storesym(x, key_for(attr), atom_getsym(av));
}

// The window names itself as its target, which lets show_panel() ask for the attribute instead of
// assuming what the target is.
long get_target(void *x, void *, long *ac, atom **av)
{
    if (answer_one(ac, av) != 0)
        return -1;
    atom_setobj(*av, static_cast<object *>(x));
    return 0;
}

long get_one(void *, void *, long *ac, atom **av)
{
    if (answer_one(ac, av) != 0)
        return -1;
    atom_setlong(*av, 1);
    return 0;
}

long always_enabled(void *, symbol *) { return 1; }

// Hands the panel this window's targets first and shows it second, so that it opens for the right
// window. The count travels as a pointer-sized argument. The atoms were allocated for this call
// and are released here, after both messages have been sent.
long show_panel(void *x, symbol *, long, atom *, atom *)
{
    long count = 0;
    atom *targets = nullptr;
    object_attr_getvalueof(x, _common_symbols->s_fonttarget, &count, &targets);
    object *panel = fontpanel_getinstance();
    object_method(panel, gensym("set"), reinterpret_cast<void *>(count), targets, x);
    object_method(panel, gensym("show"));
    sysmem_freeptr(targets);
    return 1;
}

long hide_panel(void *, symbol *, long, atom *, atom *)
{
    object_method(fontpanel_getinstance(), gensym("hide"));
    return 1;
}

}  // namespace

void fontpanel_clientwindow_initclass(vorlclass *c)
{
    const auto *cs = _common_symbols;
    // Closed to users and to code alike; the attributes with these flags also have no setter,
    // since their answers are computed and not stored.
    constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;
    const struct {
        const char *name;
        symbol *type;
        long flags;
        method get, set;
    } attributes[] = {
        {"fonttarget", cs->s_object, kReadOnly, vorl::as_method(get_target), nullptr},
        {"fontname", cs->s_symbol, 0, vorl::as_method(get_name), vorl::as_method(set_name)},
        {"fontface", cs->s_char, 0, vorl::as_method(get_number), vorl::as_method(set_number)},
        {"fontsize", cs->s_float64, 0, vorl::as_method(get_number), vorl::as_method(set_number)},
        {"fontcolor", cs->s_float64, 0, vorl::as_method(get_number), vorl::as_method(set_number)},
        {"fontpanel_isclientwindow", cs->s_char, kReadOnly, vorl::as_method(get_one), nullptr},
        {"fontpanel_isfixedwidth", cs->s_char, 0, vorl::as_method(get_number), vorl::as_method(set_number)},
    };
    for (const auto &a : attributes)
        class_addattr(c, static_cast<object *>(attribute_new(a.name, a.type, a.flags, a.get, a.set)));
    class_addcommand(c, vorl::as_method(show_panel), vorl::as_method(always_enabled), nullptr, "showfontpanel");
    class_addcommand(c, vorl::as_method(hide_panel), vorl::as_method(always_enabled), nullptr, "hidefontpanel");
}

// Writes through the window's attributes, then refreshes the panel once, after all three values
// are in place. The refresh happens when this window is the sole target; with several targets, or
// another window as target, the panel is left as it is.
void fontpanel_clientwindow_setfontinfo(object *window, symbol *name, long face, double size)
{
    const auto *cs = _common_symbols;
    if (!window)
        return;
    object_attr_setsym(window, cs->s_fontname, name);
    object_attr_setfloat(window, cs->s_fontsize, size);
    object_attr_setlong(window, cs->s_fontface, face);
    const vorl::views::FontPanelTargets held = vorl::views::fontpanel_targets();
    if (held.count == 1 && held.targets[0] == window)
        fontpanel_refresh();
}

// Each output pointer may be null when that value is not wanted. With a null window nothing is
// written, so callers must give their variables a value beforehand.
void fontpanel_clientwindow_getfontinfo(object *window, symbol **name, double *size, long *face)
{
    const auto *cs = _common_symbols;
    if (!window)
        return;
    if (name)
        *name = object_attr_getsym(window, cs->s_fontname);
    if (size)
        *size = object_attr_getfloat(window, cs->s_fontsize);
    if (face)
        *face = object_attr_getlong(window, cs->s_fontface);
}
