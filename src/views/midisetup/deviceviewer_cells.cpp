// deviceviewer_cells.cpp: what the MIDI Setup table asks of its box and what its edits do: the cells of
// a port's row (on, map, name, letter, channel offset), the menus of letters and offsets, the edits
// that reach the port (and its driver, and every MIDI object using it), and the rows following the
// manager's port updates and removals.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "views/midisetup/deviceviewer.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"

namespace {

using vorl::as_method;

// Answers the table's requests for cell text, values, menus and styles, and applies the edits made
// in it. The table reaches these functions through the message names registered in
// deviceviewer_addcellmethods, and passes each row back as the untyped pointer it was given. An
// edit changes the port first and then goes through edited, which tells the MIDI objects and
// redraws the row. In the other direction, the manager's port messages redraw a row or remove it.
// Menu columns exchange indexes, not the text shown: a letter is stored as its index, an offset as
// its index times 16.
constexpr long kLetters = 27;  // "_", then "a" to "z"
constexpr long kOffsets = 20;  // 0, 16, ... 304
constexpr long kMenuOptions = 9;

// Compares the text, and a null column name matches nothing.
bool is(symbol *colname, const char *name) { return colname && !std::strcmp(colname->name, name); }

// The pointer must be a t_devdisplay, as nothing here can check it. A null row gives a null port,
// on which the cell functions return early.
midiportinfo *port_of(void *row) { return row ? static_cast<t_devdisplay *>(row)->port : nullptr; }

// Built on the first call and kept for the rest of the run, so getcellmenu can hand out its
// address.
const std::array<atom, kLetters> &letter_items()
{
    static const std::array<atom, kLetters> items = [] {
        std::array<atom, kLetters> made{};
        atom_setsym(&made[0], gensym("_"));
        for (long i = 1; i < kLetters; ++i) {
            // Index 1 gives "a" and index 26 gives "z"; the second element ends the string.
            const char letter[2] = {static_cast<char>('a' + i - 1), 0};
            atom_setsym(&made[static_cast<size_t>(i)], gensym(letter));
        }
        return made;
    }();
    return items;
}

const std::array<atom, kOffsets> &offset_items()
{
    // Index and value differ by the factor 16: index 3 holds 48.
    static const std::array<atom, kOffsets> items = [] {
        std::array<atom, kOffsets> made{};
        for (long i = 0; i < kOffsets; ++i)
            atom_setlong(&made[static_cast<size_t>(i)], 16 * i);
        return made;
    }();
    return items;
}

void getcelltext(t_deviceviewer *, symbol *colname, void *row, char *text, long size)
{
    midiportinfo *p = port_of(row);
    if (!p || !text || size <= 0)
        return;
    const auto room = static_cast<size_t>(size);
    // Text longer than the buffer is cut and still terminated. An abbrev of 3 shows "c", while 0
    // or a value beyond 26 shows "-", although entry 0 of the menu reads "_". The checkbox columns
    // leave the buffer untouched.
    if (is(colname, "name"))
        std::snprintf(text, room, "%s", p->name ? p->name->name : "");
    else if (is(colname, "abbrev"))
        std::snprintf(text, room, "%s", p->abbrev > 0 && p->abbrev < kLetters ? atom_getsym(&letter_items()[static_cast<size_t>(p->abbrev)])->name : "-");
    else if (is(colname, "offset"))
        std::snprintf(text, room, "%d", static_cast<int>(p->channeloffset));
}

// A count of 0 tells that the cell has no value, as for the "name" column or a row without a port.
// For "offset" the value is the menu index, not the channel number: 48 gives 3.
void getcellvalue(t_deviceviewer *, symbol *colname, void *row, long *count, atom *value)
{
    midiportinfo *p = port_of(row);
    *count = 0;
    if (!p)
        return;
    long v = 0;
    if (is(colname, "enable"))
        v = sysmidi_portenabled(p);
    else if (is(colname, "mappingenable"))
        v = static_cast<long>(p->mapping);
    else if (is(colname, "abbrev"))
        v = p->abbrev;
    else if (is(colname, "offset"))
        v = p->channeloffset / 16;
    else
        return;
    *count = 1;
    atom_setlong(value, v);
}

// The letters a port of the row's direction has already are disabled; "_" never is.
void getcellmenu(t_deviceviewer *, symbol *colname, void *row, long *count, atom **items, char **enabled,
                 long *current)
{
    auto *display = static_cast<t_devdisplay *>(row);
    midiportinfo *p = port_of(row);
    // Without a port the output arguments keep what the caller put in them.
    if (!p)
        return;
    // The items are the shared static array, whereas the enabled flags are allocated for each call
    // and left to the caller.
    if (is(colname, "abbrev")) {
        *count = kLetters;
        *items = const_cast<atom *>(letter_items().data());
        *current = p->abbrev;
        // If the allocation fails, *enabled is null and the loop is skipped. For an input row,
        // entry 2 ("b") gets 0 when sysmidi_abbrevtoport(2, 1) finds a port.
        if ((*enabled = static_cast<char *>(sysmem_newptr(kLetters))))
            for (long i = 0; i < kLetters; ++i)
                (*enabled)[i] = i == 0 || !sysmidi_abbrevtoport(i, display->isinput) ? 1 : 0;
    } else if (is(colname, "offset")) {
        *count = kOffsets;
        *items = const_cast<atom *>(offset_items().data());
        *current = p->channeloffset / 16;
        // No offset is ever disabled, so several ports may share one.
        if ((*enabled = static_cast<char *>(sysmem_newptr(kOffsets))))
            std::fill(*enabled, *enabled + kOffsets, 1);
    }
}

void checkbox_component(t_deviceviewer *, symbol *, void *, long *kind, long *options)
{
    *kind = cellkind_checkbox;
    *options = 0;
}

void menu_component(t_deviceviewer *, symbol *, void *, long *kind, long *options)
{
    *kind = cellkind_menu;
    *options = kMenuOptions;
}

// Every edit ends with the port's objects told and the row drawn again.
void edited(t_deviceviewer *x, t_devdisplay *row)
{
    // The setters store the new state in the port before calling edited, so objects and row both
    // see it.
    sysmidi_updateobjects(row->port, row->isinput);
    jdataview_redrawrow(x->dv, row);
}

// A missing value counts as 0: an edit without one switches a checkbox off, or picks the first
// entry of a menu.
long value_of(long count, atom *value) { return count > 0 && value ? static_cast<long>(atom_getlong(value)) : 0; }

void enable_setvalue(t_deviceviewer *x, symbol *, void *row, long count, atom *value)
{
    auto *display = static_cast<t_devdisplay *>(row);
    if (!display || !display->port)
        return;
    // Any value other than 0 counts as on.
    sysmidi_doportenable(display->port, value_of(count, value) ? 1 : 0);
    edited(x, display);
}

void mapping_setvalue(t_deviceviewer *x, symbol *, void *row, long count, atom *value)
{
    auto *display = static_cast<t_devdisplay *>(row);
    if (!display || !display->port)
        return;
    sysmidi_domappingenable(display->port, value_of(count, value) ? 1 : 0, display->isinput);
    edited(x, display);
}

void abbrev_setvalue(t_deviceviewer *x, symbol *, void *row, long count, atom *value)
{
    auto *display = static_cast<t_devdisplay *>(row);
    const long chosen = value_of(count, value);
    // A choice outside 0 to 26 is dropped whole, with neither a change nor a redraw. The check
    // comes before the narrowing to int16_t.
    if (!display || !display->port || chosen < 0 || chosen >= kLetters)
        return;
    display->port->abbrev = static_cast<int16_t>(chosen);
    edited(x, display);
}

void offset_setvalue(t_deviceviewer *x, symbol *, void *row, long count, atom *value)
{
    auto *display = static_cast<t_devdisplay *>(row);
    const long chosen = value_of(count, value);
    if (!display || !display->port || chosen < 0 || chosen >= kOffsets)
        return;
    // Turns the menu index back into channels: 5 becomes 80. The highest index, 19, gives 304,
    // which fits an int16_t.
    display->port->channeloffset = static_cast<int16_t>(chosen * 16);
    edited(x, display);
}

// Writes only for rows marked at their making; for others the caller's style stands.
void textstyle(t_deviceviewer *, symbol *, void *row, long *style, long *)
{
    if (row && static_cast<t_devdisplay *>(row)->styled)
        *style = 2;
}

long getcellindentlevel(t_deviceviewer *, symbol *, void *) { return 1; }

// The row of the same direction whose port has the port's id and name.
void portupdate(t_deviceviewer *x, midiportinfo *port, long input)
{
    std::vector<t_devdisplay *> *rows = input ? x->inrows : x->outrows;
    if (!port || !rows)
        return;
    // Matches by id and name, not by address, so a port record held elsewhere still finds its row.
    // Names are symbols, for which equal text means equal pointers. Every match is redrawn.
    for (t_devdisplay *row : *rows)
        if (row->port && row->port->id == port->id && row->port->name == port->name)
            jdataview_redrawrow(x->dv, row);
}

void inportupdate(t_deviceviewer *x, midiportinfo *port, void *) { portupdate(x, port, 1); }
void outportupdate(t_deviceviewer *x, midiportinfo *port, void *) { portupdate(x, port, 0); }

// Serves both deletion messages. No direction is passed, so both lists are searched, and by
// address alone.
void portdeleted(t_deviceviewer *x, midiportinfo *port)
{
    for (auto [rows, section] : {std::pair{x->inrows, x->insection}, std::pair{x->outrows, x->outsection}}) {
        if (!rows)
            continue;
        auto found = std::find_if(rows->begin(), rows->end(), [port](t_devdisplay *row) { return row->port == port; });
        if (found == rows->end())
            continue;
        t_devdisplay *row = *found;
        // The order matters: the table lets go of the row, then the vector, and only then is the
        // object freed. Otherwise the table or list would hold a dead pointer.
        jdataview_deleterowfromsection(x->dv, section, row);
        rows->erase(found);
        vorl::views::midisetup::devdisplay_release(row);
        return;
    }
}

}  // namespace

namespace vorl::views::midisetup {

// The component, value and style names must equal those set on the columns in add_columns. Both
// checkbox columns share one component function, as do both menu columns.
void deviceviewer_addcellmethods(vorlclass *c)
{
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},
        {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcellmenu), "getcellmenu"},
        {as_method(checkbox_component), "enable_rowcomponent"},
        {as_method(checkbox_component), "mapping_rowcomponent"},
        {as_method(menu_component), "abbrev_rowcomponent"},
        {as_method(menu_component), "offset_rowcomponent"},
        {as_method(enable_setvalue), "enable_setvalue"},
        {as_method(mapping_setvalue), "mapping_setvalue"},
        {as_method(abbrev_setvalue), "abbrev_setvalue"},
        {as_method(offset_setvalue), "offset_setvalue"},
        {as_method(textstyle), "textstyle"},
        {as_method(getcellindentlevel), "getcellindentlevel"},
        {as_method(inportupdate), "inportupdate"},
        {as_method(outportupdate), "outportupdate"},
        {as_method(portdeleted), "inportdeleted"},
        {as_method(portdeleted), "outportdeleted"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
}

}  // namespace vorl::views::midisetup
