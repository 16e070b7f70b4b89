// The steering boxes in loaded patchers, their load bangs driving them: a trigger's right-to-left
// order and kinds, a gate opened by a negative number, and change with its transition outlets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ControlPatcher = vorl::test::BuiltinPatcherRun;

struct PatcherCase {
    const char *name;
    const char *file;
    std::vector<ConsoleLine> console;
};

class ControlPatchers : public ControlPatcher, public testing::WithParamInterface<PatcherCase> {};

TEST_P(ControlPatchers, PrintWhatTheLoadBangSteers)
{
    ASSERT_NE(load(GetParam().file), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

const PatcherCase kPatchers[] = {
    {"TriggerConstantsRightToLeft", "objects/control/trigger_order.vorlpat",
     {posted("order", "3"), posted("order", "2"), posted("order", "1")}},
    {"TriggerKindsOfAFloat", "objects/control/trigger_kinds.vorlpat",
     {posted("float", "2.7"), posted("int", "2"), posted("bang", "bang")}},
    {"GateOpenedByANegativeNumber", "objects/control/gate.vorlpat", {posted("one", "1")}},
    {"ChangeAndItsTransitions", "objects/control/change.vorlpat",
     {posted("rise", "1"), posted("value", "3"), posted("fall", "1"), posted("value", "0"), posted("rise", "1"),
      posted("value", "5")}},
};

INSTANTIATE_TEST_SUITE_P(Control, ControlPatchers, testing::ValuesIn(kPatchers),
                         [](const auto &c) { return std::string(c.param.name); });

}  // namespace
