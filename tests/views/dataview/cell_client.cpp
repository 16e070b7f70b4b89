// cell_client.cpp: the test client of the dataview's tests.
#include "cell_client.h"

#include <cstdio>
#include <initializer_list>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Every client shares this one set of tables, since the message functions below leave their client
// argument unused. A test fills it through cell_tables(), the functions read it or append to it,
// and clear_cell_client() has to run between tests, or entries carry over from one to the next.
CellTables s_tables;

// Undoes row() from the header: the pointer is the number itself and must not be dereferenced.
long number(void *row) { return reinterpret_cast<long>(row); }

void getcelltext(CellClient *, symbol *column, void *row, char *text, long size)
{
    auto found = s_tables.texts.find({column->name, number(row)});
    // A cell without an entry leaves the caller's buffer untouched. Longer texts are cut to size -
    // 1 characters and a terminator.
    if (found != s_tables.texts.end())
        std::snprintf(text, static_cast<size_t>(size), "%s", found->second.c_str());
}

void getcellvalue(CellClient *, symbol *column, void *row, long *count, atom *value)
{
    // The map's operator[] inserts 0.0 for a cell the test did not fill, so reading a missing
    // value yields 0 and adds an entry.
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
        // The end drops the innermost record, so it must follow a matching start: pop_back needs a
        // non-empty vector.
        s_tables.records.pop_back();
        return;
    }
    s_tables.records.push_back(record);
    // Called after the push, so the hook may start another sort: that record goes on top and is
    // popped before the outer one is read again.
    if (s_tables.on_sort_start)
        s_tables.on_sort_start(record);
}

// Called as a comparison: the two rows, no client.
long byvalue(void *a, void *b)
{
    // With no client passed, the record comes from the shared stack, which makes this valid only
    // between a sort's start and its end.
    t_jdv_sortrecord *record = s_tables.records.back();
    s_tables.directions_read.push_back(record->forward);
    const std::string column = jcolumn_getname(record->column)->name;
    const double va = s_tables.values[{column, number(a)}];
    const double vb = s_tables.values[{column, number(b)}];
    // Equal values give 1 in both directions. For 2 against 5 the result is 1 forward and 0
    // backward.
    return record->forward ? va <= vb : va >= vb;
}

long returnkey(CellClient *, void *row)
{
    s_tables.heard.push_back("returnkey " + std::to_string(number(row)));
    // Row 3 answers 30, so a test can tell this result from the row number.
    return number(row) * 10;
}

void setcontainedcomponent(object *, object *box, void *component) { s_tables.placed.emplace_back(box, component); }

struct Method {
    method fn;
    const char *selector;
};

// A class in "nobox" with the methods, made the first time.
vorlclass *nobox_class(const char *name, long size, std::initializer_list<Method> methods)
{
    vorlclass *made = class_new(name, nullptr, nullptr, size, nullptr, 0);
    for (const Method &m : methods)
        class_addmethod(made, m.fn, m.selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, made);
    return made;
}

vorlclass *patcher_view_class()
{
    // The static local builds the class on the first call, and later calls return the same
    // pointer.
    static vorlclass *const c = nobox_class("dataview.patcherview", sizeof(object),
                                            {{as_method(setcontainedcomponent), "setcontainedcomponent"}});
    return c;
}

vorlclass *client_class()
{
    // Functions with different parameter lists all become the one type "method", so the compiler
    // no longer checks them: each list must match what is sent under its selector.
    static vorlclass *const c = nobox_class(
        "dataview.cellclient", sizeof(CellClient),
        {{as_method(getcelltext), "getcelltext"}, {as_method(getcellvalue), "getcellvalue"},
         {as_method(selected), "selected"}, {as_method(selectedrow), "selectedrow"},
         {as_method(unselected), "unselected"}, {as_method(sortdata), "sortdata"},
         {as_method(byvalue), "byvalue"}, {as_method(returnkey), "returnkey"}});
    return c;
}

}  // namespace

object *make_cell_client() { return static_cast<object *>(object_alloc(client_class())); }
object *make_patcher_view() { return static_cast<object *>(object_alloc(patcher_view_class())); }
CellTables &cell_tables() { return s_tables; }
// Assigning a fresh value also drops the on_sort_start hook with whatever it captured. The record
// pointers are forgotten, not freed.
void clear_cell_client() { s_tables = CellTables{}; }

}  // namespace vorl::test
