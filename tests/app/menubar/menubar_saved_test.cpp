// A "menubar" box in a patcher: its script is saved with the patcher and read back when the patcher
// is loaded again, so its menus, items and numbers come back as they were.
#include <gtest/gtest.h>

#include <string>

#include "app/menubar/menubar.h"
#include "saved_script.h"
#include "support/patcher/save_fixture.h"
#include "vorl/binbuf.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The smallest patcher that will do: a single box, so the first object found in it is the menubar.
constexpr const char *k_patcher = R"({ "patcher" : { "rect" : [ 0.0, 0.0, 300.0, 200.0 ], "boxes" : [ { "box" : {
    "id" : "obj-1", "vorlclass" : "newobj", "text" : "menubar 6", "numinlets" : 1, "numoutlets" : 6,
    "patching_rect" : [ 10.0, 10.0, 80.0, 22.0 ] } } ], "lines" : [ ] } })";

class MenuBarSaved : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        // Registered before any patcher is read, since the box can only become a menubar if the
        // class is known by then.
        menubar_initclass();
    }
    static object *menubar_of(object *patcher)
    {
        object *box = jpatcher_get_firstobject(patcher);
        // The box is only the frame in the patcher; the menubar is the object inside it. An empty
        // patcher gives null.
        return box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr;
    }
};

TEST_F(MenuBarSaved, TheScriptIsSavedWithThePatcherAndReadBack)
{
    object *p = from_text(k_patcher);
    ASSERT_NE(p, nullptr);
    object *x = menubar_of(p);
    ASSERT_NE(x, nullptr);
    // Makes sure the box text really produced a menubar before messages are sent to it.
    ASSERT_EQ(object_classname(x), gensym("menubar"));
    for (const char *line : {"about Mine", "saveas 4", "file 1 Export/E", "menutitle 5 Colours", "item 5 1 Red/R",
                             "item 5 2 (Gray", "end"}) {
        // Each line is parsed into atoms and sent to the menubar as a message: "item 5 1 Red/R"
        // arrives as item with 5, 1 and Red/R.
        binbuf *b = binbuf_new();
        std::string text = line;
        // binbuf_text takes the address of a character pointer, hence the writable copy of the
        // line and this variable.
        char *chars = text.data();
        binbuf_text(b, &chars, static_cast<long>(text.size()));
        binbuf_eval(b, 0, nullptr, x);
        object_free(b);
    }
    const std::string written = saved_script(x);
    const std::string saved_text = saved(p);
    object *again = from_text(saved_text);
    ASSERT_NE(again, nullptr) << saved_text;
    object *y = menubar_of(again);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(saved_script(y), written);
    // Two empty scripts would also be equal, so one line is checked by its text, with its opening
    // parenthesis kept.
    EXPECT_NE(written.find("#X item 5 2 (Gray;"), std::string::npos) << written;
}

}  // namespace
}  // namespace vorl::test
