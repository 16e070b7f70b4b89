// The vorl executable's start-up and shut-down, as a user sees them with "--log" on standard output,
// and the log file it leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct VorlRun {
    std::string output;
    int status;
};

// Runs the executable with its user folders in a fresh folder.
VorlRun run_vorl(const fs::path &home, const std::string &arguments)
{
    const std::string command = "env -u VORL_LOGGING XDG_STATE_HOME='" + (home / "state").string() +
                                "' XDG_CONFIG_HOME='" + (home / "config").string() + "' " + VORL_BINARY_DIR +
                                "/bin/vorl " + arguments + " 2>&1";
    VorlRun run{{}, -1};
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

fs::path fresh_home(const std::string &name)
{
    fs::path home = fs::path(VORL_BINARY_DIR) / "test-home" / ("startup-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(Executable, LogOnStandardOutputShowsEveryStepInOrder)
{
    const VorlRun run = run_vorl(fresh_home("trace"), "--log trace");
    ASSERT_EQ(run.status, 0) << run.output;
    // Every step is one "->" line and one "<-" line; the patcher interface's steps nest inside it.
    const char *flat_steps[] = {"path_getappfileref", "utils_init", "defer_init", "obex_init", "weakptr_initclass",
                                "qnew_init", "globalsymbol_initclass", "charset_init", "jsonreader_initclass",
                                "jsonwriter_initclass", "inletoutlet_init", "msg_stack_init", "fileformat_init",
                                "path_init", "eventcontext_startup", "sched_init", "syscrypto_init", "itm_initclass",
                                "sysmidi_initclass", "jmidifile_initclass", "proxy_initclass", "sched_start",
                                "eventreporter_init", "jpatcher_kernel_syms_init", "eventcontext_begin", "m_obj_init",
                                "global_eventnotifier_init", "path_initprefs", "xmltree_init"};
    std::vector<std::string> expected;
    for (const char *step : flat_steps) {
        expected.push_back(std::string("-> ") + step + "()");
        expected.push_back(std::string("<- ") + step + "(): ");
    }
    for (const char *line : {"-> vorl_patcher_init()", "-> jpatcher_initclass()", "<- jpatcher_initclass(): ",
                             "<- vorl_patcher_init(): ", "-> jpatcher_api_init()", "-> jpatchercontroller_initclass()",
                             "<- jpatchercontroller_initclass(): ", "-> jnewobj_initclass()", "<- jnewobj_initclass(): ",
                             "-> indexmap_initclass()", "<- indexmap_initclass(): ",
                             "<- jpatcher_api_init(): ", "-> jgraphics_init()", "<- jgraphics_init(): ",
                             "-> patcherview_initclass()", "<- patcherview_initclass(): ",
                             "-> textfield_initclass()", "<- textfield_initclass(): ",
                             "-> paramconnector_initclass()", "<- paramconnector_initclass(): ",
                             "-> snapshotlist_initclass()", "<- snapshotlist_initclass(): ",
                             "-> internals_initclass()", "-> jbogus_initclass()", "<- jbogus_initclass(): ",
                             "-> loadbang_initclass()", "<- loadbang_initclass(): ",
                             "-> pvar_initclass()", "<- pvar_initclass(): ", "<- internals_initclass(): ",
                             "-> startup_load(init)", "<- startup_load(init): ",
                             "-> startup_load_from_packages(init)", "<- startup_load_from_packages(init): ",
                             "-> path_buildcache()", "<- path_buildcache(): ", "-> startup_load(extensions)",
                             "<- startup_load(extensions): ", "-> startup_load_from_packages(extensions)",
                             "<- startup_load_from_packages(extensions): ", "-> path_copyexamples()",
                             "<- path_copyexamples(): ", "-> avauthchecker_init()", "<- avauthchecker_init(): "})
        expected.push_back(line);
    std::vector<std::string> step_lines;
    for (const std::string &line : lines_of(run.output))
        if (line.find("] -> ") != std::string::npos || line.find("] <- ") != std::string::npos)
            step_lines.push_back(line);
    ASSERT_EQ(step_lines.size(), expected.size()) << run.output;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(step_lines[i].find(expected[i]), std::string::npos) << step_lines[i];
    EXPECT_NE(run.output.find("trace] ["), std::string::npos);
    EXPECT_NE(run.output.find("Vorl is starting: Version 9.0.5 ("), std::string::npos);
    EXPECT_NE(run.output.find("Vorl is quitting"), std::string::npos);
}

TEST(Executable, WithoutLogFlagWritesOnlyTheLogFileAtInfo)
{
    const fs::path home = fresh_home("quiet");
    const VorlRun run = run_vorl(home, "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    std::ifstream file(home / "state" / "Vorl" / "logs" / "vorl.log");
    ASSERT_TRUE(file) << "no log file";
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("info] ["), std::string::npos);
    EXPECT_NE(log.find("Vorl is starting: Version 9.0.5"), std::string::npos);
    EXPECT_EQ(log.find("-> "), std::string::npos) << "trace lines are below the default level";
}

}  // namespace
