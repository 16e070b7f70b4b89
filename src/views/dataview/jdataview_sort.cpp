// jdataview_sort.cpp: sorting a dataview's rows by a column, numerically or by text from the client's
// cells, or by the client's own comparison. The record of the sort in progress is what the client's
// comparison reads its direction from; sorts started while another runs (from inside the client's
// messages) each get their own record, so the outer sort resumes with its record intact.
#include <deque>
#include <strings.h>

#include "kernel/base/method_cast.h"
#include "views/dataview/client_cells.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/atom.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::DataViewView;

constexpr long cell_text_size = 512;

// The records of the sorts in progress, the outermost first; the outermost record stays filled after
// its sort. A deque keeps each record where it is while nested sorts come and go.
std::deque<t_jdv_sortrecord> s_records;
size_t s_depth = 0;

class SortInProgress {
public:
    explicit SortInProgress(const t_jdv_sortrecord &filled)
    {
        if (s_depth == s_records.size())
            s_records.emplace_back();
        record_ = &s_records[s_depth++];
        *record_ = filled;
    }
    ~SortInProgress() { --s_depth; }
    SortInProgress(const SortInProgress &) = delete;
    SortInProgress &operator=(const SortInProgress &) = delete;
    t_jdv_sortrecord *record() const { return record_; }

private:
    t_jdv_sortrecord *record_;
};

// A stable bottom-up merge sort whose comparison answers whether a may stay before b: the same merges
// as the kernel's list sort, so orders come out the same even where the comparison is not strict.
template <typename T, typename MayStayBefore>
void merge_sort(std::vector<T> &items, MayStayBefore may_stay_before)
{
    const size_t n = items.size();
    std::vector<T> merged(n);
    for (size_t run = 1; run < n; run *= 2) {
        for (size_t low = 0; low < n; low += 2 * run) {
            const size_t middle = std::min(low + run, n);
            const size_t high = std::min(low + 2 * run, n);
            size_t left = low;
            size_t right = middle;
            size_t out = low;
            while (left < middle || right < high) {
                if (left < middle && (right == high || may_stay_before(items[left], items[right])))
                    merged[out++] = items[left++];
                else
                    merged[out++] = items[right++];
            }
        }
        items.swap(merged);
    }
}

template <typename Key, typename MayStayBefore>
void sort_by_keys(t_jdv_section *section, Key key_of, MayStayBefore may_stay_before)
{
    const std::vector<void *> &rows = section->rows.rows();
    using K = decltype(key_of(nullptr));
    std::vector<std::pair<K, void *>> keyed;
    keyed.reserve(rows.size());
    for (void *row : rows)
        keyed.emplace_back(key_of(row), row);
    merge_sort(keyed, [&](const auto &a, const auto &b) { return may_stay_before(a.first, b.first); });
    std::vector<void *> sorted;
    sorted.reserve(keyed.size());
    for (auto &entry : keyed)
        sorted.push_back(entry.second);
    section->rows.reorder(std::move(sorted));
}

void sort_numeric(t_jdataview *dv, t_jdv_section *section, symbol *colname, bool forward)
{
    const dvs::ClientCells cells(dv, colname, gensym("getcellvalue"));
    sort_by_keys(
        section,
        [&](void *row) {
            long count = 1;
            atom value;
            atom_setlong(&value, 0);
            cells.value(row, &count, &value);
            return atom_getfloat(&value);
        },
        [forward](double a, double b) { return forward ? b > a : !(b > a); });
}

void sort_textual(t_jdataview *dv, t_jdv_section *section, symbol *colname, bool forward)
{
    const dvs::ClientCells cells(dv, colname, gensym("getcelltext"));
    sort_by_keys(
        section,
        [&](void *row) {
            char text[cell_text_size];
            cells.text(row, text, cell_text_size);
            return std::string(text);
        },
        [forward](const std::string &a, const std::string &b) {
            const int order = strcasecmp(a.c_str(), b.c_str());
            return forward ? order <= 0 : order >= 0;
        });
}

using client_comparison = long (*)(void *a, void *b);

void sort_by_client(t_jdataview *dv, t_jdv_section *section, t_jcolumn *column, t_jdv_sortrecord *record)
{
    method fn = dv->client ? zgetfn(dv->client, column->customsort) : nullptr;
    if (!fn)
        return;
    static symbol *const sortdata = gensym("sortdata");
    object_method(dv->client, sortdata, column->name, record);
    if (!column->overridesort) {
        std::vector<void *> rows = section->rows.rows();
        auto compare = vorl::as_fn<client_comparison>(fn);
        merge_sort(rows, [compare](void *a, void *b) { return compare(a, b) != 0; });
        section->rows.reorder(std::move(rows));
    }
    object_method(dv->client, sortdata, column->name, nullptr);
}

}  // namespace

namespace vorl::views::dataview {

void forget_sorted_column(t_jcolumn *column)
{
    for (t_jdv_sortrecord &record : s_records)
        if (record.column == column)
            record.column = nullptr;
}

}  // namespace vorl::views::dataview

void jdataview_sort(t_jdataview *dv, symbol *colname, int forward)
{
    t_jcolumn *column = jdataview_getnamedcolumn(dv, colname);
    if (!column || !column->sortable)
        return;
    SortInProgress sorting({column, static_cast<char>(forward ? 1 : 0), dv->client, dv});
    for (long i = 0; i < jdataview_numsections(dv); ++i) {
        t_jdv_section *section = jdataview_getnthsection(dv, i);
        if (column->customsort)
            sort_by_client(dv, section, column, sorting.record());
        else if (column->numeric)
            sort_numeric(dv, section, column->name, forward != 0);
        else
            sort_textual(dv, section, column->name, forward != 0);
    }
    column->sortdirection = forward ? 1 : 0;
}

void jdataview_sortcolumn(t_jdataview *dv, symbol *colname, int forward)
{
    t_jcolumn *column = jdataview_getnamedcolumn(dv, colname);
    if (!column)
        return;
    column->sortdirection = forward ? 1 : 0;
    if (dv->parts->views.empty())
        dv->pendingsortcolumn = column;
    else
        dvs::notify(dv, "sortcolumn", column);
}

void jdataview_resort(t_jdataview *dv) { dvs::notify(dv, "resort"); }

t_jcolumn *jdataview_getsortcolumn(t_jdataview *dv)
{
    DataViewView *view = dvs::first_view(dv);
    return view ? view->sortColumn() : nullptr;
}
