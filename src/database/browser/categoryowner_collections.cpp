// categoryowner_collections.cpp: the collection tester of the category owners and the membership test
// that gives a record its collection and package groups.
#include "database/browser/categoryowner.h"

#include "database/collections/collection.h"
#include "database/packages/packages.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"

namespace {

// Pairs the name of every collection it can find with a dictionary of the file names in it, then
// walks those pairs to give a record its groups. One table is built on first use and shared for
// the rest of the run. The walk passes each entry with the same record to the test, and the record
// carries the state: its groups and labels grow as entries match, and its set of seen names stops
// a group from entering twice.
constexpr long kTesterFlags = COLLECTION_FLAGS_USER | COLLECTION_FLAGS_PACKAGES;

// The package's display name from its information, else its name.
std::string package_label(symbol *package)
{
    std::string label = package->name;
    if (_dictionary *info = packages_getpackageinfo(package)) {
        symbol *shown = nullptr;
        if (dictionary_getsym(info, gensym("displayname"), &shown) == VORL_ERR_NONE && shown && *shown->name)
            label = shown->name;
    }
    return label;
}

}  // namespace

categoryowner_collectiontable categoryowner_makecollectiontable()
{
    categoryowner_collectiontable table;
    _atomarray *names = atomarray_new(0, nullptr);
    collection_getallnames(names, kTesterFlags);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(names, &count, &atoms);
    for (long i = 0; i < count; ++i) {
        // The lookup returns a copy, freed once its name and test dictionary are taken. The name
        // is a symbol and outlives it.
        t_collection *found = collection_findnamed(atom_getsym(atoms + i), kTesterFlags);
        if (!found)
            continue;
        table.push_back({collection_getname(found), collection_maketestdictionary(found)});
        object_free(found);
    }
    object_free(names);
    return table;
}

void categoryowner_freecollectiontable(categoryowner_collectiontable &table)
{
    for (categoryowner_collectiontest &entry : table)
        if (entry.test)
            object_free(entry.test);
    table.clear();
}

const categoryowner_collectiontable &categoryowner_setupcollections()
{
    // Kept for the whole run, and never taken apart at exit while owners may still ask it.
    static const auto *const table = new categoryowner_collectiontable(categoryowner_makecollectiontable());
    return *table;
}

void categoryowner_membertest_cb(const categoryowner_collectiontest &entry, categoryowner_memberrecord &record)
{
    symbol *group = nullptr;
    std::string label;
    // The choice is made anew for each entry. With collections A and B, a file only in B and a
    // package P, entry A adds P and entry B adds B, so the groups are P, B. An empty table adds
    // not even the package.
    if (entry.test && record.filename && dictionary_hasentry(entry.test, record.filename)) {
        group = entry.name;
        label = group->name;
    } else if (record.package && *record.package->name) {
        group = record.package;
        if (record.labels && !record.seen->contains(group))
            label = package_label(group);
    }
    if (!group || record.seen->contains(group))
        return;
    // Groups and labels are appended together, so an index into one fits the other when the labels
    // start out as long as the groups.
    record.groups->push_back(group);
    if (record.labels)
        record.labels->push_back(label);
    record.seen->insert(group);
}

void categoryowner_membertest(const categoryowner_collectiontable &table, categoryowner_memberrecord &record)
{
    for (const categoryowner_collectiontest &entry : table)
        categoryowner_membertest_cb(entry, record);
}
