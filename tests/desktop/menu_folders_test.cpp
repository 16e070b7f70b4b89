// Menus of the files of a folder: files whose names begin with a dot and subfolders that hold nothing
// listed are never shown, flag 0x2 strips ".txt", subfolders become generated submenus, a symbolic link
// back up the tree is walked once, one report of a folder watcher enumerates the command once more, and
// asked to, the files come from the file database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/menus/jm.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/fourcc.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "menu_support.h"
#include "vorl/class.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// An enumerating object that lists a folder.
struct FolderFiller {
    object ob;
    short path;
    long flags;
    long calls;
};

void folder_fill(FolderFiller *x, t_jmenu *menu, t_jcommand *command)
{
    ++x->calls;
    jmenu_enumerate_path(menu, command, x->path, x->flags, nullptr, 1, nullptr, "");
}

class MenuFolders : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        fileformat_init();
        root_ = fs::temp_directory_path() / ("vorl-menu-folders-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        if (filler_)
            object_free(filler_);
        fs::remove_all(root_);
    }
    void file(const std::string &relative)
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "text";
    }
    short folder_id()
    {
        short path = 0;
        char name[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(root_.c_str(), &path, name), 0);
        return path;
    }
    // A command enumerated by a folder filler bound to its enumeration target, and a menu of it.
    t_jmenu *folder_menu(const char *name, long flags)
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("menutestfolderfiller", nullptr, nullptr, sizeof(FolderFiller), nullptr, 0);
            class_addmethod(made, as_method(folder_fill), "fill", AT_DIRECT, 0);
            return made;
        }();
        filler_ = static_cast<FolderFiller *>(object_alloc(c));
        filler_->path = folder_id();
        filler_->flags = flags;
        binding_.emplace(name, filler_);
        command_ = jcommand_new(gensym(name), gensym(name), nullptr, gensym(name), gensym("fill"), nullptr, nullptr,
                                nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0,
                                nullptr);
        atom a;
        atom_setsym(&a, gensym(name));
        return jmenu_new(gensym((std::string(name) + "_menu").c_str()), gensym(name), nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, 0, 0, 1, &a);
    }
    fs::path root_;
    FolderFiller *filler_ = nullptr;
    std::optional<Binding> binding_;
    t_jcommand *command_ = nullptr;
};

TEST_F(MenuFolders, DotFilesAndEmptySubfoldersAreNeverListedAndSuffixesAreStripped)
{
    file("a.txt");
    file("b.txt");
    file(".hidden.txt");
    file("sub/c.txt");
    file("sub/.hidden.txt");
    fs::create_directories(root_ / "empty");
    file("onlydots/.x.txt");
    t_jmenu *menu = folder_menu("foldertest_plain", JMENU_ENUM_FOLDERS | JMENU_ENUM_STRIPSUFFIX);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"a", "b", "sub"}));
    t_jmenu *sub = jmenuitem_getsubmenu(jmenu_getitem(menu, 2));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(texts(sub), std::vector<std::string>{"c"});
    EXPECT_EQ(jmenu_getflags(sub), JMENU_FLAG_GENERATED | JMENU_FLAG_FOLDER);

    // Without the flags: full names, no folders, and "..." when asked.
    jmenu_enumerate_path(menu, command_, folder_id(), JMENU_ENUM_ELLIPSIS, nullptr, 1, nullptr, "");
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"a.txt...", "b.txt..."}));
    jmenu_free(menu);
}

TEST_F(MenuFolders, ASymbolicLinkLoopIsWalkedOnce)
{
    file("a.txt");
    file("inner/b.txt");
    fs::create_directory_symlink(root_, root_ / "inner" / "up");
    fs::create_directory_symlink(root_ / "inner", root_ / "again");
    t_jmenu *menu = folder_menu("foldertest_loop", JMENU_ENUM_FOLDERS);
    // "inner" is reached twice (through "again" first) and entered once; "up" leads back to the top
    // folder, which is never entered again.
    const std::vector<std::string> top = texts(menu);
    EXPECT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], "a.txt");
    EXPECT_EQ(top[1], "again");
    t_jmenu *inner = jmenuitem_getsubmenu(jmenu_getitem(menu, 1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(texts(inner), std::vector<std::string>{"b.txt"});
    jmenu_free(menu);
}

TEST_F(MenuFolders, OneWatcherReportEnumeratesOnceMore)
{
    file("a.txt");
    t_jmenu *menu = folder_menu("foldertest_watched", JMENU_ENUM_STRIPSUFFIX);
    EXPECT_EQ(filler_->calls, 1);
    const short path = folder_id();
    EXPECT_EQ(jcommand_iswatchingpath(command_, path), 0);
    jcommand_watchpath(command_, path, nullptr);
    EXPECT_EQ(jcommand_iswatchingpath(command_, path), 1);

    file("b.txt");
    t_jmenu_pathwatcher *watcher = jmenu_pathwatcher_new(command_, path, nullptr);
    object_method(watcher, gensym("filechanged"), const_cast<char *>(""), reinterpret_cast<void *>(long{path}));
    EXPECT_EQ(filler_->calls, 2);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"a", "b"}));

    // While updates are held a report changes nothing.
    file("c.txt");
    jmenu_inhibitupdates(1);
    object_method(watcher, gensym("filechanged"), const_cast<char *>(""), reinterpret_cast<void *>(long{path}));
    jmenu_inhibitupdates(0);
    EXPECT_EQ(filler_->calls, 2);
    object_free(watcher);
    jmenu_free(menu);
}

// A database that lists, for every folder, the files a test gave it, counting the questions.
class ListingDatabase final : public interface_vorldb {
public:
    vorl_err enumerate_path(short, long typemask, std::vector<vorldb_listed_file> &files) override
    {
        masks.push_back(typemask);
        files = listed;
        return answers ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    std::vector<vorldb_listed_file> listed;
    std::vector<long> masks;
    bool answers = true;
};

TEST_F(MenuFolders, AskedToTheFilesComeFromTheFileDatabaseAndTheFolderOnlyWithoutOne)
{
    file("on disk.txt");
    file("sub/inner.txt");
    ListingDatabase database;
    database.listed = {{"indexed.txt", vorl::fourcc("TEXT")}, {"other.vorlpat", vorl::fourcc("JSON")}};
    set_vorldb_interface(&database);
    t_jmenu *menu = folder_menu("foldertest_database", 0);
    jmenu_clearenums(menu, command_);
    jmenu_enumerate_path_ext(menu, command_, folder_id(), JMENU_ENUM_FOLDERS | JMENU_ENUM_STRIPSUFFIX, nullptr, nullptr,
                             1, nullptr, 1, "");
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"sub", "indexed", "other"}));
    EXPECT_EQ(database.masks, (std::vector<long>{1, 1})) << "the folder and its subfolder";
    database.answers = false;
    jmenu_clearenums(menu, command_);
    jmenu_enumerate_path_ext(menu, command_, folder_id(), JMENU_ENUM_STRIPSUFFIX, nullptr, nullptr, 1, nullptr, 1, "");
    EXPECT_EQ(texts(menu), std::vector<std::string>{"on disk"});
    set_vorldb_interface(nullptr);
    jmenu_free(menu);
}

}  // namespace
}  // namespace vorl::test
