// The vorl executable's start-up and shut-down, as a user sees them with "--log" on standard output,
// and the log file it leaves; the documents its command line names, and its run until a signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/support/vorl_process.h"
#include "support/patcher/api_init_steps.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::fresh_home;
using vorl::test::lines_of;
using vorl::test::run_vorl;
using vorl::test::VorlProcess;
using vorl::test::VorlRun;

TEST(Executable, LogOnStandardOutputShowsEveryStepInOrder)
{
    const VorlRun run = run_vorl(fresh_home("trace"), {"--log", "trace"});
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
    for (const char *line : {"-> xpcoll_init()", "<- xpcoll_init(): ", "-> vorlpcre_init()", "<- vorlpcre_init(): ",
                             "-> vorl_patcher_init()", "-> jpatcher_initclass()", "<- jpatcher_initclass(): ",
                             "<- vorl_patcher_init(): ", "-> jpatcher_api_init()"})
        expected.push_back(line);
    for (const char *step : vorl::test::kApiInitSteps) {
        expected.push_back(std::string("-> ") + step + "()");
        expected.push_back(std::string("<- ") + step + "(): ");
    }
    for (const char *line : {"<- jpatcher_api_init(): ", "-> vorlzlib_initclass()", "<- vorlzlib_initclass(): ",
                             "-> paramconnector_initclass()", "<- paramconnector_initclass(): ",
                             "-> snapshotlist_initclass()", "<- snapshotlist_initclass(): ",
                             "-> internals_initclass()", "-> jbogus_initclass()", "<- jbogus_initclass(): ",
                             "-> loadbang_initclass()", "<- loadbang_initclass(): ",
                             "-> pvar_initclass()", "<- pvar_initclass(): ",
                             "-> thispatcher_initclass()", "<- thispatcher_initclass(): ", "<- internals_initclass(): ",
                             "-> startup_load(init)", "<- startup_load(init): ",
                             "-> startup_load_from_packages(init)", "<- startup_load_from_packages(init): ",
                             "-> sysmidi_createinstance()", "<- sysmidi_createinstance(): ",
                             "-> path_buildcache()", "<- path_buildcache(): ", "-> startup_load(extensions)",
                             "<- startup_load(extensions): ", "-> startup_load_from_packages(extensions)",
                             "<- startup_load_from_packages(extensions): ", "-> path_copyexamples()",
                             "<- path_copyexamples(): ", "-> prototype_init5()", "<- prototype_init5(): ",
                             "-> single_checkappforfiles()",
                             "<- single_checkappforfiles(): ", "-> avauthchecker_init()", "<- avauthchecker_init(): ",
                             "-> eventcontext_end()", "<- eventcontext_end(): "})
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
    const VorlRun run = run_vorl(home, {});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    std::ifstream file(home / "state" / "Vorl" / "logs" / "vorl.log");
    ASSERT_TRUE(file) << "no log file";
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("info] ["), std::string::npos);
    EXPECT_NE(log.find("Vorl is starting: Version 9.0.5"), std::string::npos);
    EXPECT_EQ(log.find("-> "), std::string::npos) << "trace lines are below the default level";
}

// The example patcher kept in the tree.
fs::path example_patcher() { return fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "examples" / "hello.vorlpat"; }

// Started as "vorl" the executable is the editor, whose first start makes the user folder in Documents;
// started through the link "vorl-runtime" it is the runtime, which makes none and still runs patchers.
TEST(Executable, TheLinkVorlRuntimeStartsTheRuntime)
{
    const fs::path editor_home = fresh_home("editor");
    ASSERT_EQ(run_vorl(editor_home, {}).status, 0);
    EXPECT_TRUE(fs::is_directory(editor_home / "documents" / "Vorl 9"));

    const fs::path runtime_home = fresh_home("runtime");
    ASSERT_TRUE(fs::is_symlink(fs::path(VORL_BINARY_DIR) / "bin" / "vorl-runtime"));
    const VorlRun run = run_vorl(runtime_home, {"--log", example_patcher().string()}, "vorl-runtime");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("] hello: bang"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(runtime_home / "documents" / "Vorl 9"));
}

struct SignalCase {
    const char *name;
    int number;
};

class QuitSignal : public testing::TestWithParam<SignalCase> {};

// The example patcher prints as it loads; the application then runs on until the signal comes.
TEST_P(QuitSignal, AnOpenedPatcherRunsUntilTheSignalAndTheShutDownRunsInOrder)
{
    const fs::path home = fresh_home(std::string("signal-") + GetParam().name);
    VorlProcess process(home, {"--log", example_patcher().string()}, false);
    ASSERT_TRUE(process.wait_for("hello: bang")) << process.output();
    process.signal(GetParam().number);
    EXPECT_EQ(process.finish(), 0) << process.output();
    const std::string &output = process.output();
    const size_t greeting = output.find("] greeting: bang");
    const size_t hello = output.find("] hello: bang");
    ASSERT_NE(greeting, std::string::npos) << output;
    EXPECT_LT(greeting, hello) << "the load bang goes right to left";
    EXPECT_NE(output.find("Vorl is quitting", hello), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Executable, QuitSignal, testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(Executable, TheCommandLineOpensItsDocumentsUntilALinkAndLogsNamesThatAreNoFiles)
{
    const fs::path home = fresh_home("documents");
    const std::string example = example_patcher().string();
    const VorlRun run = run_vorl(home, {"--log", "missing.vorlpat", "-psn_0_42", example, "\"" + example + "\"",
                                        "q38vorl://open", example});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t missing = run.output.find("error] ");
    ASSERT_NE(missing, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Vorl: unable to open missing.vorlpat", missing), std::string::npos);
    size_t opened = 0;
    for (size_t at = run.output.find("] hello: bang"); at != std::string::npos; at = run.output.find("] hello: bang", at + 1))
        ++opened;
    EXPECT_EQ(opened, 2u) << "the quoted name opens as well; nothing after the link is looked at";
    EXPECT_NE(run.output.find("couldn't handle URL \"q38vorl://open\", missing argument"), std::string::npos);
}

}  // namespace
