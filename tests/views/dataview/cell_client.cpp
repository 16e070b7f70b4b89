// cell_client.cpp: the test client of the dataview's tests.
#include "cell_client.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

CellTables s_tables;

long number(void *row) { return reinterpret_cast<long>(row); }

void getcelltext(CellClient *, symbol *column, void *row, char *text, long size)
{
    auto found = s_tables.texts.find({column->name, number(row)});
    if (found != s_tables.texts.end())
        std::snprintf(text, static_cast<size_t>(size), "%s", found->second.c_str());
}

void getcellvalue(CellClient *, symbol *column, void *row, long *count, atom *value)
{
    atom_setfloat(value, s_tables.values[{column->name, number(row)}]);
    *count = 1;
}

void selected(CellClient *, symbol *column, void *row)
{
    s_tables.heard.push_back("selected " + std::string(column->name) + " " + std::to_string(number(row)));
}

void selectedrow(CellClient *, void *row) { s_tables.heard.push_back("selectedrow " + std::to_string(number(row))); }
void unselected(CellClient *) { s_tables.heard.push_back("unselected"); }

void sortdata(CellClient *, symbol *column, t_jdv_sortrecord *record)
{
    s_tables.heard.push_back("sortdata " + std::string(column->name) + (record ? " start" : " end"));
    if (!record) {
        s_tables.records.pop_back();
        return;
    }
    s_tables.records.push_back(record);
    if (s_tables.on_sort_start)
        s_tables.on_sort_start(record);
}

// Called as a comparison: the two rows, no client.
long byvalue(void *a, void *b)
{
    t_jdv_sortrecord *record = s_tables.records.back();
    s_tables.directions_read.push_back(record->forward);
    const std::string column = jcolumn_getname(record->column)->name;
    const double va = s_tables.values[{column, number(a)}];
    const double vb = s_tables.values[{column, number(b)}];
    return record->forward ? va <= vb : va >= vb;
}

long returnkey(CellClient *, void *row)
{
    s_tables.heard.push_back("returnkey " + std::to_string(number(row)));
    return number(row) * 10;
}

void setcontainedcomponent(object *, object *box, void *component) { s_tables.placed.emplace_back(box, component); }

vorlclass *patcher_view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dataview.patcherview", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(made, as_method(setcontainedcomponent), "setcontainedcomponent", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

vorlclass *client_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dataview.cellclient", nullptr, nullptr, sizeof(CellClient), nullptr, 0);
        class_addmethod(made, as_method(getcelltext), "getcelltext", AT_DIRECT, 0);
        class_addmethod(made, as_method(getcellvalue), "getcellvalue", AT_DIRECT, 0);
        class_addmethod(made, as_method(selected), "selected", AT_DIRECT, 0);
        class_addmethod(made, as_method(selectedrow), "selectedrow", AT_DIRECT, 0);
        class_addmethod(made, as_method(unselected), "unselected", AT_DIRECT, 0);
        class_addmethod(made, as_method(sortdata), "sortdata", AT_DIRECT, 0);
        class_addmethod(made, as_method(byvalue), "byvalue", AT_DIRECT, 0);
        class_addmethod(made, as_method(returnkey), "returnkey", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

object *make_cell_client() { return static_cast<object *>(object_alloc(client_class())); }
object *make_patcher_view() { return static_cast<object *>(object_alloc(patcher_view_class())); }
CellTables &cell_tables() { return s_tables; }
void clear_cell_client() { s_tables = CellTables{}; }

}  // namespace vorl::test
