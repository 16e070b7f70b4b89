// svgcolor.cpp: the "svgcolor" box: its remap tables and the messages that fill and clear them, its value,
// its dictionary, pulsing and reloading, its attributes, and the button it gives each patcher view.
#include "views/svgbutton/svgcolor.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "kernel/base/method_cast.h"
#include "views/svgbutton/svg_button_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jsvg.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::SvgButtonComponent;

// "drawfirstin", no outline, resizable both ways, as the box flags 0x43 ask.
constexpr long svgcolor_box_flags = 0x43;

// Null until svgcolor_initclass has finished; svgcolor_new allocates from it, so the class must be
// registered before a box is made.
vorlclass *g_class = nullptr;

// The remap messages in table order.
constexpr const char *kRemapMessages[SVGCOLOR_REMAP_TABLES] = {"remap_global", "remap_mouseover", "remap_mousedown",
                                                                "remap_on", "remap_off"};
// The remap attributes and their tables.
struct RemapAttribute {
    const char *name;
    // Index into the box's remaps array.
    long table;
};
// The global table has no attribute in this list; the "remap_global" message fills it.
constexpr RemapAttribute kRemapAttributes[] = {{"off_remap", SVGCOLOR_REMAP_OFF},
                                               {"mouseover_remap", SVGCOLOR_REMAP_MOUSEOVER},
                                               {"mousedown_remap", SVGCOLOR_REMAP_MOUSEDOWN},
                                               {"on_remap", SVGCOLOR_REMAP_ON}};

// The position in kRemapMessages is the table's index, so the order of the names must match the
// SVGCOLOR_REMAP constants. A null or unknown name gives -1, which callers must test before
// indexing.
long table_of(symbol *name)
{
    for (long i = 0; i < SVGCOLOR_REMAP_TABLES; ++i)
        if (name && std::strcmp(name->name, kRemapMessages[i]) == 0)
            return i;
    return -1;
}

// Does nothing while there is no map, and nothing for a box without views. The function passed in
// must not add or remove a view, as that would disturb the map being walked.
template <typename Fn>
void each_button(t_svgcolor *x, Fn fn)
{
    if (x->views)
        for (auto &[view, button] : *x->views)
            fn(*button);
}

void repaint_buttons(t_svgcolor *x)
{
    // A repaint is enough after a table changes: each button's paint fills its remapper from the
    // tables again.
    each_button(x, [](SvgButtonComponent &b) { b.repaint(); });
}

// Reads four atoms in the order red, green, blue, alpha without checking, so the caller must have
// made sure they are there.
t_jrgba colour_of(const atom *av)
{
    return {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
}

bool same_colour(const t_jrgba &a, const t_jrgba &b)
{
    // An exact comparison with no tolerance: a source that differs in the last digit counts as
    // another colour and gets an entry of its own.
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// An entry's source replaced where it stands, else appended while there is room (a full table keeps
// what it has, silently).
void remap_into(t_svgcolor_remap &table, const t_jrgba &source, const t_jrgba &replacement)
{
    // Starts as the place to append and moves to a match if there is one. With three entries, a
    // match on the second gives 1 and the count stays 3; no match gives 3 and the count becomes 4.
    // In a full table a match can still be replaced, as the room test below fails only for an
    // append.
    long at = table.count;
    for (long i = 0; i < table.count; ++i)
        if (same_colour(table.sources[i], source))
            at = i;
    if (at == SVGCOLOR_REMAP_ENTRIES)
        return;
    table.sources[at] = source;
    table.replacements[at] = replacement;
    if (at == table.count)
        ++table.count;
}

void *svgcolor_new(symbol *, long argc, atom *argv)
{
    // The box is built from a dictionary; without one nothing has been allocated yet and the
    // creation fails.
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_svgcolor *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, svgcolor_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // svgcolor_newpatcherview and svgcolor_freepatcherview use the map without a null check, so it
    // must exist before the box gets a view.
    x->views = new std::unordered_map<object *, SvgButtonComponent *>();
    x->filename = x->dataname = x->annotation_name = _common_symbols->s_empty;
    x->dragrole = gensym("object");
    x->draggable = 1;
    x->visible = 1;
    // Runs after the defaults above, so values in the dictionary win over them. The setters it may
    // call find an empty map and just store their value.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

// The buttons belong to their views and may outlive the box: they forget it first.
void svgcolor_free(t_svgcolor *x)
{
    jbox_free(&x->box);
    if (x->views) {
        // A button's destructor looks itself up in the map through its box pointer, so the
        // pointers must be cleared before the map is deleted.
        each_button(x, [](SvgButtonComponent &b) { b.forgetBox(); });
        delete x->views;
        x->views = nullptr;
    }
    // Gives back the reference that svgcolor_dictionary retained.
    if (x->dictionary)
        dictobj_release(reinterpret_cast<_dictionary *>(x->dictionary));
    x->dictionary = nullptr;
}

void *svgcolor_notify(t_svgcolor *x, symbol *s, symbol *message, object *sender, void *data)
{
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

// Takes the messages for a view being shown or hidden, which need no work here.
void svgcolor_nothing(t_svgcolor *, object *) {}

void svgcolor_newpatcherview(t_svgcolor *x, object *view)
{
    auto made = std::make_unique<SvgButtonComponent>(x, view, x->filename);
    made->setVisible(true);
    // Ownership moves into the view; what comes back is a plain pointer for the map. On null there
    // is no button and no entry is made.
    SvgButtonComponent *button = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(made));
    if (!button)
        return;
    (*x->views)[view] = button;
    // A button made later has to catch up with what the box was told earlier, such as an "int"
    // sent before this view opened. A freesize of 0 makes the button square.
    button->setToggleMode(x->togglemode != 0);
    button->setState(static_cast<int>(x->value));
    button->setSquare(!x->freesize);
    button->repaint();
}

// Erasing by key does nothing if the entry is gone, so it does not matter whether the button's
// destructor ran first.
void svgcolor_freepatcherview(t_svgcolor *x, object *view) { x->views->erase(view); }

// One method serves the five remap messages, and the message name picks the table. The first four
// numbers are the source and the next four its replacement: "remap_on 0 0 0 1 1 0 0 1" draws black
// as red while the "on" table is in force. Numbers after the eighth are ignored.
void svgcolor_remap(t_svgcolor *x, symbol *s, long ac, atom *av)
{
    if (ac < 8 || !av) {
        object_error(&x->box.b_ob, "%s requires 8 arguments", s->name);
        return;
    }
    const long table = table_of(s);
    if (table < 0)
        return;
    remap_into(x->remaps[table], colour_of(av), colour_of(av + 4));
    repaint_buttons(x);
}

// Takes the message names, so "remap_on" and not the attribute name "on_remap". No name, or an
// empty one, clears every table; an unknown one clears none.
void svgcolor_clear(t_svgcolor *x, symbol *name)
{
    if (!name || !name->name[0]) {
        for (t_svgcolor_remap &table : x->remaps)
            table.count = 0;
    } else if (const long table = table_of(name); table >= 0) {
        // Just the count is reset. The colours stay in the arrays, and set_remap still reads the
        // first source from there.
        x->remaps[table].count = 0;
    }
    repaint_buttons(x);
}

// Either array may be null, so a caller can ask for the count alone. An array that is passed needs
// room for SVGCOLOR_REMAP_ENTRIES colours to hold a full table. With a kind out of range nothing
// is written, not even the count.
void svgcolor_getremap(t_svgcolor *x, long kind, long *count, t_jrgba *sources, t_jrgba *replacements)
{
    if (kind < 0 || kind >= SVGCOLOR_REMAP_TABLES || !count)
        return;
    const t_svgcolor_remap &table = x->remaps[kind];
    *count = table.count;
    for (long i = 0; i < table.count; ++i) {
        if (sources)
            sources[i] = table.sources[i];
        if (replacements)
            replacements[i] = table.replacements[i];
    }
}

void svgcolor_int(t_svgcolor *x, long value)
{
    // Kept in the box as well as sent to the buttons, so that a view opened later starts with it.
    x->value = value;
    each_button(x, [value](SvgButtonComponent &b) { b.setState(static_cast<int>(value)); });
    jbox_redraw(&x->box);
}

void svgcolor_getname(t_svgcolor *x, symbol **out)
{
    if (out)
        *out = x->dataname;
}

void svgcolor_dictionary(t_svgcolor *x, symbol *name)
{
    // The find also retains, so the new dictionary is held before the old one is released. Naming
    // the present dictionary again therefore never drops the box's last reference to it.
    _dictionary *found = name ? dictobj_findregistered_retain(name) : nullptr;
    if (!found) {
        // A null or empty name fails quietly. After a failure the box keeps its former dictionary,
        // name and drag role.
        if (name && name->name[0])
            object_error(&x->box.b_ob, "no dictionary named %s", name->name);
        return;
    }
    if (x->dictionary)
        dictobj_release(reinterpret_cast<_dictionary *>(x->dictionary));
    x->dictionary = reinterpret_cast<object *>(found);
    x->dataname = name;
    x->dragrole = gensym("patcherdictionary");
}

void svgcolor_pulsate(t_svgcolor *x, long on)
{
    // Reduced to 0 or 1 before comparing, so "pulsate 5" after "pulsate 1" is no change. Without
    // the early return, setPulsating would throw a running pulse back to full opacity.
    const char pulsating = on ? 1 : 0;
    if (pulsating == x->pulsating)
        return;
    x->pulsating = pulsating;
    each_button(x, [pulsating](SvgButtonComponent &b) { b.setPulsating(pulsating != 0); });
}

// The file is dropped from the cache once, then every button loads it again: dropped per button, the
// drawable another button still drew would go.
void svgcolor_reload(t_svgcolor *x)
{
    jsvg_uncache_drawable(x->filename);
    // Until its own reload a button still holds the drawable that was dropped, so the loop has to
    // reach every one in the map.
    each_button(x, [](SvgButtonComponent &b) { b.reload(); });
}

// Attribute setters.

long set_filename(t_svgcolor *x, void *, long ac, atom *av)
{
    // Stored even when there are no buttons yet: svgcolor_newpatcherview passes the name to each
    // button it makes.
    x->filename = ac > 0 && av ? atom_getsym(av) : _common_symbols->s_empty;
    each_button(x, [x](SvgButtonComponent &b) {
        b.loadDrawable(x->filename);
        b.repaint();
    });
    return 0;
}

long set_togglemode(t_svgcolor *x, void *, long ac, atom *av)
{
    // The condition covers the whole test, so a missing argument gives 0 and a nonzero number
    // gives 1.
    x->togglemode = ac > 0 && av && atom_getlong(av) ? 1 : 0;
    each_button(x, [x](SvgButtonComponent &b) { b.setToggleMode(x->togglemode != 0); });
    return 0;
}

long set_visible(t_svgcolor *x, void *, long ac, atom *av)
{
    x->visible = ac > 0 && av && atom_getlong(av) ? 1 : 0;
    // Hides the buttons, not the box itself.
    each_button(x, [x](SvgButtonComponent &b) { b.setVisible(x->visible != 0); });
    return 0;
}

long set_drawcontentarea(t_svgcolor *x, void *, long ac, atom *av)
{
    x->drawcontentarea = ac > 0 && av && atom_getlong(av) ? 1 : 0;
    each_button(x, [x](SvgButtonComponent &b) { b.setContentAreaMode(x->drawcontentarea != 0); });
    return 0;
}

// The replacement of the table's first entry: its source stays the first source as stored (zeros in a
// table that never had one).
long set_remap(t_svgcolor *x, void *attr, long ac, atom *av)
{
    // Needs exactly one colour; another number of values is ignored and the table stays as it is.
    if (ac != 4 || !av)
        return 0;
    symbol *name = attr_getname(static_cast<_attr *>(attr));
    for (const RemapAttribute &r : kRemapAttributes) {
        if (std::strcmp(name->name, r.name) != 0)
            continue;
        t_svgcolor_remap &table = x->remaps[r.table];
        // The first source is looked up in its own table. With entries present it matches the
        // first one, whose replacement changes; in an empty table it is appended as entry 0 and
        // the count becomes 1. After a clear the former first source is used again.
        remap_into(table, table.sources[0], colour_of(av));
        repaint_buttons(x);
    }
    return 0;
}

void add_attr(vorlclass *c, const char *name, symbol *type, method setter, long offset)
{
    // The type must fit the field at the offset: the char flags take s_char, the long fields
    // s_long.
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
}

void add_saved(vorlclass *c, const char *name)
{
    class_attr_addattr_parse(c, name, "save", _common_symbols->s_long, 0, "1");
}

void declare_attributes(vorlclass *c)
{
    symbol *const sym = _common_symbols->s_symbol, *const lng = _common_symbols->s_long,
                  *const chr = _common_symbols->s_char;
    add_attr(c, "filename", sym, as_method(set_filename), offsetof(t_svgcolor, filename));
    add_saved(c, "filename");
    class_attr_addattr_parse(c, "filename", "paint", lng, 0, "1");
    add_attr(c, "dataname", sym, nullptr, offsetof(t_svgcolor, dataname));
    add_saved(c, "dataname");
    add_attr(c, "dataindex", lng, nullptr, offsetof(t_svgcolor, dataindex));
    add_saved(c, "dataindex");
    add_attr(c, "togglemode", chr, as_method(set_togglemode), offsetof(t_svgcolor, togglemode));
    add_saved(c, "togglemode");
    add_attr(c, "dragrole", sym, nullptr, offsetof(t_svgcolor, dragrole));
    // Without a setter no button is told of a change; mouseUp and getDragDescription read the
    // field from the box when they need it.
    add_attr(c, "draggable", chr, nullptr, offsetof(t_svgcolor, draggable));
    add_saved(c, "draggable");
    class_attr_addattr_parse(c, "draggable", "style", sym, 0, "onoff");
    class_attr_addattr_format(c, "draggable", "label", sym, 0, "s", gensym_tr("Draggable"));
    // Copied into a button when its view is made, so a change shows in buttons made afterwards.
    add_attr(c, "freesize", chr, nullptr, offsetof(t_svgcolor, freesize));
    add_attr(c, "visible", chr, as_method(set_visible), offsetof(t_svgcolor, visible));
    // Read from the box at each paint.
    add_attr(c, "bordersize", lng, nullptr, offsetof(t_svgcolor, bordersize));
    add_attr(c, "drawcontentarea", chr, as_method(set_drawcontentarea), offsetof(t_svgcolor, drawcontentarea));
    for (const RemapAttribute &r : kRemapAttributes) {
        // The four attributes share one setter and one offset, so set_remap tells them apart by
        // attribute name.
        class_addattr(c, static_cast<object *>(attr_offset_array_new(r.name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                       as_method(set_remap), 0,
                                                                       offsetof(t_svgcolor, remapstorage))));
        class_attr_addattr_parse(c, r.name, "paint", lng, 0, "1");
    }
    add_attr(c, "annotation_name", sym, nullptr, offsetof(t_svgcolor, annotation_name));
}

}  // namespace

void svgcolor_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("svgcolor", as_method(svgcolor_new), as_method(svgcolor_free), sizeof(t_svgcolor), nullptr,
                             AT_VARARGS, 0);
    // Goes with svgcolor_new, which returns null when its arguments hold no dictionary.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(svgcolor_notify), "notify", AT_DIRECT, 0);
    for (const char *nothing : {"patcherview_vis", "patcherview_invis"})
        class_addmethod(c, as_method(svgcolor_nothing), nothing, AT_DIRECT, 0);
    class_addmethod(c, as_method(svgcolor_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(svgcolor_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    for (const char *remap : kRemapMessages)
        class_addmethod(c, as_method(svgcolor_remap), remap, AT_VARARGS, 0);
    // The symbol is optional, which is why svgcolor_clear accepts an empty name.
    class_addmethod(c, as_method(svgcolor_clear), "clear", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(svgcolor_getremap), "getremap", AT_DIRECT, 0);
    class_addmethod(c, as_method(svgcolor_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(svgcolor_getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(svgcolor_dictionary), "dictionary", AT_SYMBOL, 0);
    class_addmethod(c, as_method(svgcolor_pulsate), "pulsate", AT_LONG, 0);
    class_addmethod(c, as_method(svgcolor_reload), "reload", 0);
    declare_attributes(c);
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    // Set last, so the guard at the top sees the class only after its methods and attributes are
    // in place.
    g_class = c;
}

namespace vorl::views {

// Chooses by mouse down, then mouse over, then state, passing over empty tables, and ends at
// "off", so the result is a valid index even if that table is empty too. Pressed and over with
// state 1, no mousedown entries and two mouseover entries gives the mouseover table.
long svgcolor_pick_remap(const t_svgcolor *x, bool down, bool over, int state)
{
    long picked = -1;
    // Counts "nothing picked" as empty, which also keeps -1 from being used as an index.
    auto entries = [x, &picked] { return picked < 0 ? 0 : x->remaps[picked].count; };
    if (down)
        picked = SVGCOLOR_REMAP_MOUSEDOWN;
    if ((entries() == 0 || !down) && over)
        picked = SVGCOLOR_REMAP_MOUSEOVER;
    // A filled mousedown table holds against the state only while the mouse is over the button:
    // pressed, dragged off and with state 1, the "on" table is picked instead.
    if ((entries() == 0 || !over) && state)
        picked = SVGCOLOR_REMAP_ON;
    if (entries() == 0)
        picked = SVGCOLOR_REMAP_OFF;
    return picked;
}

}  // namespace vorl::views
