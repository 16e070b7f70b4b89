// param_patcher_run.h: the fixture of the tests that run patchers of built-in boxes and "param" boxes
// from tests/data/parameters: the built-in classes and the parameter system up, the patcher layer
// reaching the hubs through the parameters' table, the console lines named as the application names
// them.
#pragma once

#include "patcher/interface/interface_parameters.h"
#include "support/objects/builtin_patcher_run.h"

namespace vorl::test {

class ParamPatcherRun : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // The hub of the patcher (its own, as a hub holder's), or null.
    static object *hub_of_patcher(object *patcher);
    // The console's lines since the last call, as (name, text) pairs of ordinary posts.
    static std::vector<ConsoleLine> posted_since();

private:
    interface_parameters *previous_ = nullptr;
};

}  // namespace vorl::test
