// tapviewer_cells.cpp: what the Watchpoints table shows in each cell and does with the choices made in
// its two menus: the number column's disc and menu (remove, show, reset, history), and the action
// column's menu, whose choices are undoable edits of the cord's "wiretap_info".
#include "views/watchpoints/tapviewer_cells.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/editing/wiretap.h"
#include "prefs/translation/translation.h"
#include "views/watchpoints/history_window.h"
#include "views/watchpoints/tapdisplay.h"
#include "views/watchpoints/tapviewer.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using vorl::as_method;

// Answers the table's questions about a cell and carries out what is chosen in its menus. Row ids
// arrive as untyped pointers to displays, and the tap behind the display supplies nearly
// everything shown; a row without a tap gets no answer. Choices that change the watchpoint are
// written to the cord as undoable steps, while the count and the history are changed on the tap
// directly. The menus and their handlers agree by item position alone, so an item cannot be moved
// in one without the other.
t_tapdisplay *display_of(void *rowid) { return static_cast<t_tapdisplay *>(rowid); }
object *tap_of(void *rowid) { return rowid ? display_of(rowid)->tap : nullptr; }

symbol *column(const char *name) { return gensym(name); }

// Cuts the text to the buffer, terminator included. A size of zero or less writes nothing; the
// check must precede the cast, which would turn a negative size into a huge one.
void copy_text(char *text, long size, const char *from)
{
    if (size > 0)
        std::snprintf(text, static_cast<size_t>(size), "%s", from);
}

// Gives the atoms as one string, empty when there are none or the conversion fails. The text is
// copied into the result before its buffer is freed.
std::string atoms_text(long count, const atom *atoms)
{
    long size = 0;
    char *text = nullptr;
    std::string out;
    if (count > 0 && atom_gettext(count, atoms, &size, &text, 0) == 0 && text)
        out = text;
    sysmem_freeptr(text);
    return out;
}

void getcelltext(t_tapviewer *, symbol *colname, void *rowid, char *text, long size)
{
    object *tap = tap_of(rowid);
    if (!tap)
        return;
    if (colname == column("classname")) {
        copy_text(text, size, wiretap_senderclass(tap)->name);
    } else if (colname == column("value")) {
        long count = 0;
        atom *last = nullptr;
        static symbol *const lastmessage = gensym("lastmessage");
        // The attribute's values come back in a buffer that is freed below, once the text has been
        // made. If nothing comes back, count stays 0 and the cell is empty.
        object_attr_getvalueof(tap, lastmessage, &count, &last);
        copy_text(text, size, atoms_text(count, last).c_str());
        sysmem_freeptr(last);
    } else if (colname == column("patchername")) {
        copy_text(text, size, display_of(rowid)->patchertitle->name);
    } else if (colname == column("count")) {
        // A negative size is raised to 0, with which snprintf writes nothing.
        std::snprintf(text, static_cast<size_t>(std::max(size, 0L)), "%ld",
                      static_cast<long>(wiretap_messagecount(tap)));
    } else if (colname == column("history")) {
        atom before[3];
        // Up to three atoms from before the newest message, which the value column already shows.
        // The text is held to 256 bytes with its terminator, even in a larger buffer.
        const long n = wiretap_historybefore_newest(tap, 3, before);
        copy_text(text, std::min(size, 256L), atoms_text(n, before).c_str());
    }
}

// Only the action column has a value, the index of its menu's item: a tap with flags 5 answers 4,
// "print". Other columns leave count and values untouched.
void getcellvalue(t_tapviewer *, symbol *colname, void *rowid, long *count, atom *values)
{
    object *tap = tap_of(rowid);
    if (!tap || colname != column("action") || !count || *count < 1)
        return;
    *count = 1;
    atom_setlong(values, tapviewer_action_index(wiretap_get_flags(tap)));
}

// The menus' items stay where they are while the table reads them; the enabling is the table's to free.
void answer_menu(const std::vector<const char *> &labels, const std::vector<char> &on, long *count, atom **items,
                 char **enabled)
{
    // Shared by both menus and overwritten by each call, so the items last only until the next
    // menu is asked for. Labels beyond the eighth would be dropped; the longer menu has seven.
    static std::array<atom, 8> held;
    const size_t n = std::min(labels.size(), held.size());
    // A label starting with a dash is a separator and is not translated.
    for (size_t i = 0; i < n; ++i)
        atom_setsym(&held[i], gensym(labels[i][0] == '-' ? "-" : str_tr(labels[i])));
    *count = static_cast<long>(n);
    *items = held.data();
    *enabled = static_cast<char *>(sysmem_newptr(static_cast<long>(n)));
    // The enabling list needs at least as many entries as there are labels, since n is taken from
    // the labels.
    if (*enabled)
        std::copy(on.begin(), on.begin() + static_cast<long>(n), *enabled);
}

void getcellmenu(t_tapviewer *, symbol *colname, void *rowid, long *count, atom **items, char **enabled,
                 long *current)
{
    object *tap = tap_of(rowid);
    if (!tap)
        return;
    if (colname == column("action")) {
        answer_menu({"none", "watch", "break", "break/watch", "print"}, {1, 1, 1, 1, 1}, count, items, enabled);
        *current = tapviewer_action_index(wiretap_get_flags(tap));
    } else if (colname == column("number")) {
        const bool history = wiretap_historycount(tap) > 0;
        // The positions are the cases of number_setvalue: 0 removes, 3 is the separator, 6 opens
        // the history. Removing is disabled while msg_debug_intraceloop() holds, and the last two
        // items need a history that is not empty.
        answer_menu({"Remove Watchpoint", "Show in Patcher", "Reset Count", "-",
                     wiretap_historyon(tap) ? "Disable History" : "Enable History", "Clear History",
                     "Open History in Text Window"},
                    {static_cast<char>(!msg_debug_intraceloop()), 1, 1, 0, 1, history, history}, count, items,
                    enabled);
        *current = -1;
    }
}

void menu_rowcomponent(long options, long *kind, long *given)
{
    *kind = cellkind_menu;
    *given = options;
}

void number_rowcomponent(t_tapviewer *, symbol *, void *, long *kind, long *options, symbol **)
{
    menu_rowcomponent(13, kind, options);
}

void action_rowcomponent(t_tapviewer *, symbol *, void *, long *kind, long *options, symbol **)
{
    menu_rowcomponent(9, kind, options);
}

// Runs from the system queue: the row is looked up by its tap's id and its own serial, since it may have
// gone (and its tap with it) since the choice was made, and a new tap may have taken the freed id.
void remove_deferred(t_tapviewer *x, symbol *, long argc, atom *argv)
{
    if (argc < 2)
        return;
    const long id = atom_getlong(argv), serial = atom_getlong(argv + 1);
    // Both numbers must match: a new row whose tap took over id 4 has a later serial and is passed
    // over. When no row matches, nothing happens.
    for (t_tapdisplay *display : *x->displays)
        if (display->serial == serial && display->tap && wiretap_get_id(display->tap) == id) {
            tapdisplay_remove(display);
            // Removing can free the tap, whose notification erases the display from the very list
            // being walked, so the loop must not go on.
            return;
        }
}

void number_setvalue(t_tapviewer *x, symbol *, void *rowid, long count, atom *values)
{
    object *tap = tap_of(rowid);
    if (!tap || count < 1)
        return;
    switch (atom_getlong(values)) {
    case 0: {
        // The queue is given numbers instead of the row's pointer, which may no longer be valid
        // when remove_deferred runs.
        atom row[2];
        atom_setlong(row, wiretap_get_id(tap));
        atom_setlong(row + 1, display_of(rowid)->serial);
        defer_sys_low(x, as_method(remove_deferred), nullptr, 2, row);
        break;
    }
    case 1:
        if (object *patcher = wiretap_patcher(tap))
            object_method(patcher, _common_symbols->s_vis);
        break;
    case 2:
        wiretap_resetcount(tap);
        // A display asks for a redraw only when the last message or the flags change, so the cell
        // is redrawn here. Clearing the history below needs the same.
        jdataview_redrawcell(x->dv, column("count"), rowid);
        break;
    case 4:
        wiretap_sethistoryon(tap, !wiretap_historyon(tap));
        break;
    case 5:
        wiretap_clearhistory(tap);
        jdataview_redrawcell(x->dv, column("history"), rowid);
        break;
    case 6:
        history_open(tap, wiretap_senderclass(tap));
        break;
    default:
        break;
    }
}

void action_setvalue(t_tapviewer *x, symbol *, void *rowid, long count, atom *values)
{
    object *tap = tap_of(rowid);
    if (!tap || count < 1)
        return;
    const long flags = tapviewer_action_flags(atom_getlong(values));
    // Choosing the action already in force adds no undo step. Otherwise the id is kept and only
    // the flags change: item 4 on tap 7 writes 7 5.
    if (flags != wiretap_get_flags(tap))
        tapdisplay_setinfo(tap, wiretap_get_id(tap), flags, gensym("Modify Watchpoint"));
    jdataview_redrawrow(x->dv, rowid);
}

// Here x and y are the top left corner of the disc's bounding square, not its centre.
void fill_disc(t_jgraphics *g, const t_jrgba &c, double x, double y, double diameter)
{
    jgraphics_set_source_jrgba(g, &c);
    jgraphics_ellipse(g, x, y, diameter, diameter);
    jgraphics_fill(g);
}

void number_paint(t_tapviewer *, object *patcherview, symbol *, void *rowid, long, long, double width,
                  double height)
{
    object *tap = tap_of(rowid);
    t_jgraphics *g = patcherview ? patcherview_get_jgraphics(patcherview) : nullptr;
    if (!tap || !g)
        return;
    const long flags = wiretap_get_flags(tap);
    const t_jrgba colour = tapviewer_number_colour(flags);
    const double cx = width / 2, cy = height / 2;
    // In a cell 22 wide and 18 high the centre is 11, 9, so the disc covers 3 to 19 across and 1
    // to 17 down.
    fill_disc(g, colour, cx - 8, cy - 8, 16);
    // Break and watch together show both colours: a smaller break disc lies on the watch disc, at
    // full strength while g_vorl_trace is set and paler otherwise.
    if (flags == 3) {
        t_jrgba inner = tapviewer_number_colour(2);
        inner.alpha = g_vorl_trace.load(std::memory_order_relaxed) ? 1.0 : 0.68;
        fill_disc(g, inner, cx - 5, cy - 5, 9);
    }
    char number[32];
    std::snprintf(number, sizeof number, "%ld", wiretap_get_id(tap));
    t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 11.5);
    t_jtextlayout *layout = jtextlayout_withbgcolor(g, &colour);
    // White on the coloured discs, black on the pale one of a tap without flags.
    const t_jrgba ink = flags ? t_jrgba{1, 1, 1, 1} : t_jrgba{0, 0, 0, 1};
    jtextlayout_settextcolor(layout, &ink);
    jtextlayout_set(layout, number, font, cx - 4, cy - 7, 20, 20, static_cast<t_jgraphics_text_justification>(9),
                    static_cast<t_jgraphics_textlayout_flags>(1));
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

// A column header's clue: the "tapwindow" group's entry for the column.
void columnclue(t_tapviewer *, t_jcolumn *c, void *, char **headline, char **text, char *ismessage)
{
    // Static, because the caller reads the group's name after this function has returned.
    static char group[] = "tapwindow";
    *headline = group;
    *text = const_cast<char *>(jcolumn_getname(c)->name);
    *ismessage = 1;
}

}  // namespace

t_jrgba tapviewer_number_colour(long flags)
{
    // Takes components from 0 to 255 and scales them to the 0 to 1 of t_jrgba.
    auto rgb = [](double r, double g, double b) { return t_jrgba{r / 255, g / 255, b / 255, 1}; };
    if (flags & 1)
        return flags & 4 ? rgb(95, 173, 210) : rgb(235, 161, 88);
    return flags & 2 ? rgb(221, 70, 82) : rgb(204, 219, 204);
}

// Flags outside the five combinations of the menu, such as 4 or 7, show as item 0, "none".
long tapviewer_action_index(long flags)
{
    switch (flags) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    default: return 0;
    }
}

// The inverse of tapviewer_action_index for the menu's items: 4 gives 5, which gives 4 again. An
// index outside 0 to 4 gives 0.
long tapviewer_action_flags(long index)
{
    static constexpr long flags[] = {0, 1, 2, 3, 5};
    return index >= 0 && index < 5 ? flags[index] : 0;
}

void tapviewer_addcellmethods(vorlclass *c)
{
    // The names of the paint, row component, set value and clue methods are the ones tapviewer.cpp
    // hands to the table, and must stay the same in both places.
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},
        {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcellmenu), "getcellmenu"},
        {as_method(number_paint), "number_paint"},
        {as_method(number_rowcomponent), "number_rowcomponent"},
        {as_method(number_setvalue), "number_setvalue"},
        {as_method(action_rowcomponent), "action_rowcomponent"},
        {as_method(action_setvalue), "action_setvalue"},
        {as_method(columnclue), "columnclue"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
}

}  // namespace vorl::views
