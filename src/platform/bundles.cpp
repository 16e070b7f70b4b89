// bundles.cpp: the bundle suffixes and the types their bundles report.
#include "platform/bundles.h"

#include <strings.h>

namespace vorl::platform {

namespace {

struct BundleKind {
    const char *suffix;
    const char *type;
};

constexpr BundleKind bundle_kinds[] = {
    {".app", "APPL"},        // applications
    {".qjo", "iLaX"},        // external objects
    {".component", "AUpi"},  // audio plug-in components
    {".framework", "FMWK"},  // shared frameworks
    {".bundle", "BNDL"},     // loadable bundles of other kinds
};

}  // namespace

const char *bundle_type_of_suffix(const char *suffix)
{
    if (!suffix)
        return nullptr;
    for (const BundleKind &kind : bundle_kinds)
        if (strcasecmp(suffix, kind.suffix) == 0)
            return kind.type;
    return nullptr;
}

}  // namespace vorl::platform
