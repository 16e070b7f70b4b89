// The vorl executable's start-up and shut-down, as a user sees them with "--log" on standard output,
// and the log file it leaves; the documents its command line names, and its run until a signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <initializer_list>
#include <vector>

#include "app/support/vorl_process.h"
#include "support/patcher/api_init_steps.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::example_patcher;
using vorl::test::fresh_home;
using vorl::test::lines_of;
using vorl::test::run_vorl;
using vorl::test::VorlProcess;
using vorl::test::VorlRun;

// The step lines ("-> name(argument)") of the output, in order.
std::vector<std::string> step_lines(const std::string &output)
{
    std::vector<std::string> steps;
    for (const std::string &line : lines_of(output))
        if (const size_t start = line.find("] -> vorl_startup"); start != std::string::npos)
            steps.push_back("-> vorl_startup");
        else if (const size_t at = line.find("] -> "); at != std::string::npos)
            steps.push_back(line.substr(at + 5));
        else if (const size_t end = line.find("] <- vorl_startup: "); end != std::string::npos)
            steps.push_back("<- vorl_startup");
    return steps;
}

// Whether the wanted steps appear among the steps in that order (others may come between them).
::testing::AssertionResult in_order(const std::vector<std::string> &steps, const std::vector<std::string> &wanted)
{
    size_t at = 0;
    for (const std::string &step : wanted) {
        while (at < steps.size() && steps[at] != step)
            ++at;
        if (at == steps.size())
            return ::testing::AssertionFailure() << "\"" << step << "\" missing or out of order";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> calls(std::initializer_list<const char *> names)
{
    std::vector<std::string> out;
    for (const char *name : names)
        out.push_back(std::string(name).find('(') == std::string::npos && std::string(name).find(' ') == std::string::npos
                          ? std::string(name) + "()"
                          : std::string(name));
    return out;
}

const std::vector<std::string> kKernelSteps = calls(
    {"path_getappfileref", "utils_init", "defer_init", "obex_init", "weakptr_initclass", "qnew_init",
     "globalsymbol_initclass", "charset_init", "jsonreader_initclass", "jsonwriter_initclass", "inletoutlet_init",
     "msg_stack_init", "fileformat_init", "path_init", "eventcontext_startup", "sched_init", "syscrypto_init",
     "itm_initclass", "sysmidi_initclass", "jmidifile_initclass", "proxy_initclass", "sched_start",
     "eventreporter_init", "jpatcher_kernel_syms_init"});

const std::vector<std::string> kEarlySteps = calls(
    {"eventcontext_begin", "sketch_image_init", "object_refpage_init", "xmltree_init", "param_hub_window_initclass",
     "param_banks_window_initclass", "parameter_map_window_initclass", "project_init", "filepreferences_initclass",
     "remotevorlpathsync_initclass", "get_vorlversion", "translation_init", "m_obj_init", "preferences_defaults",
     "global_eventnotifier_init", "preferences_preload", "path_initprefs", "translation_initpaths",
     "simpleprefs_init", "-> vorl_startup"});

const std::vector<std::string> kMainSteps = calls(
    {"path_copyexamples", "path_tempfolder", "xpcoll_init", "fontinfo_init", "fontmap_init", "vorlpcre_init",
     "sched_ui_init", "fileutils_init", "boxcolor_init", "vorldb_listener_init", "vorl_patcher_init",
     "jpatcher_initclass", "jpatcher_api_init", "filldemo_initclass", "preferences_startup", "onecopy_init",
     "bitwrap_init", "internals_initclass", "jbogus_initclass", "startup_load(init)",
     "startup_load_from_packages(init)", "sysmidi_ui_initclass", "sysmidi_createinstance", "sysmidi_initdrivers",
     "path_buildcache", "packages_startup", "ad_load_qzm", "cweb_initclass", "startup_load(extensions)",
     "db_init", "vorldb_startup", "sysmenu_init", "interface_init", "startup_load_from_packages(extensions)",
     "snippet_init", "defaults_startup", "prototype_init5", "vorldb_new", "vorlupdatechecker_init", "avauthchecker_init",
     "translation_getpreferredlanguage", "eventcontext_end", "path_setdefault", "<- vorl_startup"});

std::vector<std::string> joined(std::initializer_list<const std::vector<std::string> *> parts)
{
    std::vector<std::string> out;
    for (const auto *part : parts)
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

struct TraceCase {
    const char *name;
    const char *program;
    std::vector<std::string> arguments;
    std::vector<std::string> in_order;
    std::vector<std::string> absent;
    // The line after which the run is asked to quit; without one it is asked before it starts, and a
    // quit asked for while starting skips the second phase.
    const char *quit_after = nullptr;
};

VorlRun run_until(const fs::path &home, const TraceCase &c)
{
    if (!c.quit_after)
        return run_vorl(home, c.arguments, c.program);
    VorlProcess process(home, c.arguments, false, c.program);
    const bool reached = process.wait_for(c.quit_after);
    process.signal(SIGTERM);
    const int status = process.finish();
    return {process.output(), reached ? status : -1};
}

void PrintTo(const TraceCase &c, std::ostream *out) { *out << c.name; }

class StartupTrace : public testing::TestWithParam<TraceCase> {};

// Each timed step is one "->" line and one "<-" line at level trace; the kernel's steps come first,
// then the early start-up's eighteen, then the start-up's, then the second phase's.
TEST_P(StartupTrace, TheStepsOfTheTargetRunInOrder)
{
    const TraceCase &c = GetParam();
    const VorlRun run = run_until(fresh_home(std::string("trace-") + c.name), c);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> steps = step_lines(run.output);
    EXPECT_TRUE(in_order(steps, c.in_order)) << run.output;
    for (const std::string &step : c.absent)
        EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 0) << step;
    EXPECT_NE(run.output.find("trace] ["), std::string::npos);
}

// The patcher interface's own steps run inside its step.
std::vector<std::string> api_init_steps()
{
    std::vector<std::string> steps{"jpatcher_api_init()"};
    for (const char *step : vorl::test::kApiInitSteps)
        steps.push_back(std::string(step) + "()");
    steps.push_back("filldemo_initclass()");
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Executable, StartupTrace,
    testing::Values(
        // The runtime (6) offers no console and has no second phase of its own.
        TraceCase{"runtime", "vorl-runtime", {"--log", "trace"}, joined({&kKernelSteps, &kEarlySteps, &kMainSteps}),
                  {"vorlwindow_mayshow()", "startup_load(vorl-startup)", "single_open()"}},
        TraceCase{"runtime_api", "vorl-runtime", {"--log", "trace"}, api_init_steps(), {}},
        // The editor (0x1) may show the console and loads the user's start-up folder in the second phase.
        TraceCase{"editor",
                  "vorl",
                  {"--log", "trace"},
                  calls({"prototype_init5", "vorlwindow_mayshow", "vorldb_new", "<- vorl_startup",
                         "startup_load(vorl-startup)"}),
                  {},
                  "<- startup_load(vorl-startup)"},
        // The development target (0x21) has no file database and no update check.
        TraceCase{"development",
                  "../tests/vorl_fake_host",
                  {"phases", "0x21", "1", "--log", "trace"},
                  calls({"vorlwindow_mayshow", "<- vorl_startup", "startup_load(vorl-startup)"}),
                  calls({"db_init", "vorldb_startup", "vorldb_new", "vorlupdatechecker_init"})},
        // The host drives the loop (0x10): no system menu, no prototypes; MIDI drivers only with the
        // MIDI plug-in option.
        TraceCase{"hostdriven_nomidi",
                  "../tests/vorl_fake_host",
                  {"phases", "0x18", "0", "--log", "trace"},
                  calls({"sysmidi_createinstance", "path_buildcache", "<- vorl_startup"}),
                  calls({"sysmidi_initdrivers", "sysmenu_init", "prototype_init5"})},
        TraceCase{"hostdriven_midi",
                  "../tests/vorl_fake_host",
                  {"phases", "0x18", "1", "--log", "trace"},
                  calls({"sysmidi_createinstance", "sysmidi_initdrivers", "path_buildcache", "<- vorl_startup"}),
                  {}}),
    [](const auto &test) { return std::string(test.param.name); });

// A host starts the hosted edition only with the flag that says it drives the loop, once; overdrive is
// then on, and the plug-in options read audio 1, MIDI 1, extra 0.
TEST(Executable, AHostStartsTheHostedEditionOnlyWhenItDrivesTheLoop)
{
    const VorlRun run = run_vorl(fresh_home("hosted"), {"kvz", "0"}, "../tests/vorl_fake_host");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t refused = run.output.find("inited 0 preempt 0 options 0 0 0\n");
    ASSERT_NE(refused, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("inited 1 preempt 1 options 1 1 0\n", refused), std::string::npos) << run.output;
}

TEST(Executable, StartsAndQuitsThroughTheApplicationObject)
{
    const VorlRun run = run_vorl(fresh_home("quitting"), {"--log", "trace"});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t quit = run.output.find("] vorlapplication_quit");
    ASSERT_NE(quit, std::string::npos) << run.output;
    const size_t finish = run.output.find("] vorlapplication_finishquit", quit);
    ASSERT_NE(finish, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Vorl is quitting", finish), std::string::npos);
    EXPECT_NE(run.output.find("Vorl is starting: Version 9.0.5 ("), std::string::npos);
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

// A quit asked for before the application has started is taken at the first turn of its main loop: the
// second phase quits first and then starts nothing, and the shut-down runs in its order.
TEST(Executable, AQuitAskedWhileStartingIsTakenAtTheFirstTurnOfTheLoopInsteadOfTheSecondPhase)
{
    const VorlRun run = run_vorl(fresh_home("quit-starting"), {"--log", "trace"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = lines_of(run.output);
    std::vector<std::string> told;
    for (const std::string &line : lines)
        for (const char *wanted : {"<- vorl_startup:", "vorl_startup_phase2: a quit was asked for while starting",
                                   "vorlapplication_quit", "vorlapplication_finishquit",
                                   "vorl_startup_phase2: skipped, quitting", "Vorl is quitting"})
            if (line.find(std::string("] ") + wanted) != std::string::npos)
                told.emplace_back(wanted);
    EXPECT_EQ(told, (std::vector<std::string>{"<- vorl_startup:", "vorl_startup_phase2: a quit was asked for while starting",
                                               "vorlapplication_quit", "vorlapplication_finishquit",
                                               "vorl_startup_phase2: skipped, quitting", "Vorl is quitting"}))
        << run.output;
    EXPECT_EQ(run.output.find("-> startup_load(vorl-startup)"), std::string::npos) << run.output;
}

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

void PrintTo(const SignalCase &c, std::ostream *out) { *out << c.name; }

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

INSTANTIATE_TEST_SUITE_P(Executable, QuitSignal, testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM},
                                                         SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto &test) { return std::string(test.param.name); });

// However the global object's timing settings are set, each at the end of its range or beyond it, a
// quit signal ends the running application at once: an event interval of 2^31 - 1 ms kept the
// main-thread queue, and the quit the signal asked for in it, waiting 24 days, and at the ends of their
// ranges (a second, one element a pass) the quit still waited a second for every element queued before
// it (here thirty).
TEST_P(QuitSignal, EndsTheApplicationWhateverItsTimingSettings)
{
    const fs::path home = fresh_home(std::string("timing-") + GetParam().name);
    const fs::path settings = home / "timing.txt";
    {
        std::ofstream text(settings);
        text << "vorl v2;\n"
                "; vorl seteventinterval 2147483647;\n"
                "; vorl setqueuethrottle 1;\n"
                "; vorl setsysqelemthrottle 1;\n"
                "; vorl setpollthrottle 2147483647;\n"
                "; vorl setslop 1e+300;\n"
                "; vorl refreshrate 1e-300;\n";
        for (int i = 0; i < 30; ++i)
            text << "; vorl traceautostep 0;\n";
    }
    VorlProcess process(home, {"--log", "trace", settings.string()}, false);
    ASSERT_TRUE(process.wait_for("<- startup_load(vorl-startup)")) << process.output();
    const auto signalled = std::chrono::steady_clock::now();
    process.signal(GetParam().number);
    EXPECT_EQ(process.finish(), 0) << process.output();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(10)) << process.output();
    EXPECT_NE(process.output().find("Vorl is quitting"), std::string::npos) << process.output();
}

// A library that only some work needs is not loaded by a start that does not do it: cairo draws PDF pages.
TEST(Executable, ARunningPatcherHasNotLoadedTheLibrariesItDoesNotUse)
{
    VorlProcess process(fresh_home("libraries"), {"--log", example_patcher().string()}, false);
    ASSERT_TRUE(process.wait_for("hello: bang")) << process.output();
    std::ifstream maps("/proc/" + std::to_string(process.pid()) + "/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_NE(mapped.find("libc.so"), std::string::npos) << "the process's mappings were read";
    EXPECT_EQ(mapped.find("libcairo"), std::string::npos);
    process.signal(SIGTERM);
    EXPECT_EQ(process.finish(), 0) << process.output();
}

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
