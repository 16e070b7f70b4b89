// search_ootd.cpp: the object of the day: among the documented objects of the application's own
// packages, one with an example snippet, drawn by a generator seeded with today's date, so that
// everyone sees the same object all day. The drawing ends once every row was tried.
#include <ctime>
#include <random>
#include <set>

#include "database/search/unibrowser_search.h"
#include "database/snippets/snippets.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kCandidates =
    "SELECT _name, _desc FROM _things WHERE _status IS '' AND _kind IS 'object' AND _aliasof IS NULL AND _name IN "
    "(SELECT _name from _things WHERE _kind IS 'reffile' AND _status IS '' AND _package in ('Vorl', 'Qzm', "
    "'Pallox', 'Vorl for Zarn') AND (_path LIKE 'Q38:/docs%'))";

unsigned today_seed()
{
    const std::time_t now = std::time(nullptr);
    std::tm midnight{};
    localtime_r(&now, &midnight);
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    return static_cast<unsigned>(std::mktime(&midnight));
}

}  // namespace

long unibrowser_search_ootd(_dictionary *d)
{
    t_db_result *result = nullptr;
    const long rc = vorldb_query_direct(&result, kCandidates);
    const long n = db_result_numrecords(result);
    if (rc == 0 && n > 0 && d) {
        std::minstd_rand draw(today_seed());
        std::set<long> tried;
        while (static_cast<long>(tried.size()) < n) {
            const long row = static_cast<long>(draw() % static_cast<unsigned long>(n));
            if (!tried.insert(row).second)
                continue;
            const char *name = db_result_string(result, row, 0);
            if (!name || !snippet_exists_forobjectname(name))
                continue;
            const char *description = db_result_string(result, row, 1);
            dictionary_appendsym(d, gensym("name"), gensym(name));
            dictionary_appendstring(d, gensym("description"), description ? description : "");
            break;
        }
    }
    if (result)
        object_free(result);
    return rc;
}
