// collection_condition.cpp: the condition of a collection: term of a search. The value names the
// collection, with "@" and a place ("user", "orvanta" for the application's own, or a package's
// name) to look only there; without one the user's folder, the application's list file and then the
// packages' folders are tried in turn. A file list matches its file names, a query collection the
// conditions of its own search, so that a query collection may name another, eight deep at most (one
// that names itself stops there).
#include <string>
#include <vector>

#include "database/collections/collection.h"
#include "database/packages/packages.h"
#include "database/search/unibrowser_search.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/packages.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr int kDeepest = 8;
int s_depth = 0;

std::string contents_condition(t_collection *x, t_unibrowser_queryinfo &record, std::vector<std::string> &values)
{
    if (x->type == COLLECTION_TYPE_FILELIST) {
        std::string list;
        for (const std::string &name : collection_filenames(x)) {
            list += list.empty() ? "?" : ", ?";
            values.push_back(name);
        }
        return " (_filename IN (" + list + ")) ";
    }
    if (x->type != COLLECTION_TYPE_QUERY)
        return "";
    _linklist *tokens = unibrowser_search_searchstring_to_tokenlist(collection_searchtext(x).c_str());
    std::string condition;
    if (linklist_getsize(tokens) > 0) {
        t_unibrowser_queryinfo nested;
        nested.tokens = tokens;
        nested.factory = true;
        unibrowser_search_parse(nested, nullptr);
        nested.passto(record);
        const std::string query = nested.querystring();
        if (!query.empty()) {
            condition = " (" + query + ") ";
            values.insert(values.end(), nested.values.begin(), nested.values.end());
        }
    }
    object_free(tokens);
    return condition;
}

// The condition of the collection of that name in one place; empty when it is not there.
std::string condition_in(const char *file, short folder, symbol *name, t_unibrowser_queryinfo &record,
                         std::vector<std::string> &values)
{
    if (!folder)
        return "";
    t_collection *x = collection_getnamedinvol(file, folder, name);
    if (!x)
        return "";
    std::vector<std::string> found;
    const std::string condition = contents_condition(x, record, found);
    object_free(x);
    if (!condition.empty())
        values.insert(values.end(), found.begin(), found.end());
    return condition;
}

std::string collection_contents_condition(const char *value, t_unibrowser_queryinfo &record,
                                          std::vector<std::string> &values)
{
    if (s_depth >= kDeepest)
        return "";
    ++s_depth;
    std::string given = value;
    unquote(given);
    const size_t at = given.find('@');
    symbol *name = gensym(given.substr(0, at).c_str());
    const std::string place = at == std::string::npos ? "" : given.substr(at + 1);
    std::string condition;
    if (place == "orvanta") {
        condition = condition_in(kCollectionFactoryFile, collection_factoryfolder(), name, record, values);
    } else if (place == "user") {
        condition = condition_in(nullptr, collection_userfolder(false), name, record, values);
    } else if (!place.empty()) {
        short folder = 0;
        if (const short package = packages_getpackagepath(place.c_str()))
            if (path_getpath(package, "collections", &folder) != VORL_ERR_NONE)
                folder = 0;
        condition = condition_in(nullptr, folder, name, record, values);
    } else {
        condition = condition_in(nullptr, collection_userfolder(false), name, record, values);
        if (condition.empty())
            condition = condition_in(kCollectionFactoryFile, collection_factoryfolder(), name, record, values);
        for (const collection_package_folder &p : collection_packagefolders())
            if (condition.empty())
                condition = condition_in(nullptr, p.folder, name, record, values);
    }
    --s_depth;
    return condition;
}

}  // namespace

void collection_condition_install() { unibrowser_search_set_collection_condition(collection_contents_condition); }
