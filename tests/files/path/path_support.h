// path_support.h: what the path tests share: a fresh folder of their own under the build tree, made
// files and folders, a boot volume named "Test HD", and path lists emptied before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/pathobject.h"
#include "platform/volumes.h"
#include "support/platform/process_test_path.h"
#include "vorl/path.h"

namespace vorl::test {

class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("VORL_BOOT_VOLUME", "Test HD", 1);
        path_getboot();
        empty_lists();
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = process_test_path(std::filesystem::path("path") / test->test_suite_name() / test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        root_ = std::filesystem::canonical(root_);
        // The run's temporary folder lives in the settings folder: each test keeps its own, so test
        // processes running side by side never see each other's locks.
        setenv("XDG_CONFIG_HOME", native("settings").c_str(), 1);
    }
    void TearDown() override
    {
        empty_lists();
        vorl::platform::set_volume_mount_patterns({"/media/*/", "/run/media/*/", "/mnt/"});
    }
    static void empty_lists()
    {
        for (pathlink **list : {&g_path_pathlist_search, &g_path_pathlist_startup, &g_path_pathlist_help,
                                &g_path_pathlist_default}) {
            path_freelist(*list);
            *list = nullptr;
        }
    }
    // The native path of a name under the test's folder.
    std::string native(const std::string &relative = "") const
    {
        return relative.empty() ? root_.string() : (root_ / relative).string();
    }
    std::string make_folder(const std::string &relative) const
    {
        std::filesystem::create_directories(root_ / relative);
        return native(relative);
    }
    std::string make_file(const std::string &relative, const std::string &text = "x") const
    {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
        return native(relative);
    }
    // The registered identifier of a folder under the test's folder.
    short folder_id(const std::string &relative = "") const
    {
        short path = 0;
        char file[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(native(relative).c_str(), &path, file), 0) << relative;
        EXPECT_STREQ(file, "");
        return path;
    }
    // The folders a list holds, in order.
    static std::vector<short> folders(const pathlink *list)
    {
        std::vector<short> out;
        for (; list; list = list->next)
            out.push_back(list->folder);
        return out;
    }
    // The conformed form of a name, or "<failed>" with an empty output checked.
    static std::string conform(const std::string &name, long style, long type)
    {
        char out[VORL_PATH_CHARS] = "garbage";
        if (path_nameconform(name.c_str(), out, style, type) != 0) {
            EXPECT_STREQ(out, "") << name;
            return "<failed>";
        }
        return out;
    }

    std::filesystem::path root_;
};

}  // namespace vorl::test
