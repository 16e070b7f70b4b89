// param_window_state.cpp: reading and writing the parameters window's state file. The file is the
// user's to edit: one larger than 64 KiB, or holding no dictionary, is ignored with a log line, and
// entries of unexpected types are skipped.
#include "views/parameters/param_window_state.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "logging/vorllog.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace vorl::views::parameters {

namespace {

// Moves the window's rectangle and the table's columns and sort between memory and one dictionary
// with the entries "rect" and "state". read_window_state hands the dictionary out, take_rect and
// restore_columns each pick their entry from it and accept null, and write_window_state builds a
// fresh one with the help of columns_state. Reader and writer share nothing but the file name and
// the key strings, so a key changed on one side must be changed on the other.
constexpr const char *kFile = "parameter_window.json";
constexpr std::uintmax_t kLargest = 64 * 1024;

symbol *key(const char *name) { return gensym(name); }

// The class name is compared before the cast, so a number, a null object or an object of another
// class in the user's list gives null and the caller skips that entry.
_dictionary *dictionary_in(const atom *a)
{
    if (atom_gettype(a) != AT_OBJECT || !atom_getobj(a))
        return nullptr;
    auto *o = static_cast<object *>(atom_getobj(a));
    return object_classname(o) == _common_symbols->s_dictionary ? reinterpret_cast<_dictionary *>(o) : nullptr;
}

// The column state: each visible column's name and width in column order, and the sort.
_dictionary *columns_state(t_param_hub_windata *table)
{
    t_jdataview *dv = table->head.dv;
    _dictionary *s = dictionary_new();
    std::vector<atom> columns;
    // In the order the view shows them: with a view, the first positions are its visible columns, the
    // later ones the table's own list again.
    std::set<t_jcolumn *> seen;
    for (long i = 0; i < jdataview_getnumcolumns(dv); ++i) {
        t_jcolumn *c = jdataview_getnthcolumn(dv, i);
        // insert(c).second is false for a column met before, so a column that turns up again in
        // the later positions is written once, at its first place.
        if (!c || !jcolumn_getvisible(c) || !seen.insert(c).second)
            continue;
        _dictionary *entry = dictionary_new();
        dictionary_appendsym(entry, key("name"), jcolumn_getname(c));
        dictionary_appendlong(entry, key("width"), jcolumn_getwidth(c));
        atom a;
        atom_setobj(&a, entry);
        columns.push_back(a);
    }
    // The place in this list is the column's position: restore_columns uses the entry's index as
    // the visible index to move to.
    dictionary_appendatoms(s, key("columns"), static_cast<long>(columns.size()), columns.data());
    // Without a sort column both sort keys stay out, and restore_columns then leaves the table's
    // sort as it is.
    if (t_jcolumn *sort = jdataview_getsortcolumn(dv)) {
        dictionary_appendsym(s, key("sortcolumn"), jcolumn_getname(sort));
        dictionary_appendlong(s, key("sortdirection"), jcolumn_getsortdirection(sort));
    }
    return s;
}

}  // namespace

_dictionary *read_window_state()
{
    short folder = 0;
    if (preferences_path(1, &folder) != 0)
        return nullptr;
    char native[VORL_PATH_CHARS] = "";
    if (path_toabsolutesystempath(folder, kFile, native) != 0)
        return nullptr;
    std::error_code error;
    // With the error_code argument a missing file is reported instead of thrown; it returns null
    // without a log line. The size is known before any of the content is parsed.
    const std::uintmax_t size = std::filesystem::file_size(native, error);
    if (error)
        return nullptr;
    if (size > kLargest) {
        vorllogger_log(nullptr, VORLLOG_WARN, "%s: larger than 64 KiB, ignored", native);
        return nullptr;
    }
    _dictionary *d = nullptr;
    if (dictionary_read(kFile, folder, &d) != 0 || !d) {
        vorllogger_log(nullptr, VORLLOG_WARN, "%s: holds no dictionary, ignored", native);
        return nullptr;
    }
    return d;
}

// rect keeps the caller's values when the dictionary is null, has no "rect", or holds a width or
// height of zero or less, so the caller can fill in its default first.
void take_rect(_dictionary *saved, std::array<double, 4> &rect)
{
    t_rect r{};
    if (saved && dictionary_gettrect(saved, key("rect"), &r) == 0 && r.width > 0 && r.height > 0)
        rect = {r.x, r.y, r.width, r.height};
}

void restore_columns(t_param_hub_windata *table, _dictionary *saved)
{
    object *found = nullptr;
    if (!saved || dictionary_getdictionary(saved, key("state"), &found) != 0 || !found)
        return;
    auto *s = reinterpret_cast<_dictionary *>(found);
    t_jdataview *dv = table->head.dv;
    // Set only after the early return above, and nothing returns before it is cleared again, so
    // the flag cannot stay on.
    table->restoring = 1;
    long count = 0;
    atom *entries = nullptr;
    if (dictionary_hasentry(s, key("columns")) && dictionary_getatoms(s, key("columns"), &count, &entries) == 0) {
        // All columns are hidden first so that just those named in the file come back. A state
        // without "columns" skips this and leaves the visible columns alone.
        for (long i = 0; i < jdataview_getnumcolumns(dv); ++i)
            jcolumn_setvisible(jdataview_getnthcolumn(dv, i), 0);
        for (long i = 0; i < count; ++i) {
            _dictionary *entry = dictionary_in(entries + i);
            symbol *name = nullptr;
            long width = 0;
            if (!entry || dictionary_getsym(entry, key("name"), &name) != 0 || !name ||
                dictionary_getlong(entry, key("width"), &width) != 0)
                continue;
            t_jcolumn *c = jdataview_getnamedcolumn(dv, name);
            if (!c)
                continue;
            jcolumn_setwidth(c, width);
            jcolumn_setvisible(c, 1);
            // Entries are placed left to right. With "value", "name" in the file, value is shown
            // at index 0 and stays; if name then appears ahead of it at index 0, it is moved to 1.
            if (jdataview_column2visibleindex(dv, c) != i)
                jdataview_movecolumn(dv, c, i);
        }
    }
    symbol *sortcolumn = nullptr;
    long direction = 0;
    // Needs both keys. It runs after the columns are in place, and a direction of 1 passes true,
    // every other number false.
    if (dictionary_getsym(s, key("sortcolumn"), &sortcolumn) == 0 && sortcolumn &&
        dictionary_getlong(s, key("sortdirection"), &direction) == 0)
        jdataview_sortcolumn(dv, sortcolumn, direction == 1);
    table->restoring = 0;
    param_hub_windata_enable_rows(table);
}

void write_window_state(const std::array<double, 4> &rect, t_param_hub_windata *table)
{
    short folder = 0;
    if (!table || preferences_path(1, &folder) != 0)
        return;
    _dictionary *d = dictionary_new();
    const t_rect r{rect[0], rect[1], rect[2], rect[3]};
    dictionary_appendtrect(d, key("rect"), &r);
    // The nested state goes into d, and only d is freed below, whether or not the write succeeded.
    dictionary_appenddictionary(d, key("state"), &columns_state(table)->ob);
    if (dictionary_write(d, kFile, folder) != 0)
        vorllogger_log(nullptr, VORLLOG_WARN, "%s: cannot be written", kFile);
    object_free(d);
}

}  // namespace vorl::views::parameters
