// The file dialogs' settings and remembered folders, with a fake panel in place of the toolkit's: which
// folder each dialog starts in, what is remembered under which key, and what survives a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../files/filetypes/filetypes_fixture.h"
#include "desktop/desktop_settings.h"
#include "desktop/file_dialogs.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_dialog.h"
#include "files/textprefs/textpreferences.h"
#include "platform/folders.h"
#include "vorl/dialog.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using desktop::DialogPath;
using desktop::dialogpath_find;

constexpr uint32_t code(const char (&text)[5]) { return vorl::fourcc(text); }

// Answers every panel as told and notes the folder each started in and the types it offered.
class FakePanels final : public desktop::FilePanels {
public:
    bool cancel = false;
    short answer_folder = 0;
    uint32_t answer_type = 0;  // 0: the record as the dialog set it
    std::vector<short> started_in;
    std::vector<std::vector<uint32_t>> offered;
    int shown = 0;

    long open(const char *, short folder, char *name, short *path, filetypelist_entry *entry,
              const filetypelist *list) override
    {
        return answer(folder, name, path, entry, list);
    }
    long save(char *name, short *path, filetypelist_entry *entry, const filetypelist *list, short folder,
              const char *, const char *, const char *, bool) override
    {
        return answer(folder, name, path, entry, list);
    }
    long choose_folder(short folder, short *path) override
    {
        ++shown;
        started_in.push_back(folder);
        if (cancel)
            return 1;
        *path = answer_folder;
        return 0;
    }

    std::vector<long> kinds;
    long open_multiple(short folder, _linklist **list, const uint32_t *types, long count, long kind) override
    {
        ++shown;
        started_in.push_back(folder);
        offered.emplace_back(types, types + count);
        kinds.push_back(kind);
        if (cancel)
            return 1;
        *list = linklist_new();
        return 0;
    }

private:
    long answer(short folder, char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
    {
        ++shown;
        started_in.push_back(folder);
        std::vector<uint32_t> types;
        for (int64_t i = 0; i < list->count; ++i)
            types.push_back(list->entries[i].value.type);
        offered.push_back(types);
        if (cancel)
            return 1;
        std::snprintf(name, VORL_PATH_CHARS, "chosen.txt");
        *path = answer_folder;
        if (answer_type)
            *entry = filetypelist_entry{FILETYPELIST_TYPE, {answer_type}};
        return 0;
    }
};

class FileDialogs : public FileTypes {
protected:
    // The "setdlgtofilepath" setting, through the desktop layer's one call.
    static void setDialogToFilePath(long on)
    {
        desktop::Settings settings = desktop::desktop_settings();
        settings.setdlgtofilepath = static_cast<char>(on);
        desktop::desktop_set_settings(settings);
    }
    void SetUp() override
    {
        FileTypes::SetUp();
        desktop::dialogs_reset();
        desktop::set_file_panels(&panels_);
        set_dialog_interface(&desktop::dialog_interface());
        setDialogToFilePath(1);
        folder_ = folder_id();
        other_ = folder_of(make_folder("other"));
    }
    void TearDown() override
    {
        core_double().install();
        desktop::set_file_panels(nullptr);
        desktop::dialogs_reset();
        g_vorl_testing_dialogsuppress = 0;
        setDialogToFilePath(1);
        FileTypes::TearDown();
    }
    static short folder_of(const std::string &native)
    {
        short path = 0;
        char name[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(native.c_str(), &path, name), 0);
        return path;
    }
    short open(uint32_t type = FILETYPE_TEXT)
    {
        char name[VORL_PATH_CHARS] = {};
        short path = 0;
        return open_dialog(name, &path, &type, &type, 1);
    }

    FakePanels panels_;
    short folder_ = 0;
    short other_ = 0;
};

TEST_F(FileDialogs, ACancelledDialogOfAKeyLeavesAnInvalidRecordThatStartsNowhere)
{
    panels_.cancel = true;
    dialog_setkey(code("abcd"));
    EXPECT_EQ(open(), 1);
    const DialogPath *record = dialogpath_find(code("abcd"));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->invalid);
    EXPECT_EQ(record->folder, 0);
    dialog_setkey(code("abcd"));
    open();
    EXPECT_EQ(panels_.started_in, (std::vector<short>{0, 0}));
}

TEST_F(FileDialogs, AChosenFolderIsWhereTheNextDialogOfTheKeyStarts)
{
    panels_.answer_folder = folder_;
    dialog_setkey(code("mopn"));
    EXPECT_EQ(open(), 0);
    panels_.answer_folder = other_;
    open();  // no key: remembers nothing, starts nowhere
    dialog_setkey(code("mopn"));
    open();
    EXPECT_EQ(panels_.started_in, (std::vector<short>{0, 0, folder_}));
    EXPECT_EQ(dialogpath_find(code("mopn"))->folder, other_);
}

TEST_F(FileDialogs, TheSaveFolderIsSetOnlyWhenForcedOrWhileThePreferenceIsOn)
{
    struct Case {
        char preference;
        short force;
        bool taken;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 1, true}};
    for (const Case &c : cases) {
        panels_.started_in.clear();
        setDialogToFilePath(c.preference);
        saveasdialog_pathset(folder_, c.force);
        char name[VORL_PATH_CHARS] = "x.txt";
        short path = 0;
        saveas_dialog(name, &path, nullptr);
        saveas_dialog(name, &path, nullptr);  // the folder was for one dialog only
        EXPECT_EQ(panels_.started_in, (std::vector<short>{c.taken ? folder_ : short{0}, 0}))
            << int(c.preference) << " " << c.force;
    }
}

TEST_F(FileDialogs, TheFolderDialogRemembersUnderFoldAndLeavesTheKey)
{
    panels_.answer_folder = folder_;
    dialog_setkey(code("abcd"));
    short path = 0;
    EXPECT_EQ(getfolder(&path), 0);
    EXPECT_EQ(path, folder_);
    ASSERT_NE(dialogpath_find(code("fold")), nullptr);
    EXPECT_EQ(dialogpath_find(code("fold"))->folder, folder_);
    EXPECT_EQ(dialogpath_find(code("abcd")), nullptr);
    panels_.answer_folder = other_;
    open();  // the key is still set: this dialog remembers under it
    EXPECT_EQ(dialogpath_find(code("abcd"))->folder, other_);
    getfolder(&path);
    EXPECT_EQ(panels_.started_in.back(), folder_);
}

TEST_F(FileDialogs, TheSaveDialogOfPatchersReportsTheCompiledForm)
{
    struct Case {
        short flag;
        uint32_t chosen;  // 0: as preselected
        std::vector<uint32_t> offered;
        uint32_t preselected;
        short flag_after;
    };
    const Case cases[] = {
        {1, code("vrlb"), {code("vrlb"), FILETYPE_TEXT}, code("vrlb"), 2},
        {1, FILETYPE_TEXT, {code("vrlb"), FILETYPE_TEXT}, code("vrlb"), 0},
        {0, 0, {code("vrlb"), FILETYPE_TEXT}, FILETYPE_TEXT, 0},
    };
    for (const Case &c : cases) {
        panels_.offered.clear();
        panels_.answer_type = c.chosen;
        short flag = c.flag;
        char name[VORL_PATH_CHARS] = "x";
        short path = 0;
        EXPECT_EQ(saveas_dialog(name, &path, &flag), 0);
        EXPECT_EQ(panels_.offered.back(), c.offered);
        EXPECT_EQ(flag, c.flag_after);
    }
    panels_.offered.clear();
    char name[VORL_PATH_CHARS] = "x";
    short path = 0;
    EXPECT_EQ(saveas_dialog(name, &path, nullptr), 0);
    EXPECT_EQ(panels_.offered.back(), std::vector<uint32_t>{FILETYPE_TEXT});
}

TEST_F(FileDialogs, AnEmptyTypeListSavesTextAndLeavesTheRecordAlone)
{
    filetypelist empty{};
    filetypelist_entry record{FILETYPELIST_TYPE, {code("JSON")}};
    char name[VORL_PATH_CHARS] = "x";
    short path = 0;
    EXPECT_EQ(saveasdialog_extended_filetypelist(name, &path, &record, &empty), 0);
    EXPECT_EQ(panels_.offered.back(), std::vector<uint32_t>{FILETYPE_TEXT});
    EXPECT_EQ(record.value.type, code("JSON"));
}

TEST_F(FileDialogs, SuppressedDialogsShowNothingAndAnswerCancelled)
{
    g_vorl_testing_dialogsuppress = 1;
    char name[VORL_PATH_CHARS] = "x";
    short path = 0;
    short flag = 1;
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(saveas_dialog(name, &path, &flag), 1);
    EXPECT_EQ(getfolder(&path), 1);
    EXPECT_EQ(panels_.shown, 0);
    EXPECT_EQ(flag, 1);
}

TEST_F(FileDialogs, SeveralItemsAreFilesFoldersOrBothAsTheTypesAsk)
{
    struct Case {
        std::vector<uint32_t> types;
        long kind;  // 1 files, 2 folders, 4 several at once
    };
    const Case cases[] = {{{}, 5},
                          {{FILETYPE_TEXT}, 1},
                          {{code("fold")}, 2},
                          {{code("fold"), FILETYPE_TEXT, code("JSON")}, 3}};
    for (const Case &c : cases) {
        _linklist *list = nullptr;
        EXPECT_EQ(jdialog_open_dialog_multi(&list, other_, c.types.data(), static_cast<short>(c.types.size())), 0);
        ASSERT_NE(list, nullptr);
        object_free(list);
        EXPECT_EQ(panels_.kinds.back(), c.kind);
        EXPECT_EQ(panels_.offered.back(), c.types);
        EXPECT_EQ(panels_.started_in.back(), other_);
    }
    panels_.cancel = true;
    _linklist *list = nullptr;
    EXPECT_NE(jdialog_open_dialog_multi(&list, 0, nullptr, 0), 0);
    EXPECT_EQ(list, nullptr);
    g_vorl_testing_dialogsuppress = 1;
    EXPECT_EQ(jdialog_open_dialog_multi(&list, 0, nullptr, 0), 1);
    EXPECT_EQ(panels_.shown, static_cast<int>(std::size(cases)) + 1);
}

TEST_F(FileDialogs, RememberedFoldersSurviveARestartButCancelledOnesAndWrongLinesDoNot)
{
    panels_.answer_folder = folder_;
    dialog_setkey(code("mopn"));
    open();
    panels_.cancel = true;
    dialog_setkey(code("abcd"));
    open();
    fileutils_setdialogpath(gensym("ab"), gensym(scratch_.path().c_str()));
    fileutils_setdialogpath(gensym("nope"), gensym("/no/such/folder/here"));
    EXPECT_EQ(dialogpath_find(code("nope")), nullptr);
    std::filesystem::create_directories(platform::settings_folder());
    fileutils_saveprefs();
    const std::filesystem::path file = std::filesystem::path(platform::settings_folder()) / "vorldialogpaths.txt";
    const std::string saved = ScratchFolder::read(file);
    EXPECT_NE(saved.find("setdialogpath mopn"), std::string::npos) << saved;
    EXPECT_NE(saved.find("setdialogpath ab "), std::string::npos) << saved;
    EXPECT_EQ(saved.find("abcd"), std::string::npos) << saved;

    // A line that is no "setdialogpath" message to "vorl" is skipped, whatever it asks for.
    std::filesystem::resize_file(file, saved.size());
    {
        std::FILE *f = std::fopen(file.c_str(), "a");
        std::fputs("\nvorl quit;\nwxyz setdialogpath xyzw /;\n", f);
        std::fclose(f);
    }
    desktop::dialogs_reset();
    fileutils_init();
    std::filesystem::remove(file);
    ASSERT_NE(dialogpath_find(code("mopn")), nullptr);
    EXPECT_EQ(dialogpath_find(code("mopn"))->folder, folder_);
    ASSERT_NE(dialogpath_find(code("ab  ")), nullptr);
    EXPECT_EQ(dialogpath_find(code("ab  "))->folder, folder_);
    EXPECT_EQ(dialogpath_find(code("abcd")), nullptr);
    EXPECT_EQ(dialogpath_find(code("xyzw")), nullptr);
}

}  // namespace
}  // namespace vorl::test
