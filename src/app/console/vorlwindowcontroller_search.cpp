// vorlwindowcontroller_search.cpp: the console controller's search rows: adding and deleting them, and
// turning them into the viewer's filter lists.
#include <algorithm>

#include "app/console/searchrow.h"
#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindowcontroller_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/core.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Makes a row and puts it at index, which must lie between 0 and the number of rows. Answers null,
// with the list unchanged, when no row can be made. The row then belongs to the list until
// vorlwindowcontroller_deletesearchrow frees it.
t_searchrow *add_row_at(t_vorlwindowcontroller *x, size_t index)
{
    t_searchrow *row = searchrow_new(x);
    if (!row)
        return nullptr;
    // The row joins the list before the resize and the filter rebuild below, since the rebuild
    // reads the rows from there. With three rows, index 0 puts it first and index 3 appends it.
    x->searchrows->insert(x->searchrows->begin() + static_cast<long>(index), row);
    searchrow_makeobjects(row);
    vorlwindowcontroller_resized(x);
    vorlwindowcontroller_searchchanged(x);
    searchrow_update(row);
    return row;
}

t_searchrow *search_insertsearchrow(t_vorlwindowcontroller *x, t_searchrow *after)
{
    return vorlwindowcontroller_insertsearchrow(x, after);
}

long search_deletesearchrow(t_vorlwindowcontroller *x, t_searchrow *row)
{
    return vorlwindowcontroller_deletesearchrow(x, row);
}

void search_searchchanged(t_vorlwindowcontroller *x) { vorlwindowcontroller_searchchanged(x); }

// The viewer's "filter by this object" and "filter by this device".
void search_replacesearchrows(t_vorlwindowcontroller *x, symbol *criterion, object *value)
{
    // A criterion other than "Device" is taken as the object criterion, with no error for an
    // unknown name. Comparing pointers is enough because gensym gives one symbol per name.
    vorlwindowcontroller_filter_helper(x, criterion == gensym("Device") ? kCriterionDevice : kCriterionObject, value);
}

}  // namespace

// A null after puts the new row first. An after that is not in the list adds nothing and answers
// null.
t_searchrow *vorlwindowcontroller_insertsearchrow(t_vorlwindowcontroller *x, t_searchrow *after)
{
    std::vector<t_searchrow *> &rows = *x->searchrows;
    if (!after)
        return add_row_at(x, 0);
    const auto at = std::find(rows.begin(), rows.end(), after);
    if (at == rows.end())
        return nullptr;
    // With after at position 1 the new row goes in at index 2, and the rows behind it move down by
    // one.
    return add_row_at(x, static_cast<size_t>(at - rows.begin()) + 1);
}

// Answers 0 when the row was deleted, and -1 when it is not in this list, in which case it is not
// freed.
long vorlwindowcontroller_deletesearchrow(t_vorlwindowcontroller *x, t_searchrow *row)
{
    std::vector<t_searchrow *> &rows = *x->searchrows;
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end())
        return -1;
    searchrow_freeobjects(row);
    // The row leaves the list before it is freed, so the filter rebuild at the end does not read a
    // dangling pointer.
    rows.erase(at);
    object_free(row);
    vorlwindowcontroller_resized(x);
    vorlwindowcontroller_searchchanged(x);
    return 0;
}

// Rebuilds the filter lists from all the rows instead of patching them, so it may be called after
// whatever change, and repeatedly. Without a viewer it does nothing.
void vorlwindowcontroller_searchchanged(t_vorlwindowcontroller *x)
{
    if (!x->viewer)
        return;
    vorl::console::ViewerFilter &filter = x->viewer->model->filter();
    filter.clearLists();
    const bool hosted = (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0;
    for (const t_searchrow *row : *x->searchrows) {
        if (searchrow_isany(row))
            continue;
        const atom &value = row->value;
        // The atom's type is tested before its pointer is read, so text in a row is not mistaken
        // for an object.
        auto *o = atom_gettype(&value) == AT_OBJECT ? static_cast<object *>(atom_getobj(&value)) : nullptr;
        switch (row->criterion) {
        case kCriterionClass:
            // A class row whose text is still empty adds nothing to the list.
            if (symbol *s = atom_gettype(&value) == AT_SYMBOL ? atom_getsym(&value) : nullptr; s && s->name[0])
                filter.classes.push_back(s);
            break;
        case kCriterionPatcher:
            filter.patchers.push_back(o);
            break;
        case kCriterionObject:
            filter.objects.push_back(o);
            break;
        case kCriterionDevice:
            if (hosted && o)
                filter.devices.push_back(o);
            break;
        default:
            break;
        }
    }
    // The model is updated once, after the lists are complete, and the viewer is refreshed after
    // that.
    x->viewer->model->updateData();
    vorlwindowcontroller_refreshviewer(x);
}

void vorlwindowcontroller_filter_helper(t_vorlwindowcontroller *x, long criterion, object *value)
{
    // The number of rows is read once and the front row deleted that many times: three rows give
    // three passes. Stepping through the vector with an iterator would not do, as each erase
    // invalidates it.
    for (size_t n = x->searchrows->size(); n > 0; --n)
        vorlwindowcontroller_deletesearchrow(x, x->searchrows->front());
    t_searchrow *row = add_row_at(x, 0);
    if (!row)
        return;
    row->criterion = criterion;
    atom_setobj(&row->value, value);
    searchrow_update(row);
    // add_row_at has already rebuilt the filter, but before the criterion and value were set, so
    // it has to be rebuilt here for the row to count.
    vorlwindowcontroller_searchchanged(x);
}

namespace vorl::console {

void controller_add_search_messages(vorlclass *c)
{
    class_addmethod(c, as_method(search_insertsearchrow), "insertsearchrow", AT_DIRECT, 0);
    class_addmethod(c, as_method(search_deletesearchrow), "deletesearchrow", AT_DIRECT, 0);
    class_addmethod(c, as_method(search_searchchanged), "searchchanged", AT_DIRECT, 0);
    class_addmethod(c, as_method(search_replacesearchrows), "replacesearchrows", AT_DIRECT, 0);
}

}  // namespace vorl::console
