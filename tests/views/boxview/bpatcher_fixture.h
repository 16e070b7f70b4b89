// bpatcher_fixture.h: the fixture of the tests of boxes that show patchers: the built-in classes, the
// patcher views and the "bpatcher" class up; a folder of the test's own, searched first, holding
// "foo.vorlpat" (one inlet, one outlet and a trigger between them, opening at 200 by 100); a parent
// patcher, and views of it made and freed by the test.
#pragma once

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/bpatcher/jbpatcher.h"
#include "vorl/object.h"

namespace vorl::test {

class BpatcherTest : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A box made as if typed: "bpatcher foo", "bpatcher @name foo".
    object *typed(const char *text);
    // A view of the parent inside a component (no window), freed at the end.
    object *view();
    static vorl::views::t_jbpatcher *bp(object *box) { return reinterpret_cast<vorl::views::t_jbpatcher *>(box); }
    // How many boxes the patcher holds.
    static long box_count(object *patcher);
    // The console's texts since the last clear.
    static std::vector<std::string> texts();

    ScratchFolder scratch{"bpatcher"};
    object *parent = nullptr;
    std::vector<object *> views;
    long views_at_start = 0;
    short default_path = 0;
};

}  // namespace vorl::test
