// builtin_patcher_run.cpp: running patchers of built-in boxes.
#include "support/objects/builtin_patcher_run.h"

#include "objects/print/print.h"
#include "support/objects/box_probe.h"

namespace vorl::test {

void BuiltinPatcherRun::SetUp()
{
    builtin_classes_up();
    PatcherRun::SetUp();
    name_sources_by(vorl::objects::post_source_name);
}

}  // namespace vorl::test
