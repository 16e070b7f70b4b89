// project_items.cpp: item records and their life in a project: made plainly, located through the
// project or standing for a device's own patcher; listed per category in order and indexed by their
// lower-case names (lookups by name stay fast in projects of thousands of files); removed, freed,
// walked, and opened as documents counted by the project.
#include "project/items/project_items.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "files/filetypes/filetypes.h"
#include "files/interface/interface_jed.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/items/project_locate.h"
#include "project/items/project_lookup.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/globalsymbol.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

std::string lower(const char *text)
{
    std::string out = text ? text : "";
    // The lambda takes unsigned char because tolower is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The kind of a file name (and its type, when a lookup gave one), without reading the disk.
symbol *kind_of(const char *name, uint32_t type)
{
    symbol *kind = nullptr;
    // The fallback "file" is in none of the named categories' lists, so such an item lands in
    // "other".
    if (filekind_getname_fromfilename(name, type, &kind) != VORL_ERR_NONE || !kind)
        return gensym("file");
    return kind;
}

// The key is lowername, which therefore must not change while the item is listed: index_remove
// would no longer find the entry.
void index_add(t_project *x, project_item *item) { x->items->by_name.emplace(item->lowername, item); }

void index_remove(t_project *x, project_item *item)
{
    // Several items can share a lower-case name, so the entry is picked by its pointer. The return
    // is needed because erase invalidates the iterator.
    auto [first, last] = x->items->by_name.equal_range(item->lowername);
    for (auto at = first; at != last; ++at)
        if (at->second == item) {
            x->items->by_name.erase(at);
            return;
        }
}

// Searched from the end: walks and frees take items from the end of their lists.
long position_in(const std::vector<project_item *> &list, const project_item *item)
{
    const auto at = std::find(list.rbegin(), list.rend(), item);
    // The distance to rend counts from 1: for the last of three items it is 3, which gives index
    // 2.
    return at == list.rend() ? -1 : static_cast<long>(list.rend() - at) - 1;
}

// Documents the project opens: the patcher formats and the other documents the loader reads.
bool loadable_type(uint32_t type)
{
    // project_item_open sends these types to the loader and the rest to interface_jed_openfile.
    for (uint32_t code :
         {vorl::fourcc("JSON"), vorl::fourcc("vrlb"), vorl::fourcc("TEXT"), vorl::fourcc("JoxX"), vorl::fourcc("mPrj"),
          vorl::fourcc("mZip"), vorl::fourcc("mLsn"), vorl::fourcc("mPak"), vorl::fourcc("kvxd"), vorl::fourcc("vSnp")})
        if (type == code)
            return true;
    return false;
}

}  // namespace

bool project_item_name_acceptable(const char *name)
{
    // Names become file names when items are copied: one path component, never "." or "..".
    if (!name || !name[0] || std::strlen(name) > 255)
        return false;
    if (!std::strcmp(name, ".") || !std::strcmp(name, ".."))
        return false;
    return std::strpbrk(name, "/\\:") == nullptr;
}

// Makes a record that is in no list yet and belongs to the caller until it is appended. The flags
// are reduced to 0 or 1, and a missing kind is derived from the name alone.
project_item *project_item_new(symbol *name, symbol *kind, long explicit_, long local, long toplevel, short folder)
{
    if (!name)
        return nullptr;
    auto *item = new project_item;
    item->name = name;
    item->kind = kind ? kind : kind_of(name->name, 0);
    item->explicit_ = explicit_ ? 1 : 0;
    item->local = local ? 1 : 0;
    item->toplevel = toplevel ? 1 : 0;
    item->folder = folder;
    item->lowername = lower(name->name);
    return item;
}

project_item *project_item_new_located(t_project *x, symbol *name, symbol *kind, long explicit_, long local,
                                       long toplevel, short folder)
{
    // The kind given here lasts only if the file is not found; a located file sets its own below.
    project_item *item = project_item_new(name, kind ? kind : gensym("file"), explicit_, local, toplevel, folder);
    if (!item)
        return nullptr;
    char found[VORL_PATH_CHARS];
    project_copyname(found, name->name);
    short where = folder;
    uint32_t type = 0;
    long found_local = 0;
    // The lookup may change the name, the folder and the local setting; the steps below carry
    // those changes into the record.
    if (project_locate(x, found, &where, &type, item->local, &found_local) != 0) {
        item->missing = 1;
        return item;
    }
    if (where > 0 && !project_is_device(x)) {
        delete item;  // a file inside a collective cannot belong to a project
        return nullptr;
    }
    // The given folder is kept only if the file was really found there; otherwise 0 stands for no
    // fixed folder.
    if (item->folder != where)
        item->folder = 0;
    // Name and lowername change together, and before the item is listed, so the index never holds
    // the old key.
    if (std::strcmp(found, name->name) != 0) {
        item->name = gensym(found);
        item->lowername = lower(found);
    }
    item->kind = kind_of(found, type);
    // The file was found on the other side of the local setting. The record follows the file and
    // remembers the change, which shows as 16 in the flags.
    if ((found_local != 0) != (item->local != 0)) {
        item->changedlocal = 1;
        item->local = found_local ? 1 : 0;
    }
    item->missing = 0;
    // Saves the next project_item_filerecord call a second lookup, such as the one
    // project_item_add makes.
    item->located = where;
    return item;
}

project_item *project_item_new_device(t_project *x, object *patcher)
{
    project_item *item = project_item_new(x->name, gensym("patcher"), 1, 1, 1, kProjectNoFolder);
    if (!item)
        return nullptr;
    // With owner and openpatcher equal, project_item_free lowers the count but does not close the
    // patcher. The item counts as open from the start.
    item->owner = patcher;
    item->openpatcher = patcher;
    project_item_update_dependencies(x, item);
    ++x->openitems;
    return item;
}

void project_item_filerecord(t_project *x, project_item *item, char *name, short *folder)
{
    project_copyname(name, item->name->name);
    *folder = item->folder;
    // An item without a folder has no file to look for; its name and that marker are the whole
    // record.
    if (item->folder == kProjectNoFolder)
        return;
    // Just located (the record was made from the file a moment ago): the same answer again.
    if (item->located) {
        *folder = std::exchange(item->located, short{0});
        return;
    }
    uint32_t type = 0;
    long local = 0;
    // The lookup writes into name and folder, so a failure puts the recorded name back and sets
    // the folder to 0.
    if (project_locate(x, name, folder, &type, item->local, &local) != 0) {
        std::strncpy(name, item->name->name, VORL_PATH_CHARS - 1);
        *folder = 0;
    }
}

std::vector<project_item *> *project_category_list(t_project *x, const project_category *c)
{
    // The result points into the project's own lists and is not a copy, so changes to the list
    // show through it.
    if (!x || !x->items || !c)
        return nullptr;
    return &x->items->lists[c->index];
}

const project_category *project_item_category(t_project *, const project_item *item)
{
    // A category of -1 means that the item is in no list.
    if (!item || item->category < 0)
        return nullptr;
    return &project_categories()[item->category];
}

void project_item_append(t_project *x, const project_category *c, project_item *item)
{
    // Category, list and name index change together, and project_item_take undoes all three. The
    // item must not be listed already, and no notice goes out.
    item->category = c->index;
    x->items->lists[c->index].push_back(item);
    index_add(x, item);
}

long project_item_add(t_project *x, project_item *item, project_item *before)
{
    const project_category *c = project_category_forkind(item->kind);
    if (!c)
        return -1;
    char name[VORL_PATH_CHARS];
    short folder = 0;
    project_item_filerecord(x, item, name, &folder);
    project_item_append(x, c, item);
    // Appending first keeps the move simple: adding C before B to A, B gives A, B, C, then B's
    // index 1 is the target and the result is A, C, B. A neighbour in another category is ignored.
    if (before && before->category == c->index)
        project_item_move(x, item, position_in(x->items->lists[c->index], before));
    // Sent last, so that listeners find the item already in its place.
    project_notify_file(x, _common_symbols->s_add, name, folder);
    return 0;
}

long project_item_take(t_project *x, project_item *item)
{
    // Unlists the item without freeing it and answers its old index. The category of -1 set below
    // makes a second call harmless.
    if (!item || item->category < 0)
        return -1;
    auto &list = x->items->lists[item->category];
    const long index = position_in(list, item);
    if (index >= 0)
        list.erase(list.begin() + index);
    index_remove(x, item);
    item->category = -1;
    return index;
}

void project_item_move(t_project *x, project_item *item, long index)
{
    if (!item || item->category < 0)
        return;
    auto &list = x->items->lists[item->category];
    const long from = position_in(list, item);
    if (from < 0 || index < 0 || index >= static_cast<long>(list.size()))
        return;
    list.erase(list.begin() + from);
    // Removing the item shifts those after it down by one. Moving A to index 2 in A, B, C leaves
    // B, C and index 1, so the result is B, A, C: the item lands before the one that was at the
    // index.
    if (from < index)
        --index;
    list.insert(list.begin() + index, item);
}

project_item *project_item_find(t_project *x, symbol *name)
{
    if (!x || !x->items || !name)
        return nullptr;
    // The name index keeps no list order, so among items that differ only in case or category the
    // best is chosen here: lowest category first, then the earliest position.
    auto [first, last] = x->items->by_name.equal_range(lower(name->name));
    project_item *best = nullptr;
    for (auto at = first; at != last; ++at) {
        project_item *item = at->second;
        if (!best || item->category < best->category ||
            (item->category == best->category &&
             position_in(x->items->lists[item->category], item) < position_in(x->items->lists[best->category], best)))
            best = item;
    }
    return best;
}

project_item *project_item_find_in(t_project *x, const project_category *c, symbol *name)
{
    if (!x || !x->items || !c || !name)
        return nullptr;
    // Case is ignored in the lookup, but an exact symbol match wins: with "Foo" listed before
    // "foo", asking for "foo" gives the second, and asking for "FOO" the first.
    auto [first, last] = x->items->by_name.equal_range(lower(name->name));
    project_item *exact = nullptr;
    project_item *loose = nullptr;
    const auto &list = x->items->lists[c->index];
    auto earlier = [&](project_item *a, project_item *b) { return !b || position_in(list, a) < position_in(list, b); };
    for (auto at = first; at != last; ++at) {
        project_item *item = at->second;
        if (item->category != c->index)
            continue;
        if (item->name == name && earlier(item, exact))
            exact = item;
        if (earlier(item, loose))
            loose = item;
    }
    return exact ? exact : loose;
}

long project_item_count(t_project *x)
{
    long count = 0;
    if (x && x->items)
        for (const auto &list : x->items->lists)
            count += static_cast<long>(list.size());
    return count;
}

// Takes the item off the parent lists of the others, then frees the implicit items that are left
// with no parents.
void project_item_update_dependencies(t_project *x, project_item *item)
{
    if (!x || !x->items)
        return;
    for (auto &list : x->items->lists)
        for (project_item *other : list) {
            if (other == item || !other->parents)
                continue;
            auto &parents = *other->parents;
            parents.erase(std::remove(parents.begin(), parents.end(), item), parents.end());
            // An emptied list becomes null, because the code tests the pointer alone to see
            // whether an item is used.
            if (parents.empty()) {
                delete other->parents;
                other->parents = nullptr;
            }
        }
    project_item_walk(
        x,
        [](t_project *, project_item *other, const project_category *, void *) -> long {
            return !other->explicit_ && !other->parents ? 1 : 0;
        },
        nullptr);
}

void project_item_remove(t_project *x, project_item *item, bool force)
{
    if (!item)
        return;
    // An item that others use stays in the project as an implicit one, unless force is set.
    if (!force && item->parents) {
        item->explicit_ = 0;
        project_item_update_dependencies(x, item);
        return;
    }
    // The item is taken out before the update: an implicit item still listed could be freed by the
    // walk inside it, and then again below.
    project_item_take(x, item);
    project_item_update_dependencies(x, item);
    project_item_free(x, item);
}

// The item has to be out of its list and the index already, as neither is touched here.
void project_item_free(t_project *x, project_item *item)
{
    if (!item)
        return;
    char name[VORL_PATH_CHARS];
    short folder = 0;
    // The notice at the end needs the name and folder, so they are copied while the item still
    // exists.
    project_item_filerecord(x, item, name, &folder);
    if (item->watcher)
        object_free(item->watcher);
    delete item->parents;
    // The device's own patcher is the project's owner, never closed by it.
    if (item->openpatcher && item->openpatcher != item->owner) {
        object *patcher = item->openpatcher;
        // Cleared before the patcher is asked to close: if the closing leads to
        // project_item_closed, no item matches any more and the open count drops only once.
        item->openpatcher = nullptr;
        object_detach_byptr(&x->ob, patcher);
        // Closing can free the patcher, so the watcher tells whether it may still be touched
        // afterwards.
        objectdeletionwatcher *watch = objectdeletionwatcher_new(patcher);
        object_method(patcher, _common_symbols->s_wclose);
        // A patcher that stays open (no window to close, or its user kept it) no longer names the project.
        if (watch && !objectdeletionwatcher_wasobjectdeleted(watch) &&
            object_attr_getobj(patcher, gensym("project")) == &x->ob)
            object_attr_setobj(patcher, gensym("project"), nullptr);
        object_free(watch);
        --x->openitems;
    } else if (item->openpatcher) {
        --x->openitems;
    }
    // Otherwise regenerate_restoreselection would read a freed item.
    if (x->cachedselection == item)
        x->cachedselection = nullptr;
    delete item;
    project_notify_file(x, _common_symbols->s_delete, name, folder);
}

void project_items_clear(t_project *x)
{
    project_item_walk(
        x, [](t_project *, project_item *, const project_category *, void *) -> long { return 1; }, nullptr);
}

long project_item_walk(t_project *x, project_walker walker, void *data)
{
    if (!x || !x->items)
        return 0;
    for (const project_category &c : project_categories()) {
        auto &list = x->items->lists[c.index];
        // Going backwards, a removed item does not shift those still to come. The walker answers 0
        // to keep an item, 1 to have it removed and 2 to stop, which makes the walk answer -1.
        for (long i = static_cast<long>(list.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<long>(list.size()))
                continue;  // the walker removed more than its own item
            project_item *item = list[i];
            const long verdict = walker(x, item, &c, data);
            if (verdict == 2)
                return -1;
            if (verdict == 1) {
                // Taken and freed directly, not through project_item_remove, which would update
                // dependencies and so start another walk.
                project_item_take(x, item);
                project_item_free(x, item);
            }
        }
    }
    return 0;
}

long project_toplevel_items(t_project *x, project_item **last)
{
    long count = 0;
    if (last)
        *last = nullptr;
    for (const auto &list : x->items->lists)
        for (project_item *item : list)
            if (item->toplevel) {
                // Items are visited in category and list order, so last ends as the final toplevel
                // one; it means most when the count is 1.
                if (last)
                    *last = item;
                ++count;
            }
    return count;
}

long project_item_flags(const project_item *item)
{
    // For example, an explicit, local, toplevel item gives 1 + 2 + 4 = 7, and an explicit missing
    // one 2 + 8 = 10.
    return (item->toplevel ? 1 : 0) | (item->explicit_ ? 2 : 0) | (item->local ? 4 : 0) | (item->missing ? 8 : 0) |
           (item->changedlocal ? 16 : 0) | (item->parentmark ? 32 : 0);
}

long project_item_open(t_project *x, project_item *item, long visible)
{
    if (!x || !item)
        return 0;
    // An item opens one document at most; a second request brings it to the front and leaves the
    // count alone.
    if (item->openpatcher) {
        object_method(item->openpatcher, _common_symbols->s_front);
        return 1;
    }
    // The event context and the lookup tables are closed at the end, so nothing between may return
    // early.
    eventcontext_begin(0, 0, 0, x);
    // Whatever the patcher asks for again and again while it loads is missed once.
    const bool tables = project_lookuptables_begin(x);
    long answer = 0;
    char name[VORL_PATH_CHARS];
    project_copyname(name, item->name->name);
    short folder = item->folder;
    uint32_t type = 0;
    long local = 0;
    object *document = nullptr;
    bool located =
        item->folder == kProjectNoFolder || project_locate(x, name, &folder, &type, item->local, &local) == 0;
    if (located) {
        // The answer tells that the file was located; it stays 1 even if the loader gives no
        // document.
        answer = 1;
        if (item->folder == kProjectNoFolder && item->owner) {
            document = item->owner;
        } else {
            uint32_t filetype = 0;
            fileformat_filetype(name, folder, &filetype, nullptr, 0, 1);
            if (!loadable_type(filetype)) {
                interface_jed_openfile(name, folder);
            } else if ((document = fileload_type(name, folder, filetype)) != nullptr) {
                vorlpatcher_recent_add(name, folder, filetype, 0);
                type = filetype;
            }
        }
    }
    if (document) {
        // type is the loaded file's type, or 0 for the owner's patcher, which is therefore tied to
        // the project too.
        if (type != vorl::fourcc("kvxd"))
            object_attr_setobj(document, gensym("project"), &x->ob);
        if (visible)
            object_method(document, _common_symbols->s_vis);
        // Attaching, storing the document and counting it belong together; project_item_free
        // undoes them.
        object_attach_byptr(&x->ob, document);
        item->openpatcher = document;
        project_item_update_dependencies(x, item);
        ++x->openitems;
    }
    project_lookuptables_end(x, tables);
    eventcontext_end();
    return answer;
}

bool project_item_closed(t_project *x, object *patcher)
{
    // Cannot be null, as "patchers" is a fixed row of the category table.
    const project_category *patchers = project_category_named(gensym("patchers"));
    for (project_item *item : x->items->lists[patchers->index])
        if (item->openpatcher == patcher) {
            // The document is already closing, so it is only forgotten and uncounted; the item
            // stays in the project and can be opened again.
            item->openpatcher = nullptr;
            --x->openitems;
            return true;
        }
    return false;
}
