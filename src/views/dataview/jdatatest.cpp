// jdatatest.cpp: the box "jdatatest", a fixed sectioned table that exercises most of the table
// widget's cell features from a patcher: numeric and custom-painted columns, a check-box column, a
// column whose cell component differs by row, cell colours, editability, sorting hooks, scrolling and
// columns added, changed and removed by message. Registering it registers "fcb" too.
#include <array>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "views/dataview/test_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace dvs = vorl::views::dataview;

// Implements a demonstration box whose table has no stored data: cell texts, values, colours and
// component kinds are computed from the column name and the row number. Row handles are small
// integers cast to pointers, and set_up creates rows 1 to 4 in two sections. The table reaches the
// callbacks by the names registered in jdatatest_initclass, while patcher messages change columns,
// rows and scrolling. Check states, column "five" values, the edit toggle and the sort record are
// file globals, so all boxes of the class share them.
struct t_jdatatest {
    // Must stay the first member: jdatatest_new casts the pointer from testbox_new straight to
    // t_jdatatest.
    t_dataview_testbox head;
    _linklist *list;
    // The highest row number handed out so far; addrow uses the next one.
    int32_t rows;
};

vorlclass *g_class = nullptr;

// The state the class keeps for all its boxes: check states of column "four" by row (rows 1 and 3
// checked), the values of column "five" for rows 1 and 3, the editability toggle of row 2 and the
// record of the sort in progress.
std::array<char, 5> g_checked{0, 1, 0, 1, 0};
// Index 0 belongs to row 1 and index 1 to row 3, so these rows start with the values 1 and 0.
std::array<int32_t, 2> g_five{1, 0};
char g_editable_toggle = 0;
t_jdv_sortrecord *g_sort = nullptr;

// A row handle is the number itself and points to nothing, so it must never be dereferenced.
long row_number(void *row) { return reinterpret_cast<long>(row); }
// The row's number when it is one of the first four, else 0.
long first_four(void *row) { return row_number(row) >= 1 && row_number(row) <= 4 ? row_number(row) : 0; }
// Gives null for rows other than 1 and 3, which callers have to test for.
int32_t *five_of(void *row)
{
    return row_number(row) == 1 ? &g_five[0] : row_number(row) == 3 ? &g_five[1] : nullptr;
}
t_jdataview *dv_of(t_jdatatest *x) { return x->head.dataview; }
t_jcolumn *column(t_jdatatest *x, symbol *name) { return jdataview_getnamedcolumn(dv_of(x), name); }

void getcelltext(t_jdatatest *, symbol *colname, void *row, char *text, long size)
{
    const long r = first_four(row);
    const auto room = static_cast<size_t>(size);
    // Row 3 reads "6" in column "two", "1--3" in column "one" and "0--3" in a column that has no
    // number of its own here. snprintf cuts the text to the given size.
    if (colname == gensym("two")) {
        std::snprintf(text, room, "%ld", 2 * r);
        return;
    }
    const long n = colname == gensym("one") ? 1 : colname == gensym("three") ? 3 : 0;
    std::snprintf(text, room, "%ld--%ld", n, r);
}

// Fills in a value only for "two", "four" and "five". For other columns count and values stay as
// the caller left them.
void getcellvalue(t_jdatatest *, symbol *colname, void *row, long *count, atom *values)
{
    if (colname == gensym("two")) {
        *count = 1;
        atom_setlong(values, 2 * row_number(row));
    } else if (colname == gensym("four")) {
        *count = 1;
        // Rows outside 1 to 4 read slot 0, which check4 never writes, so they always show as
        // unchecked.
        atom_setlong(values, g_checked[static_cast<size_t>(first_four(row))]);
    } else if (colname == gensym("five")) {
        *count = 1;
        const int32_t *five = five_of(row);
        atom_setlong(values, five ? *five : 0);
    }
}

// The optional arguments are name, label, width, minimum width, maximum width and the symbol
// passed on to jdataview_addcolumn_hidden. A missing argument takes its default, and so does a
// name or label that is not a symbol.
void addcolumn(t_jdatatest *x, symbol *, long argc, atom *argv)
{
    char fallback[32];
    // With the five columns of a fresh box the fallback is "col 6", used for the name and the
    // label alike.
    std::snprintf(fallback, sizeof fallback, "col %d", static_cast<int>(jdataview_getnumcolumns(dv_of(x)) + 1));
    auto sym_at = [&](long i) { return argc > i && atom_gettype(argv + i) == AT_SYMBOL ? atom_getsym(argv + i) : nullptr; };
    auto long_at = [&](long i, long otherwise) { return argc > i ? atom_getlong(argv + i) : otherwise; };
    symbol *name = sym_at(0) ? sym_at(0) : gensym(fallback);
    symbol *label = sym_at(1) ? sym_at(1) : gensym(fallback);
    // The column is added hidden and shown only after its label and widths are set, so it does not
    // appear with the default ones.
    t_jcolumn *c = jdataview_addcolumn_hidden(dv_of(x), name, sym_at(5));
    jcolumn_setlabel(c, label);
    jcolumn_setwidth(c, long_at(2, 100));
    jcolumn_setminwidth(c, long_at(3, 50));
    jcolumn_setmaxwidth(c, long_at(4, 200));
    jcolumn_setvisible(c, 1);
}

void addrow(t_jdatatest *x)
{
    // Counted up first: rows is 4 after set_up, so the first added row is number 5. It lies beyond
    // first_four, so its text in column "one" is "1--0".
    ++x->rows;
    jdataview_addrow(dv_of(x), reinterpret_cast<void *>(static_cast<long>(x->rows)));
}

void bang(t_jdatatest *) { post("test"); }

void paint3(t_jdatatest *, object *patcherview, symbol *, void *, long, long, double width, double height)
{
    t_jgraphics *g = patcherview_get_jgraphics(patcherview);
    if (!g)
        return;
    jgraphics_set_source_rgba(g, 0.9, 0.9, 0.9, 1);
    // Leaves a margin of 5 on each side: a cell of 100 by 20 gets a box of 90 by 10, then
    // diagonals that start 1 inside the corners.
    jgraphics_rectangle(g, 5, 5, width - 10, height - 10);
    jgraphics_fill(g);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_set_line_width(g, 1);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_SQUARE);
    jgraphics_move_to(g, 1, 1);
    jgraphics_line_to(g, width - 1, height - 1);
    jgraphics_move_to(g, width - 1, 1);
    jgraphics_line_to(g, 1, height - 1);
    jgraphics_stroke(g);
}

// Called as a comparison: the two rows, no box.
long sort3(void *a, void *b)
{
    const bool below = row_number(a) < row_number(b);
    // With rows 1 and 3 the result is 1 when forward is 1 and 0 otherwise. Having no sort record
    // counts as not forward.
    return g_sort && g_sort->forward == 1 ? below : !below;
}

void check4(t_jdatatest *, symbol *, void *row, long count, atom *values)
{
    // Other rows map to 0 and are ignored, which keeps slot 0 at its starting value for
    // getcellvalue.
    if (count > 0 && first_four(row))
        g_checked[static_cast<size_t>(first_four(row))] = static_cast<char>(atom_getlong(values));
}

// Keeps the pointer, not a copy, so the record has to stay alive for as long as sort3 may read it.
void sortdata(t_jdatatest *, symbol *, t_jdv_sortrecord *record) { g_sort = record; }

void rowcomp5(t_jdatatest *, symbol *, void *row, long *component, long *options)
{
    *options = 0;
    // Indexed by row: 1 is a check box, 2 text, 3 a slider and 4 a colour. Index 0 gives other
    // rows no component.
    static const long kinds[] = {cellkind_none, cellkind_checkbox, cellkind_text, cellkind_slider, cellkind_color};
    *component = kinds[first_four(row)];
}

// Stores the new value for rows 1 and 3. Rows 2 and 4 have components too, but their values are
// only reported in the post and not kept.
void value5(t_jdatatest *, symbol *, void *row, long count, atom *values)
{
    int32_t *five = five_of(row);
    if (!five) {
        post("some other value row %lx", row_number(row));
        return;
    }
    post(row_number(row) == 3 ? "row three value5" : "row one value5");
    if (count > 0)
        *five = static_cast<int32_t>(atom_getlong(values));
}

// The argument is ignored; column "three" is the one renamed. If it has been deleted, nothing
// happens.
void colname(t_jdatatest *x, symbol *)
{
    if (t_jcolumn *three = column(x, gensym("three"))) {
        jcolumn_setlabel(three, gensym("oof!"));
        // jcolumn_setlabel notifies only when the label really changes, so this call makes a
        // repeated message reach the views as well.
        jcolumn_update(three, gensym("three"));
    }
}

void deletecolumn(t_jdatatest *x, symbol *name)
{
    if (t_jcolumn *c = column(x, name))
        jdataview_deletecolumn(dv_of(x), c);
}

// Turns a column setter into a message handler that looks the column up by name. The setter is a
// template argument, so each use is a separate plain function that can be registered; an unknown
// name does nothing.
template <void (*set)(t_jcolumn *, long)>
void column_setter(t_jdatatest *x, symbol *name, long value)
{
    if (t_jcolumn *c = column(x, name))
        set(c, value);
}

void setcolumnresizable(t_jdatatest *, symbol *, long) {}

void editcell(t_jdatatest *x, symbol *name, long row)
{
    // The number from the message becomes a row handle in the same way as in set_up and addrow.
    jdataview_editcell(dv_of(x), name, reinterpret_cast<void *>(row));
}

void scrollstuff(t_jdatatest *x)
{
    double v[4];
    // A return of 0 means the four values were filled in. Otherwise v is not read, since it may be
    // uninitialised.
    if (jdataview_gethorizscrollvalues(dv_of(x), &v[0], &v[1], &v[2], &v[3]) == 0)
        post("horiz %.2f %.2f %.2f %.2f", v[0], v[1], v[2], v[3]);
    if (jdataview_getvertscrollvalues(dv_of(x), &v[0], &v[1], &v[2], &v[3]) == 0)
        post("vert %.2f %.2f %.2f %.2f", v[0], v[1], v[2], v[3]);
}

void setscroll(t_jdatatest *x, double h, double v)
{
    double values[4];
    // The current values are read first because the setter also takes the fourth one, which is
    // passed back unchanged while h replaces the position.
    if (jdataview_gethorizscrollvalues(dv_of(x), &values[0], &values[1], &values[2], &values[3]) == 0)
        jdataview_sethorizscrollvalues(dv_of(x), h, values[3]);
    if (jdataview_getvertscrollvalues(dv_of(x), &values[0], &values[1], &values[2], &values[3]) == 0)
        jdataview_setvertscrollvalues(dv_of(x), v, values[3]);
}

void key(t_jdatatest *) { post("key!"); }
void boxmouseenter(t_jdatatest *, object *view) { post("boxmouseenter %lx", reinterpret_cast<long>(view)); }
void boxmousemove(t_jdatatest *, object *view) { post("boxmousemove %lx", reinterpret_cast<long>(view)); }
void boxmouseleave(t_jdatatest *, object *view) { post("boxmouseleave %lx", reinterpret_cast<long>(view)); }

void getcellcolor(t_jdatatest *, symbol *colname, void *, long isodd, t_jrgba *color)
{
    // The colour for columns not named below, such as "four", "five" and those added by message.
    double rgb[3] = {239, 211, 225};
    if (colname == gensym("one"))
        rgb[0] = rgb[1] = rgb[2] = 198;
    else if (colname == gensym("two"))
        rgb[0] = 215, rgb[1] = 232, rgb[2] = 137;
    else if (colname == gensym("three"))
        rgb[0] = 185, rgb[1] = 206, rgb[2] = 226;
    // Brings 0 to 255 down to the range 0 to 1 and darkens odd rows by a tenth: red 215 in column
    // "two" becomes about 0.843, or 0.759 on an odd row.
    const double scale = (isodd ? 0.9 : 1.0) / 255;
    *color = {rgb[0] * scale, rgb[1] * scale, rgb[2] * scale, 1};
}

// Row 2 is editable at every other question, from the first; every other row always.
long getcelleditable(t_jdatatest *, symbol *, void *row)
{
    if (row_number(row) != 2)
        return 1;
    // The toggle is shared by the class, so a question from one box also changes the next answer
    // given to another.
    g_editable_toggle = !g_editable_toggle;
    return g_editable_toggle;
}

t_jcolumn *add_column(t_jdataview *dv, const char *name, const char *label)
{
    t_jcolumn *c = jdataview_addcolumn(dv, gensym(name), nullptr);
    jcolumn_setlabel(c, gensym(label));
    return c;
}

void set_up(t_jdataview *dv)
{
    jdataview_setcolumnheaderheight(dv, 40);
    add_column(dv, "one", "one");
    t_jcolumn *two = add_column(dv, "two", "two");
    jcolumn_setnumeric(two, 1);
    jcolumn_setinitiallysorted(two, 1);
    t_jcolumn *three = add_column(dv, "three", "three");
    // The symbols given to columns here must match the names registered in jdatatest_initclass, or
    // the callback is not found.
    jcolumn_setcustompaint(three, gensym("paint3"));
    jcolumn_setsortable(three, 0);
    jcolumn_sethideable(three, 1);
    // jcolumn_setcheckbox also marks the column numeric, so no jcolumn_setnumeric call is needed.
    jcolumn_setcheckbox(add_column(dv, "four", "checked?"), gensym("check4"));
    t_jcolumn *five = add_column(dv, "five", "five");
    jcolumn_setrowcomponentmsg(five, gensym("rowcomp5"));
    jcolumn_setvaluemsg(five, gensym("value5"), nullptr, nullptr);
    jcolumn_setdraggable(five, 0);
    jdataview_setoverridefocus(dv, 1);
    // The number runs on across the sections: "section one" gets rows 1 and 2, "section two" rows
    // 3 and 4. The callbacks rely on these numbers.
    long row = 1;
    for (const char *name : {"section one", "section two"}) {
        t_jdv_section *section = jdataview_newsection(dv, name, nullptr, nullptr, 1, 1);
        for (int i = 0; i < 2; ++i, ++row)
            jdataview_addrowtosection(dv, section, reinterpret_cast<void *>(row));
    }
}

void *jdatatest_new(symbol *, long argc, atom *argv)
{
    auto *x = reinterpret_cast<t_jdatatest *>(dvs::testbox_new(g_class, argc, argv, true));
    if (!x)
        return nullptr;
    x->list = linklist_new();
    set_up(dv_of(x));
    // Must equal the number of rows set_up creates; a smaller value would make addrow hand out a
    // number already in use.
    x->rows = 4;
    return x;
}

void jdatatest_free(t_jdatatest *x)
{
    // The box owns the list made in jdatatest_new and releases it before the shared head is torn
    // down.
    if (x->list)
        object_free(x->list);
    dvs::testbox_free(&x->head);
}

}  // namespace

void jdatatest_initclass()
{
    // Makes repeated calls harmless: the class is built and "fcb" initialised only while g_class
    // is null.
    if (g_class)
        return;
    vorlclass *c = dvs::testbox_class("jdatatest", as_method(jdatatest_new), as_method(jdatatest_free),
                                      sizeof(t_jdatatest), "0. 0. 320. 240.");
    // These functions take raw row handles, buffers and output pointers, so they are registered as
    // direct calls rather than with message argument types.
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},     {as_method(getcellvalue), "getcellvalue"},
        {as_method(paint3), "paint3"},               {as_method(sort3), "sort3"},
        {as_method(check4), "check4"},               {as_method(sortdata), "sortdata"},
        {as_method(rowcomp5), "rowcomp5"},           {as_method(value5), "value5"},
        {as_method(key), "key"},                     {as_method(boxmouseenter), "boxmouseenter"},
        {as_method(boxmousemove), "boxmousemove"},   {as_method(boxmouseleave), "boxmouseleave"},
        {as_method(getcellcolor), "getcellcolor"},   {as_method(getcelleditable), "getcelleditable"}};
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_addmethod(c, as_method(addcolumn), "addcolumn", AT_VARARGS, 0);
    class_addmethod(c, as_method(addrow), "addrow", 0);
    class_addmethod(c, as_method(bang), "bang", 0);
    class_addmethod(c, as_method(scrollstuff), "scrollstuff", 0);
    class_addmethod(c, as_method(setscroll), "setscroll", AT_FLOAT, AT_FLOAT, 0);
    class_addmethod(c, as_method(colname), "colname", AT_SYMBOL, 0);
    class_addmethod(c, as_method(deletecolumn), "deletecolumn", AT_SYMBOL, 0);
    // The symbol and long types listed here have to agree with the parameters of column_setter
    // after the box pointer.
    class_addmethod(c, as_method(column_setter<jcolumn_setvisible>), "setcolumnvisible", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(column_setter<jcolumn_setdraggable>), "setcolumndraggable", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(column_setter<jcolumn_setsortable>), "setcolumnsortable", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(column_setter<jcolumn_sethideable>), "setcolumnhideable", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(column_setter<jcolumn_setwidth>), "setcolumnwidth", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(setcolumnresizable), "setcolumnresizable", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(editcell), "editcell", AT_SYMBOL, AT_LONG, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
    fcb_initclass();
}
