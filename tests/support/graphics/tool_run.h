// tool_run.h: the outside tools the window tests drive the display with (xdotool, xwininfo,
// ImageMagick), run to their end with their standard output read back.
#pragma once

#include <string>
#include <vector>

namespace vorl::test {

// Runs a tool to its end (killed, failing the test, when it overstays a tool's patience): its standard
// output, and whether it exited with 0.
bool run_tool(std::vector<std::string> args, std::string *out = nullptr);

}  // namespace vorl::test
