// calendargrid.cpp: the month grid box: its class, painting and mouse.
#include "views/calendar/calendargrid.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/system/systime.h"
#include "views/calendar/calendargrid_cells.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jpopupmenu.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/systime.h"

namespace {

using vorl::as_method;
using vorl::views::calendar_cell;
using vorl::views::calendargrid_cell;

// Draws a month as a header over six rows of seven days and answers clicks on it. Painting lays
// down the grid lines, then the header, which also stores the rectangles of the two arrows, then
// the 42 cells, filled according to the state the model gives each day. A press on a day with a
// state runs the model's menu and passes on the choice; a release tests the stored arrow
// rectangles and changes the month. Both work on the month kept in the box, so a change of year or
// month has to be followed by update_buttons and a redraw.
vorlclass *s_grid_class = nullptr;

// "drawfirstin", no outline, resizable both ways, with the box font attributes.
constexpr long grid_box_flags = 67;

// The width the month title is placed as if it had, so that the buttons stay put between months.
constexpr double title_width = 105;

t_jrgba colour(const char *name)
{
    // Opaque black is the starting value, and what the caller gets if the lookup writes nothing.
    t_jrgba c{0, 0, 0, 1};
    jcolor_getcolor(gensym(name), &c, nullptr);
    return c;
}

// calendargrid_mouseup goes by these flags alone and checks no limits itself, so they must be
// worked out again after each change of month.
void update_buttons(t_calendargrid *x)
{
    x->backenabled = vorl::views::calendargrid_backenabled(x->year, x->month);
    x->forwardenabled = vorl::views::calendargrid_forwardenabled(x->year, x->month, x->madeyear, x->mademonth);
}

void *calendargrid_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_calendargrid *>(object_alloc(s_grid_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, grid_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    _datetime today{};
    systime_datetime(&today);
    // The month of creation is kept apart from the month shown: it stays fixed as the furthest the
    // forward button can reach.
    x->year = x->madeyear = today.year;
    x->month = x->mademonth = today.month;
    // Zero would be the top left cell, so "none" has to be -1.
    x->highlighted = -1;
    x->firstweekday = static_cast<char>(sysdateformat_getfirstweekday());
    attr_dictionary_process(x, d);
    update_buttons(x);
    jbox_ready(&x->box);
    return x;
}

void calendargrid_free(t_calendargrid *x) { jbox_free(&x->box); }

void fill_rect(t_jgraphics *g, const t_jrgba &c, double left, double top, double width, double height)
{
    jgraphics_set_source_jrgba(g, &c);
    jgraphics_rectangle(g, left, top, width, height);
    jgraphics_fill(g);
}

// Centres the text in the rectangle both ways. The layout lives only for this call, while the font
// stays the caller's to destroy.
void draw_text(t_jgraphics *g, const char *text, t_jfont *font, const t_jrgba &c, double left, double top,
               double width, double height)
{
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_set(layout, text, font, left, top, width, height,
                    static_cast<t_jgraphics_text_justification>(JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED |
                                                                JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED),
                    static_cast<t_jgraphics_textlayout_flags>(1));
    jtextlayout_settextcolor(layout, &c);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
}

const char *month_name(long month)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1 and the table from 0; a month outside 1 to 12 gives an empty name
    // instead of reading past the table.
    return month >= 1 && month <= 12 ? str_tr(names[month - 1]) : "";
}

void paint_header(t_calendargrid *x, t_jgraphics *g, double w, double ch)
{
    fill_rect(g, colour("inspector_header_background"), 0, 0, w, ch);
    fill_rect(g, colour("inspector_headerline"), 0, 0, w, 1);
    char title[256];
    std::snprintf(title, sizeof title, "%s %ld", month_name(x->month), x->year);
    symbol *fontname = jbox_get_fontname(&x->box);
    t_jfont *font = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, 14);
    draw_text(g, title, font, colour("vorlwindow_posttext"), 0, 0, w, ch);
    double tw = 0, th = 0;
    jfont_text_measure(font, title, &tw, &th);
    jfont_destroy(font);
    // Only the title's measured height is used, its width being replaced by the fixed one. In a
    // box 205 wide x0 is 50, so the back arrow spans 28 to 34 and the forward arrow 169 to 175,
    // whatever the month's name.
    const double x0 = (w - title_width) / 2, y0 = (ch - th) / 2;
    // Stored in box coordinates because calendargrid_mouseup tests the release against these same
    // rectangles.
    x->backrect = {x0 - 22, y0 + 3, 6, th - 6};
    x->forwardrect = {x0 + title_width + 14, y0 + 3, 6, th - 6};
    const t_rect &b = x->backrect, &f = x->forwardrect;
    const t_jrgba on = colour("toolbar_enabled_off"), off = colour("toolbar_disabled_active");
    jgraphics_set_source_jrgba(g, x->backenabled ? &on : &off);
    // The tip is at the middle of the left edge, so this arrow points back; the forward one below
    // mirrors it.
    jgraphics_triangle(g, b.x + b.width, b.y, b.x, b.y + b.height / 2, b.x + b.width, b.y + b.height);
    jgraphics_fill(g);
    jgraphics_set_source_jrgba(g, x->forwardenabled ? &on : &off);
    jgraphics_triangle(g, f.x, f.y, f.x + f.width, f.y + f.height / 2, f.x, f.y + f.height);
    jgraphics_fill(g);
}

void paint_cells(t_calendargrid *x, t_jgraphics *g, double cw, double ch)
{
    _datetime today{};
    systime_datetime(&today);
    const t_jrgba text_in = colour("vorlwindow_posttext"), text_out = colour("toolbar_disabled_active");
    const t_jrgba marker = colour("toolbar_enabled_off");
    symbol *fontname = jbox_get_fontname(&x->box);
    t_jfont *plain = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                  JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    t_jfont *bold = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_BOLD, 12);
    for (long i = 0; i < 42; ++i) {
        const calendar_cell cell = calendargrid_cell(x->year, x->month, i, x->firstweekday);
        // The extra ch steps over the header. Cell 16 is in column 2 and week row 2, so it starts
        // at 2 * cw and 3 * ch.
        const double left = static_cast<double>(i % 7) * cw, top = static_cast<double>(i / 7) * ch + ch;
        const long state = calendargrid_getstate(x, i);
        if (state != 0) {
            // The highlighted test comes first, so the day whose menu is open shows the selection
            // colour instead of its state's. State 2 has a colour of its own, and any other
            // non-zero state shares the second one.
            const t_jrgba fill = i == x->highlighted ? colour("inspector_selectedrow")
                                 : state == 2        ? colour("calendar_success")
                                                     : colour("calendar_activity");
            fill_rect(g, fill, left + 0.5, top + 0.5, cw - 1, cw - 1);
            jgraphics_set_source_jrgba(g, &marker);
            jgraphics_triangle(g, left + 0.4 * cw, top + 0.75 * cw, left + 0.6 * cw, top + 0.75 * cw, left + 0.5 * cw,
                               top + 0.85 * cw);
            jgraphics_fill(g);
        }
        char day[16];
        std::snprintf(day, sizeof day, "%ld", cell.day);
        // Days outside the month have state 0, so they come out plain as well as dimmed.
        draw_text(g, day, state ? bold : plain, cell.inmonth ? text_in : text_out, left, top, cw, cw);
        // The whole date is compared, not just the day number, so today is framed even where it
        // appears as a neighbouring month's day, such as 1 March in the last rows of February.
        if (cell.year == static_cast<long>(today.year) && cell.month == static_cast<long>(today.month) &&
            cell.day == static_cast<long>(today.day)) {
            jgraphics_set_source_jrgba(g, &marker);
            jgraphics_set_line_width(g, 2);
            // The line is 2 wide and centred on its path, so an inset of 1 keeps the frame within
            // the square.
            jgraphics_rectangle(g, left + 1, top + 1, cw - 2, cw - 2);
            jgraphics_stroke(g);
        }
    }
    jfont_destroy(plain);
    jfont_destroy(bold);
}

void calendargrid_paint(t_calendargrid *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    // Seven rows, not six: the header takes the first and the weeks the rest.
    // calendargrid_mousedown divides the box the same way, and the two must stay in step.
    const double w = r.width, h = r.height, cw = w / 7, ch = h / 7;
    fill_rect(g, colour("browser_background"), 0, 0, w, h);
    const t_jrgba lines = colour("toolbar_enabled_off");
    jgraphics_set_source_jrgba(g, &lines);
    jgraphics_set_line_width(g, 1);
    // Lines go on the left and top edges of the cells, so the box's right and bottom edges get
    // none. They are gathered into one path and stroked once.
    for (int i = 0; i < 7; ++i) {
        jgraphics_move_to(g, i * cw, ch);
        jgraphics_line_to(g, i * cw, h);
        jgraphics_move_to(g, 0, i * ch);
        jgraphics_line_to(g, w, i * ch);
    }
    jgraphics_stroke(g);
    paint_header(x, g, w, ch);
    paint_cells(x, g, cw, ch);
}

bool grown_contains(const t_rect &r, t_pt pt)
{
    // Four units are added on each side, which makes a 6 wide arrow a target 14 wide.
    return pt.x >= r.x - 4 && pt.x <= r.x + r.width + 4 && pt.y >= r.y - 4 && pt.y <= r.y + r.height + 4;
}

void *calendargrid_notify(t_calendargrid *x, symbol *s, symbol *message, object *sender, void *data)
{
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

void add_colour(vorlclass *c, const char *name, const char *label, long offset)
{
    // The attribute is four doubles starting at the offset, so the offset has to be that of a
    // t_jrgba in the box's struct.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   nullptr, 0, offset)));
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
}

}  // namespace

void calendargrid_initclass()
{
    // The pointer is set at the end of the first run, so a second call registers nothing.
    if (s_grid_class)
        return;
    vorlclass *c = class_new("calendargrid", as_method(calendargrid_new), as_method(calendargrid_free),
                             sizeof(t_calendargrid), nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, BOXF_FONTATTRS);
    class_addmethod(c, as_method(calendargrid_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendargrid_mousedown), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendargrid_mouseup), "mouseup", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendargrid_notify), "notify", AT_DIRECT, 0);
    add_colour(c, "color", "Event 1 Color", offsetof(t_calendargrid, color));
    add_colour(c, "elementcolor", "Event 2 Color", offsetof(t_calendargrid, elementcolor));
    add_colour(c, "bgcolor", "Background Color", offsetof(t_calendargrid, bgcolor));
    class_addattr(c, static_cast<object *>(attr_offset_new("model", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_calendargrid, model))));
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    s_grid_class = c;
}

long calendargrid_getstate(t_calendargrid *x, long index)
{
    const calendar_cell cell = calendargrid_cell(x->year, x->month, index, x->firstweekday);
    if (!cell.inmonth || !x->model)
        return 0;
    // Preset so that a model which writes no answer counts as a day without activity.
    long state = 0;
    object_method(x->model, gensym("getdaystate"), cell.year, cell.month, cell.day, &state);
    return state;
}

void calendargrid_mousedown(t_calendargrid *x, object *view, t_pt pt, long)
{
    t_rect r{};
    // An empty rectangle is turned away before its size is used as a divisor below.
    if (jbox_get_rect_for_view(&x->box, view, &r) != 0 || r.width <= 0 || r.height <= 0)
        return;
    const double cw = r.width / 7, ch = r.height / 7;
    const long row = static_cast<long>(pt.y / ch), column = static_cast<long>(pt.x / cw);
    // Row 0 is the header and holds no days, so valid rows run from 1 to 6.
    if (row < 1 || row > 6 || column < 0 || column > 6 || !x->model)
        return;
    // The 7 taken off is the header row. In a box of 210 by 210 a press at (100, 95) is in column
    // 3, row 3, which gives cell 3 + 21 - 7 = 17.
    const long index = column + 7 * row - 7;
    const calendar_cell cell = calendargrid_cell(x->year, x->month, index, x->firstweekday);
    if (!cell.inmonth || calendargrid_getstate(x, index) == 0)
        return;
    _datetime date{};
    // The box's own year and month will do here, since the cell is known to lie in the month
    // shown.
    date.year = static_cast<uint32_t>(x->year);
    date.month = static_cast<uint32_t>(x->month);
    date.day = static_cast<uint32_t>(cell.day);
    t_jpopupmenu *menu = nullptr;
    object_method(x->model, gensym("calendarmenu"), &date, &menu);
    // The model can decline by leaving the menu null; nothing has been highlighted yet, so there
    // is nothing to undo.
    if (!menu)
        return;
    // Set before the popup call, which returns only once the menu is closed, so that the day can
    // show as selected meanwhile.
    x->highlighted = index;
    jbox_redraw(&x->box);
    long sx = 0, sy = 0;
    patcherview_canvas_to_screen(view, r.x + column * cw, r.y + row * ch, &sx, &sy);
    const int chosen = jpopupmenu_popup_belowrect(menu, {double(sx), double(sy), cw, ch}, -1);
    // Zero means the menu was dismissed without a choice, and the model then hears nothing. The
    // menu is destroyed here in both cases.
    if (chosen != 0)
        object_method(x->model, gensym("menuresult"), static_cast<long>(chosen));
    jpopupmenu_destroy(menu);
    x->highlighted = -1;
    // Stays set until a release that hits no enabled arrow, which clears it and redraws.
    x->menushown = 1;
    jbox_redraw(&x->box);
}

void calendargrid_mouseup(t_calendargrid *x, object *, t_pt pt, long)
{
    if (x->backenabled && grown_contains(x->backrect, pt)) {
        // The year goes first because it tests the month before the change: January 2024 becomes
        // December 2023. In the other order the test would see the new month.
        x->year -= x->month == 1;
        x->month = x->month == 1 ? 12 : x->month - 1;
        update_buttons(x);
        jbox_redraw(&x->box);
    } else if (x->forwardenabled && grown_contains(x->forwardrect, pt)) {
        // The same order as for going back: December 2023 gives year 2024, then month 1.
        x->year += x->month == 12;
        x->month = x->month == 12 ? 1 : x->month + 1;
        update_buttons(x);
        jbox_redraw(&x->box);
    } else if (x->menushown) {
        x->menushown = 0;
        jbox_redraw(&x->box);
    }
}
