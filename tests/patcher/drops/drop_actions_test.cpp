// What a patcher offers for a drag, by the drag's roles, the patcher's lock and its class namespace, and
// the enter, move, drop and insert steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drops_support.h"
#include "patcher/drops/jpatcher_drag.h"
#include "platform/keys.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::DropFixture;
using vorl::test::DropView;

// Each test builds a patcher and usually a view through the fixture, makes a synthetic drag and
// passes both to the jpatcher drag functions. jpatcher_acceptsdrag returns whether the drag is
// taken and leaves the offered actions on the drag, so it has to run before the actions are read
// or the drag is dropped. Results are read back as action message names, box texts and positions,
// and the messages the view recorded. The lock that counts is the view's when a view is passed;
// the could-accept test passes none and sets the patcher's own.
class DropActions : public DropFixture {};

TEST_F(DropActions, TheFirstMatchingRoleChoosesTheTableInItsOrder)
{
    const std::vector<std::string> patcher_actions = {"drag_patcher_abstraction", "drag_patcher_subpatcher",
                                                      "drag_patcher_insert", "drag_patcher_bpatcher",
                                                      "drag_patcher_open"};
    struct Case {
        const char *what;
        const char *space;
        bool locked;
        std::vector<const char *> roles;
        long accepted;
        std::vector<std::string> actions;
    };
    // The order of roles within a drag does not matter: audiofile followed by patcher still
    // expects the patcher actions. Rows that accept 0 also expect an empty action list, so a
    // refused drag must leave nothing behind.
    const std::vector<Case> cases = {
        {"a patcher file", "box", false, {"patcher"}, 1, patcher_actions},
        {"patcher before audio", "box", false, {"audiofile", "patcher"}, 1, patcher_actions},
        {"audio", "box", false, {"audiofile"}, 1,
         {"drag_audiofile_sound", "drag_audiofile_sfplay", "drag_audiofile_buffer", "drag_file_message"}},
        {"a plain file", "box", false, {"file"}, 1, {"drag_file_message"}},
        {"a colour", "box", false, {"color"}, 1, {"drag_color_bg", "drag_color_editingbg"}},
        {"an attribute without a format", "box", false, {"attribute"}, 1, {"drag_attr_attrui", "drag_attr_noargs"}},
        {"a URL never", "box", false, {"url"}, 0, {}},
        {"an unknown role", "box", false, {"bogus"}, 0, {}},
        {"locked: no audio", "box", true, {"audiofile"}, 0, {}},
        {"locked: a module", "box", true, {"module"}, 1, {"drag_module"}},
        {"code patcher: no audio", "dsp.joxa", false, {"audiofile"}, 0, {}},
        {"code patcher: its own files", "dsp.joxa", false, {"joxadsp"}, 1, {"drag_joxadsp"}},
        {"export patcher: audio once for all", "nolt", false, {"audiofile", "audiofile"}, 1,
         {"drag_nolt_audiofile_buffer"}},
        {"export patcher: no URL", "nolt", false, {"url"}, 0, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        _jpatcher *p = patcher_in(k.space);
        // Only the view is locked here, because patcher_in leaves p->locked at 0; the locked rows
        // therefore depend on the view being passed to jpatcher_acceptsdrag.
        DropView *view = view_for(p, k.locked);
        std::vector<ItemSpec> items;
        for (const char *role : k.roles)
            items.push_back({"thing.vorlpat", role});
        t_jdrag *drag = drag_of(items);
        EXPECT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), k.accepted);
        EXPECT_EQ(action_messages(drag), k.actions);
    }
    // The export patcher's audio action runs its handler once for all the items.
    _jpatcher *p = patcher_in("nolt");
    t_jdrag *drag = drag_of({{"a.wav", "audiofile"}, {"b.wav", "audiofile"}});
    ASSERT_EQ(jpatcher_acceptsdrag(p, drag, nullptr), 1);
    EXPECT_EQ(static_cast<_dropaction *>(linklist_getindex(drag->actions, 0))->iterate, 0);
}

TEST_F(DropActions, ADroppedPatcherFileBecomesAnAbstractionWithoutAMenu)
{
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p);
    t_jdrag *drag = drag_of({{"my patch.vorlpat", "patcher"}});
    // The drag enters twice on purpose: here it carries no actions yet, and below it enters again
    // once jpatcher_acceptsdrag has added them. The recorded messages go from dragactive 0 to
    // dragactive 1, and the drop ends with dragactive 0.
    object_method(p, gensym("dragenter"), drag, view);
    ASSERT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), 1);
    object_method(p, gensym("dragenter"), drag, view);
    jpatcher_dragdrop(p, drag, &view->ob, nullptr, 100, 50);
    // The name contains a space, so the box text needs the quotes to stay one argument; without
    // them it would read as two words.
    EXPECT_EQ(box_texts(p), (std::vector<std::string>{"\"my patch.vorlpat\""}));
    EXPECT_EQ(box_places(p), (std::vector<std::pair<double, double>>{{100, 50}}));
    EXPECT_EQ(*view->told, (std::vector<std::string>{"dragactive 0", "dragactive 1", "dragactive 0"}));
    EXPECT_EQ(undo_count(p), 1);
    EXPECT_EQ(jpatcher_isindrop(p, nullptr), 0);
}

TEST_F(DropActions, OptionUnlocksALockedViewDuringTheMoveAndTheDragIsOfferedAgain)
{
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p, true);
    t_jdrag *drag = drag_of({{"loop.wav", "audiofile"}});
    EXPECT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), 0);
    int64_t reask = 0;
    jpatcher_dragmove(p, drag, &view->ob, nullptr, 10, 10, &reask);
    EXPECT_EQ(reask, 0) << "without Option the view stays locked";
    vorl::platform::virtual_key_changed(vorl::platform::virtual_key_option, true);
    // The same move at the same point as before, so the held key is the only difference. It is
    // released straight afterwards, and the later jpatcher_acceptsdrag succeeds because the view
    // stayed unlocked, not because Option is down.
    jpatcher_dragmove(p, drag, &view->ob, nullptr, 10, 10, &reask);
    vorl::platform::virtual_key_changed(vorl::platform::virtual_key_option, false);
    EXPECT_EQ(reask, 1);
    EXPECT_EQ(view->locked, 0);
    EXPECT_EQ(*view->told, (std::vector<std::string>{"dragactive 1"}));
    EXPECT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), 1);
    EXPECT_EQ(action_messages(drag).front(), "drag_audiofile_sound");
}

TEST_F(DropActions, CouldAcceptAsksALockedPatcherAsIfUnlockedAndAddsNothing)
{
    _jpatcher *p = patcher_in("box");
    t_jdrag *drag = drag_of({{"loop.wav", "audiofile"}});
    // An unlocked patcher answers 0 even for audio it would accept, since the question is only
    // whether unlocking would help.
    EXPECT_EQ(jpatcher_couldacceptdrag(p, drag), 0) << "unlocked";
    p->locked = 1;
    EXPECT_EQ(jpatcher_couldacceptdrag(p, drag), 1);
    // Asking as if unlocked must leave no trace: no action on the drag, and the patcher still
    // locked afterwards.
    EXPECT_EQ(jdrag_actioncount(drag), 0);
    EXPECT_EQ(p->locked, 1);
    t_jdrag *link = drag_of({{"https://example.org", "url"}});
    EXPECT_EQ(jpatcher_couldacceptdrag(p, link), 0);
}

TEST_F(DropActions, InsertsIntoAViewCascadeFromItsCentreBy24)
{
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p);
    for (int i = 0; i < 3; ++i)
        jpatcher_insertdrag(p, drag_of({{"notes.vorlpat", "patcher"}}), &view->ob);
    // The view is 400 by 300, so the first box lands at its centre (200, 150) and each further one
    // 24 right and down: 224, 174, then 248, 198. The drag's own point (100, 50) plays no part.
    EXPECT_EQ(box_places(p), (std::vector<std::pair<double, double>>{{200, 150}, {224, 174}, {248, 198}}));
    EXPECT_EQ(box_texts(p), std::vector<std::string>(3, "notes.vorlpat"));
    view->locked = 1;
    jpatcher_insertdrag(p, drag_of({{"notes.vorlpat", "patcher"}}), &view->ob);
    EXPECT_EQ(box_places(p).size(), 3u) << "a locked view takes no insert";
}

TEST_F(DropActions, AModuleDroppedOnALockedPatcherIsTakenAndIgnoredQuietly)
{
    _jpatcher *p = patcher_with(0);
    DropView *view = view_for(p, true);
    t_jdrag *drag = drag_of({{"mod.vorlpat", "patchermodule"}});
    ASSERT_EQ(jpatcher_acceptsdrag(p, drag, &view->ob), 1);
    // Cleared after the acceptance, so that the empty console below speaks for the drop alone.
    clear_console();
    jpatcher_dragdrop(p, drag, &view->ob, nullptr, 10, 10);
    EXPECT_TRUE(box_places(p).empty());
    EXPECT_TRUE(console().empty());
}

}  // namespace
