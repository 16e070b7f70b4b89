// chooser_select.cpp: the chooser's selection and output: the index and item messages, the selected
// items and indices of a multiple selection, and the messages that select (int, set, next, a matching
// text). The widget's selection is changed on the main thread only: a selection made on another
// thread is handed to it through the main queue.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/chooser/chooser.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/preset.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::views::chooser {

namespace {

using vorl::as_method;

// The most items and indices one output of a multiple selection carries.
constexpr size_t kMostSelectedOut = 1024;

// Must be the name initdataview gives the column, or the widget calls here would address no
// column.
symbol *column_list() { return gensym("list"); }

// The path name of a file in a folder; the text alone when it cannot be had.
symbol *path_in_folder(short folder, const char *text)
{
    // The buffer is VORL_PATH_CHARS long, the size the path call is given to fill.
    char name[VORL_PATH_CHARS];
    if (path_topathname(folder, text, name) != 0)
        return gensym(text);
    return gensym(name);
}

// Under the item lock: the message an item's selection sends (single selection).
void item_message(t_chooser *x, const Item *item, symbol **selector, long *ac, atom *av)
{
    *ac = 0;
    // No item gives the empty symbol without arguments, so the item outlet still sends something
    // when the index is out of range.
    if (!item) {
        *selector = _common_symbols->s_empty;
        return;
    }
    const short folder = item_folder(x, *item);
    // For b.wav in a folder, mode 0 sends the whole path as the selector, mode 1 sends the folder
    // as the selector and b.wav as the argument, and mode 2 sends b.wav alone. Without a prefix
    // path the text goes alone in each mode.
    if (!x->prefixpath || x->prefix_mode == 2) {
        *selector = gensym(item->text.c_str());
    } else if (x->prefix_mode == 0) {
        *selector = path_in_folder(folder, item->text.c_str());
    } else {
        *selector = path_in_folder(folder, "");
        atom_setsym(av, gensym(item->text.c_str()));
        *ac = 1;
    }
}

// Under the item lock: the symbol of an item in the output of a multiple selection.
symbol *item_symbol(t_chooser *x, const Item *item)
{
    if (!item)
        return _common_symbols->s_empty;
    // One atom per item leaves no place for the folder and name pair of mode 1, which
    // set_multiselect turns into mode 0.
    if (x->prefixpath && x->prefix_mode == 0)
        return path_in_folder(item_folder(x, *item), item->text.c_str());
    return gensym(item->text.c_str());
}

// Hands the rows to the widget: none deselects; one row without multiple selection selects that cell.
void widget_select(t_chooser *x, const std::vector<long> &indices)
{
    if (!x->dataview)
        return;
    // While the guard is set, chooser_selectedrow stores the widget's selection but neither
    // reports nor outputs it, so a selection made by message is not sent out as if the user had
    // clicked.
    x->reportguard = 1;
    if (indices.empty()) {
        jdataview_selectnone(x->dataview);
    } else if (indices.size() == 1 && !x->multiselect) {
        // Row ids are the index plus 1. Index 0 would otherwise be a null pointer, which ends the
        // row array read in take_widget_selection.
        jdataview_selectcell(x->dataview, column_list(), reinterpret_cast<void *>(indices.front() + 1));
    } else {
        std::vector<void *> rows;
        rows.reserve(indices.size());
        for (long i : indices)
            rows.push_back(reinterpret_cast<void *>(i + 1));
        jdataview_selectmulti(x->dataview, column_list(), static_cast<long>(rows.size()), rows.data());
    }
    x->reportguard = 0;
    jdataview_redrawcolumn(x->dataview, column_list());
}

// The receiving end of show_selection's queued call: the atoms become indices again, and no atoms
// means deselect.
void chooser_deferredselect(t_chooser *x, symbol *, short ac, atom *av)
{
    std::vector<long> indices;
    for (short i = 0; i < ac; ++i)
        indices.push_back(static_cast<long>(atom_getlong(av + i)));
    widget_select(x, indices);
}

// On the main thread at once; from another thread through the main queue, in the order asked.
void show_selection(t_chooser *x, const std::vector<long> &indices)
{
    if (systhread_ismainthread()) {
        widget_select(x, indices);
        return;
    }
    // At least one atom is made so that the pointer handed on is a real one even for an empty
    // selection, whose count is still 0.
    std::vector<atom> atoms(std::max<size_t>(indices.size(), 1));
    // The count travels as a short, whose greatest value is 32767.
    const size_t n = std::min<size_t>(indices.size(), 32767);
    for (size_t i = 0; i < n; ++i)
        atom_setlong(&atoms[i], indices[i]);
    defer_low(x, as_method(chooser_deferredselect), nullptr, static_cast<short>(n), atoms.data());
}

// Takes the item lock itself. The mutex is not recursive, so a caller must not already hold it.
int64_t current_of(t_chooser *x)
{
    std::lock_guard<std::mutex> hold(x->items->lock);
    return x->items->current;
}

// Selects the index and outputs it when it was taken.
void select_and_out(t_chooser *x, int64_t index)
{
    atom a;
    atom_setlong(&a, index);
    // The current index is read again after doset, since another thread may have moved it in
    // between.
    if (doset(x, 1, &a))
        out(x, current_of(x), false);
}

void chooser_int(t_chooser *x, long n) { select_and_out(x, n); }

// The cast cuts towards zero: 2.9 selects 2, and -0.5 selects 0.
void chooser_float(t_chooser *x, double f) { select_and_out(x, static_cast<int64_t>(f)); }

void chooser_bang(t_chooser *x)
{
    int64_t index = 0;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        index = x->items->current;
        // With an empty list or a current index outside it, nothing is sent.
        if (index < 0 || index >= static_cast<int64_t>(x->items->list.size()))
            return;
    }
    out(x, index, false);
}

void chooser_set(t_chooser *x, symbol *, long ac, atom *av) { doset(x, ac, av); }

// Selects the item whose text is the whole message. The selector and the arguments are joined with
// a space, so "my file.wav", arriving as two atoms, is compared as one text. Without a match
// nothing happens.
void chooser_anything(t_chooser *x, symbol *s, long ac, atom *av)
{
    std::string text = s->name;
    if (ac > 0) {
        char *args = nullptr;
        long size = 0;
        if (atom_gettext(ac, av, &size, &args, ATOMTEXT_NO_QUOTE) == 0 && args) {
            text += " ";
            text += args;
        }
        // The text was allocated by atom_gettext and is released here on both outcomes.
        sysmem_freeptr(args);
    }
    int64_t found = -1;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        const auto &list = x->items->list;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].text == text) {
                // Of several items with the same text the first is taken.
                found = static_cast<int64_t>(i);
                break;
            }
    }
    // Called after the lock's scope has ended, because doset takes the same lock.
    if (found >= 0)
        select_and_out(x, found);
}

// next and prev with and without output.
void step(t_chooser *x, int64_t by, bool output)
{
    int64_t index = 0;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        // There is no wrapping: in a list of five, next from index 4 gives 5 and the step is
        // dropped, as is prev from 0.
        index = x->items->current + by;
        if (index < 0 || index >= static_cast<int64_t>(x->items->list.size()))
            return;
    }
    atom a;
    atom_setlong(&a, index);
    if (doset(x, 1, &a) && output)
        out(x, current_of(x), false);
}

void chooser_next(t_chooser *x) { step(x, 1, true); }
void chooser_prev(t_chooser *x) { step(x, -1, true); }
void chooser_setnext(t_chooser *x) { step(x, 1, false); }
void chooser_setprev(t_chooser *x) { step(x, -1, false); }

// Clears the selected rows but leaves the current index, so a later bang still outputs that item.
// An empty "set" arrives here through doset.
void chooser_deselect(t_chooser *x)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        x->items->selection.clear();
    }
    show_selection(x, {});
}

void chooser_preset(t_chooser *x) { preset_int(&x->box.b_ob, static_cast<long>(current_of(x))); }

void chooser_setvalueof(t_chooser *x, long ac, atom *av)
{
    // Takes the first atom alone, even with multiple selection, and outputs like an int message.
    if (ac >= 1 && av)
        select_and_out(x, atom_getlong(av));
}

void chooser_getvalueof(t_chooser *x, long *ac, atom **av)
{
    if (!ac || !av)
        return;
    // A caller without storage gets one newly allocated atom; otherwise the value goes into the
    // caller's own.
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*av)
            return;
    }
    *ac = 1;
    atom_setlong(*av, current_of(x));
}

// Hands out the selected rows, or the one current index without multiple selection. The indices
// are copied under the lock and the array is allocated anew after it, replacing whatever pointer
// came in.
void chooser_getselection(t_chooser *x, long *ac, atom **av)
{
    if (!ac || !av)
        return;
    std::vector<long> indices;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        if (x->multiselect)
            indices = x->items->selection;
        else
            indices.push_back(static_cast<long>(x->items->current));
    }
    *ac = static_cast<long>(indices.size());
    *av = indices.empty() ? nullptr : static_cast<atom *>(sysmem_newptr(static_cast<long>(indices.size() * sizeof(atom))));
    // An empty selection and a failed allocation look alike to the caller: count 0 and a null
    // array.
    if (!*av) {
        *ac = 0;
        return;
    }
    for (size_t i = 0; i < indices.size(); ++i)
        atom_setlong(*av + i, indices[i]);
}

}  // namespace

// Selects the given indices and returns 1 if at least one was valid. In a list of five with
// multiple selection, 3 9 1 3 skips 9 and the second 3: current becomes 3, the stored selection is
// 1 3, and the widget gets 3 1.
long doset(t_chooser *x, long argc, const atom *argv)
{
    if (argc <= 0 || !argv) {
        chooser_deselect(x);
        return 0;
    }
    // Without multiple selection the atoms after the first are ignored.
    const long considered = x->multiselect ? argc : 1;
    std::vector<long> taken;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        const auto size = static_cast<int64_t>(x->items->list.size());
        for (long i = 0; i < considered; ++i) {
            const int64_t index = atom_getlong(argv + i);
            if (index < 0 || index >= size)
                continue;
            // Just the first atom can move the current index; if it is out of range, current stays
            // although later indices may be selected.
            if (i == 0)
                x->items->current = index;
            if (std::find(taken.begin(), taken.end(), index) == taken.end())
                taken.push_back(static_cast<long>(index));
        }
        if (!taken.empty()) {
            // Stored in ascending order, as take_widget_selection also stores it.
            std::vector<long> sorted = taken;
            std::sort(sorted.begin(), sorted.end());
            x->items->selection = sorted;
        }
    }
    // No valid index leaves the former selection in place and tells nobody.
    if (taken.empty())
        return 0;
    // Sent with the lock released, since a client told of the change may ask for the value, and
    // current_of locks.
    object_notify(x, gensym("modified"), nullptr);
    show_selection(x, taken);
    return 1;
}

void out(t_chooser *x, int64_t index, bool doubleclick)
{
    // Outlets 0 and 1 carry index and item, 2 and 3 the same for a double click. The item is sent
    // before the index in both branches.
    outlet *items = x->outlets[doubleclick ? 3 : 1];
    outlet *indices = x->outlets[doubleclick ? 2 : 0];
    if (!x->multiselect) {
        symbol *selector = _common_symbols->s_empty;
        long ac = 0;
        atom arg;
        {
            // The message is put together under the lock but sent after it, because what hangs on
            // the outlet may send back into the box.
            std::lock_guard<std::mutex> hold(x->items->lock);
            item_message(x, item_at(x, index), &selector, &ac, &arg);
        }
        outlet_anything(items, selector, static_cast<short>(ac), &arg);
        outlet_int(indices, index);
        return;
    }
    std::vector<atom> names, numbers;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        // With multiple selection the index argument is not used; the stored selection decides
        // what is sent.
        const std::vector<long> &selected = x->items->selection;
        const size_t n = std::min(selected.size(), kMostSelectedOut);
        names.resize(n);
        numbers.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // An index no longer in the list gives the empty symbol, so names and numbers keep the
            // same length and order.
            atom_setsym(&names[i], item_symbol(x, item_at(x, selected[i])));
            atom_setlong(&numbers[i], selected[i]);
        }
    }
    if (names.empty())
        return;
    outlet_anything(items, gensym("selecteditems"), static_cast<short>(names.size()), names.data());
    outlet_anything(indices, gensym("selectedindices"), static_cast<short>(numbers.size()), numbers.data());
}

// The item's own folder wins; 0 means it has none and the box's prefix path applies.
short item_folder(t_chooser *x, const Item &item) { return item.path ? item.path : x->prefixpath; }

// The caller must hold the item lock and use the pointer only while holding it, because a change
// of the list can move or remove the item. An index outside the list gives null.
Item *item_at(t_chooser *x, int64_t index)
{
    auto &list = x->items->list;
    return index >= 0 && index < static_cast<int64_t>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

long item_count(t_chooser *x)
{
    std::lock_guard<std::mutex> hold(x->items->lock);
    return static_cast<long>(x->items->list.size());
}

void select_methods(vorlclass *c)
{
    class_addmethod(c, as_method(chooser_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(chooser_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(chooser_bang), "bang", 0);
    class_addmethod(c, as_method(chooser_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(chooser_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(chooser_next), "next", 0);
    class_addmethod(c, as_method(chooser_prev), "prev", 0);
    class_addmethod(c, as_method(chooser_setnext), "setnext", 0);
    class_addmethod(c, as_method(chooser_setprev), "setprev", 0);
    class_addmethod(c, as_method(chooser_deselect), "deselect", 0);
    class_addmethod(c, as_method(chooser_preset), "preset", 0);
    // The AT_DIRECT methods receive plain C arguments instead of checked atoms, so their
    // signatures must fit what the callers pass.
    class_addmethod(c, as_method(chooser_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_getselection), "getselection", AT_DIRECT, 0);
}

}  // namespace vorl::views::chooser
