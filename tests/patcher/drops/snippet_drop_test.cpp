// A dragged snippet file: which patchers take it by their class namespace and its type, the kept answer
// of a repeated ask, files that are no snippets refused, and the drop pasting its boxes at the drop point
// as one undoable edit, a bare file name ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drops_support.h"
#include "patcher/drops/jpatcher_drag.h"
#include "patcher/drops/jpatcher_snippet.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::DropFixture;
using vorl::test::DropView;

class SnippetDrop : public DropFixture {
protected:
    // A snippet file of one "io.a" box in the test's folder, with the type when given; its full path.
    std::string snippet(const std::string &name, const char *type)
    {
        const std::filesystem::path folder = full_path("snippets");
        std::filesystem::create_directories(folder);
        const std::string info = type ? std::string(R"({"name":"s","type":")") + type + R"("})" : R"({"name":"s"})";
        std::ofstream(folder / name) << R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj",)"
                                        R"("text":"io.a","patching_rect":[10.0,10.0,50.0,20.0]}}],"lines":[],)"
                                        R"("snippetinfo":)"
                                     << info << "}}";
        return (folder / name).string();
    }
};

TEST_F(SnippetDrop, APatcherTakesOnlySnippetsOfItsKind)
{
    const std::string plain = snippet("plain.vorlsnip", nullptr);
    const std::string audio = snippet("audio.vorlsnip", "joxaaudio");
    const std::string video = snippet("video.vorlsnip", "joxapallox");
    const std::string export_ = snippet("export.vorlsnip", "nolt");
    struct Case {
        const char *space;
        const std::string &file;
        bool wanted;
    } cases[] = {
        {"box", plain, true},       {"nolt", plain, true},      {"dsp.joxa", plain, false},
        {"dsp.joxa", audio, true},  {"box", audio, false},      {"plq.joxa", audio, false},
        {"plq.joxa", video, true},  {"box", export_, true},     {"nolt", export_, true},
    };
    for (const Case &c : cases) {
        _jpatcher *p = patcher_in(c.space);
        t_jdrag *drag = drag_of({{c.file, "snippetfile"}});
        EXPECT_EQ(jpatcher_wantsdrag_snippet(p, drag), c.wanted) << c.space << " " << c.file;
        EXPECT_EQ(jpatcher_wantsdrag_snippet(p, drag), c.wanted) << "asked again";
        EXPECT_EQ(jpatcher_acceptsdrag(p, drag, nullptr), c.wanted ? 1 : 0) << c.space << " " << c.file;
    }
    const std::filesystem::path folder = full_path("snippets");
    std::ofstream(folder / "nopatcher.vorlsnip") << R"({"other":{}})";
    std::ofstream(folder / "noinfo.vorlsnip") << R"({"patcher":{"boxes":[]}})";
    for (const std::string file : {(folder / "nopatcher.vorlsnip").string(), (folder / "noinfo.vorlsnip").string(),
                                   (folder / "missing.vorlsnip").string(), std::string()}) {
        t_jdrag *drag = drag_of({{file, "snippetfile"}});
        EXPECT_FALSE(jpatcher_wantsdrag_snippet(patcher_in("box"), drag)) << file;
    }
}

TEST_F(SnippetDrop, ADropPastesTheBoxesAsOneUndoableEdit)
{
    const std::string file = snippet("drop.vorlsnip", nullptr);
    _jpatcher *p = patcher_in("box");
    DropView *view = view_for(p);
    t_jdrag *drag = drag_of({{file, "snippetfile"}});
    ASSERT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), 1);
    EXPECT_EQ(action_messages(drag), std::vector<std::string>{"drag_snippet"});
    run(p, drag, view, "drag_snippet");
    EXPECT_EQ(box_texts(p), std::vector<std::string>{"io.a"});
    EXPECT_EQ(undo_count(p), 1);
    jpatchercontroller_undo(controller(p));
    EXPECT_TRUE(box_texts(p).empty());
    // A bare file name is never dropped.
    jpatcher_snippet_drop(p, drag, 0, &view->ob, "drop.vorlsnip");
    EXPECT_TRUE(box_texts(p).empty());
}

}  // namespace
