// snippet_exists.cpp: the example snippet of an object, looked up by its name in the file database.
#include "database/snippets/snippet_exists.h"

#include <string>

#include "database/vorldb/vorldb_internal.h"
#include "vorl/database.h"
#include "vorl/object.h"

bool snippet_exists_forobjectname(const char *name)
{
    if (!name)
        return false;
    const std::string snippet = std::string(name) + " Example";
    t_db_result *result = nullptr;
    vorl::database::vorldb_query_bound(
        "SELECT 1 FROM _things WHERE _kind IS 'snippetfile' AND _status IS '' AND _name IS ?1 LIMIT 1", {snippet},
        &result);
    const bool found = db_result_numrecords(result) > 0;
    if (result)
        object_free(result);
    return found;
}
