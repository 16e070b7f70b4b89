// project_fixture.cpp: the shared fixture of the project tests.
#include "project/support/project_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "database/vorldb/vorldb.h"
#include "files/interface/interface_project.h"
#include "files/interface/interface_vorldb.h"
#include "project/core/project.h"
#include "project/file/project_file.h"
#include "project/interface/interface_project_impl.h"
#include "project/object/project_class.h"
#include "support/kernel/core_double.h"
#include "support/kernel/main_queue.h"
#include "support/patcher/patcher_run.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Runs before each test. The two interfaces set here are program-wide and TearDown takes them out
// again. The core double is cleared last, so that posted() and posted_line() start without
// anything the preparation itself posted.
void ProjectTest::SetUp()
{
    // The settings (the kept answers about open actions among them) are the program's own: programs
    // running side by side would otherwise write over each other's. Set once, as the application's
    // temporary folder lies in the settings folder and is kept for the program's life.
    static const ScratchFolder settings{"project-settings"};
    // A static initializer runs once, so later tests only look at the kept result. The last
    // argument 1 replaces a value inherited from the environment, and setenv returns 0 on success.
    static const bool settings_set = setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1) == 0;
    EXPECT_TRUE(settings_set);
    patcher_classes_up();
    project_init();
    set_vorldb_interface(&vorl::database::vorldb_interface());
    set_project_interface(&vorl::project::project_interface());
    core_double().clear();
}

void ProjectTest::TearDown()
{
    // Work the test left queued runs while its projects still exist. The second drain takes
    // whatever freeing them queues, while both interfaces are still installed.
    drain_main_queue();
    for (t_project *x : made)
        object_free(x);
    made.clear();
    drain_main_queue();
    set_vorldb_interface(nullptr);
    set_project_interface(nullptr);
}

std::string ProjectTest::native(const std::string &relative) const
{
    // Joining an empty path would add a trailing separator, so the folder itself is returned as it
    // is.
    return relative.empty() ? scratch.path().string() : (scratch.path() / relative).string();
}

std::string ProjectTest::make_folder(const std::string &relative) const { return scratch.make_folder(relative); }

std::string ProjectTest::write(const std::string &relative, const std::string &text) const
{
    return scratch.write(relative, text);
}

std::string ProjectTest::read(const std::string &relative) const
{
    return ScratchFolder::read(scratch.path() / relative);
}

short ProjectTest::folder_id(const std::string &relative) const
{
    std::filesystem::create_directories(scratch.path() / relative);
    short path = 0;
    char file[VORL_PATH_CHARS] = "";
    // A failed conversion is reported without stopping the test, and path is returned all the
    // same.
    EXPECT_EQ(path_frompathname(native(relative).c_str(), &path, file), 0) << relative;
    return path;
}

object *ProjectTest::load_patcher(const std::string &relative) const
{
    short folder = 0;
    char name[VORL_PATH_CHARS] = "";
    // Splits the native path into the folder's identifier and the file name the loader wants; a
    // path that can't be split gives null.
    if (path_frompathname(native(relative).c_str(), &folder, name) != 0)
        return nullptr;
    return fileload(name, folder);
}

std::string ProjectTest::patcher_text()
{
    return R"({"patcher": {"fileversion": 1, "rect": [0.0, 0.0, 200.0, 100.0], "boxes": [], "lines": []}})";
}

t_project *ProjectTest::load(const std::string &folder, const std::string &file)
{
    auto *x = reinterpret_cast<t_project *>(project_load(file.c_str(), folder_id(folder)));
    // The loader may return a project that is already recorded. Entering it twice would make
    // TearDown free it twice.
    if (x && std::find(made.begin(), made.end(), x) == made.end())
        made.push_back(x);
    return x;
}

t_project *ProjectTest::make(const char *name, const std::string &folder, long flags)
{
    // An empty folder means no folder here, whereas load() passes "" on to folder_id(), which
    // gives the test's own folder.
    const short id = folder.empty() ? kProjectNoFolder : folder_id(folder);
    t_project *x = project_new(name ? gensym(name) : nullptr, id, flags);
    if (x)
        made.push_back(x);
    return x;
}

// Only drops the pointer from the list and frees nothing. Without this call TearDown would free
// the project a second time; a pointer that isn't listed changes nothing.
void ProjectTest::forget(t_project *x) { made.erase(std::remove(made.begin(), made.end(), x), made.end()); }

std::vector<std::string> ProjectTest::posted() { return posted_texts(); }

bool ProjectTest::posted_line(const std::string &text) { return was_posted(text); }

}  // namespace vorl::test
