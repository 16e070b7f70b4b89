// objdata.cpp: building the object catalogue and its categories, changing them afterwards, and
// filtering the catalogue into category groups.
#include "views/filebrowser/objdata.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/atomarray.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// Keeps one catalogue dictionary of objects and, over it, categories whose members point at the
// catalogue's entries. objdata_init reads the main file, merges the packages' files, then enters
// the objects: it writes name and flags into an entry and files it under its categories. A filter
// run does not use those categories; it walks the catalogue again, gathers the matching entries by
// category name, sorts them and returns a table of groups for objdata_freefilter to release. The
// state sits in one static record that objdata_init empties first, so pointers to entries from
// before must not be used after it.
constexpr const char *k_catalogue_file = "obj-qlookup.json";
// 4194304 bytes; a file of exactly this size is still read.
constexpr uint64_t k_package_catalogue_bytes = 4 * 1024 * 1024;

// Entry flags.
constexpr long k_has_palette = 1;
// The flags are bits that add up: an entry with a palette (1) in an audio category (8) ends with
// 9.
constexpr long k_audio = 8;
constexpr long k_pallox = 0x10;

// An entry with its name, which ordering compares without looking it up in the entry again.
struct Member {
    symbol *name;
    // Not owned here: it belongs to the catalogue or, for a query's result, to the result table.
    _dictionary *entry;
};

struct Category {
    symbol *name;
    std::vector<Member> members;  // the catalogue's entries, by name without regard to case
};

struct ObjectData {
    _dictionary *catalogue = nullptr;
    std::vector<std::unique_ptr<Category>> categories;  // by name without regard to case
    // Points at the categories owned above. They are held by unique_ptr so that their addresses
    // stay the same when an insertion shifts the vector.
    std::unordered_map<symbol *, Category *> by_name;
    std::unordered_map<symbol *, symbol *> badges;

    // Drops the catalogue together with what points into it. The badges stay, as they hang on
    // category names and not on entries.
    void clear()
    {
        if (catalogue)
            object_free(catalogue);
        catalogue = nullptr;
        categories.clear();
        by_name.clear();
    }
};

ObjectData &data()
{
    static ObjectData d;
    return d;
}

// Order ignores case, while lookups go by the symbol: "Math" and "math" are two categories that
// sort as equals.
bool before(symbol *a, symbol *b) { return strcasecmp(a->name, b->name) < 0; }

// An entry without a name gives the empty symbol, so the result can be compared without a null
// check.
symbol *entry_name(_dictionary *entry)
{
    symbol *name = nullptr;
    return dictionary_getsym(entry, gensym("name"), &name) == 0 && name ? name : gensym("");
}

// Finds the category or makes it at its sorted place. The search needs the vector in order
// already, which holds because this is the one place that inserts into it.
Category &category_named(symbol *name)
{
    ObjectData &d = data();
    if (auto found = d.by_name.find(name); found != d.by_name.end())
        return *found->second;
    auto at = std::ranges::lower_bound(d.categories, name, before, [](const auto &c) { return c->name; });
    Category &made = **d.categories.insert(at, std::make_unique<Category>(Category{name, {}}));
    d.by_name[name] = &made;
    return made;
}

// Inserting at the lower bound keeps the members sorted without a later pass; a name equal to one
// already there goes before it.
void add_member(Category &category, _dictionary *entry)
{
    symbol *name = entry_name(entry);
    auto at = std::ranges::lower_bound(category.members, name, before, &Member::name);
    category.members.insert(at, Member{name, entry});
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The categories of an entry (or of its palette) as symbols, and the flags they give.
void sort_into_categories(_dictionary *entry, symbol *name, _dictionary *source, long &flags)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(source, gensym("category"), &ac, &av) != 0)
        return;
    for (long i = 0; i < ac; ++i) {
        symbol *category = atom_gettype(av + i) == AT_SYMBOL ? atom_getsym(av + i) : nullptr;
        if (!category || !*category->name) {
            cpost("%s has an empty category\n", name->name);
            continue;
        }
        // A part of the name is enough: "Audio Effects" sets the flag just as "Audio" does.
        if (contains(category->name, "Qzm") || contains(category->name, "Audio"))
            flags |= k_audio;
        if (contains(category->name, "Pallox"))
            flags |= k_pallox;
        // Ends the list: with "Math", "Unlisted", "Basic" the entry is filed under "Math" only.
        // The flags are tested first, so this name can still set them.
        if (contains(category->name, "Unlisted"))
            break;
        add_member(category_named(category), entry);
    }
}

// Writes into the catalogue's own entry, so that later readers find the name, the flags and the
// palette's values at its top level.
void enter(symbol *name, _dictionary *entry)
{
    dictionary_appendsym(entry, gensym("name"), name);
    long flags = 0;
    _dictionary *palette = nullptr;
    if (dictionary_getdictionary(entry, gensym("palette"), reinterpret_cast<object **>(&palette)) == 0 && palette) {
        flags = k_has_palette;
        symbol *value = nullptr;
        if (dictionary_getsym(palette, gensym("action"), &value) == 0)
            dictionary_appendsym(entry, gensym("palette_action"), value);
        // Without a caption the object's name stands in, so an entry with a palette gets a
        // palette_caption in either case.
        dictionary_getdefsym(palette, gensym("caption"), &value, name);
        dictionary_appendsym(entry, gensym("palette_caption"), value);
        if (dictionary_getsym(palette, gensym("pic"), &value) == 0)
            dictionary_appendsym(entry, gensym("pic"), value);
    }
    // A palette's category list replaces the entry's own; an entry whose palette has no list is
    // filed nowhere.
    sort_into_categories(entry, name, palette ? palette : entry, flags);
    // Stored only now because sort_into_categories adds to the flags.
    dictionary_appendlong(entry, gensym("flags"), flags);
}

// The packages' catalogue files add the objects the catalogue does not have yet.
void merge_packages(_dictionary *catalogue)
{
    for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("interfaces"))) {
        folderstate *state = path_openfolder(p.path);
        if (!state)
            continue;
        uint32_t type = 0;
        char name[VORL_PATH_CHARS];
        while (path_foldernextfile(state, &type, name, 0)) {
            // Part of the name is enough here, so "my-obj-qlookup.json" is read too.
            if (type == vorl::fourcc("fold") || !contains(name, k_catalogue_file))
                continue;
            // A package's catalogue is read whole: one too large to be a catalogue is not read at all.
            uint64_t size = 0;
            _dictionary *more = nullptr;
            if (path_getfilesize(name, p.path, &size) != VORL_ERR_NONE || size > k_package_catalogue_bytes ||
                dictionary_read(name, p.path, &more) != 0 || !more) {
                error("objdata_init: error reading dictionary %s", name);
                continue;
            }
            // Keys already present win: a package cannot replace an object of the main catalogue,
            // and of two packages with the same object the one read first counts.
            dictionary_copyunique(catalogue, more);
            object_free(more);
        }
        path_closefolder(state);
    }
}

// Filtering: the groups of a result table, made on first use, and members kept in name order. The
// dictionaries made for query-kind names belong to the table (they carry the flags value 2).
constexpr long k_from_query = 2;

// Null comes back only when there is no memory for a new group; callers then leave the entry out.
objdata_category *group_named(_hashtab *groups, symbol *name)
{
    objdata_category *group = nullptr;
    if (hashtab_lookup(groups, name, reinterpret_cast<object **>(&group)) == VORL_ERR_NONE && group)
        return group;
    group = static_cast<objdata_category *>(sysmem_newptrclear(sizeof(objdata_category)));
    if (!group)
        return nullptr;
    group->name = name;
    group->members = linklist_new();
    linklist_flags(group->members, 1);
    // A group is plain memory and not an object, so the table must not treat it as one;
    // objdata_freefilter frees the groups itself.
    hashtab_storeflags(groups, name, reinterpret_cast<object *>(group), HASHTAB_FLAG_NOT_OBJECT);
    return group;
}

// The members of each group as they are found, put into the groups' lists in name order at the end.
using PendingMembers = std::unordered_map<objdata_category *, std::vector<Member>>;

// Only collects; the order is made in fill_groups, one sort per group in place of a search and a
// shift for each entry.
void add_in_name_order(PendingMembers &pending, objdata_category *group, _dictionary *entry)
{
    pending[group].push_back(Member{entry_name(entry), entry});
}

void fill_groups(PendingMembers &pending)
{
    for (auto &[group, members] : pending) {
        // The stable sort keeps names that differ only in case in the order they were found, so
        // catalogue entries stand before query results of an equal name.
        std::ranges::stable_sort(members, before, &Member::name);
        for (const Member &m : members)
            linklist_append(group->members, m.entry);
    }
}

// Offers the catalogue's entries to the test and puts one that passes into a group for each listed
// category. An entry can so stand in several groups, as the same pointer and not as copies.
void filter_catalogue(_hashtab *groups, PendingMembers &pending, objdata_test_fn test, void *test_data)
{
    static symbol *const object_kind = gensym("object");
    _dictionary *catalogue = data().catalogue;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(catalogue, &count, &keys) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        _dictionary *entry = vorl::views::objdata_entry(keys[i]);
        if (!entry)
            continue;
        symbol *digest = nullptr;
        dictionary_getsym(entry, gensym("digest"), &digest);
        long flags = 0;
        dictionary_getdeflong(entry, gensym("flags"), &flags, 0);
        if (!test(test_data, entry_name(entry), digest, flags, object_kind))
            continue;
        _dictionary *source = entry;
        _dictionary *palette = nullptr;
        // The same choice of list as in enter: the palette's categories when there is a palette,
        // else the entry's own.
        if ((flags & k_has_palette) &&
            dictionary_getdictionary(entry, gensym("palette"), reinterpret_cast<object **>(&palette)) == 0 && palette)
            source = palette;
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(source, gensym("category"), &ac, &av) != 0)
            continue;
        for (long c = 0; c < ac; ++c) {
            symbol *category = atom_gettype(av + c) == AT_SYMBOL ? atom_getsym(av + c) : nullptr;
            if (!category || !category->name[0] || std::strcmp(category->name, "Unlisted") == 0)
                continue;
            if (objdata_category *group = group_named(groups, category))
                add_in_name_order(pending, group, entry);
        }
    }
    dictionary_freekeys(catalogue, count, keys);
}

// Runs each item's query and offers the names it returns to the test, with a null digest, which a
// test therefore has to accept. Names that pass join the group of the item's label; an item
// without a label adds nothing.
void filter_query_items(_hashtab *groups, PendingMembers &pending, objdata_test_fn test, void *test_data, long n,
                        object **items)
{
    for (long i = 0; i < n; ++i) {
        if (!items || !items[i])
            continue;
        long count = 0;
        symbol **names = nullptr;
        symbol **kinds = nullptr;
        object_method(items[i], gensym("execute"), &count, &names, &kinds, nullptr, nullptr);
        symbol *label = nullptr;
        object_method(items[i], gensym("getlabel"), &label);
        objdata_category *group = nullptr;
        for (long k = 0; label && k < count; ++k) {
            symbol *kind = kinds ? kinds[k] : gensym("");
            if (!names || !names[k] || !test(test_data, names[k], nullptr, k_from_query, kind))
                continue;
            // Made at the first name that passes, so a query without any leaves no empty group
            // behind.
            if (!group) {
                group = group_named(groups, label);
                if (!group)
                    break;
            }
            // A new dictionary is made even when the catalogue knows the name; its flags value
            // tells objdata_freefilter that it is to be freed.
            _dictionary *made = dictionary_new();
            dictionary_appendsym(made, gensym("name"), names[k]);
            dictionary_appendlong(made, gensym("flags"), k_from_query);
            dictionary_appendsym(made, gensym("rolename"), kind);
            add_in_name_order(pending, group, made);
        }
        // The arrays that "execute" returned are freed here whether or not a name passed; the
        // symbols in them are not.
        if (names)
            sysmem_freeptr(names);
        if (kinds)
            sysmem_freeptr(kinds);
    }
}

}  // namespace

// Gives 0, or -1 when the interfaces folder or the main catalogue cannot be had. The old state is
// cleared before either test, so after a failure there is no catalogue and objdata_performfilter
// gives null.
long objdata_init(void)
{
    ObjectData &d = data();
    d.clear();
    short interfaces = 0;
    if (path_sysnameinpath("interfaces", &interfaces) != 0)
        return -1;
    if (dictionary_read(k_catalogue_file, interfaces, &d.catalogue) != 0 || !d.catalogue) {
        d.catalogue = nullptr;
        cpost("no %s in your interfaces folder\n", k_catalogue_file);
        return -1;
    }
    // Has to come before the loop below, so that the packages' objects get their names, flags and
    // categories too.
    merge_packages(d.catalogue);
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(d.catalogue, &count, &keys) == 0) {
        for (long i = 0; i < count; ++i)
            if (_dictionary *entry = vorl::views::objdata_entry(keys[i]))
                enter(keys[i], entry);
        dictionary_freekeys(d.catalogue, count, keys);
    }
    // Code that cannot link the views reaches the membership test and the badges through these.
    gensym("objdata_ismemberofcategory")->thing = reinterpret_cast<void *>(&objdata_ismemberofcategory);
    gensym("objdata_getcategorybadge")->thing = reinterpret_cast<void *>(&objdata_getcategorybadge);
    return 0;
}

// Compares symbols by address, which is enough because gensym gives one symbol per spelling; case
// therefore counts. An unknown category gives 0.
long objdata_ismemberofcategory(symbol *object_name, symbol *category)
{
    const auto found = data().by_name.find(category);
    if (found == data().by_name.end())
        return 0;
    const auto &members = found->second->members;
    return std::ranges::any_of(members, [&](const Member &m) { return m.name == object_name; }) ? 1 : 0;
}

symbol *objdata_getcategorybadge(symbol *category)
{
    const auto found = data().badges.find(category);
    return found == data().badges.end() ? nullptr : found->second;
}

// A null badge is stored as such and reads back as none, so passing null takes a badge away.
void objdata_setcategorybadge(symbol *category, symbol *badge)
{
    if (category)
        data().badges[category] = badge;
}

// Adds to an existing category only: an unknown object, a category not made yet or an object that
// is already a member changes nothing.
void objdata_addobjecttocategory(symbol *object_name, symbol *category)
{
    _dictionary *entry = vorl::views::objdata_entry(object_name);
    const auto found = data().by_name.find(category);
    if (!entry || found == data().by_name.end() || objdata_ismemberofcategory(object_name, category))
        return;
    add_member(*found->second, entry);
    _dictionary *palette = nullptr;
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getdictionary(entry, gensym("palette"), reinterpret_cast<object **>(&palette)) != 0 || !palette ||
        dictionary_getatoms(palette, gensym("category"), &ac, &av) != 0)
        return;
    // filter_catalogue reads the palette's category atoms and not the member lists, so the new
    // category has to be added there as well. The array is filled from av before the entry that av
    // came from is deleted.
    _atomarray *named = atomarray_new(ac, av);
    atom added;
    atom_setsym(&added, category);
    atomarray_appendatom(named, &added);
    dictionary_deleteentry(palette, gensym("category"));
    dictionary_appendatomarray(palette, gensym("category"), reinterpret_cast<object *>(named));
}

// Null means no catalogue, no test or no table; when nothing passes the result is an empty table.
// The items are run only when flags has the bit of value 4 and n is above 0.
_hashtab *objdata_performfilter(objdata_test_fn test, void *test_data, long flags, long n, object **items)
{
    if (!data().catalogue || !test)
        return nullptr;
    _hashtab *groups = hashtab_new(0);
    if (!groups)
        return nullptr;
    hashtab_flags(groups, HASHTAB_FLAG_NOT_OBJECT);
    PendingMembers pending;
    filter_catalogue(groups, pending, test, test_data);
    if ((flags & 4) && n > 0)
        filter_query_items(groups, pending, test, test_data, n, items);
    // Until this step the groups' lists are empty; it has to follow both passes so that their
    // members are sorted together.
    fill_groups(pending);
    return groups;
}

// Reads the flags of the catalogue's entries among the members too, so a table has to be released
// before objdata_init frees the catalogue they belong to.
void objdata_freefilter(_hashtab *groups)
{
    if (!groups)
        return;
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(groups, &count, &keys);
    for (long i = 0; i < count; ++i) {
        objdata_category *group = nullptr;
        if (hashtab_lookup(groups, keys[i], reinterpret_cast<object **>(&group)) != VORL_ERR_NONE || !group)
            continue;
        linklist_funall(
            group->members,
            [](void *item, void *) -> long {
                auto *member = static_cast<_dictionary *>(item);
                long flags = 0;
                // The exact value matters: enter builds flags from 1, 8 and 16, so no entry it has
                // flagged can equal 2, and the catalogue's entries are left alone.
                if (dictionary_getdeflong(member, gensym("flags"), &flags, 0) == VORL_ERR_NONE && flags == k_from_query)
                    object_free(member);
                return 0;
            },
            nullptr);
        object_free(group->members);
        sysmem_freeptr(group);
    }
    if (keys)
        sysmem_freeptr(keys);
    object_free(groups);
}

// Gives 1 when the first group may stand before the second, else 0. "Basic" comes ahead of the
// rest, which go by strcmp, so with regard to case: "Audio" against "Basic" gives 0, "Audio"
// against "Math" gives 1.
long objdata_categoryname_sort(void *a, void *b)
{
    auto *first = static_cast<objdata_category *>(a);
    auto *second = static_cast<objdata_category *>(b);
    if (std::strcmp(first->name->name, "Basic") == 0)
        return 1;
    if (std::strcmp(second->name->name, "Basic") == 0)
        return 0;
    return std::strcmp(first->name->name, second->name->name) <= 0 ? 1 : 0;
}

namespace vorl::views {

// The entry stays the catalogue's own, so callers must not free it. Null comes back for a null or
// unknown name and while no catalogue is loaded.
_dictionary *objdata_entry(symbol *object_name)
{
    _dictionary *catalogue = data().catalogue;
    _dictionary *entry = nullptr;
    if (!catalogue || !object_name ||
        dictionary_getdictionary(catalogue, object_name, reinterpret_cast<object **>(&entry)) != 0)
        return nullptr;
    return entry;
}

}  // namespace vorl::views
