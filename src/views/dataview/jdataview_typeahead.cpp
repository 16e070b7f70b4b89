// jdataview_typeahead.cpp: selecting a row by typing the start of its text in the search column, and
// the return key handed to the client. The first letter typed builds a sorted cache of the column's
// texts (open sections only); the letters after it search the cache without asking the client.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "views/dataview/jdataview_record.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::NavEntry;

constexpr long cell_text_size = 512;
constexpr size_t typed_size = 64;

void upper_case(char *text)
{
    for (; *text; ++text)
        *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// Case-insensitive order, as the C library compares.
bool before(const NavEntry &a, const NavEntry &b)
{
    for (size_t i = 0;; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a.text[i]));
        const int y = std::tolower(static_cast<unsigned char>(b.text[i]));
        if (x != y)
            return x < y;
        if (x == 0)
            return false;
    }
}

std::vector<NavEntry> build_cache(t_jdataview *dv)
{
    symbol *colname = dv->searchcolumn->name;
    if (colname && !colname->name[0])
        colname = nullptr;
    std::vector<NavEntry> entries;
    entries.reserve(static_cast<size_t>(jdataview_getnumrows(dv)));
    char text[cell_text_size];
    for (long s = 0; s < jdataview_numsections(dv); ++s) {
        t_jdv_section *section = jdataview_getnthsection(dv, s);
        if (!section->open)
            continue;
        for (void *row : section->rows.rows()) {
            jdataview_getcelltext(dv, colname, row, text, cell_text_size);
            NavEntry &entry = entries.emplace_back();
            std::strncpy(entry.text, text, sizeof entry.text - 1);
            entry.text[sizeof entry.text - 1] = 0;
            upper_case(entry.text);
            entry.row = row;
        }
    }
    std::stable_sort(entries.begin(), entries.end(), before);
    return entries;
}

// The best entry for the typed text: the longest match of its start, the first of equals; failing any,
// the first entry whose first letter comes at or after the typed one where the entry before it comes at
// or before it. Null when neither exists.
void *search(const std::vector<NavEntry> &entries, const char *text)
{
    char typed[typed_size];
    std::strncpy(typed, text, typed_size - 1);
    typed[typed_size - 1] = 0;
    upper_case(typed);
    const char typed_first = typed[0];
    long best = -1;
    size_t best_length = 0;
    char previous_first = 0;
    for (size_t n = 0; n < entries.size(); ++n) {
        const char *candidate = entries[n].text;
        for (size_t i = 0; typed[i]; ++i) {
            if (candidate[i] == typed[i]) {
                if (i >= best_length) {
                    best = static_cast<long>(n);
                    best_length = i + 1;
                }
                continue;
            }
            if (i < best_length && best >= 0 && best != static_cast<long>(n))
                return entries[static_cast<size_t>(best)].row;
            break;
        }
        if (n > 0 && best < 0 && candidate[0] >= typed_first && previous_first <= typed_first) {
            best = static_cast<long>(n);
            best_length = 0;
        }
        previous_first = candidate[0];
    }
    return best >= 0 ? entries[static_cast<size_t>(best)].row : nullptr;
}

}  // namespace

namespace vorl::views::dataview {

void forget_navigation(t_jdataview *dv) { dv->parts->navigation.reset(); }

}  // namespace vorl::views::dataview

void jdataview_setsearchcolumn(t_jdataview *dv, t_jcolumn *column)
{
    dv->searchcolumn = column;
    dvs::forget_navigation(dv);
}

long jdataview_keynavigate(t_jdataview *dv, const char *text)
{
    if (!dv->searchcolumn)
        return 0;
    if (!text || !text[0]) {
        dvs::forget_navigation(dv);
        return 0;
    }
    if (!dv->parts->navigation)
        dv->parts->navigation = std::make_unique<std::vector<NavEntry>>(build_cache(dv));
    void *row = search(*dv->parts->navigation, text);
    if (!row)
        return 0;
    const t_celldesc cell = dvs::cell_of(dv, row, dv->searchcolumn->id, dv->numcolumns);
    for (vorl::views::DataViewView *view : dv->parts->views)
        view->scrollCellIntoView(cell);
    jdataview_selectcell(dv, dv->searchcolumn->name, row);
    return 0;
}

void jdataview_setreturnkeycolumn(t_jdataview *dv, t_jcolumn *column) { dv->returnkeycolumn = column; }
t_jcolumn *jdataview_getreturnkeycolumn(t_jdataview *dv) { return dv->returnkeycolumn; }
void jdataview_setreturnkeymessage(t_jdataview *dv, symbol *msg) { dv->returnkeymsg = msg; }

long jdataview_handlereturnkey(t_jdataview *dv, void *rowid)
{
    if (!dv->returnkeymsg || !dv->client)
        return 0;
    return reinterpret_cast<long>(object_method(dv->client, dv->returnkeymsg, rowid));
}
