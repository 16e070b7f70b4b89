// The global object's messages of the file browser's object categories: an object added to a category
// of the catalogue, a category's badge, and a package's module prefix, a listed message.
#include <gtest/gtest.h>

#include "files/path/appfolders.h"
#include "global_object.h"
#include "support/platform/scratch_folder.h"
#include "views/filebrowser/module_info.h"
#include "views/filebrowser/objdata.h"
#include "vorl/attribute.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

TEST_F(GlobalObject, CategoryMessagesReachTheCatalogueTheBadgesAndTheModules)
{
    ScratchFolder app("app-categories");
    app.write("interfaces/obj-qlookup.json", R"({"a": {"category": ["One"]}, "b": {"category": ["Two"]}})");
    const short saved_application = g_vorl_path;
    ASSERT_EQ(path_frompathname(app.path().c_str(), &g_vorl_path, nullptr), 0);
    ASSERT_EQ(objdata_init(), 0);
    g_vorl_path = saved_application;

    send("addobjecttocategory", {S("a"), S("Two")});
    send("addobjecttocategory", {S("a"), S("Three")});
    EXPECT_EQ(objdata_ismemberofcategory(gensym("a"), gensym("Two")), 1);
    EXPECT_EQ(objdata_ismemberofcategory(gensym("a"), gensym("Three")), 0);

    send("setbadgeforcategory", {S("Two"), S("new")});
    EXPECT_EQ(objdata_getcategorybadge(gensym("Two")), gensym("new"));

    send("definemodule", {S("test_category_pkg"), S("tc.")});
    symbol *prefix = nullptr;
    ASSERT_EQ(moduleinfo_getprefix(gensym("test_category_pkg"), &prefix), 0);
    EXPECT_EQ(prefix, gensym("tc."));
    object *listed = class_getmethod_object(object_class(global_object()), gensym("definemodule"));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(object_attr_getlong(listed, gensym("undocumented")), 0);
}

}  // namespace
}  // namespace vorl::test
