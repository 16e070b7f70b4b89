// A document built by the editor's edits alone, headless: boxes made, connected and moved, the edits
// undone and redone, saved; the saved document is the one expected, and loaded again it runs. A box
// retyped into another object runs as the new one, and as the old one again once the typing is undone;
// a "dict" box typed again with another name keeps its object, which takes the new name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "objects/print/print.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/objects/box_probe.h"
#include "support/patcher/kept_textfield.h"
#include "support/patcher/save_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;

class EditedDocument : public vorl::test::SaveFixture {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        SaveFixture::SetUp();
        name_sources_by(vorl::objects::post_source_name);
    }

    // A box of the text at (30, y), 50 by 22, as a box holder.
    static atom holder(const char *text, double y)
    {
        _dictionary *d = dictionary_sprintf("@vorlclass newobj @patching_rect 30 %g 50 22", y);
        dictionary_appendsym(d, _common_symbols->s_text, gensym(text));
        return vorl::test::box_holder(d);
    }

    // "int 7" feeding "+ 3" feeding "print r" ("obj-1" to "obj-3"), made and joined by the editor's edits.
    _jpatcher *chain()
    {
        auto *p = reinterpret_cast<_jpatcher *>(from_text(R"({"patcher":{"boxes":[],"lines":[]}})"));
        if (!p)
            return nullptr;
        object *c = p->controller;
        std::vector<atom> made(1);
        atom_setlong(made.data(), 0);
        for (auto [text, y] : {std::pair{"int 7", 20.0}, std::pair{"+ 3", 100.0}, std::pair{"print r", 180.0}})
            made.push_back(holder(text, y));
        EXPECT_EQ(object_method_typed(c, _common_symbols->s_newobjects, static_cast<long>(made.size()), made.data(),
                                      nullptr),
                  0);
        for (size_t i = 1; i < made.size(); ++i)
            object_free(atom_getobj(&made[i]));
        EXPECT_EQ(jpatchercontroller_connectobjects(c, box(p, "obj-1"), 0, box(p, "obj-2"), 0, nullptr), 0);
        EXPECT_EQ(jpatchercontroller_connectobjects(c, box(p, "obj-2"), 0, box(p, "obj-3"), 0, nullptr), 0);
        return p;
    }

    static t_jbox *box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

    // What a bang to the patcher's first box prints.
    std::vector<ConsoleLine> banged(_jpatcher *p)
    {
        clear_console();
        object_method(jbox_get_object(box(p, "obj-1")), _common_symbols->s_bang);
        return console();
    }

    static std::string golden(const char *name)
    {
        std::ifstream in(std::string(VORL_TEST_DATA_DIR) + "/golden/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EditedDocument, BoxesMadeConnectedMovedUndoneAndRedoneSaveAsExpectedAndRun)
{
    _jpatcher *p = chain();
    ASSERT_NE(p, nullptr);
    object *c = p->controller;
    t_rect moved{60, 100, 50, 22};
    ASSERT_EQ(
        jpatchercontroller_setboxrect(c, SETBOXRECT_RECORD, box(p, "obj-2"), _common_symbols->s_patching_rect, &moved),
        0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(jpatchercontroller_undo(c), 0);
    EXPECT_EQ(jpatcher_getpatchline(p, box(p, "obj-1"), 0, box(p, "obj-2"), 0), nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(jpatchercontroller_redo(c), 0);

    const std::string text = saved(&p->p_ob);
    EXPECT_EQ(vorl::test::comparable_document(parsed(text), false),
              vorl::test::comparable_document(parsed(golden("e3_edit.json")), false));

    auto *reloaded = reinterpret_cast<_jpatcher *>(from_text(text));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(banged(reloaded), (std::vector<ConsoleLine>{posted("r", "10")}));
}

// Typed as the user types, through the text field's two calls to the controller.
TEST_F(EditedDocument, ARetypedObjectUndoesToTheOldOneWithItsCordsAndRedoesToTheNew)
{
    vorl::test::kept_textfield_up();
    _jpatcher *p = chain();
    ASSERT_NE(p, nullptr);
    object *c = p->controller;
    jpatchercontroller_beginentertext(c, box(p, "obj-2"));
    ASSERT_EQ(jpatchercontroller_entertext(c, box(p, "obj-2"), 0, "* 3"), 0);
    EXPECT_EQ(banged(p), (std::vector<ConsoleLine>{posted("r", "21")}));
    struct Step {
        const char *name;
        long (*run)(object *);
        const char *printed;
    };
    for (const Step &step : {Step{"undo", jpatchercontroller_undo, "10"}, Step{"redo", jpatchercontroller_redo, "21"},
                             Step{"undo again", jpatchercontroller_undo, "10"}}) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.run(c), 0);
        EXPECT_EQ(banged(p), (std::vector<ConsoleLine>{posted("r", step.printed)}));
        EXPECT_EQ(linklist_getsize(p->boxes), 3);
        EXPECT_EQ(linklist_getsize(p->lines), 2);
    }
}

TEST_F(EditedDocument, ADictBoxTypedWithANewNameKeepsItsObjectAndTakesTheName)
{
    vorl::test::kept_textfield_up();
    auto *p = reinterpret_cast<_jpatcher *>(from_text(
        R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"dict typed-first",)"
        R"("patching_rect":[30,20,100,22]}}],"lines":[]}})"));
    ASSERT_NE(p, nullptr);
    object *before = jbox_get_object(box(p, "obj-1"));
    ASSERT_NE(before, nullptr);
    jpatchercontroller_beginentertext(p->controller, box(p, "obj-1"));
    ASSERT_EQ(jpatchercontroller_entertext(p->controller, box(p, "obj-1"), 0, "dict typed-second"), 0);
    EXPECT_EQ(jbox_get_object(box(p, "obj-1")), before) << "retyped in place, not made again";
    EXPECT_EQ(object_attr_getsym(before, gensym("name")), gensym("typed-second"));
    // Another class's name still makes a new object.
    jpatchercontroller_beginentertext(p->controller, box(p, "obj-1"));
    ASSERT_EQ(jpatchercontroller_entertext(p->controller, box(p, "obj-1"), 0, "print typed"), 0);
    EXPECT_EQ(object_classname(jbox_get_object(box(p, "obj-1"))), gensym("print"));
}

}  // namespace
