// The packages as the global object's menus and messages meet them through the application's own
// tables: a package's "extras" folder fills the Extras menu's package items, and its themes load by name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/install_interfaces.h"
#include "database/packages/packages.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "global_object.h"
#include "kernel/interface/interface_vorlcore.h"
#include "support/kernel/core_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/core.h"
#include "vorl/jcolor.h"
#include "vorl/menu.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

class PackageContent : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        saved_path_ = g_vorl_path;
        saved_file_ = g_vorl_appfilename;
        saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        path_copylist(g_path_pathlist_search, &saved_search_);
        app_.write("app/vorl", "#!/bin/sh\n");
        app_.write("app/resources/packages/Shapes/extras/a.vorlpat", R"({"patcher": {}})");
        app_.write("app/resources/packages/Shapes/extras/notes.txt", "not a patcher");
        app_.write("app/resources/packages/Shapes/interfaces/themes/x.vorltheme",
                   R"({"colors": [{"id": "test_package_theme", "oncolor": [0.375, 0.0, 0.0, 1.0]}], )"
                   R"("styledefaults": {}})");
        ASSERT_EQ(path_frompathname((app_.path() / "app").c_str(), &g_vorl_path, nullptr), 0);
        strncpy_zero(g_vorl_appfilename, "vorl", VORL_APPNAME_SIZE);
        path_getplugpaths();
        register_vorlcore_interface();
        packages_path_build();
    }
    void TearDown() override
    {
        core_double().install();
        g_vorl_path = saved_path_;
        strncpy_zero(g_vorl_appfilename, saved_file_.c_str(), VORL_APPNAME_SIZE);
        vorl_target_flags_exchange(saved_flags_);
        // The package's folders joined the search path: left there, a later test of the program would
        // find the package's "interfaces" folder, which is gone with the scratch folder.
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = std::exchange(saved_search_, nullptr);
    }

    ScratchFolder app_{"package-content"};
    short saved_path_ = 0;
    std::string saved_file_;
    int saved_flags_ = 0;
    pathlink *saved_search_ = nullptr;
};

TEST_F(PackageContent, APackagesExtrasFillTheMenuAndItsThemesLoadByName)
{
    t_jcommand *command = menu_command("packageextras_test");
    t_jmenu *menu = jmenu_new(gensym("packageextras_menu"), gensym("Extras"), nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, 0, 0, 0, nullptr);
    object_method(global_object(), gensym("listextras_packages"), menu, command);
    std::vector<std::string> texts;
    for (long i = 0; i < jmenu_itemcount(menu); ++i) {
        char text[512];
        jmenuitem_gettext(jmenu_getitem(menu, i), text);
        texts.emplace_back(text);
    }
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
    jmenu_free(menu);

    send("loadtheme", {S("x.vorltheme")});
    t_jrgba c{-1, -1, -1, -1};
    jcolor_getcolor(gensym("test_package_theme"), &c, nullptr);
    EXPECT_EQ(c.red, 0.375);
}

// The translation the kernel's table hands on reaches the packages: its own copy of a package stands in
// for the installed one, and a package only the translation has is one too.
TEST_F(PackageContent, TheChosenTranslationsPackagesReachThePackagesThroughTheTable)
{
    app_.write("translations/fr/packages/Shapes/extras/b.vorlpat", R"({"patcher": {}})");
    app_.make_folder("translations/fr/packages/Lone/help");
    short translation = 0;
    short shapes = 0;
    ASSERT_EQ(path_frompathname((app_.path() / "translations" / "fr").c_str(), &translation, nullptr), 0);
    ASSERT_EQ(path_frompathname((app_.path() / "translations/fr/packages/Shapes").c_str(), &shapes, nullptr), 0);
    vorlcore_packages_settranslation(gensym("fr"), translation);
    packages_path_build();
    _dictionary *info = packages_getpackageinfo(gensym("Shapes"));
    ASSERT_NE(info, nullptr);
    long vol = 0;
    EXPECT_EQ(dictionary_getlong(info, gensym("vol"), &vol), 0);
    EXPECT_EQ(vol, shapes);
    EXPECT_NE(packages_getpackageinfo(gensym("Lone")), nullptr);
    // The translation is read once a run: the next tests start from the installed packages alone.
    packages_free();
    packages_path_build();
}

}  // namespace
}  // namespace vorl::test
