// The example patchers kept in examples/, each opened headless as a user opens it ("vorl --log <file>"):
// the lines its print boxes post, in the order they come, so that an example that stops working fails
// here instead of in front of someone learning from it. Every file of the folder is in the table, and
// each says in a comment what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/support/vorl_process.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::fresh_home;
using vorl::test::lines_of;
using vorl::test::run_vorl;
using vorl::test::VorlRun;

fs::path examples_folder() { return fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "examples"; }

struct Example {
    const char *file;
    std::vector<std::string> posted;  // "<print name>: <text>", in the order the console shows them
};

void PrintTo(const Example &example, std::ostream *out) { *out << example.file; }

const std::vector<Example> kExamples = {
    {"hello.vorlpat", {"greeting: bang", "hello: bang"}},
    {"arithmetic.vorlpat", {"quotient: 1.75", "product: 70", "sum: 7"}},
    {"send_receive.vorlpat", {"second-listener: 43", "first-listener: 42"}},
    {"trigger_routing.vorlpat",
     {"seven: bang", "passed-on: pear", "routed-apple: bang", "order: 3", "order: 2", "order: 1"}},
    {"expressions.vorlpat", {"ratio: 2.", "square-plus-one: 26"}},
    // print shows a dictionary's name as the whole dictionary, a key a line: its first line has the label.
    {"dictionary.vorlpat", {"value: kiwi 7", "keys: apple pear sizes kiwi", "dictionary: apple: 3"}},
    {"array_string.vorlpat", {"shouted: \"HELLO WORLD\"", "length: 3", "sorted: 1 2 3"}},
    {"subpatchers.vorlpat", {"plus-ten: 31", "doubled: 42"}},
    // The abstraction subpatchers.vorlpat uses: opened alone it waits at its inlet and posts nothing.
    {"add_ten.vorlpat", {}},
};

// The names the example's print boxes post under.
std::set<std::string> print_names(const Example &example)
{
    std::set<std::string> names;
    for (const std::string &line : example.posted)
        names.insert(line.substr(0, line.find(':')));
    return names;
}

// The console lines of the run that come from the example's print boxes, without the log's prefix.
std::vector<std::string> posted_by(const std::string &output, const std::set<std::string> &names)
{
    std::vector<std::string> posted;
    for (const std::string &line : lines_of(output)) {
        const size_t text = line.find("] ", line.find("] ") + 2);
        if (text == std::string::npos)
            continue;
        const std::string rest = line.substr(text + 2);
        if (names.count(rest.substr(0, rest.find(": "))) != 0 && rest.find(": ") != std::string::npos)
            posted.push_back(rest);
    }
    return posted;
}

class Examples : public testing::TestWithParam<Example> {};

TEST_P(Examples, OpensHeadlessAndPostsItsLinesWithoutAnError)
{
    const fs::path file = examples_folder() / GetParam().file;
    std::ifstream read(file);
    const std::string text((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"vorlclass\": \"comment\""), std::string::npos) << "a comment says what the example shows";

    const VorlRun run = run_vorl(fresh_home(std::string("example-") + GetParam().file), {"--log", file.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(posted_by(run.output, print_names(GetParam())), GetParam().posted) << run.output;
    // A machine without a MIDI service (no JACK server, no ALSA sequencer) says so once at the start;
    // nothing else may be an error.
    size_t without_midi = 0;
    for (const std::string &line : lines_of(run.output)) {
        if (line.ends_with("] No midi driver folder or default driver")) {
            ++without_midi;
            continue;
        }
        EXPECT_EQ(line.find(" error] "), std::string::npos) << line;
    }
    EXPECT_LE(without_midi, 1u);
}

INSTANTIATE_TEST_SUITE_P(Examples, Examples, testing::ValuesIn(kExamples), [](const auto &test) {
    std::string name = fs::path(test.param.file).stem().string();
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    return name;
});

// A patcher added to the folder is opened by the test above too: the table names every file there.
TEST(ExamplesFolder, EveryPatcherInItIsOpenedByTheTest)
{
    std::set<std::string> listed;
    for (const Example &example : kExamples)
        listed.insert(example.file);
    std::set<std::string> present;
    for (const fs::directory_entry &entry : fs::directory_iterator(examples_folder()))
        if (entry.path().extension() == ".vorlpat")
            present.insert(entry.path().filename().string());
    EXPECT_EQ(present, listed);
}

}  // namespace
