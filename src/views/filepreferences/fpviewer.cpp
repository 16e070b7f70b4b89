// fpviewer.cpp: the box "fpviewer", the search-path editor's table: a row per slot of the editor's
// owner, its number, name, path (red when the owner says it does not exist), subfolders and, when the
// editor asks, embedded; names and paths edited as text unless the slot is read-only, the flags as check
// boxes, every edit passed to the owner's "pathslot_" messages and the rows refreshed.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/dataview/box_table.h"
#include "views/filepreferences/filepreferences.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Shows the owner's slots as table rows without keeping a copy of them: a row's handle is its slot
// number, and texts, flags and colours are asked of the slots' owner when a cell needs them. That
// owner is two steps away, as the "owner" attribute of the editor that owns this box. Setting the
// editor builds the table, whose columns name the messages that bring edits back here. An edit
// goes to the slots' owner and then through refresh_rows, which matches the row count to the
// owner's and redraws.
struct t_fpviewer {
    t_jbox box;
    // Null until an owner is set, so the methods that use it test it first. Made by makedataview
    // and freed with the box.
    t_jdataview *dv;
    object *owner;  // the "filepreferences" object
    double rowheight;
    // How many rows the table holds now. They are numbered 1 to rows without gaps, and
    // refresh_rows relies on that to add and delete at the end.
    long rows;
};

vorlclass *g_fpviewer_class = nullptr;

constexpr long fpviewer_box_flags = 71;
// The bit of a slot's flags shown in the "includeincollective" column; bit 1 is the one shown in
// "recursive".
constexpr long kEmbedded = 0x100;

// A row handle is the slot number itself cast to a pointer, not an address: slot 3 is the handle
// 3. Do not dereference it. Slots count from 1, so no row has the null handle.
long slot_of(void *row) { return static_cast<long>(reinterpret_cast<intptr_t>(row)); }
void *row_of(long slot) { return reinterpret_cast<void *>(static_cast<intptr_t>(slot)); }
bool is(symbol *s, const char *name) { return s && !std::strcmp(s->name, name); }

// The object whose slots are shown: the editor's owner.
object *slots_owner(t_fpviewer *x) { return x->owner ? object_attr_getobj(x->owner, gensym("owner")) : nullptr; }

// Sends a message whose answer is a number returned in the pointer-sized result. Without an owner
// the answer is 0, which read_only takes as "not read-only", so the setters test the owner
// themselves.
long ask_long(object *owner, const char *message, long slot)
{
    return owner ? static_cast<long>(reinterpret_cast<intptr_t>(object_method(owner, gensym(message), row_of(slot)))) : 0;
}

// The owner writes the flags through the pointer. The value in otherwise stands when there is no
// owner, or when the owner leaves the variable untouched.
long flags_of(object *owner, long slot, long otherwise)
{
    long flags = otherwise;
    if (owner)
        object_method(owner, gensym("pathslot_getflags"), row_of(slot), &flags);
    return flags;
}

struct ColumnSpec {
    const char *name, *label;
    long width, minwidth, maxwidth;
};

// The columns in the order they are added. The names are more than labels: makedataview derives
// message names from them, and the cell methods compare against them.
constexpr ColumnSpec kColumns[] = {{"slot", "#", 35, 20, 100},
                                   {"name", "Name", 120, 35, 250},
                                   {"path", "Path", 350, 35, 1000},
                                   {"recursive", "Subfolders", 60, 20, 100},
                                   {"includeincollective", "Embedded", 60, 20, 100}};

// Runs once for a viewer, when it first gets an owner. The column set is fixed from then on.
void makedataview(t_fpviewer *x, bool embedded)
{
    t_jdataview *dv = x->dv = vorl::views::dataview::box_table_new(&x->box, x->rowheight);
    if (!dv)
        return;
    jdataview_setautosizerightcolumn(dv, 1);
    for (const ColumnSpec &spec : kColumns) {
        const bool embeds = is(gensym(spec.name), "includeincollective");
        // The embedded column is left out altogether unless the editor asked for it.
        if (embeds && !embedded)
            continue;
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(spec.name), nullptr);
        // Just the "slot" name begins with an s, so its "#" is used as it stands while the other
        // labels are translated. A new column whose name begins with s would also go untranslated.
        jcolumn_setlabel(c, gensym(spec.name[0] == 's' ? spec.label : str_tr(spec.label)));
        jcolumn_setwidth(c, spec.width);
        jcolumn_setminwidth(c, spec.minwidth);
        jcolumn_setmaxwidth(c, spec.maxwidth);
        // The slot number gets no component or setvalue message, so it cannot be edited.
        if (is(gensym(spec.name), "slot"))
            continue;
        const std::string message = spec.name;
        // For "path" this gives "path_rowcomponent" and, on the next line, "path_setvalue". Both
        // must be registered under exactly these names in fpviewer_initclass.
        jcolumn_setrowcomponentmsg(c, gensym((message + "_rowcomponent").c_str()));
        jcolumn_setvaluemsg(c, gensym((message + "_setvalue").c_str()), nullptr, nullptr);
        if (is(gensym(spec.name), "name"))
            jcolumn_sethideable(c, 1);
        if (is(gensym(spec.name), "path"))
            jcolumn_setcelltextcolormsg(c, gensym("getcelltextcolor"));
    }
}

// The owner attribute of the viewer, given by the editor after the box is made.
long set_owner(t_fpviewer *x, void *, long argc, atom *argv)
{
    x->owner = argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    // A second owner replaces the pointer but keeps the table and its columns. Rows are not filled
    // here; that waits for refresh_rows.
    if (x->owner && !x->dv)
        makedataview(x, object_attr_getlong(x->owner, gensym("showincludeincollective")) != 0);
    return 0;
}

void *fpviewer_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!g_fpviewer_class || !d)
        return nullptr;
    auto *x = static_cast<t_fpviewer *>(object_alloc(g_fpviewer_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, fpviewer_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    // The box is its own object, so jbox_get_object on it gives back this viewer.
    x->box.object = &x->box.b_ob;
    x->dv = nullptr;
    x->owner = nullptr;
    // Defaults go in before the dictionary is processed, so that its attributes win: the editor's
    // window passes a rowheight of 22, which replaces this 14.
    x->rowheight = 14;
    x->rows = 0;
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

// A viewer that never had an owner has no table to free.
void fpviewer_free(t_fpviewer *x)
{
    jbox_free(&x->box);
    if (x->dv)
        object_free(x->dv);
    x->dv = nullptr;
}

// Tells the table of a new view of the patcher so it can appear there; fpviewer_freepatcherview
// undoes it. Without a table both do nothing.
void fpviewer_newpatcherview(t_fpviewer *x, object *view)
{
    if (x->dv)
        jdataview_patchervis(x->dv, view, &x->box.b_ob);
}

void fpviewer_freepatcherview(t_fpviewer *x, object *view)
{
    if (x->dv)
        jdataview_patcherinvis(x->dv, view);
}

long fpviewer_containersizechange(t_fpviewer *x, double *width, double *height, long right, long bottom,
                                  double containerwidth, double containerheight)
{
    return jdataview_containersizechange(&x->box.b_ob, width, height, right, bottom, containerwidth,
                                         containerheight);
}

long fpviewer_notify(t_fpviewer *x, symbol *s, symbol *message, void *sender, void *data)
{
    return jbox_notify(&x->box, s, message, sender, data);
}

// Fills the caller's buffer, cutting the text to size. A missing owner or an unanswered name or
// path gives an empty cell, as does a column that has no text of its own.
void getcelltext(t_fpviewer *x, symbol *colname, void *row, char *text, long size)
{
    const long slot = slot_of(row);
    object *owner = slots_owner(x);
    if (is(colname, "slot")) {
        std::snprintf(text, static_cast<size_t>(size), "%ld", slot);
        return;
    }
    symbol *value = nullptr;
    if (owner && (is(colname, "name") || is(colname, "path")))
        object_method(owner, gensym(is(colname, "name") ? "pathslot_getname" : "pathslot_getpath"), row_of(slot),
                      &value);
    std::snprintf(text, static_cast<size_t>(size), "%s", value ? value->name : "");
}

// The value behind a cell: a count of 0 tells the caller there is none, as for "name" and "path".
// For an owner that gives no flags, subfolders reads as on and embedded as off.
void getcellvalue(t_fpviewer *x, symbol *colname, void *row, long *count, atom *value)
{
    const long slot = slot_of(row);
    *count = 0;
    if (is(colname, "slot"))
        atom_setlong(value, slot);
    else if (is(colname, "recursive"))
        atom_setlong(value, flags_of(slots_owner(x), slot, 1) & 1);
    else if (is(colname, "includeincollective"))
        atom_setlong(value, (flags_of(slots_owner(x), slot, 0) & kEmbedded) ? 1 : 0);
    else
        return;
    *count = 1;
}

// The owner must have "pathslot_isvalid" before its answer counts: without that test an owner
// lacking the message could answer 0 and turn every path red. In the other cases the colour passed
// in is left alone.
void getcelltextcolor(t_fpviewer *x, symbol *colname, void *row, t_jrgba *color)
{
    object *owner = slots_owner(x);
    if (is(colname, "path") && owner && zgetfn(owner, gensym("pathslot_isvalid")) &&
        ask_long(owner, "pathslot_isvalid", slot_of(row)) == 0)
        *color = {0.8, 0, 0, 1};
}

bool read_only(t_fpviewer *x, void *row) { return ask_long(slots_owner(x), "pathslot_isreadonly", slot_of(row)) != 0; }

// A read-only slot gets no editor, so its name and path are plain text.
void text_component(t_fpviewer *x, symbol *colname, void *row, long *kind, long *options)
{
    *kind = read_only(x, row) ? cellkind_none : cellkind_text;
    *options = is(colname, "name") ? 1 : 25;
}

// The check box is given for read-only slots too; set_flag is what drops a click on them.
void check_component(t_fpviewer *, symbol *, void *, long *kind, long *options)
{
    *kind = cellkind_checkbox;
    *options = 0;
}

// An edit that brings no symbol, or no value at all, becomes the empty symbol, so the owner is
// handed a symbol in each case.
symbol *text_value(long count, atom *value)
{
    return count > 0 && atom_gettype(value) == AT_SYMBOL ? atom_getsym(value) : _common_symbols->s_empty;
}

// Shared by the name and path columns, which differ just in the message sent. The row handle
// already is the slot number, so it is passed on as it is.
void set_text(t_fpviewer *x, void *row, const char *message, long count, atom *value)
{
    object *owner = slots_owner(x);
    if (!owner || read_only(x, row))
        return;
    object_method(owner, gensym(message), row, text_value(count, value));
    // The owner may add or drop slots in answer to an edit, so the rows are counted again and not
    // just redrawn.
    vorl::views::filepreferences::refresh_rows(&x->box.b_ob);
}

void name_setvalue(t_fpviewer *x, symbol *, void *row, long count, atom *value)
{
    set_text(x, row, "pathslot_setname", count, value);
}

void path_setvalue(t_fpviewer *x, symbol *, void *row, long count, atom *value)
{
    set_text(x, row, "pathslot_setpath", count, value);
}

// Changes one bit and keeps the others, since the owner takes the flags as a whole.
void set_flag(t_fpviewer *x, void *row, long bit, long count, atom *value)
{
    object *owner = slots_owner(x);
    if (!owner || read_only(x, row))
        return;
    const long on = count > 0 && atom_getlong(value) ? bit : 0;
    // With flags 0x101, turning subfolders off gives 0x101 & ~1 = 0x100, and turning embedded off
    // gives 0x101 & ~0x100 = 1.
    const long flags = (flags_of(owner, slot_of(row), bit == 1 ? 1 : 0) & ~bit) | on;
    object_method(owner, gensym("pathslot_setflags"), row, reinterpret_cast<void *>(static_cast<intptr_t>(flags)));
    vorl::views::filepreferences::refresh_rows(&x->box.b_ob);
}

void recursive_setvalue(t_fpviewer *x, symbol *, void *row, long count, atom *value) { set_flag(x, row, 1, count, value); }

void includeincollective_setvalue(t_fpviewer *x, symbol *, void *row, long count, atom *value)
{
    set_flag(x, row, kEmbedded, count, value);
}

// Answers the table's "doubleclick", "selected" and "unselected" messages where no action is
// wanted.
void fpviewer_nothing(t_fpviewer *) {}

}  // namespace

void fpviewer_initclass()
{
    if (g_fpviewer_class)
        return;
    vorlclass *c = class_new("fpviewer", as_method(fpviewer_new), as_method(fpviewer_free), sizeof(t_fpviewer),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, BOXF_FONTATTRS);
    // The table finds these by name. The "_rowcomponent" and "_setvalue" names must match those
    // makedataview builds from kColumns, so a new editable column needs its pair here.
    const std::pair<method, const char *> direct[] = {
        {as_method(fpviewer_notify), "notify"},
        {as_method(fpviewer_newpatcherview), "newpatcherview"},
        {as_method(fpviewer_freepatcherview), "freepatcherview"},
        {as_method(fpviewer_containersizechange), "containersizechange"},
        {as_method(getcelltext), "getcelltext"},
        {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcelltextcolor), "getcelltextcolor"},
        {as_method(text_component), "name_rowcomponent"},
        {as_method(text_component), "path_rowcomponent"},
        {as_method(check_component), "recursive_rowcomponent"},
        {as_method(check_component), "includeincollective_rowcomponent"},
        {as_method(name_setvalue), "name_setvalue"},
        {as_method(path_setvalue), "path_setvalue"},
        {as_method(recursive_setvalue), "recursive_setvalue"},
        {as_method(includeincollective_setvalue), "includeincollective_setvalue"},
        {as_method(fpviewer_nothing), "doubleclick"},
        {as_method(fpviewer_nothing), "selected"},
        {as_method(fpviewer_nothing), "unselected"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    vorl::views::dataview::box_table_addattribute(c, offsetof(t_fpviewer, dv));
    // The setter set_owner replaces plain storing, because the table is built when the owner
    // arrives.
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr,
                                                           as_method(set_owner), offsetof(t_fpviewer, owner))));
    class_addattr(c, static_cast<object *>(attr_offset_new("rowheight", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_fpviewer, rowheight))));
    class_attr_addattr_parse(c, "rowheight", "default", _common_symbols->s_float64, 0, "14");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    // Set last: fpviewer_new refuses to make a box while this is null, and the guard above uses it
    // to register once.
    g_fpviewer_class = c;
}

namespace vorl::views::filepreferences {

// Rows 1 to n for the owner's n slots: those beyond are deleted from the last, the missing added, all
// redrawn.
void refresh_rows(object *viewer)
{
    auto *x = reinterpret_cast<t_fpviewer *>(viewer);
    if (!x || !x->dv)
        return;
    object *owner = slots_owner(x);
    // With no owner the count is 0, so all rows go.
    const long n = owner ? static_cast<long>(reinterpret_cast<intptr_t>(object_method(owner, gensym("pathslot_getprefsize"))))
                         : 0;
    // From 5 rows to 3 this deletes rows 5 and 4; from 3 to 5 the next loop adds rows 4 and 5. At
    // most one of the two loops runs, and x->rows ends equal to n unless n is negative.
    for (; x->rows > n; --x->rows)
        jdataview_deleterow(x->dv, row_of(x->rows));
    for (; x->rows < n; ++x->rows)
        jdataview_addrow(x->dv, row_of(x->rows + 1));
    // Also needed when the count is unchanged, since an edit alters what the existing rows show.
    // The null row stands for all rows.
    jdataview_redrawrow(x->dv, nullptr);
}

}  // namespace vorl::views::filepreferences
