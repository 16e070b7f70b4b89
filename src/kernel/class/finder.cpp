// finder.cpp: the catalogue of class categories: categories sorted by name ignoring case, each with
// the names of its classes sorted the same way. It is filled from the main thread and lives for the
// life of the process.
#include <atomic>
#include <mutex>

#include "kernel/utils/strutil.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/class/class_internal.h"
#include "vorl/class.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// One catalogue entry, built only by make_category. The entry is plain sysmem memory, while its
// classes list is a separate object that has to be freed on its own.
struct finder_category {
    symbol *name;
    _linklist *classes;  // class-name symbols
};

// List flags: the items are neither owned nor objects.
constexpr long items_not_owned = 2;

std::atomic<_linklist *> s_finder_categories{nullptr};

_linklist *new_list()
{
    _linklist *list = linklist_new_readonly(1);
    if (list)
        linklist_flags(list, items_not_owned);
    return list;
}

// Makes the catalogue on first use. The acquire load pairs with the release store below, so a
// thread that sees the pointer also sees a finished list.
_linklist *categories()
{
    if (_linklist *list = s_finder_categories.load(std::memory_order_acquire))
        return list;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Looked up again under the lock, since another thread may have made the list while this one
    // waited; a second list would replace the first and lose its entries. If new_list fails, null
    // is stored and the next call tries again.
    _linklist *list = s_finder_categories.load(std::memory_order_acquire);
    if (!list) {
        list = new_list();
        s_finder_categories.store(list, std::memory_order_release);
    }
    return list;
}

// Nonzero when a sorts before b ignoring case: an item goes before the first one greater than it.
long names_before(void *a, void *b)
{
    return vorl::casefree_compare(static_cast<symbol *>(a)->name, static_cast<symbol *>(b)->name) < 0;
}

long categories_before(void *a, void *b)
{
    return names_before(static_cast<finder_category *>(a)->name, static_cast<finder_category *>(b)->name);
}

// Matches by symbol pointer although the sorting ignores case, so the symbols "Audio" and "audio"
// are two categories that compare as equal in order.
long is_category(void *category, void *name) { return static_cast<finder_category *>(category)->name == name; }

finder_category *find_category(symbol *name)
{
    // Preset to null so that a search that finds nothing, as before the first class is added,
    // gives null.
    void *found = nullptr;
    linklist_findfirst(s_finder_categories.load(std::memory_order_acquire), &found, is_category, name);
    return static_cast<finder_category *>(found);
}

finder_category *make_category(_linklist *list, symbol *name)
{
    auto *category = static_cast<finder_category *>(sysmem_newptr(sizeof(finder_category)));
    if (!category)
        return nullptr;
    category->name = name;
    category->classes = new_list();
    // A negative index means the entry did not get into the list, so it is undone here: first the
    // classes list, whose pointer the entry holds, then the entry itself.
    if (!category->classes || linklist_insert_sorted(list, category, categories_before) < 0) {
        if (category->classes)
            freeobject(&category->classes->ob);
        sysmem_freeptr(category);
        return nullptr;
    }
    return category;
}

long post_class(void *name, void *) 
{
    post(" %s", static_cast<symbol *>(name)->name);
    return 0;
}

long post_category(void *item, void *)
{
    auto *category = static_cast<finder_category *>(item);
    post("cat: %s", category->name->name);
    linklist_funall(category->classes, post_class, nullptr);
    return 0;
}

}  // namespace

// Returns 0 on every path, so the result does not tell whether the class was added.
long finder_symaddclass(object *, symbol *category, symbol *class_name)
{
    _linklist *list = categories();
    if (!list || !category || !class_name)
        return 0;
    // The mutex in categories() covers only the making of the list; finding and then making a
    // category relies on calls coming from one thread.
    finder_category *found = find_category(category);
    if (!found && !(found = make_category(list, category)))
        return 0;
    linklist_insert_sorted(found->classes, class_name, names_before);
    return 0;
}

void finder_getclasses(symbol *category, long *count, symbol ***names)
{
    if (!count || !names)
        return;
    *count = 0;
    *names = nullptr;
    finder_category *found = category ? find_category(category) : nullptr;
    const long size = found ? linklist_getsize(found->classes) : 0;
    if (size <= 0)
        return;
    // The array is newly allocated for the caller and holds the class-name symbols themselves, not
    // copies of their text.
    auto *array = static_cast<symbol **>(sysmem_newptr(size * sizeof(symbol *)));
    if (!array)
        return;
    *count = linklist_makearray(found->classes, reinterpret_cast<void **>(array), size);
    *names = array;
}

void finder_test(void) { linklist_funall(s_finder_categories.load(std::memory_order_acquire), post_category, nullptr); }
