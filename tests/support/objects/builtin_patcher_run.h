// builtin_patcher_run.h: the fixture of the tests that run patchers of built-in boxes: the patcher
// layer's PatcherRun with the built-in classes brought up and the console lines named as the
// application's console names them ("print" boxes: their label).
#pragma once

#include "support/patcher/patcher_run.h"

namespace vorl::test {

class BuiltinPatcherRun : public PatcherRun {
protected:
    void SetUp() override;
};

}  // namespace vorl::test
