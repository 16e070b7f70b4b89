// simpleprefs_test.cpp: the simple preferences start from their file, and every key stored in them
// is written back on the main thread, once for any number of stores before it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "kernel/core/init.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "support/kernel/fresh_process.h"
#include "support/platform/scratch_folder.h"
#include "support/prefs/global_object.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Checks when the simple preferences touch their JSON file: simpleprefs_init reads it, and later
// stores in the dictionary reach the disk through the main queue. The test deletes the file again
// and again and looks whether it comes back, so its mere existence shows that a write took place.
fs::path simple_file() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vorl" / "vorlsimplepreferences.json"; }

std::string read_file(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void run_main_queue()
{
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
}

TEST(SimplePreferences, TheFileIsReadAndManyStoresWriteItOnce)
{
    ScratchFolder scratch("simpleprefs");
    // Must be in place before simpleprefs_init, which is where the file is read.
    scratch.write("Vorl/vorlsimplepreferences.json", R"({"kept": 4})");
    in_fresh_process([&scratch] {
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        preferences_up();
        simpleprefs_init();
        _dictionary *d = simpleprefs_dictionary();
        long kept = 0;
        EXPECT_EQ(dictionary_getlong(d, gensym("kept"), &kept), 0);
        EXPECT_EQ(kept, 4);
        // With the file gone, a write left pending by the reading would bring it back in the next
        // passes.
        fs::remove(simple_file());
        run_main_queue();
        EXPECT_FALSE(fs::exists(simple_file())) << "reading writes nothing";
        // key0 to key49 are stored from this thread and key50 to key99 from the main one, so the
        // single write has to cover both.
        std::thread other([d] {
            for (long i = 0; i < 50; ++i)
                dictionary_appendlong(d, gensym(("key" + std::to_string(i)).c_str()), i);
        });
        other.join();
        for (long i = 50; i < 100; ++i)
            dictionary_appendlong(d, gensym(("key" + std::to_string(i)).c_str()), i);
        EXPECT_FALSE(fs::exists(simple_file())) << "written only when the main thread runs";
        run_main_queue();
        const std::string text = read_file(simple_file());
        // key99 was stored last and kept came from the old file, so the write holds the whole
        // dictionary as it stands when the queue runs.
        EXPECT_NE(text.find("\"key99\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"kept\""), std::string::npos) << text;
        fs::remove(simple_file());
        run_main_queue();
        EXPECT_FALSE(fs::exists(simple_file())) << "one write for all of them";

        // Switched last, since these flags would also hold back the writes checked above. The file
        // is already gone, so any write would show.
        vorl_target_flags_exchange(VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT);
        dictionary_appendlong(d, gensym("developing"), 1);
        run_main_queue();
        EXPECT_FALSE(fs::exists(simple_file())) << "nothing is written under the development target";
    });
}

}  // namespace
}  // namespace vorl::test
