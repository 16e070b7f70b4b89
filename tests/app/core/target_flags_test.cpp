// The target the executable starts as, fixed by the name it was started under and "--sms".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/command_line.h"

namespace {

struct TargetCase {
    const char *program;
    std::vector<std::string> arguments;
    int flags;
};

TEST(TargetFlags, TheNameStartedUnderChoosesEditorOrRuntime)
{
    const TargetCase cases[] = {
        {"vorl", {}, 0x1},
        {"/opt/vorl/bin/vorl", {"a.vorlpat"}, 0x1},
        {"build/bin/vorl", {"--log", "--sms"}, 0x41},
        {"vorl-runtime", {}, 6},
        {"/opt/vorl/bin/vorl-runtime", {"a.vorlpat", "--sms"}, 70},
        // Only the file name counts: a folder called vorl-runtime holds an editor.
        {"/tmp/vorl-runtime/vorl", {}, 0x1},
        {"", {}, 0x1},
    };
    for (const TargetCase &c : cases)
        EXPECT_EQ(vorlapp_target_flags(c.program, c.arguments), c.flags) << c.program;
}

}  // namespace
