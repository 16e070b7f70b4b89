// param_hub_windata_cells.cpp: what the parameters table answers its widget about a cell: its text, its
// value, its menu, whether it is editable, its text colour, its clue and the kind of its component. Every answer
// resolves the row through the hub first; a row whose record has gone answers nothing.
#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "views/parameters/param_hub_windata.h"
#include "views/parameters/param_hub_windata_columns.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::parameters::syms;
namespace vp = vorl::views::parameters;

// The names of the values of the menu columns, index by value.
std::span<symbol *const> names_of(symbol *colname)
{
    const auto &s = syms();
    // The position in each array is the stored attribute value, so the order must not change: unit
    // style 3 is us_frequency and type 2 is type_enum. The arrays are filled from syms() once, at
    // the first call.
    static const std::array<symbol *, 11> unitstyles{s.us_int,     s.us_float, s.us_time,     s.us_frequency,
                                                     s.us_loudness, s.us_percent, s.us_pan,   s.us_semitone,
                                                     s.us_midinote, s.us_custom, s.us_native};
    static const std::array<symbol *, 5> types{s.type_float, s.type_int, s.type_enum, s.type_blob, s.type_file};
    static const std::array<symbol *, 5> modmodes{s.mod_none, s.mod_unipolar, s.mod_bipolar, s.mod_additive,
                                                  s.mod_absolute};
    static const std::array<symbol *, 3> visibilities{s.vis_automated, s.vis_stored, s.vis_hidden};
    if (colname == s.parameter_unitstyle)
        return unitstyles;
    if (colname == s.parameter_type)
        return types;
    if (colname == s.parameter_modmode)
        return modmodes;
    if (colname == s.parameter_invisible)
        return visibilities;
    // An empty span means that the column is not a menu column; callers test for that before they
    // use menu_value.
    return {};
}

long menu_value(_param_object *r, symbol *colname)
{
    const auto &s = syms();
    if (colname == s.parameter_unitstyle)
        return r->parameter_unitstyle;
    if (colname == s.parameter_type)
        return r->parameter_type;
    if (colname == s.parameter_modmode)
        return r->parameter_modmode;
    // Any other column ends up here, so the caller must already know from names_of that the column
    // is one of the four menu columns.
    return r->parameter_invisible;
}

// The name of the menu column's value; null outside the names (a number parameter's type column shows
// no "Blob" or "File").
symbol *menu_name(_param_object *r, symbol *colname, bool numbers_only)
{
    std::span<symbol *const> names = names_of(colname);
    const long v = menu_value(r, colname);
    // Type values 3 and 4 have names, but with numbers_only they are held back: value 2 still
    // gives type_enum, value 3 gives null.
    if (colname == syms().parameter_type && numbers_only && v > 2)
        return nullptr;
    // The range is checked before indexing: a unit style of 11, one past the last name, gives
    // null.
    return v >= 0 && v < static_cast<long>(names.size()) ? names[static_cast<size_t>(v)] : nullptr;
}

// The columns a blob or file parameter shows.
bool listed_for_type(const _param_object *r, symbol *name)
{
    const auto &s = syms();
    for (symbol *shown : {s.parameter_longname, s.parameter_order, s.parameter_linknames, s.parameter_vorlval,
                          s.parameter_initial_enable, s.parameter_initial})
        if (name == shown)
            return true;
    // Type 3 shows three columns beyond the common six. A type 4 parameter therefore has no
    // parameter_path cell, while a type 3 one does.
    if (r->parameter_type == 3)
        for (symbol *shown : {s.parameter_shortname, s.parameter_invisible, s.parameter_path})
            if (name == shown)
                return true;
    return false;
}

// The dictionary whose entries a value cell counts: the value's own, or for the box "pattrstorage" the
// "slots" inside its "pattrstorage" dictionary.
_dictionary *counted_dictionary(_param_object *r, object *value)
{
    // The cast is unchecked, so callers must have tested the value with is_dictionary first.
    auto *d = reinterpret_cast<_dictionary *>(value);
    static symbol *const pattrstorage = gensym("pattrstorage");
    object *box = param_hub_box_of(r);
    // Without a box, or with a box of another class, the value's own entries are what is counted.
    if (!box || object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(box))) != pattrstorage)
        return d;
    object *inner = nullptr;
    object *slots = nullptr;
    if (dictionary_getdictionary(d, pattrstorage, &inner) == 0 && inner &&
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(inner), gensym("slots"), &slots) == 0 && slots)
        return reinterpret_cast<_dictionary *>(slots);
    // A "pattrstorage" box whose value lacks either inner dictionary gives null, which both
    // callers count as 0 entries.
    return nullptr;
}

bool is_dictionary(const atom *a)
{
    // The type and the pointer are tested before the class name is asked for, so an atom holding a
    // null object answers false.
    return atom_gettype(a) == AT_OBJECT && atom_getobj(a) &&
           object_classname(static_cast<object *>(atom_getobj(a))) == _common_symbols->s_dictionary;
}

// The attribute's atoms as text, numbers with two or six decimals.
void atoms_text(long ac, const atom *av, bool precise, char *text, long size)
{
    // With no atoms the buffer is left untouched, so the caller must have emptied it;
    // windata_celltext does so at its start.
    if (ac <= 0 || !av || size <= 0)
        return;
    long textsize = size;
    char *out = text;
    atom_gettext_precision(ac, av, &textsize, &out, ATOMTEXT_NO_QUOTE | ATOMTEXT_KEEP_ZEROS, precise ? 6 : 2);
}

// Holds the atoms of one attribute for the length of a scope: the getter fills av and the
// destructor frees it, so early returns need no cleanup. Copying is deleted because two holders
// would free the same memory.
struct attribute_atoms {
    long ac = 0;
    atom *av = nullptr;
    attribute_atoms(_param_object *r, symbol *name) { object_attr_getvalueof(&r->ob, name, &ac, &av); }
    ~attribute_atoms() { sysmem_freeptr(av); }
    attribute_atoms(const attribute_atoms &) = delete;
    attribute_atoms &operator=(const attribute_atoms &) = delete;
};

void getcelltext(t_param_hub_windata *x, symbol *colname, void *row, char *text, long size)
{
    // For a row whose record has gone, the text is left as the widget passed it.
    if (_param_object *r = vp::windata_resolve(x, row))
        vp::windata_celltext(x, colname, r, text, size);
}

void getcellvalue(t_param_hub_windata *x, symbol *colname, void *row, long *count, atom *values)
{
    if (!count || !values)
        return;
    // The count works both ways: on entry it is the room in values, on return the number of atoms
    // written. It is read before it is set to 0.
    const long room = *count;
    *count = 0;
    _param_object *r = vp::windata_resolve(x, row);
    const vp::windata_column *column = vp::windata_column_named(colname);
    if (r && room > 0) {
        if (!names_of(colname).empty()) {
            symbol *name = menu_name(r, colname, false);
            // Menu columns answer with the value's name, not its number; a value outside the names
            // becomes the empty symbol, so there is still one atom.
            atom_setsym(values, name ? name : _common_symbols->s_empty);
            *count = 1;
            return;
        }
        // Number parameters may answer for any column, others just for the columns listed_for_type
        // names; the rest fall through to the placeholder below.
        if (vorl::parameters::numeric(r) || listed_for_type(r, colname)) {
            attribute_atoms held(r, colname);
            // A dictionary is answered as a count in words instead of as an object, so the widget
            // gets no pointer into the record. The words are not translated, unlike those in
            // windata_celltext.
            if (!vorl::parameters::numeric(r) && held.ac > 0 && is_dictionary(held.av)) {
                char entries[64];
                _dictionary *d = counted_dictionary(r, static_cast<object *>(atom_getobj(held.av)));
                std::snprintf(entries, sizeof entries, "%lld entries",
                              static_cast<long long>(d ? dictionary_getentrycount(d) : 0));
                atom_setsym(values, gensym(entries));
                *count = 1;
                return;
            }
            *count = std::min(room, held.ac);
            // No more atoms are copied than the caller has room for: 4 held atoms with room for 1
            // copy one. If none were held, the placeholder below is used.
            std::copy(held.av, held.av + *count, values);
            if (*count > 0)
                return;
        }
    }
    // The fallback also covers rows whose record has gone. It gives one atom of the column's kind,
    // 0 for a numeric column and the symbol "empty" otherwise, an unknown column counting as not
    // numeric.
    if (room > 0) {
        if (column && column->numeric)
            atom_setlong(values, 0);
        else
            atom_setsym(values, gensym("empty"));
        *count = 1;
    }
}

// The items of a menu cell, kept for the widget to read after the answer.
void answer_items(std::span<symbol *const> names, long *count, atom **items)
{
    // The buffer is static and shared by all tables: the next menu answer overwrites it, so the
    // items must be read before then. Its 11 places fit the longest list, the unit styles; a
    // longer list would be cut short.
    static std::array<atom, 11> held{};
    const size_t n = std::min(names.size(), held.size());
    for (size_t i = 0; i < n; ++i)
        atom_setsym(&held[i], names[i]);
    *count = static_cast<long>(n);
    *items = held.data();
}

char *enable_flags(long count)
{
    // The flags start at zero, so an item is disabled unless its flag is set later. At least one
    // byte is asked for, even when count is 0. The block is handed out through enabled and not
    // freed here.
    auto *flags = static_cast<char *>(sysmem_newptrclear(std::max(1L, count)));
    return flags;
}

// The enabled items the owner's value attribute lists for the property, at most limit; false without a list.
bool listed_enabled(_param_object *r, symbol *property, long limit, char *flags)
{
    object *valueof = param_object_get_valueof(r);
    long ac = 0;
    atom *av = nullptr;
    // A missing value object, a failed call and an empty list all count as no list, and the caller
    // then applies its own default.
    if (!valueof || object_attr_getenumenabled(valueof, property, &ac, &av) != 0 || ac <= 0) {
        sysmem_freeptr(av);
        return false;
    }
    // A list shorter than the menu leaves the remaining flags as they were: 3 answers for 11 unit
    // styles set flags 0 to 2, and 3 to 10 stay 0. A longer list is cut at limit so as not to
    // write past the flags.
    for (long i = 0; i < std::min(ac, limit); ++i)
        flags[i] = atom_getlong(av + i) != 0;
    sysmem_freeptr(av);
    return true;
}

void getcellmenu(t_param_hub_windata *x, symbol *colname, void *row, long *count, atom **items, char **enabled,
                 long *current)
{
    _param_object *r = vp::windata_resolve(x, row);
    if (!r || !count || !items || !enabled)
        return;
    const auto &s = syms();
    static symbol *const tool = gensym("tool");
    if (colname == tool) {
        // The position of an item is the index the menu reports, so reordering the names changes
        // what a choice means. The second item is a separator, and its flag stays 0 below.
        static const std::array<symbol *, 4> names{gensym_tr("Reveal in Patcher"), gensym("-"),
                                                   gensym_tr("Set to Initial Value"), gensym_tr("Update Initial Value")};
        answer_items(names, count, items);
        char *flags = *enabled = enable_flags(*count);
        if (flags) {
            flags[0] = 1;
            // Going back to the initial value needs both the setting switched on and a value that
            // was stored.
            flags[2] = r->parameter_initial_enable && r->initial_value;
            flags[3] = 1;
        }
        // This menu holds commands, not a state, so no item is marked as current.
        if (current)
            *current = -1;
        return;
    }
    std::span<symbol *const> names = names_of(colname);
    // A column without names, or a type column whose parameter_type_enable is 0, has no menu, and
    // the outputs stay as the caller set them.
    if (names.empty() || (colname == s.parameter_type && r->parameter_type_enable == 0))
        return;
    answer_items(names, count, items);
    char *flags = *enabled = enable_flags(*count);
    if (!flags)
        return;
    const long t = r->parameter_type;
    if (colname == s.parameter_type) {
        const long te = r->parameter_type_enable;
        // Traced by te: 1 enables the types 0 to 2, 2 enables 0 to 3, and 3 enables type 3 alone.
        // Type 4 is never offered.
        std::fill(flags, flags + 3, te != 3);
        flags[3] = te >= 2;
        flags[4] = 0;
    } else if (colname == s.parameter_unitstyle) {
        // The limit of 11 equals the number of unit styles and so the size of flags. Without a
        // list from the owner, every style is offered.
        if (!listed_enabled(r, colname, 11, flags))
            std::fill(flags, flags + *count, 1);
    } else if (colname == s.parameter_modmode) {
        // Without a list the type decides: type 0 gets all five modes, type 1 just mod_none and
        // mod_absolute at 0 and 4, and other types keep all flags at 0.
        if (!listed_enabled(r, colname, 5, flags)) {
            if (t == 0)
                std::fill(flags, flags + 5, 1);
            else if (t == 1)
                flags[0] = flags[4] = 1;
        }
    } else {
        // The first visibility, vis_automated, is offered to number parameters alone; the other
        // two are open to every type.
        flags[0] = vorl::parameters::numeric(r);
        flags[1] = flags[2] = 1;
    }
    // A value outside the menu is reported as -1, no current item, so the widget is not given an
    // index past the items.
    if (current) {
        const long v = menu_value(r, colname);
        *current = v >= 0 && v < *count ? v : -1;
    }
}

bool cell_enabled(t_param_hub_windata *x, symbol *colname, _param_object *r)
{
    static symbol *const tool = gensym("tool");
    if (x->disabled || !r)
        return false;
    // The tool cell has no attribute behind it, so param_object_display_enabled is not asked: it
    // stays enabled while the table is enabled and the record is listed.
    return colname == tool || param_object_display_enabled(r, colname) != 0;
}

long getcelleditable(t_param_hub_windata *x, symbol *colname, void *row)
{
    return cell_enabled(x, colname, vp::windata_resolve(x, row)) ? 1 : 0;
}

void getcelltextcolor(t_param_hub_windata *x, symbol *colname, void *row, t_jrgba *color)
{
    // The colour is written for disabled cells alone; for the others the widget's own colour
    // stands. A gone row counts as disabled, since cell_enabled answers false for a null record.
    if (color && !cell_enabled(x, colname, vp::windata_resolve(x, row)))
        jcolor_getcolor(gensym("inspector_disabled_text"), color, nullptr);
}

// A header and every cell of its column show one clue: the clue window's entry named by the column in
// the section "paramswindow", as a clue message.
void clue_of(symbol *colname, char **headline, char **text, char *ismessage)
{
    static symbol *const section = gensym("paramswindow");
    if (!colname || !headline || !text)
        return;
    // The widget only reads the two names.
    *headline = const_cast<char *>(section->name);
    *text = const_cast<char *>(colname->name);
    if (ismessage)
        *ismessage = 1;
}

void columnclue(t_param_hub_windata *, t_jcolumn *column, void *, char **headline, char **text, char *ismessage)
{
    clue_of(column ? jcolumn_getname(column) : nullptr, headline, text, ismessage);
}

void cellclue(t_param_hub_windata *, symbol *colname, void *, char **headline, char **text, char *ismessage,
              char *usertext)
{
    clue_of(colname, headline, text, ismessage);
    // The user text is emptied so that nothing left in the buffer is shown next to the clue.
    if (usertext)
        *usertext = 0;
}

// Every column's row component message: its kind; the tool column's menu reports the chosen index
// and is painted by its paint message.
void rowcomponent(t_param_hub_windata *, symbol *colname, void *, long *kind, long *options)
{
    // One function serves every column's row component message, so the column is found again from
    // the name it is passed. An unknown column leaves the outputs untouched.
    const vp::windata_column *column = vp::windata_column_named(colname);
    if (!column || !kind)
        return;
    *kind = column->kind;
    // The string_view makes this a comparison of characters; comparing two C strings directly
    // would compare addresses.
    if (options)
        *options = column->brief == std::string_view("tool") ? menuflag_index | menuflag_paint | 8 : 0;
}

}  // namespace

namespace vorl::views::parameters {

void windata_celltext(t_param_hub_windata *x, symbol *colname, _param_object *r, char *text, long size)
{
    if (!text || size <= 0)
        return;
    // The text is emptied first, so each early return below leaves a blank cell. The record must
    // not be null; getcelltext ensures that by resolving the row.
    text[0] = 0;
    const auto &s = syms();
    const bool numbers = vorl::parameters::numeric(r);
    // The type column shows its name for every parameter, the other menu columns by name for
    // number parameters alone. A value without a name leaves the cell blank.
    if (!names_of(colname).empty() && (numbers || colname == s.parameter_type)) {
        if (symbol *name = menu_name(r, colname, numbers && colname == s.parameter_type))
            std::snprintf(text, static_cast<size_t>(size), "%s", name->name);
        return;
    }
    // A parameter that is not a number needs both a box and a listed column to show anything;
    // otherwise the cell stays blank.
    if (!numbers && (!param_hub_box_of(r) || !listed_for_type(r, colname)))
        return;
    attribute_atoms held(r, colname);
    if (!numbers && held.ac > 0 && atom_gettype(held.av) == AT_OBJECT) {
        auto *value = static_cast<object *>(atom_getobj(held.av));
        if (!value) {
            std::snprintf(text, static_cast<size_t>(size), "%s", str_tr("empty"));
            return;
        }
        if (is_dictionary(held.av)) {
            _dictionary *d = counted_dictionary(r, value);
            const long n = d ? dictionary_getentrycount(d) : 0;
            // A count of 1 has a text of its own; 0 takes the plural form, as in "0 entries". The
            // plural's translation is itself the format, so it must keep its one %ld.
            if (n == 1)
                std::snprintf(text, static_cast<size_t>(size), "%s", str_tr("1 entry"));
            else
                std::snprintf(text, static_cast<size_t>(size), str_tr("%ld entries"), n);
            return;
        }
    }
    // Plain atoms end here, as do objects that are not dictionaries.
    atoms_text(held.ac, held.av, x->floatprecision != 0, text, size);
}

void windata_add_cell_methods(vorlclass *c)
{
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},           {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcellmenu), "getcellmenu"},           {as_method(getcelleditable), "getcelleditable"},
        {as_method(getcelltextcolor), "getcelltextcolor"}, {as_method(columnclue), "columnclue"},
        {as_method(cellclue), "cellclue"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // Each column gets its own message name, all bound to the same function. The name is built
    // from the brief just as add_columns builds it, so a column added to the table is covered
    // without a change here.
    for (const windata_column &column : windata_columns())
        class_addmethod(c, as_method(rowcomponent), (std::string(column.brief) + "_rowcomponent").c_str(), AT_DIRECT,
                        0);
}

}  // namespace vorl::views::parameters
