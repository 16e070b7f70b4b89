// themecolor.cpp: the patcher class "themecolor": reads, sets and watches one theme colour, named by id
// or label, or any colour named by a message's selector. It hears every change through the registry's
// id table.
#include <cstddef>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "prefs/themecolors/jcolor_registry.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/post.h"

namespace {

// Implements a patcher object that outputs a theme colour on request, changes it from four numbers
// and bangs when it changes. A change made here goes into the shared registry record and is
// announced through the id table, so it comes back to this object as a notify call, and that call
// does the output. Objects attach to the table when made and detach when freed.
constexpr size_t assist_size = 512;

struct t_themecolor {
    object ob;
    symbol *color;  // the colour id or label watched; the empty symbol for none
    outlet *changed;
    outlet *value;
};

vorlclass *g_class = nullptr;

bool named(symbol *name) { return name && name != _common_symbols->s_empty && *name->name; }

// By id first, then by label; an unknown name is reported.
t_jcolor *find(t_themecolor *x, symbol *name)
{
    t_jcolor *c = jcolor_lookup(name);
    if (!c)
        c = jcolor_lookup_label(name);
    if (!c)
        object_error(&x->ob, "unknown color name '%s'", name->name);
    return c;
}

void report(t_themecolor *x, symbol *name)
{
    if (!named(name))
        return;
    const t_jcolor *c = find(x, name);
    if (!c)
        return;
    atom rgba[4];
    atom_setfloat(rgba, c->oncolor.red);
    atom_setfloat(rgba + 1, c->oncolor.green);
    atom_setfloat(rgba + 2, c->oncolor.blue);
    atom_setfloat(rgba + 3, c->oncolor.alpha);
    outlet_list(x->value, _common_symbols->s_list, 4, rgba);
}

void set(t_themecolor *x, symbol *name, long ac, atom *av)
{
    if (!named(name) || ac != 4)
        return;
    if (t_jcolor *c = find(x, name)) {
        // Numbers are held to 0 to 1 as they stand, unlike integers in theme files: 128 becomes
        // 1.0, not 0.502. The off colour is left alone.
        c->oncolor = vorl::prefs::clamped_colour(
            {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)});
        vorl::prefs::jcolor_notify_modified(c->id);
    }
}

void themecolor_bang(t_themecolor *x) { report(x, x->color); }

void themecolor_list(t_themecolor *x, symbol *, long ac, atom *av) { set(x, x->color, ac, av); }

void themecolor_anything(t_themecolor *x, symbol *s, long ac, atom *av)
{
    // The selector is the colour's name, whatever colour the object itself watches. Counts other
    // than four and zero are ignored without a message.
    if (ac == 4)
        set(x, s, ac, av);
    else if (ac == 0)
        report(x, s);
}

void themecolor_notify(t_themecolor *x, symbol *, symbol *message, void *, void *data)
{
    static symbol *const color_modified = gensym("color_modified");
    // An object with no colour named reacts to this one id, so loading a theme does not bang it
    // for each entry.
    static symbol *const every_theme = gensym("toolbar_background_active");
    auto *id = static_cast<symbol *>(data);
    if (message != color_modified || !id)
        return;
    bool reacts = id == x->color || (!named(x->color) && id == every_theme);
    if (!reacts && named(x->color)) {
        // The notification carries an id, while the object may have been given a label: if the id
        // bg is labelled Background, an object set to Background matches here and not above.
        const t_jcolor *c = jcolor_lookup(id);
        reacts = (c && c->label ? c->label : id) == x->color;
    }
    if (!reacts)
        return;
    outlet_bang(x->changed);
    report(x, x->color);
}

void themecolor_assist(t_themecolor *, void *, long kind, long index, char *text)
{
    const char *what = kind == 1 ? "list Sets Color, bang Reports Color"
                       : index == 0 ? "(list) Color Value"
                                    : "bang When Color Changes";
    // strncpy adds no terminator when the text fills the count, hence the explicit one. It also
    // pads with zeros, so text must have room for 512 bytes.
    std::strncpy(text, what, assist_size - 1);
    text[assist_size - 1] = '\0';
}

void *themecolor_new(symbol *, long ac, atom *av)
{
    auto *x = static_cast<t_themecolor *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->color = _common_symbols->s_empty;
    x->changed = outlet_new(x, nullptr);
    // Made last, this is outlet 0, as the assist text has it: outlets are added from right to
    // left.
    x->value = outlet_new(x, nullptr);
    const long attributes = attr_args_offset(static_cast<short>(ac), av);
    // Tested only when something stands before the first attribute, so that in "themecolor @color
    // x" the word @color is not taken for the name. A color attribute, processed next, overrides
    // the argument.
    if (attributes > 0 && atom_gettype(av) == AT_SYMBOL)
        x->color = atom_getsym(av);
    attr_args_process(x, static_cast<short>(ac), av);
    // Attached last, so that a notification finds the outlets and the colour in place.
    if (symbol *name = vorl::prefs::jcolor_idtable_name())
        object_attach(_common_symbols->s_nobox, name, &x->ob);
    return x;
}

void themecolor_free(t_themecolor *x)
{
    // Without this the id table would go on notifying freed memory.
    if (symbol *name = vorl::prefs::jcolor_idtable_name())
        object_detach(_common_symbols->s_nobox, name, &x->ob);
}

}  // namespace

void themecolor_initclass(void)
{
    if (g_class)
        return;
    using vorl::as_method;
    jcolor_initclass();
    vorlclass *c = class_new("themecolor", as_method(themecolor_new), as_method(themecolor_free),
                             sizeof(t_themecolor), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(themecolor_bang), "bang", 0);
    class_addmethod(c, as_method(themecolor_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(themecolor_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(themecolor_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(themecolor_assist), "assist", AT_DIRECT, 0);
    // The value goes straight into the field with no setter, so changing it outputs nothing until
    // the next bang or colour change.
    class_addattr(c, static_cast<object *>(attr_offset_new("color", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_themecolor, color))));
    atom label;
    atom_setsym(&label, gensym(str_tr("Color Name")));
    class_attr_addattr_atoms(c, "color", "label", _common_symbols->s_symbol, 0, 1, &label);
    class_attr_addattr_parse(c, "color", "basic", _common_symbols->s_long, 0, "1");
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
