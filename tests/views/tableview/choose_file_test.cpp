// choose_file_test.cpp: the text cell's "choose" button with a fake file panel: a file chosen from a
// folder on the search path, found there by name, is reported by its name alone; a file chosen elsewhere
// by its full path; a cancelled dialog reports nothing.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/file_dialogs.h"
#include "files/path/pathcache.h"
#include "kernel/interface/interface_dialog.h"
#include "support/graphics/display_environment.h"
#include "table_fixture.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Answers every open dialog with one file, or cancels.
class OnePanel final : public desktop::FilePanels {
public:
    // The test sets these fields before each click, and they decide how the next open dialog is
    // answered.
    std::string file;
    short folder = 0;
    bool cancel = false;
    long open(const char *, short, char *name, short *path, filetypelist_entry *, const filetypelist *) override
    {
        // A non-zero result means cancelled, and name and path are left untouched.
        if (cancel)
            return 1;
        // The copy is cut at VORL_PATH_CHARS, so the caller's buffer must be at least that long.
        std::snprintf(name, VORL_PATH_CHARS, "%s", file.c_str());
        *path = folder;
        return 0;
    }
};

// Two real folders are made, one on the search path and one off it, and the fake panel answers the
// dialogs.
class ChooseFile : public TableViewTest {
protected:
    void SetUp() override
    {
        TableViewTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folders.
        root = fs::temp_directory_path() / ("vorl-choosefile-" + std::to_string(getpid()));
        for (const char *each : {"searched/found.txt", "elsewhere/other.txt"}) {
            fs::create_directories((root / each).parent_path());
            std::ofstream(root / each) << "text";
        }
        // The cache is built after the files exist and "searched" is on the list, so that
        // found.txt can be found by name.
        path_build(&g_path_pathlist_search, folder_of("searched"), 0);
        path_buildcache();
        // The panel is a member of this fixture and is installed by address, so TearDown
        // uninstalls it before the fixture is destroyed.
        desktop::set_file_panels(&panel);
        set_dialog_interface(&desktop::dialog_interface());
    }
    void TearDown() override
    {
        desktop::set_file_panels(nullptr);
        path_freecache();
        fs::remove_all(root);
        TableViewTest::TearDown();
    }
    short folder_of(const std::string &relative)
    {
        short id = 0;
        char name[VORL_PATH_CHARS];
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and the id is still returned.
        EXPECT_EQ(path_frompathname((root / relative).c_str(), &id, name), 0);
        return id;
    }

    fs::path root;
    OnePanel panel;
};

TEST_F(ChooseFile, AFileFoundByNameOnTheSearchPathIsReportedByItsNameAlone)
{
    t_jcolumn *c = column("c");
    jdataview_addrow(dv, row(1));
    // The two flags together give the cell a button and make that button choose a file.
    tables().kinds[{"c", 1}] = {cellkind_text, textflag_button | textflag_choosefile};
    show();
    views::LabelCustomComponent *cell = textCell(0, c);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getButton(), nullptr);
    EXPECT_EQ(cell->getButton()->getButtonText(), "choose");
    struct Case {
        const char *folder;
        const char *file;
        bool cancel;
        std::string reported;
    };
    char full[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_of("elsewhere"), "other.txt", full), 0);  // the system's form of the path
    // The last two cases pick the same file, so the silence of the third comes from the cancel
    // alone.
    const Case cases[] = {{"searched", "found.txt", false, "value c 1 found.txt"},
                          {"elsewhere", "other.txt", false, std::string("value c 1 ") + full},
                          {"elsewhere", "other.txt", true, ""}};
    for (const Case &each : cases) {
        panel.file = each.file;
        panel.folder = folder_of(each.folder);
        panel.cancel = each.cancel;
        tables().heard.clear();
        cell->buttonClicked(cell->getButton());
        std::vector<std::string> values;
        // Other notifications are passed over; rfind with position 0 tests whether the line begins
        // with "value".
        for (const std::string &line : tables().heard)
            if (line.rfind("value", 0) == 0)
                values.push_back(line);
        EXPECT_EQ(values, each.reported.empty() ? std::vector<std::string>{} : std::vector<std::string>{each.reported})
            << each.file;
    }
}

}  // namespace
}  // namespace vorl::test
