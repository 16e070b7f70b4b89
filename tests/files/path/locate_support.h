// locate_support.h: what the path cache and file lookup tests share: the built-in file types, the
// scheduler the folder watchers need, a lookup that gives its results as one record, and no cache,
// watch limit or lookup switch left behind.
#pragma once

#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/filewatch/filewatch_support.h"
#include "support/files/files_setting.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "platform/folderwatch.h"
#include "support/kernel/core_double.h"
#include "vorl/fileformat.h"

namespace vorl::test {

inline uint32_t fourcc(const char *text)
{
    uint32_t type = 0;
    fileformat_cstrtofiletype(text, &type);
    return type;
}

// What a lookup gave: its answer, the name it left, the folder and the type.
struct Found {
    short answer;
    std::string name;
    short path;
    uint32_t type;
    bool operator==(const Found &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Found &f)
{
    return out << "{" << f.answer << ", \"" << f.name << "\", " << f.path << ", " << f.type << "}";
}

class LocateTest : public FileWatchTest {
protected:
    void SetUp() override
    {
        FileWatchTest::SetUp();
        fileformat_shutdown();
        fileformat_init();
        core_double().clear();
    }
    void TearDown() override
    {
        path_freecache();
        vorl::platform::folder_watch_set_limit(0);
        vorl::test::setFilesSetting(&vorl::files::Settings::slowbutcompletesearching, 0);
        vorl::test::setFilesSetting(&vorl::files::Settings::collectiveexclusive, 0);
        fileformat_shutdown();
        FileWatchTest::TearDown();
    }

    static Found locate(const std::string &name, const std::vector<const char *> &types = {})
    {
        std::vector<uint32_t> codes;
        for (const char *type : types)
            codes.push_back(fourcc(type));
        char buffer[VORL_PATH_CHARS] = {};
        name.copy(buffer, sizeof buffer - 1);
        short path = 0;
        uint32_t type = 0;
        const short answer = locatefile_extended(buffer, &path, &type, codes.data(), static_cast<short>(codes.size()));
        return {answer, buffer, path, type};
    }
    // Folders under the test's folder added to the search list, in order, without subfolders.
    void search(const std::vector<std::string> &folders) const
    {
        for (const std::string &folder : folders)
            path_build(&g_path_pathlist_search, folder_id(folder), 0);
    }
    // Waits for the cached folder's watcher to hear of a change and runs its check (the rescan).
    void rescan_after_change(const std::string &folder) const
    {
        t_filewatcher *watcher = pathcache_fast_folderwatcher(path_getcache(), folder_id(folder));
        ASSERT_NE(watcher, nullptr);
        ASSERT_TRUE(wait_for_check(watcher));
        fire(watcher);
    }
};

}  // namespace vorl::test
