// The snippet submenus of the paste-from commands: the user's snippets folder becomes a submenu named
// "User Snippets", kept across fillings, and nothing is filled while the application starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../files/filetypes/filetypes_fixture.h"
#include "app/core/interface.h"
#include "files/path/appfolders.h"
#include "kernel/core/init.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Fills a paste-from menu from a temporary documents folder and checks the menu and the hash table
// afterwards. SetUp writes one snippet there and makes the command and empty menu that each test
// passes to interface_listclippings_withhashtab_andfilter. A filling that goes ahead sets table_,
// which TearDown frees along with the menu before it restores the environment and flags.
class Clippings : public FileTypes {
protected:
    void SetUp() override
    {
        FileTypes::SetUp();
        jmenu_init();
        // The exchange answers the former flags, kept so that TearDown can put them back.
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // Set before the snippet is written, so that the user folder asked for on the next line
        // lies inside the fixture's folder.
        setenv("XDG_DOCUMENTS_DIR", folder_.c_str(), 1);
        make_file(path_uservorlfoldername() + "/snippets/adder.vorlsnip", "{}");
        command_ = jcommand_new(gensym("pastefrom_test"), gensym("Paste From"), gensym("vorl"), nullptr, nullptr,
                                nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                nullptr, 0, nullptr);
        menu_ = jmenu_new(gensym("clippings_test_menu"), gensym("Paste From"), nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, 0, 0, 0, nullptr);
    }
    void TearDown() override
    {
        // Still null when nothing was filled.
        if (table_)
            object_free(table_);
        jmenu_free(menu_);
        unsetenv("XDG_DOCUMENTS_DIR");
        vorl_target_flags_exchange(flags_);
        FileTypes::TearDown();
    }
    int flags_ = 0;
    t_jcommand *command_ = nullptr;
    t_jmenu *menu_ = nullptr;
    _hashtab *table_ = nullptr;
};

TEST_F(Clippings, TheUserSnippetsFolderIsOneSubmenuKeptAcrossFillings)
{
    // Both rounds share one menu and one table, so a submenu made anew each time would give a
    // count of 2.
    for (int filling = 0; filling < 2; ++filling)
        EXPECT_EQ(interface_listclippings_withhashtab_andfilter(menu_, command_, &table_, nullptr, "box"), 0);
    ASSERT_EQ(jmenu_itemcount(menu_), 1);
    t_jmenu *submenu = jmenuitem_getsubmenu(jmenu_getitem(menu_, 0));
    ASSERT_NE(submenu, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the id open.
    EXPECT_EQ(std::string(jmenu_getid(submenu)->name).rfind("enumeratepath_User Snippets_box_", 0), 0u)
        << jmenu_getid(submenu)->name;
    ASSERT_NE(table_, nullptr);
}

TEST_F(Clippings, NothingIsFilledWhileTheApplicationStarts)
{
    eventcontext_begin(1, 0, 0, nullptr);
    // The answer is 0 here too, so only the empty menu and null table show that nothing was
    // filled.
    EXPECT_EQ(interface_listclippings_withhashtab_andfilter(menu_, command_, &table_, nullptr, "box"), 0);
    eventcontext_end();
    EXPECT_EQ(jmenu_itemcount(menu_), 0);
    EXPECT_EQ(table_, nullptr);
}

}  // namespace
}  // namespace vorl::test
