// A snippet file dragged inside the application onto an unlocked patcher view (the toolkit's drag with
// our drag record as its description) pastes the snippet's boxes as one undoable edit; undoing removes
// them. A snippet of a code-generation patcher's type is not taken by an ordinary patcher.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "support/platform/scratch_folder.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A row of the browser as a drag source: its file and its role.
struct SnippetRow {
    object ob;
    symbol *name;
    symbol *dragrole;
};

void snippetrow_getname(SnippetRow *x, symbol **name) { *name = x->name; }

class SnippetDrag : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        patcher_drags_up();
        folder_.emplace("views");
    }
    void TearDown() override
    {
        if (row_)
            object_free(row_);
        folder_.reset();
        Canvas::TearDown();
    }
    std::string snippet(const char *name, const char *type)
    {
        const std::filesystem::path file = folder_->path() / name;
        std::ofstream(file) << R"({"patcher":{"boxes":[)"
                               R"({"box":{"id":"obj-1","vorlclass":"newobj","text":"+ 1","patching_rect":[10,10,40,20]}},)"
                               R"({"box":{"id":"obj-2","vorlclass":"newobj","text":"+ 2","patching_rect":[10,60,40,20]}}],)"
                               R"("lines":[],"snippetinfo":{"name":"s")"
                            << (type ? std::string(R"(,"type":")") + type + "\"" : "") << "}}}";
        return file.string();
    }
    // The toolkit's drag details of a drag of the file, at the point of the canvas component.
    juce::DragAndDropTarget::SourceDetails details(const std::string &file)
    {
        static vorlclass *row_class = [] {
            vorlclass *k = class_new("snippetdragtest_row", nullptr, nullptr, sizeof(SnippetRow), nullptr, 0);
            class_addmethod(k, as_method(snippetrow_getname), "getname", AT_DIRECT, 0);
            class_addattr(k, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                                   nullptr, offsetof(SnippetRow, dragrole))));
            class_register(_common_symbols->s_nobox, k);
            return k;
        }();
        if (row_)
            object_free(row_);
        row_ = static_cast<SnippetRow *>(object_alloc(row_class));
        row_->name = gensym(file.c_str());
        row_->dragrole = gensym("snippetfile");
        t_jdrag *drag = jdrag_new();
        jdrag_addsource(drag, &row_->ob, nullptr);
        return {juce::var(juce::String(jdrag_tostring(drag))), nullptr, {120, 90}};
    }

    std::optional<ScratchFolder> folder_;
    SnippetRow *row_ = nullptr;
};

TEST_F(SnippetDrag, ADroppedSnippetPastesItsBoxesAsOneUndoableEdit)
{
    open({}, 400, 300);
    const auto drop = details(snippet("two adders.vorlsnip", nullptr));
    ASSERT_TRUE(pc->isInterestedInDragSource(drop));
    pc->itemDragEnter(drop);
    pc->itemDropped(drop);
    ASSERT_EQ(boxCount(), 2);
    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    EXPECT_EQ(boxCount(), 0) << "one undo removes both";
}

TEST_F(SnippetDrag, ACodeGenerationSnippetIsNotTakenByAnOrdinaryPatcher)
{
    open({}, 400, 300);
    const auto drop = details(snippet("audio code.vorlsnip", "joxaaudio"));
    pc->itemDragEnter(drop);
    pc->itemDropped(drop);
    EXPECT_EQ(boxCount(), 0);
}

}  // namespace
}  // namespace vorl::test
