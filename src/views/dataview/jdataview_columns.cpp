// jdataview_columns.cpp: a dataview's columns: adding (in front of a named one), deleting, moving,
// finding them by name, id or shown position, and saving and restoring their widths.
#include <algorithm>

#include "views/dataview/jdataview_record.h"
#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::DataViewView;

// Makes a column and enters it in the ordered list and in both indexes before the views are told,
// so a view can look it up while handling the notification. The count goes up after that. If the
// name is already taken, the name index points to the new column, while the older one stays in the
// list and is still found by id. Returns null if no column could be made.
t_jcolumn *add(t_jdataview *dv, symbol *name, symbol *before, bool hidden)
{
    t_jcolumn *c = jcolumn_new();
    if (!c)
        return nullptr;
    c->dataview = dv;
    c->name = name;
    c->insertbefore = before;
    auto &columns = dv->parts->columns;
    // With columns a, b, c, adding before b gives a, new, b, c. A null name, or one no column has,
    // puts the new column at the end.
    t_jcolumn *next = before ? jdataview_getnamedcolumn(dv, before) : nullptr;
    columns.insert(next ? std::find(columns.begin(), columns.end(), next) : columns.end(), c);
    dv->parts->columns_by_name[name] = c;
    dv->parts->columns_by_id[c->id] = c;
    // Written directly and not through set_hidden, which would send "visibilitychanged" for a
    // column the views have not heard of yet.
    c->hidden = hidden ? 1 : 0;
    dvs::notify(dv, hidden ? "columnadded_hidden" : "columnadded", c);
    ++dv->numcolumns;
    return c;
}

// Tells the views when the hidden flag changes.
void set_hidden(t_jcolumn *c, bool hidden)
{
    if (static_cast<bool>(c->hidden) == hidden)
        return;
    c->hidden = hidden ? 1 : 0;
    dvs::notify(c->dataview, "visibilitychanged", c);
    // Besides the attached views, objects listening to the dataview itself are told. This does not
    // pass through jdataview_notifycomponents, so suspending the views does not stop it.
    object_notify(c->dataview, gensym("visibilitychanged"), c);
}

}  // namespace

namespace vorl::views::dataview {

long column_id(t_jdataview *dv, symbol *name) { return jdataview_colname2id(dv, name); }

}  // namespace vorl::views::dataview

t_jcolumn *jdataview_addcolumn(t_jdataview *dv, symbol *name, symbol *before) { return add(dv, name, before, false); }
t_jcolumn *jdataview_addcolumn_hidden(t_jdataview *dv, symbol *name, symbol *before)
{
    return add(dv, name, before, true);
}

// The views are told while the column is still listed and indexed, so they can still ask about it.
// The pointers the dataview keeps to it are cleared before it is freed at the end. A column that
// is not in this dataview is ignored and not freed.
void jdataview_deletecolumn(t_jdataview *dv, t_jcolumn *column)
{
    auto &columns = dv->parts->columns;
    auto found = std::find(columns.begin(), columns.end(), column);
    if (found == columns.end())
        return;
    dvs::notify(dv, "columndeleted", column);
    columns.erase(found);
    --dv->numcolumns;
    // The name may by now belong to a newer column added under the same name; its entry must then
    // stay.
    if (auto named = dv->parts->columns_by_name.find(column->name);
        named != dv->parts->columns_by_name.end() && named->second == column)
        dv->parts->columns_by_name.erase(named);
    dv->parts->columns_by_id.erase(column->id);
    // Goes through the setter, where the two fields below are simply cleared.
    if (dv->searchcolumn == column)
        jdataview_setsearchcolumn(dv, nullptr);
    if (dv->returnkeycolumn == column)
        dv->returnkeycolumn = nullptr;
    if (dv->pendingsortcolumn == column)
        dv->pendingsortcolumn = nullptr;
    object_free(column);
}

void jdataview_colname_delete(t_jdataview *dv, symbol *name)
{
    if (t_jcolumn *c = jdataview_getnamedcolumn(dv, name))
        jdataview_deletecolumn(dv, c);
    else
        error("jdataview: no column %s to delete", name ? name->name : "");
}

// The index is the place the column has once the move is done: in a, b, c, d, moving a to 2 gives
// b, c, a, d. A column not in the list is ignored.
void jdataview_movecolumn(t_jdataview *dv, t_jcolumn *column, long index)
{
    auto &columns = dv->parts->columns;
    auto found = std::find(columns.begin(), columns.end(), column);
    if (found == columns.end())
        return;
    const bool inside = index >= 0 && index < static_cast<long>(columns.size());
    column->insertbefore = inside ? columns[static_cast<size_t>(index)]->name : nullptr;
    columns.erase(found);
    // Clamped after the erase, when the list is one shorter, so that its size is the last valid
    // place. With four columns, an index of 9 becomes 3, the end.
    index = std::clamp(index, 0L, static_cast<long>(columns.size()));
    columns.insert(columns.begin() + index, column);
    dvs::notify(dv, "columnmoved", column);
}

// Uses find and not the index operator, which would insert an empty entry for an unknown name.
t_jcolumn *jdataview_getnamedcolumn(t_jdataview *dv, symbol *name)
{
    auto found = dv->parts->columns_by_name.find(name);
    return found == dv->parts->columns_by_name.end() ? nullptr : found->second;
}

// Asks the first view which column it shows at this position, since the shown order can differ
// from the stored one. With no view, or an id the dataview does not know, the position counts in
// the stored list, which includes hidden columns. Outside that list the result is null.
t_jcolumn *jdataview_getnthcolumn(t_jdataview *dv, long position)
{
    if (DataViewView *view = dvs::first_view(dv))
        if (t_jcolumn *shown = jdataview_id2column(dv, view->columnIdAt(position)))
            return shown;
    auto &columns = dv->parts->columns;
    return position >= 0 && position < static_cast<long>(columns.size()) ? columns[static_cast<size_t>(position)]
                                                                          : nullptr;
}

t_jcolumn *jdataview_id2column(t_jdataview *dv, long id)
{
    auto found = dv->parts->columns_by_id.find(id);
    return found == dv->parts->columns_by_id.end() ? nullptr : found->second;
}

symbol *jdataview_id2colname(t_jdataview *dv, long id)
{
    t_jcolumn *c = jdataview_id2column(dv, id);
    return c ? c->name : nullptr;
}

// Gives -1 for a null name as well as for an unknown one.
long jdataview_colname2id(t_jdataview *dv, symbol *name)
{
    t_jcolumn *c = name ? jdataview_getnamedcolumn(dv, name) : nullptr;
    return c ? c->id : -1;
}

// Also -1 when no view is attached, as visibility is something the view knows.
long jdataview_column2visibleindex(t_jdataview *dv, t_jcolumn *column)
{
    DataViewView *view = dvs::first_view(dv);
    return view ? view->visibleIndexOf(column) : -1;
}

int32_t jdataview_getnumcolumns(t_jdataview *dv) { return static_cast<int32_t>(dv->numcolumns); }
void jdataview_colname_setvisible(t_jdataview *, symbol *, long) {}
long jdataview_colname_getvisible(t_jdataview *, symbol *) { return 1; }

// The dictionary is created even when there is no view to fill it, and the caller takes it over.
// What was in *widths before is overwritten, not freed.
void jdataview_savecolumnwidths(t_jdataview *dv, _dictionary **widths)
{
    *widths = dictionary_new();
    if (DataViewView *view = dvs::first_view(dv))
        view->saveColumnWidths(*widths);
}

// A stored width of 0 means hidden. With name = 120 and size = 0, the first is shown at 120 and
// the second is hidden, keeping its own width for when it is shown again. Columns the dictionary
// does not mention stay as they are.
void jdataview_restorecolumnwidths(t_jdataview *dv, _dictionary *widths)
{
    long count = 0;
    symbol **keys = nullptr;
    if (!widths || dictionary_getkeys_ordered(widths, &count, &keys) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        t_jcolumn *c = jdataview_getnamedcolumn(dv, keys[i]);
        long width = 0;
        // Entries for columns that no longer exist, or whose value cannot be read as a long, are
        // skipped and the rest still apply.
        if (!c || dictionary_getlong(widths, keys[i], &width) != 0)
            continue;
        set_hidden(c, width == 0);
        if (width != 0)
            jcolumn_setwidth(c, width);
    }
    // The key array was allocated for this call and must be handed back; the early return above
    // comes before there is one to free.
    dictionary_freekeys(widths, count, keys);
}
