// Relaunching through the "relaunch" program, and the user's language and its names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

#include "desktop/apputils.h"
#include "kernel/base/method_cast.h"
#include "support/platform/scratch_folder.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

int g_quits = 0;
void standin_quit(object *) { ++g_quits; }

class RelaunchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The class is made once for the whole run, while each test gets a fresh object of it.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("relaunchteststandin", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(made, as_method(standin_quit), "quit", 0);
            return made;
        }();
        global_ = static_cast<object *>(object_alloc(c));
        // The earlier object is noted before it is replaced, so that TearDown can put it back.
        saved_ = gensym("vorl")->thing;
        gensym("vorl")->thing = global_;
        g_quits = 0;
    }
    void TearDown() override
    {
        // The symbol is restored before the object is freed, so it never points at released
        // memory.
        gensym("vorl")->thing = saved_;
        object_free(global_);
    }
    object *global_ = nullptr;
    void *saved_ = nullptr;
    ScratchFolder scratch_{"relaunch"};
};

// Both a missing program and a folder in its place answer -1, and in neither case may the
// application be told to quit, or it would end with nothing to start it again.
TEST_F(RelaunchTest, WithoutTheProgramNothingQuits)
{
    EXPECT_EQ(vorl::desktop::relaunch_from(scratch_.path().string()), -1);
    scratch_.make_folder("relaunch");  // a folder of that name is no program
    EXPECT_EQ(vorl::desktop::relaunch_from(scratch_.path().string()), -1);
    EXPECT_EQ(g_quits, 0);
}

TEST_F(RelaunchTest, TheProgramGetsTheApplicationAndThisProcessAndTheApplicationQuits)
{
    const std::string seen = (scratch_.path() / "arguments").string();
    const std::string program =
        scratch_.write("relaunch", "#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$2\" > '" + seen + "'\n");
    // The script needs its execute permission to count as a program that can be started.
    chmod(program.c_str(), 0755);
    EXPECT_EQ(vorl::desktop::relaunch_from(scratch_.path().string()), 0);
    EXPECT_EQ(g_quits, 1);
    // The script runs in a process of its own and may finish after the call returns, so its output
    // is polled every 10 ms, 500 times at most, which is about 5 seconds.
    for (int i = 0; i < 500 && ScratchFolder::read(seen).find('\n') == std::string::npos; ++i)
        usleep(10000);
    const std::string arguments = ScratchFolder::read(seen);
    EXPECT_EQ(arguments, std::filesystem::read_symlink("/proc/self/exe").string() + "\n" +
                             std::to_string(getpid()) + "\n");
}

TEST(Language, PreferredLanguageAndNamesOfCodes)
{
    char *code = nullptr;
    char *name = nullptr;
    cocoa_utils_getpreferredlanguage(&code, &name);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(name, nullptr);
    // The language depends on the machine, so only a length of at least two characters is asked
    // for.
    EXPECT_GT(std::strlen(code), 1u);
    EXPECT_GT(std::strlen(name), 1u);
    sysmem_freeptr(code);
    sysmem_freeptr(name);

    // A region is added in brackets after the language: "de-AT" gives "German (Austria)".
    struct Case {
        const char *code, *name;
    } cases[] = {{"fr", "French"}, {"de-AT", "German (Austria)"}, {"en", "English"}};
    for (const Case &c : cases) {
        char *text = nullptr;
        cocoa_utils_getnameforlanguagecode(c.code, &text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.name);
        sysmem_freeptr(text);
    }
    EXPECT_EQ(cocoa_utils_getscrollbarpreference(), 1);
    EXPECT_EQ(cocoa_utils_user_tabbing_preference_always(), 0);
}

}  // namespace
}  // namespace vorl::test
