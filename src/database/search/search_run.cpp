// search_run.cpp: a whole search, from its text to the answer dictionary: the statement over the rows
// that are present (or of an open project) and neither folders nor applications, reference pages,
// tutorials and vignettes left out unless a kind, collection or lastadded term asks, the conditions of
// the text, then its run on the file database with every value bound.
#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

// Ends with two parentheses open, to let the project alternatives follow the status test.
// unibrowser_search_statement closes both; another user of this text would have to do the same.
constexpr const char *kSearchColumns =
    "SELECT DISTINCT _filename, _kind, _type, _typedesc, _added, _created, _modified, _tags, _path, _name, _desc, "
    "_package, _icon, _meta FROM _things WHERE (_filename IS NOT NULL AND (_status IS ''";

}  // namespace

long unibrowser_search_statement(const char *text, std::string &sql, std::vector<std::string> &values,
                                 std::string *optimized, _dictionary **elements)
{
    // Cleared first, so that a failed call leaves no older statement or values behind. The
    // optimized text is written on success only.
    sql.clear();
    values.clear();
    if (elements)
        *elements = nullptr;
    _linklist *tokens = unibrowser_search_searchstring_to_tokenlist(text);
    // Blank text, or operators with nothing after them, ends here before anything else is
    // allocated.
    if (linklist_getsize(tokens) == 0) {
        object_free(tokens);
        return -1;
    }
    t_unibrowser_queryinfo record;
    record.tokens = tokens;
    record.prefix = kSearchColumns;
    // The project values enter the record before those of the conditions, because their parameters
    // stand earlier in the statement.
    unibrowser_search_addprojectstatus(record.prefix, record.values);
    // Closes the status alternatives, then the whole row test, and leaves an AND that the
    // conditions must complete.
    record.prefix += ") AND _kind NOT IN ('folder', 'application')) AND ";
    _dictionary *found = dictionary_new();
    _string *normalised = string_new("");
    // Changes the token list in place and therefore runs before the translation, which works on
    // the normalised tokens.
    unibrowser_search_optimize(tokens, normalised, found, nullptr);
    string_chop(normalised, 1);
    const std::string rendered = string_getptr(normalised);
    object_free(normalised);
    // Looks at the rendered text of the whole tree, so a kind: term inside a group counts too. A
    // plain "osc" gets the exclusion, "osc kind:tutorial" does not.
    if (rendered.find("kind:") == std::string::npos && rendered.find("collection:") == std::string::npos &&
        rendered.find("lastadded:") == std::string::npos)
        record.prefix += " (_kind NOT IN ('reffile', 'tutorial', 'vignette')) AND ";
    const long rc = unibrowser_search_parse(record, nullptr);
    // The record still points to the list, but nothing after this reads its tokens.
    object_free(tokens);
    if (rc != 0) {
        object_free(found);
        return -1;
    }
    sql = record.querystring();
    // Moved only after querystring has been called; the record is not used again.
    values = std::move(record.values);
    if (optimized)
        *optimized = rendered;
    // The dictionary goes to a caller that asked for it and must then free it; otherwise it is
    // freed here.
    if (elements)
        *elements = found;
    else
        object_free(found);
    return 0;
}

long unibrowser_search_dosearch(const char *text, _dictionary *d)
{
    std::string sql, optimized;
    std::vector<std::string> values;
    _dictionary *elements = nullptr;
    // On failure elements is still null, so there is nothing to release.
    if (unibrowser_search_statement(text, sql, values, &optimized, &elements) != 0)
        return -1;
    const std::vector<vorl::database::db_value> bound(values.begin(), values.end());
    t_db_result *result = nullptr;
    const long rc = vorl::database::vorldb_query_bound(sql.c_str(), bound, &result);
    // A missing target dictionary is treated like a failed query, though the query has been run by
    // then; both the result and the elements are freed.
    if (rc != 0 || !result || !d) {
        if (result)
            object_free(result);
        object_free(elements);
        return -1;
    }
    db_result_to_dictionary(result, d);
    dictionary_appendstring(d, gensym("optimized"), optimized.c_str());
    // The elements now belong with the answer dictionary, so they are not freed here, unlike on
    // the failure path.
    dictionary_appenddictionary(d, gensym("elements"), reinterpret_cast<object *>(elements));
    object_free(result);
    return 0;
}

void db_result_to_dictionary(t_db_result *result, _dictionary *d)
{
    _atomarray *records = atomarray_new(0, nullptr);
    atomarray_flags(records, 1);
    vorl::database::vorldb_append_records(result, records);
    // Stored even when the result has no records, so a reader finds "sqlresult" in the dictionary
    // either way.
    dictionary_appendatomarray(d, gensym("sqlresult"), reinterpret_cast<object *>(records));
}

void unibrowser_search_initclass()
{
    searchterm_token_register();
    for (const char *name : {"searchterm_token", "sqlresult", "tags", "other", "filelist", "getcontents", "optimized",
                             "elements", "getnames", "snippetinfo", "file", "docs", "unibrowser", "joxasnippet"})
        gensym(name);
    // The function's address is kept as a plain pointer; whoever reads it must cast it back to the
    // exact signature of unibrowser_search_ootd.
    gensym("##unibrowser_search_ootd##")->thing = reinterpret_cast<void *>(unibrowser_search_ootd);
}
