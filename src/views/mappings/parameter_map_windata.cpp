// parameter_map_windata.cpp: the mappings table: its columns, what it answers its widget about a cell
// of a mapping, an edit of a cell applied to the patcher's mappings as an undoable edit, the row of the
// edited mapping selected again once the rows follow, and the selected row told to the window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/base/method_cast.h"
#include "views/mappings/parameter_map_window.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace vp = vorl::views::parameters;
namespace vm = vorl::views::mappings;

// Null until parameter_map_windata_initclass has registered the class; windata_new refuses to
// build a table before that.
vorlclass *g_windata_class = nullptr;

// The order is that of kColumns, because col_of turns an index in that array straight into an
// enumerator. A column added or moved in one must be added or moved in the other, with none kept
// last as the answer for an unknown name.
enum class Col { active, type, source, parameter, min, zaz, exponent, steps, relative, trigger, pickup, none };

// One column's fixed setup, handed to the data view by add_columns. The name is also the key by
// which the cell methods recognise the column, whereas the label is just the text shown, after
// translation.
struct ColumnSpec {
    const char *name;
    const char *label;
    long width;
    bool numeric;
    bool hideable;
    bool hidden;
};

// The three mode columns are numeric because getcellvalue answers their menu index, not the name
// shown in the cell. The type column starts out hidden but is hideable, so it is still created
// along with the others.
constexpr ColumnSpec kColumns[] = {
    {"active", "On", 30, false, false, false},
    {"type", "Type", 40, false, true, true},
    {"source", "Source", 60, false, false, false},
    {"parameter", "Parameter", 60, false, false, false},
    {"min", "Min.", 50, true, false, false},
    {"zaz", "Zaz.", 50, true, false, false},
    {"exponent", "Exponent", 50, true, true, false},
    {"steps", "Steps", 40, true, true, false},
    {"relative", "Relative Mode", 70, true, true, false},
    {"trigger", "Trigger Mode", 70, true, true, false},
    {"pickup", "Pickup Mode", 70, true, true, false},
};

// Symbols are compared by pointer, which works because gensym gives the same symbol for the same
// text. For example "zaz" is found at index 5 and becomes Col::zaz; a null or unknown name gives
// Col::none, which the callers treat as a cell without content.
Col col_of(symbol *name)
{
    if (!name)
        return Col::none;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (name == gensym(kColumns[i].name))
            return static_cast<Col>(i);
    return Col::none;
}

// The names of each mode column's menu, in index order.
const std::vector<const char *> &mode_names(Col c)
{
    static const std::vector<const char *> relative{"Off", "Quelt User / Arturia REL 2", "Arturia REL 1",
                                                    "Arturia REL 3"};
    static const std::vector<const char *> trigger{"Toggle", "Momentary Switch", "Cycle", "Retrigger"};
    static const std::vector<const char *> pickup{"Off", "Pickup", "Scale"};
    static const std::vector<const char *> none;
    return c == Col::relative ? relative : c == Col::trigger ? trigger : c == Col::pickup ? pickup : none;
}

// Meant for the three mode columns: a column other than relative or trigger falls through to the
// pickup value, so callers test the column first.
long mode_of(const _parameter_mapinfo &r, Col c)
{
    return c == Col::relative ? r.relative : c == Col::trigger ? r.trigger : r.pickup;
}

bool is_mode(Col c) { return c == Col::relative || c == Col::trigger || c == Col::pickup; }

// A switch source (keys, notes) has no exponent and no steps; only relative sources take a relative mode.
bool cell_disabled(const _parameter_mapinfo &r, Col c)
{
    // Bit 1 of the flags marks a switch source and bit 2 a relative one. With flags 1 the
    // exponent, steps and relative cells are all disabled; with flags 0 just the relative cell is;
    // with flags 2 none is.
    return ((c == Col::exponent || c == Col::steps) && (r.flags & 1)) || (c == Col::relative && !(r.flags & 2));
}

void add_columns(t_jdataview *dv)
{
    for (const ColumnSpec &spec : kColumns) {
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(spec.name), nullptr);
        jcolumn_setlabel(c, gensym_tr(spec.label));
        jcolumn_setwidth(c, spec.width);
        jcolumn_setnumeric(c, spec.numeric ? 1 : 0);
        jcolumn_sethideable(c, spec.hideable ? 1 : 0);
        jcolumn_setvisible(c, spec.hidden ? 0 : 1);
        jcolumn_setsortable(c, 1);
        jcolumn_setdraggable(c, 0);
        // The message names set on the column here must match those registered in
        // parameter_map_windata_initclass, or the column's cells lose their editor kind, their
        // edits or their text colour.
        jcolumn_setrowcomponentmsg(c, gensym("map_rowcomponent"));
        jcolumn_setvaluemsg(c, gensym("map_setvalue"), nullptr, nullptr);
        jcolumn_setcelltextcolormsg(c, gensym("getcelltextcolor"));
    }
}

void reselect_now(t_parameter_map_windata *x);

void *windata_new(symbol *, long argc, atom *argv)
{
    if (!g_windata_class)
        return nullptr;
    auto *x = static_cast<t_parameter_map_windata *>(object_alloc(g_windata_class));
    if (!x)
        return nullptr;
    // The fields are cleared and the deferred reselect made before the step that can fail, so that
    // windata_free finds a defined state when the object is freed early.
    x->guard = 0;
    x->reselect_type = x->reselect_src = x->reselect_dst = x->reselect_column = nullptr;
    x->reselect = qelem_new(x, as_method(reselect_now));
    if (vp::table_box_new(&x->head, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    vp::table_box_make_dataview(&x->head);
    jdataview_setcanselectmultiple(x->head.dv, 1);
    jdataview_setcolumnheadercluemsg(x->head.dv, gensym("columnclue"));
    add_columns(x->head.dv);
    jbox_ready(&x->head.box);
    return x;
}

void windata_free(t_parameter_map_windata *x)
{
    // The deferred reselect goes before the box, since a pending reselect_now would still read the
    // data view in the head.
    if (x->reselect)
        qelem_free(x->reselect);
    x->reselect = nullptr;
    vp::table_box_free(&x->head);
}

std::string cell_text(const _parameter_mapinfo &r, Col c)
{
    // This text stays when the column is unknown or a mode index lies outside its menu. A pickup
    // value of 2 shows "Scale", while 3 has no name and leaves the word standing.
    char text[256] = "INVALID";
    switch (c) {
        case Col::active: std::snprintf(text, sizeof text, "%d", r.active); break;
        case Col::type:
            // A source type that is null or no longer verifies shows as an empty cell, and its
            // name is not read.
            std::snprintf(text, sizeof text, "%s",
                          r.srctype && parameter_map_global_verify_srctype(r.srctype) ? r.srctype->name : "");
            break;
        case Col::source: {
            symbol *readable = parameter_map_readablesrcname_fromsrcname(r.srctype, r.srcname);
            std::snprintf(text, sizeof text, "%s", readable ? readable->name : "");
            break;
        }
        case Col::parameter: std::snprintf(text, sizeof text, "%s", r.dstname ? r.dstname->name : ""); break;
        // Rounded to three decimals for display: 0.12345 shows as 0.123, while getcellvalue hands
        // out the unrounded number.
        case Col::min: std::snprintf(text, sizeof text, "%0.3f", r.min); break;
        case Col::zaz: std::snprintf(text, sizeof text, "%0.3f", r.zaz); break;
        case Col::exponent: std::snprintf(text, sizeof text, "%0.3f", r.scale); break;
        case Col::steps: std::snprintf(text, sizeof text, "%ld", static_cast<long>(r.steps)); break;
        case Col::relative:
        case Col::trigger:
        case Col::pickup: {
            const auto &names = mode_names(c);
            const long index = mode_of(r, c);
            if (index >= 0 && index < static_cast<long>(names.size()))
                std::snprintf(text, sizeof text, "%s", str_tr(names[static_cast<size_t>(index)]));
            break;
        }
        case Col::none: break;
    }
    return text;
}

// The buffer is left untouched when the row no longer resolves to a mapping; longer text is cut to
// fit size, terminator included.
void getcelltext(t_parameter_map_windata *x, symbol *colname, void *row, char *text, long size)
{
    _parameter_mapinfo r{};
    if (!text || size <= 0 || !vm::map_row_resolve(x, row, &r))
        return;
    std::snprintf(text, static_cast<size_t>(size), "%s", cell_text(r, col_of(colname)).c_str());
}

void getcellvalue(t_parameter_map_windata *x, symbol *colname, void *row, long *count, atom *values)
{
    _parameter_mapinfo r{};
    // On entry count is the room in values, and at least one atom is needed. On return it is 1, or
    // 0 for an unknown column.
    if (!count || !values || *count < 1 || !vm::map_row_resolve(x, row, &r))
        return;
    *count = 1;
    switch (const Col c = col_of(colname)) {
        case Col::active: atom_setlong(values, r.active ? 1 : 0); break;
        case Col::type: atom_setsym(values, r.srctype); break;
        case Col::source: {
            symbol *readable = parameter_map_readablesrcname_fromsrcname(r.srctype, r.srcname);
            atom_setsym(values, readable ? readable : _common_symbols->s_empty);
            break;
        }
        case Col::parameter: atom_setsym(values, r.dstname); break;
        case Col::min: atom_setfloat(values, r.min); break;
        case Col::zaz: atom_setfloat(values, r.zaz); break;
        case Col::exponent: atom_setfloat(values, r.scale); break;
        case Col::steps: atom_setlong(values, static_cast<long>(r.steps)); break;
        case Col::relative:
        case Col::trigger:
        case Col::pickup: atom_setlong(values, mode_of(r, c)); break;
        case Col::none: *count = 0; break;
    }
}

void getcellmenu(t_parameter_map_windata *x, symbol *colname, void *row, long *count, atom **items, char **enabled,
                 long *current)
{
    _parameter_mapinfo r{};
    const Col c = col_of(colname);
    if (!count || !items || !is_mode(c) || !vm::map_row_resolve(x, row, &r))
        return;
    // The caller gets a pointer to this shared array, so the items hold until the next call fills
    // it again. Four is the length of the longest mode menu; a fifth name in mode_names needs a
    // larger array here.
    static atom held[4];
    const auto &names = mode_names(c);
    for (size_t i = 0; i < names.size(); ++i)
        atom_setsym(&held[i], gensym_tr(names[i]));
    *count = static_cast<long>(names.size());
    *items = held;
    if (enabled)
        *enabled = nullptr;
    if (current)
        *current = mode_of(r, c);
}

long getcelleditable(t_parameter_map_windata *x, symbol *colname, void *row)
{
    _parameter_mapinfo r{};
    const Col c = col_of(colname);
    // The source type follows from the mapping and is never edited in the table; apply_edit
    // refuses the same two columns.
    if (c == Col::type || c == Col::none || !vm::map_row_resolve(x, row, &r))
        return 0;
    return cell_disabled(r, c) ? 0 : 1;
}

void getcelltextcolor(t_parameter_map_windata *x, symbol *colname, void *row, t_jrgba *color)
{
    _parameter_mapinfo r{};
    // The colour is written for disabled cells alone; for others it keeps what the caller put
    // there.
    if (color && vm::map_row_resolve(x, row, &r) && cell_disabled(r, col_of(colname)))
        jcolor_getcolor(gensym("inspector_disabled_text"), color, nullptr);
}

void *getrowobject(t_parameter_map_windata *x, void *row)
{
    // Resolving refreshes the record stored inside the row, and the pointer returned is to that
    // record. It therefore belongs to the row and lives no longer than it.
    return vm::map_row_resolve(x, row) ? &static_cast<t_parameter_map_row *>(row)->record : nullptr;
}

void rowcomponent(t_parameter_map_windata *, symbol *colname, void *, long *kind, long *options)
{
    // The answer depends on the column alone, so a disabled cell has the same kind as its
    // neighbours; getcelleditable is what blocks it.
    const Col c = col_of(colname);
    if (kind)
        *kind = c == Col::active ? cellkind_checkbox : is_mode(c) ? cellkind_menu : cellkind_text;
    // The menu is asked to report an index, because apply_edit reads a mode edit as a number and
    // stores it as the mode.
    if (options)
        *options = is_mode(c) ? menuflag_index : (c == Col::source || c == Col::parameter) ? textflag_onesymbol : 0;
}

// The edited mapping's row is selected once the rows follow the edit: later, as the table tells the
// window only after the edit is over.
void reselect_row(t_parameter_map_windata *x, const _parameter_mapinfo &r, symbol *column)
{
    // The mapping is remembered by its names and not by a row pointer, as the rows may be replaced
    // before reselect_now runs. A second edit before then overwrites these fields, so the last
    // edited mapping is the one selected.
    x->reselect_type = r.srctype;
    x->reselect_src = r.srcname;
    x->reselect_dst = r.dstname;
    x->reselect_column = column;
    qelem_set(x->reselect);
}

void reselect_now(t_parameter_map_windata *x)
{
    void **rows = jdataview_getallrows(x->head.dv);
    // The array ends with a null entry and may itself be null. Rows whose mapping is gone fail to
    // resolve and are passed over; if none matches, the selection stays as it is.
    for (void **row = rows; row && *row; ++row) {
        _parameter_mapinfo r{};
        if (vm::map_row_resolve(x, *row, &r) && r.srctype == x->reselect_type && r.srcname == x->reselect_src &&
            r.dstname == x->reselect_dst) {
            jdataview_selectcell(x->head.dv, x->reselect_column, *row);
            break;
        }
    }
    // The array of rows is this function's to free; the rows themselves are not.
    sysmem_freeptr(rows);
}

// A typed cell arrives as a symbol and is parsed from its start: "2.5" gives 2.5, "2.5x" also 2.5,
// and text that doesn't begin with a number gives 0.
double number_of(long argc, atom *argv)
{
    if (argc < 1)
        return 0;
    if (atom_gettype(argv) == AT_SYMBOL)
        return std::strtod(atom_getsym(argv)->name, nullptr);
    return atom_getfloat(argv);
}

void apply_edit(t_parameter_map_windata *x, symbol *colname, void *row, long argc, atom *argv)
{
    object *patcher = vm::map_table_patcher(x);
    _parameter_mapinfo r{};
    const Col c = col_of(colname);
    // The row is resolved first, so r holds the mapping as the patcher has it now and serves below
    // as the old state that the update calls are given.
    if (!patcher || c == Col::type || c == Col::none || argc < 1 || !vm::map_row_resolve(x, row, &r))
        return;
    if (c == Col::source || c == Col::parameter) {
        symbol *name = atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
        _parameter_mapinfo *moved = nullptr;
        if (!name || parameter_map_updatesrcdst(patcher, &r, name, c == Col::parameter ? 1 : 0, &moved) != 0) {
            // The old text returns.
            jdataview_redrawcell(x->head.dv, colname, row);
            return;
        }
        _parameter_mapinfo now{};
        // Mappings are looked up by source type and parameter. After a parameter edit the mapping
        // is found under the new name, after a source edit under the unchanged one; the record
        // read back then carries the current source name for the reselect.
        symbol *dst = c == Col::parameter ? name : r.dstname;
        if (parameter_map_getmapping(patcher, r.srctype, dst, &now) == 0)
            reselect_row(x, now, colname);
        return;
    }
    if (c == Col::active) {
        if (parameter_map_active(patcher, &r, atom_getlong(argv) != 0 ? 1 : 0) == 0)
            reselect_row(x, r, colname);
        return;
    }
    // Starting from a full copy changes one field and carries the others over; the update call
    // receives both the old and the new record.
    _parameter_mapinfo changed = r;
    const double value = number_of(argc, argv);
    switch (c) {
        case Col::min: changed.min = value; break;
        case Col::zaz: changed.zaz = value; break;
        case Col::exponent: changed.scale = value; break;
        // The conversion drops the fraction, so 3.9 typed as steps becomes 3.
        case Col::steps: changed.steps = static_cast<int64_t>(value); break;
        case Col::relative: changed.relative = static_cast<int32_t>(value); break;
        case Col::trigger: changed.trigger = static_cast<int32_t>(value); break;
        case Col::pickup: changed.pickup = static_cast<int32_t>(value); break;
        default: return;
    }
    if (parameter_map_updatemap(patcher, &r, &changed) == 0)
        reselect_row(x, changed, colname);
}

void setvalue(t_parameter_map_windata *x, symbol *colname, void *row, long argc, atom *argv)
{
    // An edit that arrives for this table while another is still being applied is dropped, which
    // keeps apply_edit from being re-entered through the messages it sets off.
    if (x->guard)
        return;
    x->guard = 1;
    apply_edit(x, colname, row, argc, argv);
    x->guard = 0;
}

// The window makes the selected row's parameter the learning focus.
void selectedrow(t_parameter_map_windata *x, void *row)
{
    _parameter_mapinfo r{};
    // The parameter name is read from the freshly resolved mapping; a row that no longer resolves
    // sends no notification.
    if (vm::map_row_resolve(x, row, &r))
        object_notify(x, gensym("selectedrow"), r.dstname);
}

void unselected(t_parameter_map_windata *x) { object_notify(x, gensym("unselected"), nullptr); }

}  // namespace

namespace vorl::views::mappings {

object *map_table_patcher(t_parameter_map_windata *x)
{
    // The patcher belongs to the window that owns the table. Null comes back when there is no
    // table, owner or patcher, and the cell methods then do nothing because map_row_resolve fails.
    auto *window = reinterpret_cast<t_parameter_map_window *>(x ? x->head.owner : nullptr);
    return window ? window->patcher : nullptr;
}

bool map_row_resolve(t_parameter_map_windata *x, void *row, _parameter_mapinfo *out)
{
    auto *key = static_cast<t_parameter_map_row *>(row);
    object *patcher = map_table_patcher(x);
    // Source type and parameter form the row's key, without the source name, so a row still
    // resolves after its source has been changed. The lookup writes into the row's own record,
    // which out then copies; callers who want just the refresh or the yes or no leave out null.
    if (!key || !patcher || parameter_map_getmapping(patcher, key->srctype, key->dstname, &key->record) != 0)
        return false;
    if (out)
        *out = key->record;
    return true;
}

}  // namespace vorl::views::mappings

void parameter_map_windata_initclass()
{
    // Repeated calls do nothing, so the class is registered once.
    if (g_windata_class)
        return;
    vorlclass *c = vp::table_box_class("parameter_map_windata", as_method(windata_new), as_method(windata_free),
                                       sizeof(t_parameter_map_windata));
    // These are the names by which the data view and its columns reach the functions above;
    // renaming one means changing the matching name in add_columns where it is set there.
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},           {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcellmenu), "getcellmenu"},           {as_method(getcelleditable), "getcelleditable"},
        {as_method(getcelltextcolor), "getcelltextcolor"}, {as_method(getrowobject), "getrowobject"},
        {as_method(rowcomponent), "map_rowcomponent"},     {as_method(setvalue), "map_setvalue"},
        {as_method(selectedrow), "selectedrow"},           {as_method(unselected), "unselected"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    // Set last, so windata_new cannot allocate from a class whose methods are not yet in place.
    g_windata_class = c;
}
