// interface_project_impl.cpp: the project table, each slot forwarding to the project layer.
#include "project/interface/interface_project_impl.h"

#include "project/core/project_folders.h"
#include "project/items/project_add.h"
#include "project/items/project_locate.h"
#include "project/items/project_lookup.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/project.h"

namespace vorl::project {
namespace {

// Lets the file layer reach the project layer through the interface_project base without calling
// it directly. It holds no state: arguments and results pass through unchanged, so null handling
// and failure values are those of the functions called.
class project_table final : public interface_project {
public:
    short defaultpotentialvol(long which) override { return project_getdefaultpotentialvol(which); }
    short locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count,
                     long flags) override
    {
        return project_object_locatefile(project, name, outpath, outtype, types, count, flags);
    }
    object *newfrompatcherdictionary(object *patcher, _dictionary *d) override
    {
        return ::project_newfrompatcherdictionary(patcher, d);
    }
    object *newfromdevicepatcher(symbol *name, object *patcher) override
    {
        return ::project_newfromdevicepatcher(name, patcher);
    }
    short packagepath(const char *name) override { return project_getpackagepath(name); }
};

}  // namespace

// The table is made on the first call and lives until the program ends. Callers get a reference to
// that single object and must not delete it.
interface_project &project_interface()
{
    static project_table table;
    return table;
}

}  // namespace vorl::project
