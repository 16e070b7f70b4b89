// tool_run.cpp: running an outside tool without a shell and reading its standard output.
#include "support/graphics/tool_run.h"

#include "support/platform/child_process.h"

namespace vorl::test {

bool run_tool(std::vector<std::string> args, std::string *out)
{
    ProgramRun run = run_program(std::move(args));
    if (out)
        *out = std::move(run.output);
    return run.succeeded();
}

}  // namespace vorl::test
