// Previews through a recording "sfplay~" patched to the chooser's fifth outlet: the cord links it (its
// load message "open"), a click on a row's circle opens the item, turns looping off and toggles play,
// the playing row toggles only, another row stops the first and starts itself, a paused preview with
// progress resumes without telling the listener, the removed cord unlinks the player and the circles
// fade to half alpha; a click on the current item reports it again, but not as a double click's second.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "chooser_fixture.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/atoms_text.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using vorl::as_method;

// The player: it answers "__controller__" with "link" and records what it is sent.
struct recording_player {
    object ob;
};

std::vector<std::string> g_player_heard;
std::vector<std::string> g_listener_heard;

void player_anything(recording_player *, symbol *s, long ac, atom *av)
{
    g_player_heard.push_back(ac ? std::string(s->name) + " " + atoms_text(ac, av) : std::string(s->name));
}
void player_controller(recording_player *x)
{
    if (auto *box = static_cast<object *>(gensym("__controller__")->thing))
        object_method(box, gensym("link"), x);
}
void player_getplaystate(recording_player *, long *state, double *progress)
{
    *state = 0;
    *progress = 0;
}
void *player_new(symbol *, long, atom *)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("sfplay~"));
    return object_alloc(c);
}

void player_class()
{
    if (class_findbyname(_common_symbols->s_box, gensym("sfplay~")))
        return;
    vorlclass *c = class_new("sfplay~", as_method(player_new), nullptr, sizeof(recording_player), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(player_controller), "__controller__", 0);
    class_addmethod(c, as_method(player_getplaystate), "getplaystate", AT_DIRECT, 0);
    class_addmethod(c, as_method(player_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
}

struct click_listener {
    object ob;
};
void listener_click(click_listener *, t_chooser *, long row, double, double, t_rect *)
{
    g_listener_heard.push_back("click " + std::to_string(row));
}

object *make_listener()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("chooserpreview_listener", nullptr, nullptr, sizeof(click_listener), nullptr, 0);
        class_addmethod(made, as_method(listener_click), "chooser_cellclick", AT_DIRECT, 0);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

class ChooserPreview : public ChooserBoxes {
protected:
    void SetUp() override
    {
        ChooserBoxes::SetUp();
        player_class();
        g_player_heard.clear();
        g_listener_heard.clear();
    }
    void TearDown() override
    {
        ChooserBoxes::TearDown();
        if (listener_)
            object_free(listener_);
    }
    // The table's picture, which also gives the box its row height.
    juce::Image paint(t_chooser *x)
    {
        auto *shown = vorl::views::dataview::view_for(x->dataview, view);
        auto *table = shown ? static_cast<juce::Component *>(shown->component()) : nullptr;
        return table ? table->createComponentSnapshot(table->getLocalBounds()) : juce::Image();
    }
    // A click on the row's circle (or, with circle false, on its text).
    void click(t_chooser *x, long row, bool circle = true)
    {
        const double h = x->lastcellheight;
        t_rect cell{0, 0, 200, h};
        const double px = circle ? static_cast<double>(x->computedmargin) + 0.5 * h : 150;
        jdataview_cellclick(x->dataview, gensym("list"), reinterpret_cast<void *>(row), static_cast<long>(px),
                            static_cast<long>(0.5 * h), &cell);
    }
    std::vector<std::string> played()
    {
        std::vector<std::string> out;
        out.swap(g_player_heard);
        return out;
    }
    object *listener_ = nullptr;
};

TEST_F(ChooserPreview, APatchedPlayerPlaysTheClickedRowsAndGoesWithItsCord)
{
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    t_chooser *x = make("@preview 1 @textcolor 0 0 0 1 @bgcolor 1 1 1 1 @stripecolor 1 1 1 1");
    listener_ = make_listener();
    object_attr_setobj(x, gensym("listener"), listener_);
    send(x, "items a.wav , b.wav");
    settle();
    t_jbox *player = newobject_sprintf(p, "@vorlclass newobj @text sfplay~ @patching_rect 300 10 60 20");
    ASSERT_NE(player, nullptr);
    object *cord = jpatcher_doconnectobj(p, &x->box, 4, player, 0);
    ASSERT_NE(cord, nullptr);
    EXPECT_EQ(x->player, jbox_get_object(player));
    EXPECT_EQ(x->loadmessage, gensym("open"));
    const juce::Image linked = paint(x);
    ASSERT_GT(x->lastcellheight, 0);

    click(x, 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"open a.wav", "loop 0", "toggleplay"}));
    click(x, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"toggleplay"});
    click(x, 1);
    played();
    click(x, 2);
    EXPECT_EQ(played(), (std::vector<std::string>{"toggleplay", "open b.wav", "loop 0", "toggleplay"}));
    EXPECT_EQ(x->activeindex, 1);
    g_listener_heard.clear();
    send(x, "progress 0.5");
    click(x, 2);
    EXPECT_EQ(played(), std::vector<std::string>{"toggleplay"});
    EXPECT_EQ(g_listener_heard, std::vector<std::string>{});
    click(x, 1, false);
    EXPECT_EQ(played(), std::vector<std::string>{});
    EXPECT_EQ(g_listener_heard, std::vector<std::string>{"click 1"});

    object_free(cord);
    EXPECT_EQ(x->player, nullptr);
    click(x, 1);
    EXPECT_EQ(played(), std::vector<std::string>{});
    // The circle of the second row (not the active one when the first picture was taken), at its left:
    // drawn in the text colour while the player was linked, at half alpha once it is not.
    const juce::Image unlinked = paint(x);
    const double h = x->lastcellheight;
    const int cx = static_cast<int>(static_cast<double>(x->computedmargin) + 0.1 * h + 1);
    const int cy = static_cast<int>(1.5 * h);
    EXPECT_LT(linked.getPixelAt(cx, cy).getBrightness() + 0.2f, unlinked.getPixelAt(cx, cy).getBrightness())
        << linked.getPixelAt(cx, cy).toDisplayString(true) << " " << unlinked.getPixelAt(cx, cy).toDisplayString(true);
}

TEST_F(ChooserPreview, AClickOnTheCurrentItemReportsAgainButNotAsADoubleClicksSecond)
{
    t_chooser *x = make("@selectedclick 1");
    send(x, "items a , b");
    settle();
    paint(x);
    send(x, "int 0");
    heard();
    x->lastreporttime = -1e9;
    click(x, 1, false);
    EXPECT_EQ(heard(), (std::vector<std::string>{"1: a", "0: int 0"}));
    click(x, 1, false);
    EXPECT_EQ(heard(), std::vector<std::string>{});
    click(x, 2, false);
    EXPECT_EQ(heard(), std::vector<std::string>{});
    send(x, "selectedclick 0");
    x->lastreporttime = -1e9;
    click(x, 1, false);
    EXPECT_EQ(heard(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vorl::test
