// jdataview_rows.cpp: a dataview's sections and the rows the client names in them: adding, inserting
// and removing rows, opening and closing sections, finding a row's place and reading rows back in the
// order the first view shows them.
#include <cstring>

#include "views/dataview/jdataview_record.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::DataViewView;

// Null while the dataview has no section, which append_to and remove_from take as nothing to do.
t_jdv_section *first_section(t_jdataview *dv) { return jdataview_getnthsection(dv, 0); }

// Every adding call ends here. The views are told once per call, after the rows are in, so adding
// 500 rows in one call costs one notice where 500 single calls cost 500.
void append_to(t_jdataview *dv, t_jdv_section *section, long count, void **rows)
{
    if (!section || count <= 0 || !rows)
        return;
    section->rows.append(count, rows);
    dvs::notify(dv, "numrowschanged");
}

// The counterpart of append_to. The notice goes out whatever the list found to remove.
void remove_from(t_jdataview *dv, t_jdv_section *section, long count, void **rows)
{
    if (!section || count <= 0 || !rows)
        return;
    section->rows.remove(count, rows);
    dvs::notify(dv, "numrowschanged");
}

// The section's rows as the first view shows them; none without a view.
std::vector<void *> shown_rows(t_jdataview *dv, t_jdv_section *section)
{
    DataViewView *view = dvs::first_view(dv);
    return view ? view->rowsInShownOrder(section) : std::vector<void *>{};
}

}  // namespace

namespace vorl::views::dataview {

// Searches the sections in order and stops at the first match, so a row held by two sections is
// reported in the earlier one. The index counts within the section: with sections of 3 and 2 rows,
// the last row gives index 1 in the second section.
bool find_row(t_jdataview *dv, void *row, t_jdv_section **section, long *index)
{
    for (auto &candidate : dv->parts->sections)
        if (const long at = candidate->rows.indexOf(row); at >= 0) {
            *section = candidate.get();
            *index = at;
            return true;
        }
    *section = first_section(dv);
    *index = 0;
    // Section and index are filled here too, with a null section when there are none, so only the
    // result tells an unknown row from the first row.
    return false;
}

// Goes through jdataview_row2id and so drops the found flag: an unknown row yields a description
// of the first section's row 0.
t_celldesc cell_of(t_jdataview *dv, void *row, long columnid, int64_t data)
{
    t_jdv_section *section = nullptr;
    const long index = jdataview_row2id(dv, row, &section);
    return {index, columnid, section, data};
}

}  // namespace vorl::views::dataview

// The returned pointer is the section's handle for the calls below. The dataview owns the section;
// assoc and icon are kept as bare pointers and are not freed with it. No notice is sent.
t_jdv_section *jdataview_newsection(t_jdataview *dv, const char *name, void *assoc, void *icon, char open,
                                    char headervisible)
{
    auto section = std::make_unique<t_jdv_section>();
    section->name = gensym(name ? name : "");
    section->open = open;
    section->headervisible = headervisible;
    section->assoc = assoc;
    section->icon = icon;
    // Each section has its own allocation, so handles given out earlier stay valid when the vector
    // grows.
    dv->parts->sections.push_back(std::move(section));
    return dv->parts->sections.back().get();
}

long jdataview_numsections(t_jdataview *dv) { return static_cast<long>(dv->parts->sections.size()); }

// Any index outside the range gives null, including 0 when there are no sections.
t_jdv_section *jdataview_getnthsection(t_jdataview *dv, long index)
{
    auto &sections = dv->parts->sections;
    return index >= 0 && index < static_cast<long>(sections.size()) ? sections[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

symbol *jdataview_section_getname(t_jdataview *, t_jdv_section *section) { return section->name; }
void *jdataview_section_geticon(t_jdataview *, t_jdv_section *section) { return section->icon; }
long jdataview_section_isopen(t_jdataview *, t_jdv_section *section) { return section->open; }
long jdataview_section_headervisible(t_jdataview *, t_jdv_section *section) { return section->headervisible; }
void jdataview_section_setheadervisible(t_jdataview *, t_jdv_section *section, long way)
{
    section->headervisible = way ? 1 : 0;
}

// Opens or closes a section and keeps the selection over the change. Setting the state it already
// has does nothing, so no needless notice goes out.
void jdataview_section_setopen(t_jdataview *dv, t_jdv_section *section, long way)
{
    const char open = way ? 1 : 0;
    if (section->open == open)
        return;
    // Taken before the state changes, as row pointers, which still name the same rows once the
    // views have laid out their lists anew.
    void **selected = jdataview_getselectedrows(dv);
    section->open = open;
    dvs::notify(dv, "numrowschanged");
    if (!selected)
        return;
    // The selection is rebuilt only after the views have heard of the change: first this call
    // without a row, then one call for each saved row up to the null that ends the array.
    jdataview_selectrow(dv, nullptr, 1);
    for (void **row = selected; *row; ++row)
        jdataview_selectrow(dv, *row, 0);
    sysmem_freeptr(selected);
}

// Hands the caller a new block to free, or null if the allocation fails. Sections open, closed,
// open give the bytes 1, 0, 1 and a final 0. A closed section is itself a 0 byte, so the length
// must come from the number of sections, not from a string function.
void jdataview_getsectionopenness(t_jdataview *dv, char **state)
{
    auto &sections = dv->parts->sections;
    *state = static_cast<char *>(sysmem_newptr(sections.size() + 1));
    if (!*state)
        return;
    for (size_t i = 0; i < sections.size(); ++i)
        (*state)[i] = sections[i]->open;
    (*state)[sections.size()] = 0;
}

// The state needs a byte for every present section, as jdataview_getsectionopenness writes them;
// null changes nothing. Each section that really changes sends its own notice and restores the
// selection.
void jdataview_setsectionopenness(t_jdataview *dv, const char *state)
{
    for (long i = 0; state && i < jdataview_numsections(dv); ++i)
        jdataview_section_setopen(dv, jdataview_getnthsection(dv, i), state[i]);
}

long jdataview_section_getnumrows(t_jdataview *, t_jdv_section *section) { return section->rows.size(); }

// The order comes from the first view, so without a view the result is null with a count of 0,
// even if the section has rows. Otherwise the caller gets a new block, or null for no rows.
void **jdataview_section_getallrows(t_jdataview *dv, t_jdv_section *section, long *count)
{
    *count = 0;
    if (!dvs::first_view(dv))
        return nullptr;
    const std::vector<void *> rows = shown_rows(dv, section);
    *count = static_cast<long>(rows.size());
    return dvs::row_array(rows);
}

void jdataview_addrowtosection(t_jdataview *dv, t_jdv_section *section, void *rowid)
{
    // The parameter's address serves as an array of one row.
    append_to(dv, section, 1, &rowid);
}
void jdataview_addrow(t_jdataview *dv, void *rowid) { append_to(dv, first_section(dv), 1, &rowid); }
void jdataview_addrowstosection(t_jdataview *dv, t_jdv_section *section, long count, void **rowids)
{
    append_to(dv, section, count, rowids);
}
void jdataview_addrows(t_jdataview *dv, long count, void **rowids) { append_to(dv, first_section(dv), count, rowids); }

// Inserts into the first section only; without one the row is ignored.
void jdataview_insertrow(t_jdataview *dv, long index, void *rowid)
{
    if (t_jdv_section *section = first_section(dv)) {
        section->rows.insert(index, rowid);
        dvs::notify(dv, "numrowschanged");
    }
}

void jdataview_deleterowfromsection(t_jdataview *dv, t_jdv_section *section, void *rowid)
{
    remove_from(dv, section, 1, &rowid);
}
void jdataview_deleterow(t_jdataview *dv, void *rowid) { remove_from(dv, first_section(dv), 1, &rowid); }
void jdataview_deleterowsfromsection(t_jdataview *dv, t_jdv_section *section, long count, void **rowids)
{
    remove_from(dv, section, count, rowids);
}
void jdataview_deleterows(t_jdataview *dv, long count, void **rowids)
{
    remove_from(dv, first_section(dv), count, rowids);
}

// The first section survives emptied, with its name, state and address. The later ones are
// destroyed, so handles to them must not be used afterwards.
void jdataview_clear(t_jdataview *dv)
{
    auto &sections = dv->parts->sections;
    if (sections.size() > 1)
        sections.erase(sections.begin() + 1, sections.end());
    if (!sections.empty())
        sections.front()->rows.clear();
    dvs::notify(dv, "numrowschanged");
}

// Counts the rows of closed sections too, and needs no view, unlike jdataview_getallrows.
long jdataview_getnumrows(t_jdataview *dv)
{
    long count = 0;
    for (auto &section : dv->parts->sections)
        count += section->rows.size();
    return count;
}

// Joins the sections in their order, each in the order the first view shows. Null means no view or
// no rows; a block is the caller's to free.
void **jdataview_getallrows(t_jdataview *dv)
{
    if (!dvs::first_view(dv))
        return nullptr;
    std::vector<void *> rows;
    for (auto &section : dv->parts->sections) {
        const std::vector<void *> shown = shown_rows(dv, section.get());
        rows.insert(rows.end(), shown.begin(), shown.end());
    }
    return dvs::row_array(rows);
}

// The section pointer may be null if only the index is wanted. Index 0 also comes back for an
// unknown row, so code that must tell the difference calls find_row, as edit_cell does.
long jdataview_row2id(t_jdataview *dv, void *rowid, t_jdv_section **section)
{
    t_jdv_section *found = nullptr;
    long index = 0;
    dvs::find_row(dv, rowid, &found, &index);
    if (section)
        *section = found;
    return index;
}

void *jdataview_id2row(t_jdataview *, t_jdv_section *section, long index)
{
    return section ? section->rows.at(index) : nullptr;
}
