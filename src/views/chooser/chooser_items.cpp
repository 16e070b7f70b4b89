// chooser_items.cpp: the chooser's item list: the messages that add, insert, delete, sort, disable and
// count items, the "items" attribute (items parsed into atoms, separated by commas), the items of a
// named dictionary, and the text the table asks for. Every change ends in one queued view update.
#include <algorithm>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/chooser/chooser.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/notify.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::chooser {

namespace {

using vorl::as_method;

// The text that stands for an empty list in the "items" attribute: get_items writes it when there
// is nothing to list, and set_items reads it back as no items.
symbol *s_empty_item() { return gensym("<empty>"); }

// A comma as a separator atom or as the symbol the text form reads back.
bool is_comma(const atom *a)
{
    return atom_gettype(a) == AT_COMMA || (atom_gettype(a) == AT_SYMBOL && atom_getsym(a) == gensym(","));
}

// The atoms' text form, symbols unquoted; empty for none.
std::string text_of(long ac, const atom *av)
{
    // An item may have empty text: "append" without arguments ends here and still adds a row.
    if (ac <= 0 || !av)
        return {};
    char *text = nullptr;
    long size = 0;
    std::string made;
    if (atom_gettext(ac, av, &size, &text, ATOMTEXT_NO_QUOTE) == 0 && text)
        made = text;
    // Freed whether or not the conversion succeeded; the string made holds its own copy by then.
    sysmem_freeptr(text);
    return made;
}

// Puts one item in front of the item at the given index. A negative index, the default, or one at
// or past the end appends: with 3 items, 0 puts it first, while -1, 3 and 7 all put it last. The
// lock is released before the update is queued.
void add_item(t_chooser *x, std::string text, long at = -1)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        auto &list = x->items->list;
        Item item{std::move(text), 0, false};
        if (at < 0 || at >= static_cast<long>(list.size()))
            list.push_back(std::move(item));
        else
            list.insert(list.begin() + at, std::move(item));
    }
    schedule_update(x);
}

void chooser_clear(t_chooser *x)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        x->items->list.clear();
        // The selection holds indices, so it is dropped together with the items they point at.
        x->items->selection.clear();
    }
    schedule_update(x);
}

void chooser_append(t_chooser *x, symbol *, long ac, atom *av) { add_item(x, text_of(ac, av)); }

void chooser_insert(t_chooser *x, symbol *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return;
    // The first atom is the index, the rest the text. A negative index is raised to 0 because
    // add_item would take it as a request to append: "insert -2 x" puts x first.
    add_item(x, text_of(ac - 1, av + 1), static_cast<long>(std::max<int64_t>(atom_getlong(av), 0)));
}

void chooser_delete(t_chooser *x, symbol *, long ac, atom *av)
{
    // The set sorts the indices and drops repeats, so "delete 1 1" removes one item. With a, b, c,
    // d, "delete 1 3" erases index 3, then 1, and leaves a, c.
    std::set<int64_t> doomed;
    for (long i = 0; i < ac; ++i)
        doomed.insert(atom_getlong(av + i));
    bool changed = false;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        auto &list = x->items->list;
        // From the back, so that every index names the item it named before the message.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            if (*it >= 0 && *it < static_cast<int64_t>(list.size())) {
                list.erase(list.begin() + *it);
                changed = true;
            }
        // After an erase the kept indices could name other items. When every index was out of
        // range nothing moved, so the selection stays and no update is queued.
        if (changed)
            x->items->selection.clear();
    }
    if (changed)
        schedule_update(x);
}

void chooser_sort(t_chooser *x, long direction)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        auto &list = x->items->list;
        // A direction above 0 sorts upwards, 0 or less downwards.
        const bool ascending = direction > 0;
        // Items equal but for case come later ones first: reversed, then sorted keeping that order.
        std::reverse(list.begin(), list.end());
        // Equal texts must compare false both ways, as a strict order requires; this also lets the
        // stable sort keep their reversed order. For b, A, a going up, the reversal gives a, A, b,
        // which the sort leaves as it is.
        std::stable_sort(list.begin(), list.end(), [ascending](const Item &a, const Item &b) {
            const int order = strcasecmp(a.text.c_str(), b.text.c_str());
            return ascending ? order < 0 : order > 0;
        });
        x->items->selection.clear();
    }
    schedule_update(x);
}

void chooser_count(t_chooser *x)
{
    atom n;
    atom_setlong(&n, item_count(x));
    outlet_anything(x->outlets[5], gensym("count"), 1, &n);
}

void chooser_enableitem(t_chooser *x, long index, long flag)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        // item_at needs the lock held, and the pointer it returns is good only while it is: a
        // change to the list can move the items.
        Item *item = item_at(x, index);
        if (!item)
            return;
        item->disabled = flag == 0;
    }
    // Neither the number of rows nor their order changes, so a redraw is enough and no rebuild is
    // queued.
    if (x->dataview)
        jdataview_redrawcolumn(x->dataview, gensym("list"));
}

void chooser_dictionary(t_chooser *x, symbol *name)
{
    // The lookup retains the dictionary, so each path that found one must reach the release below.
    _dictionary *d = name ? dictobj_findregistered_retain(name) : nullptr;
    if (!d)
        return;
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, gensym("items"), &ac, &av) == 0 && ac > 0 && av) {
        std::vector<Item> made;
        // Each atom becomes an item of its own, with no splitting at commas as set_items does. The
        // list is built before the lock is taken, which is then held only for the swap.
        for (long i = 0; i < ac; ++i)
            made.push_back({text_of(1, av + i), 0, false});
        {
            std::lock_guard<std::mutex> hold(x->items->lock);
            x->items->list = std::move(made);
            x->items->selection.clear();
        }
        object_notify(x, _common_symbols->s_attr_modified, object_attr_get(x, gensym("items")));
    }
    dictobj_release(d);
    schedule_update(x);
}

void chooser_appendstring(t_chooser *x, _string *s)
{
    if (s)
        add_item(x, string_getptr(s) ? string_getptr(s) : "");
}

void chooser_setstring(t_chooser *x, long index, _string *s)
{
    if (!s)
        return;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        Item *item = item_at(x, index);
        if (!item)
            return;
        // Only the text is replaced; the item keeps its folder and its disabled state.
        item->text = string_getptr(s) ? string_getptr(s) : "";
    }
    // Row ids start at 1, so index 0 is redrawn as row 1.
    if (x->dataview)
        jdataview_redrawrow(x->dataview, reinterpret_cast<void *>(index + 1));
}

void chooser_getcelltext(t_chooser *x, symbol *, void *rowid, char *text, long size)
{
    if (!text || size <= 0)
        return;
    // Set first, so that a row whose item is gone gives an empty text.
    text[0] = 0;
    std::lock_guard<std::mutex> hold(x->items->lock);
    if (const Item *item = item_at(x, reinterpret_cast<intptr_t>(rowid) - 1)) {
        // One byte is kept for the closing zero: with a size of 4, "hello" is given as "hel".
        const size_t n = std::min(item->text.size(), static_cast<size_t>(size - 1));
        item->text.copy(text, n);
        text[n] = 0;
    }
}

}  // namespace

// Joins the items into one atom list with a comma symbol between them: "a b" and "c" give the four
// atoms a, b, comma, c. Each text is parsed, so a number in it comes out as a number atom.
long get_items(t_chooser *x, object *, long *ac, atom **av)
{
    std::vector<atom> atoms;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        for (const Item &item : x->items->list) {
            long n = 0;
            atom *parsed = nullptr;
            if (atom_setparse(&n, &parsed, item.text.c_str()) == 0 && parsed) {
                if (!atoms.empty()) {
                    atom comma;
                    atom_setsym(&comma, gensym(","));
                    atoms.push_back(comma);
                }
                atoms.insert(atoms.end(), parsed, parsed + n);
            }
            sysmem_freeptr(parsed);
        }
    }
    if (atoms.empty()) {
        atom empty;
        atom_setsym(&empty, s_empty_item());
        atoms.push_back(empty);
    }
    // The caller's array is used when its count says it is large enough; otherwise a new one is
    // allocated and handed to the caller.
    if (!*ac || !*av || *ac < static_cast<long>(atoms.size()))
        *av = static_cast<atom *>(sysmem_newptr(static_cast<long>(atoms.size() * sizeof(atom))));
    if (!*av) {
        *ac = 0;
        return -1;
    }
    *ac = static_cast<long>(atoms.size());
    std::copy(atoms.begin(), atoms.end(), *av);
    return 0;
}

long set_items(t_chooser *x, object *, long ac, atom *av)
{
    std::vector<Item> made;
    if (!(ac == 1 && atom_gettype(av) == AT_SYMBOL && atom_getsym(av) == s_empty_item())) {
        long start = 0;
        // Runs one step past the last atom so that the end closes an item as a comma does. For a,
        // b, comma, c, step 2 makes "a b" and step 4 makes "c". Leading, trailing or doubled
        // commas leave an empty stretch, which makes no item.
        for (long i = 0; i <= ac; ++i) {
            const bool comma = i < ac && is_comma(av + i);
            if (i == ac || comma) {
                if (i > start)
                    made.push_back({text_of(i - start, av + start), 0, false});
                start = i + 1;
            }
        }
    }
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        x->items->list = std::move(made);
        x->items->selection.clear();
    }
    schedule_update(x);
    return 0;
}

// Call this after the change is in the list. The exchange lets only the first caller queue the
// rebuild: three appends before it begins cost one rebuild.
void schedule_update(t_chooser *x)
{
    // Once queued, the rebuild reads every change made before it begins: the queue is not asked again.
    if (x->updateqelem && !x->items->updatepending.exchange(true))
        qelem_set(x->updateqelem);
}

void item_methods(vorlclass *c)
{
    // The cast hides each function's signature, so the argument types listed after a name must be
    // kept in step with the function's parameters.
    class_addmethod(c, as_method(chooser_clear), "clear", 0);
    class_addmethod(c, as_method(chooser_append), "append", AT_VARARGS, 0);
    class_addmethod(c, as_method(chooser_insert), "insert", AT_VARARGS, 0);
    class_addmethod(c, as_method(chooser_delete), "delete", AT_VARARGS, 0);
    class_addmethod(c, as_method(chooser_sort), "sort", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(chooser_count), "count", 0);
    class_addmethod(c, as_method(chooser_enableitem), "enableitem", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(chooser_dictionary), "dictionary", AT_SYMBOL, 0);
    class_addmethod(c, as_method(chooser_appendstring), "appendstring", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_setstring), "setstring", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_getcelltext), "getcelltext", AT_DIRECT, 0);
}

}  // namespace vorl::views::chooser
