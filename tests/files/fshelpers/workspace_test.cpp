// workspace_test.cpp: revealing a file opens its folder through the desktop's opener: a fake
// `xdg-open`, placed first on PATH, records the arguments it was started with, so a folder named with
// spaces, quotes and a semicolon is seen to arrive as one argument and nothing runs through a shell.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "files/fshelpers/workspace.h"
#include "files/path/path_support.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class Workspace : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        obex_init();
        qnew_init();
        workspace_initclass();
        saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        const std::string bin = make_folder("bin");
        record_ = native("arguments.txt");
        // Writes the count of its arguments, then each on a line of its own, then marks it finished.
        const std::string script = bin + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" << record_
                              << ".tmp'\nmv '" << record_ << ".tmp' '" << record_ << "'\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (bin + ":" + saved_path_).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", saved_path_.c_str(), 1);
        PathTest::TearDown();
    }
    // What the fake opener recorded, waiting up to five seconds for it.
    std::string recorded() const
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string saved_path_;
    std::string record_;
};

TEST_F(Workspace, RevealingOpensTheFolderAsOneArgumentWithoutAShell)
{
    const char *awkward = "it's a \"dir\"; touch pwned $(id) `id`";
    make_file(std::string(awkward) + "/file name.txt");
    const short folder = folder_id(awkward);
    object *x = object_new_typed(_common_symbols->s_nobox, gensym("workspace"), 0, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(reinterpret_cast<long>(object_method(x, gensym("revealinfinder"), reinterpret_cast<void *>(
                                                                                   static_cast<long>(folder)),
                                                   const_cast<char *>("file name.txt"))),
              0);
    object_free(x);
    EXPECT_EQ(recorded(), "1\n" + native(awkward) + "\n");
    EXPECT_FALSE(std::filesystem::exists(native("pwned")));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(Workspace, AFolderThatCannotBeNamedRevealsNothing)
{
    EXPECT_EQ(workspace_revealinfinder(nullptr, -32000, "x"), -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record_));
}

}  // namespace
}  // namespace vorl::test
