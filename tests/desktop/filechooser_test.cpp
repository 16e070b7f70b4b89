// The open and save dialogs on the display server: which files they list, the save dialog's
// "Filetypes:" menu, and the answers: folder and name, the type or list entry, and cancelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/filetypes/filetypes_fixture.h"
#include "desktop_environment.h"
#include "desktop/desktop.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

template <class T>
T *find_child(juce::Component &parent)
{
    if (auto *found = dynamic_cast<T *>(&parent))
        return found;
    for (juce::Component *child : parent.getChildren())
        if (T *found = find_child<T>(*child))
            return found;
    return nullptr;
}

// What the test does with the dialog once it is up: names a file (relative to the dialog's folder) and
// confirms, or cancels.
struct Act {
    const char *file_name = nullptr;  // null: cancel
    int choose_type = -1;             // an index of the "Filetypes:" menu to choose first
};

class FileChooserTest : public FileTypes {
protected:
    void SetUp() override
    {
        FileTypes::SetUp();
        fileformat_add(gensym(".a"), gensym("AAAA"), 0, gensym("Desc"), gensym(""));
        fileformat_add(gensym(".c"), gensym("CCCC"), 0, gensym("Other"), gensym(""));
        scratch_.write("a.txt", "x");
        scratch_.write("b.json", "x");
        scratch_.write("c.wav", "x");
        scratch_.make_folder("sub");
        start_ = folder_id();
    }

    // Acts on the dialog once it is up, after noting which files its browser lists (folders are always
// listed) and what its type menu offers.
    void when_dialog(Act act)
    {
        listed_.clear();
        types_.clear();
        when_modal([this, act](juce::Component &dialog) {
            auto *browser = find_child<juce::FileBrowserComponent>(dialog);
            ASSERT_NE(browser, nullptr);
            auto *accessory = find_child<juce::FilePreviewComponent>(dialog);
            if (auto *menu = accessory ? find_child<juce::ComboBox>(*accessory) : nullptr) {
                for (int i = 0; i < menu->getNumItems(); ++i)
                    types_.push_back(menu->getItemText(i).toStdString());
                if (act.choose_type >= 0)
                    menu->setSelectedItemIndex(act.choose_type, juce::sendNotificationSync);
            }
            for (const auto &entry :
                 juce::RangedDirectoryIterator(juce::File(scratch_.path().string()), false, "*", juce::File::findFiles))
                if (browser->isFileSuitable(entry.getFile()))
                    listed_.push_back(entry.getFile().getFileName().toStdString());
            std::sort(listed_.begin(), listed_.end());
            if (act.file_name)
                browser->setFileName(act.file_name);
            dialog.exitModalState(act.file_name ? 1 : 0);
        });
    }

    short start_ = 0;
    std::vector<std::string> listed_, types_;
};

TEST_F(FileChooserTest, OpenListsWhatThePatternsLetThroughAndAnswersTheType)
{
    const uint32_t text[] = {code("TEXT")};
    when_dialog({"a.txt"});
    char name[VORL_PATH_CHARS] = "";
    short path = 0;
    uint32_t type = code("keep");
    EXPECT_EQ(cocoa_utils_openfiledialog("Open", start_, name, &path, &type, text, 1, 0), 0);
    EXPECT_EQ(listed_, (std::vector<std::string>{"a.txt"}));
    EXPECT_STREQ(name, "a.txt");
    EXPECT_EQ(path, start_);
    EXPECT_EQ(type, code("TEXT"));

    when_dialog({});  // cancelled: 1, the outputs untouched
    EXPECT_EQ(cocoa_utils_openfiledialog("Open", start_, name, &path, &type, text, 1, 0), 1);
    EXPECT_STREQ(name, "a.txt");
}

TEST_F(FileChooserTest, OpenWithATypeListAnswersTheMatchingEntry)
{
    filetypelist list{};
    list.entries[0].kind = FILETYPELIST_SUFFIX;
    list.entries[0].value.suffix = gensym(".json");
    list.count = 1;
    when_dialog({"b.json"});
    char name[VORL_PATH_CHARS] = "";
    short path = 0;
    filetypelist_entry entry{};
    EXPECT_EQ(cocoa_utils_openfiledialog_filetypelist("Open", start_, name, &path, &entry, &list, 0), 0);
    EXPECT_EQ(listed_, (std::vector<std::string>{"b.json"}));
    EXPECT_STREQ(name, "b.json");
    EXPECT_EQ(entry.kind, FILETYPELIST_SUFFIX);
    EXPECT_EQ(entry.value.suffix, gensym(".json"));

    when_dialog({"c.wav"});  // no list: every file, and no entry to match
    filetypelist empty{};
    EXPECT_EQ(cocoa_utils_openfiledialog_filetypelist("Open", start_, name, &path, nullptr, &empty, 0), 0);
    EXPECT_EQ(listed_, (std::vector<std::string>{"a.txt", "b.json", "c.wav"}));
}

TEST_F(FileChooserTest, ACancelledMultipleChoiceGivesNoList)
{
    when_dialog({});
    _linklist *items = reinterpret_cast<_linklist *>(1);
    EXPECT_EQ(cocoa_utils_openmultiplefiledialog("Open", start_, &items, nullptr, nullptr, 0, 0x5), 1);
    EXPECT_EQ(items, nullptr);
}

TEST_F(FileChooserTest, SaveWithOneTextTypeIsPlain)
{
    filetypelist list{};
    list.entries[0] = {FILETYPELIST_TYPE, {.type = code("TEXT")}};
    list.count = 1;
    when_dialog({"notes.md"});
    char name[VORL_PATH_CHARS] = "";
    short path = 0;
    filetypelist_entry entry{};
    EXPECT_EQ(cocoa_utils_savedialog_filetypelist(nullptr, name, &path, &entry, &list, start_, "notes.txt"), 0);
    EXPECT_TRUE(types_.empty());  // no menu
    EXPECT_EQ(listed_, (std::vector<std::string>{"a.txt", "b.json", "c.wav"}));  // any file
    EXPECT_STREQ(name, "notes.md");  // any extension
    EXPECT_EQ(path, start_);
    EXPECT_EQ(entry.kind, FILETYPELIST_TYPE);
    EXPECT_EQ(entry.value.type, code("TEXT"));
}

TEST_F(FileChooserTest, SaveWithTwoTypesOffersThemAndAnswersTheSavedOnesEntry)
{
    filetypelist list{};
    list.entries[0] = {FILETYPELIST_TYPE, {.type = code("AAAA")}};
    list.entries[1] = {FILETYPELIST_TYPE, {.type = code("CCCC")}};
    list.count = 2;
    struct Case {
        Act act;
        const char *saved;
        const char *type;
    } cases[] = {{{"song", 1}, "song.c", "CCCC"},  // the chosen type's extension is added
                 {{"song", -1}, "song.a", "AAAA"},
                 {{"song.c", -1}, "song.c", "CCCC"},  // a typed known extension chooses its type
                 {{"song.zzz", -1}, "song.zzz.a", "AAAA"}};
    for (const Case &c : cases) {
        when_dialog(c.act);
        char name[VORL_PATH_CHARS] = "";
        short path = 0;
        filetypelist_entry entry{};
        EXPECT_EQ(cocoa_utils_savedialog_filetypelist(nullptr, name, &path, &entry, &list, start_, "x.a"), 0);
        EXPECT_EQ(types_, (std::vector<std::string>{"Desc (*.a)", "Other (*.c)"}));
        EXPECT_STREQ(name, c.saved);
        EXPECT_EQ(entry.kind, FILETYPELIST_TYPE);
        EXPECT_EQ(entry.value.type, code(c.type)) << c.saved;
    }
    scratch_.write("d.c", "x");
    char name[VORL_PATH_CHARS] = "kept";
    filetypelist_entry entry{FILETYPELIST_SUFFIX, {}};
    short path = 0;
    when_dialog({nullptr, 0});  // choosing a type lists only its files; then cancelled
    EXPECT_EQ(cocoa_utils_savedialog_filetypelist(nullptr, name, &path, &entry, &list, start_, "x.c"), -1);
    EXPECT_EQ(types_.front(), "Other (*.c)");  // the proposed name's type comes first
    EXPECT_EQ(listed_, (std::vector<std::string>{"d.c"}));
    EXPECT_STREQ(name, "kept");
    EXPECT_EQ(entry.kind, FILETYPELIST_SUFFIX);
}

}  // namespace
}  // namespace vorl::test
