// The patcher's messages about its windows, files and editing: scaling boxes and fonts, the collective,
// locking down, the first view's settings, and the messages that reach box objects ("setrock",
// "dumpboxes") or the hub ("reinitialize", "preparetofree").
#include <gtest/gtest.h>

#include "patcher/interface/interface_parameters.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/support/messages_support.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/jpatcher_messages.h"
#include "patcher/document/jpatcher_save.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/path.h"

namespace {

using vorl::test::MessagesFixture;
using WindowMessagesTest = MessagesFixture;

// Answers x, y, width and height in that order, so a test compares a whole rectangle in one
// expectation. The rectangle starts at zero, so a lookup that writes nothing reads as four zeros.
std::vector<double> rect_of(t_jbox *box, symbol *which)
{
    t_rect r{};
    jbox_get_rect_for_sym(box, which, &r);
    return {r.x, r.y, r.width, r.height};
}

// One message and the state it must leave: the patching rectangle, and the factor then held in
// p->scale, which can differ from the one asked for.
struct ScaleStep {
    const char *message;
    std::vector<double> patching;
    double stored;
};

// The box starts at 10 20 30 40; each step scales by its factor over the one before.
TEST_F(WindowMessagesTest, ScaleMultipliesTheRectanglesByTheChangeOfFactor)
{
    // The first run asks for 20 but is held to 10, so 10 20 30 40 becomes 100 200 300 400; going
    // on to 5 multiplies by 5/10. In the second run 0.5 is raised to 1 and moves nothing, and the
    // repeated "scale 2" multiplies by 2/2, so the box stays put.
    const std::vector<std::vector<ScaleStep>> runs = {
        {{"scale 20", {100, 200, 300, 400}, 10}, {"scale 5", {50, 100, 150, 200}, 5}},
        {{"scale 0.5", {10, 20, 30, 40}, 1}, {"scale 2", {20, 40, 60, 80}, 2}, {"scale 2", {20, 40, 60, 80}, 2}},
    };
    // Each run loads a new patcher and so starts from an unscaled box, while the steps inside a
    // run share one patcher because every factor is taken relative to the last.
    for (const auto &run : runs) {
        _jpatcher *p = from_text(R"({"patcher":{"boxes":[{"box":{"id":"A","vorlclass":"newobj","text":"fan b",
            "patching_rect":[10,20,30,40]}}]}})");
        t_jbox *a = box(p, "A");
        for (const ScaleStep &step : run) {
            send(p, step.message);
            EXPECT_EQ(rect_of(a, _common_symbols->s_patching_rect), step.patching) << step.message;
            EXPECT_EQ(p->scale, step.stored) << step.message;
        }
    }
}

TEST_F(WindowMessagesTest, ScaleTakesThePresentationRectangleToo)
{
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
        {"box":{"id":"A","vorlclass":"newobj","text":"fan b","patching_rect":[10,20,30,40]}}]}})");
    object_attr_setlong(box(p, "A"), gensym("presentation"), 1);
    t_rect presentation{1, 2, 3, 4};
    // The presentation rectangle gets numbers unlike the patching one, so the two doubled results
    // cannot be mistaken for each other.
    jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_presentation_rect, &presentation);
    send(p, "scale 2");
    EXPECT_EQ(rect_of(box(p, "A"), _common_symbols->s_presentation_rect), (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(rect_of(box(p, "A"), _common_symbols->s_patching_rect), (std::vector<double>{20, 40, 60, 80}));
}

TEST_F(WindowMessagesTest, ScalefontsHasItsOwnPreviousFactor)
{
    // A current document: the box keeps the size it was saved with (an oldest one's would be converted).
    _jpatcher *p = from_text(R"({"patcher":{"fileversion":1,"boxes":[{"box":{"id":"A","vorlclass":"newobj",
        "text":"fan b","fontsize":10.0,"patching_rect":[10,20,30,40]}}]}})");
    send(p, "scale 2");
    // The earlier "scale 2" would show here if both messages shared one previous factor: the font
    // would become 10 * 3/2 = 15 instead of 10 * 3 = 30.
    send(p, "scalefonts 3");
    EXPECT_DOUBLE_EQ(jbox_get_fontsize(box(p, "A")), 30.0);
    // The change is taken from the last font factor: 30 * 1.5/3 = 15. Multiplying the current size
    // by 1.5 would give 45.
    send(p, "scalefonts 1.5");
    EXPECT_DOUBLE_EQ(jbox_get_fontsize(box(p, "A")), 15.0);
    EXPECT_EQ(p->scale, 2.0);
    EXPECT_EQ(p->fontscale, 1.5);
}

TEST_F(WindowMessagesTest, LockdownLocksEditingOfTheWholeTree)
{
    _jpatcher *top = from_text(R"({"patcher":{"boxes":[{"box":{"id":"sub","vorlclass":"newobj","text":"p inner",
        "patching_rect":[10,10,60,20],"patcher":{"boxes":[]}}}]}})");
    auto *inner = reinterpret_cast<_jpatcher *>(jbox_getobject(box(top, "sub")));
    // The patcher starts unlocked, so the 1 checked below can come only from the message.
    top->locked = 0;
    send(top, "lockdown");
    EXPECT_EQ(top->locked, 1) << "without views the stored state locks";
    EXPECT_EQ(top->noedit, 1);
    EXPECT_EQ(inner->noedit, 1);
}

TEST_F(WindowMessagesTest, LockdownUnderTheRuntimeSetsOnlyTheEditLocks)
{
    _jpatcher *p = boxes({});
    // The exchange answers the flags that were set before. They go back straight after the
    // message, ahead of the expectations, so later tests do not run under the runtime flag.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    p->locked = 0;
    send(p, "lockdown");
    vorl_target_flags_exchange(flags);
    EXPECT_EQ(p->locked, 0);
    EXPECT_EQ(p->noedit, 1);
}

TEST_F(WindowMessagesTest, SetcollAndFrontcollHoldTheCollective)
{
    _jpatcher *p = boxes({});
    vorl::test::recorder *first = make_recorder();
    vorl::test::recorder *second = make_recorder();
    // Both messages store the object they are given, but setcoll leaves noedit at 0 while
    // frontcoll also sets it. Sending setcoll first is what makes that difference visible.
    object_method(p, gensym("setcoll"), first);
    EXPECT_EQ(p->collective, &first->ob);
    EXPECT_EQ(p->noedit, 0);
    object_method(p, gensym("frontcoll"), second, nullptr);
    EXPECT_EQ(p->collective, &second->ob);
    EXPECT_EQ(p->noedit, 1);
    // A null collective is accepted and clears the field.
    object_method(p, gensym("setcoll"), nullptr);
    EXPECT_EQ(p->collective, nullptr);
}

TEST_F(WindowMessagesTest, WindowSettingsGoToTheFirstView)
{
    _jpatcher *p = boxes({});
    vorl::test::recorder *view = make_recorder();
    send(p, "fullscreen 1");  // no view: nothing to reach
    // The recorder poses as the patcher's first view and notes what reaches it. It is taken out of
    // the list again below, so the patcher does not go on holding something that is not a real
    // view.
    linklist_append(p->views, view);
    send(p, "fullscreen 1");
    send(p, "topmost 0");
    linklist_chuckobject(p->views, view);
    EXPECT_EQ(heard(view), (std::vector<std::string>{"fullscreen 1", "topmost 0"}));
}

TEST_F(WindowMessagesTest, ReinitializeAndPreparetofreeReachTheTopPatchersHub)
{
    _jpatcher *top = from_text(R"({"patcher":{"boxes":[{"box":{"id":"sub","vorlclass":"newobj","text":"p inner",
        "patching_rect":[10,10,60,20],"patcher":{"boxes":[]}}}]}})");
    auto *inner = reinterpret_cast<_jpatcher *>(jbox_getobject(box(top, "sub")));
    // Stands in for the parameters interface: it remembers which patcher the hub was asked for and
    // answers the same recorder whatever the patcher.
    struct HubTable : interface_parameters {
        vorl::test::recorder *kept = nullptr;
        object *asked = nullptr;
        object *hub(object *p, long) override
        {
            asked = p;
            return &kept->ob;
        }
    } table;
    table.kept = make_recorder();
    vorl::test::recorder *hub = table.kept;
    // The table lives on this test's stack, so the previous interface has to be put back before
    // the test returns.
    interface_parameters *previous = set_parameters_interface(&table);
    send(inner, "reinitialize");
    // The message went to the subpatcher, yet the hub is looked up with the top patcher.
    EXPECT_EQ(table.asked, &top->p_ob);
    object_method(inner, gensym("preparetofree"));
    set_parameters_interface(previous);
    // The hub hears other names than the patcher does: reinitialize arrives as backtodefault and
    // preparetofree as bogusify. The assertion also guarantees the second line that is read next.
    ASSERT_EQ(selectors(hub), (std::vector<std::string>{"backtodefault", "bogusify"}));
    // The argument is the subpatcher that received the message, not the top patcher whose hub is
    // used; the recorder writes it as a decimal address.
    EXPECT_EQ(heard(hub)[1], "bogusify " + std::to_string(reinterpret_cast<intptr_t>(inner)));
}

// A top patcher with a probe of its own and one inside the subpatcher "sub".
constexpr const char *kProbes = R"({"patcher":{"boxes":[
    {"box":{"id":"t","vorlclass":"newobj","text":"msgprobe top","patching_rect":[10,10,60,20]}},
    {"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[10,50,60,20],
            "patcher":{"boxes":[{"box":{"id":"i","vorlclass":"newobj","text":"msgprobe inner",
                                        "patching_rect":[10,10,60,20]}}]}}}]}})";

// Walks follow the box list; which box comes first is not the question.
std::vector<std::string> sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A message and the probe lines it must cause, each made of the probe's name and what it heard.
struct BoxWalkCase {
    const char *message;
    std::vector<std::string> heard;
};

TEST_F(WindowMessagesTest, SetrockAndDumpboxesReachTheBoxObjects)
{
    // The second number of setrock chooses the depth: with 0 the message stays with the top
    // patcher's boxes, with 1 it also enters the subpatcher. dumpboxes does not go down.
    const std::vector<BoxWalkCase> cases = {
        {"setrock 1 0", {"top enable 1"}},
        {"setrock 0 1", {"top enable 0", "inner enable 0"}},
        {"dumpboxes", {"top dump"}},
    };
    for (const BoxWalkCase &c : cases) {
        _jpatcher *p = from_text(kProbes);
        ASSERT_NE(p, nullptr);
        // Clearing after the load drops whatever the probes logged while being built, as well as
        // the lines of the case before.
        probe_log().clear();
        if (std::string(c.message).rfind("setrock", 0) == 0) {
            // In "setrock 1 0" the two digits stand at positions 8 and 10, so the cases must keep
            // to single digits and single spaces. They are passed as integers in pointer
            // arguments.
            const long on = c.message[8] - '0', deep = c.message[10] - '0';
            object_method(p, gensym("setrock"), reinterpret_cast<void *>(on), reinterpret_cast<void *>(deep));
        } else {
            send(p, c.message);
        }
        EXPECT_EQ(sorted(probe_log()), sorted(c.heard)) << c.message;
    }
}

TEST_F(WindowMessagesTest, NotifypreviewReachesTheTreeOfATopPatcherOnly)
{
    _jpatcher *p = from_text(kProbes);
    auto *inner = reinterpret_cast<_jpatcher *>(jbox_getobject(box(p, "sub")));
    // The subpatcher is asked first, while the log is still empty, so a line from either probe
    // would show at once.
    object_method(inner, gensym("notifypreview"), nullptr);
    EXPECT_TRUE(probe_log().empty()) << "a subpatcher passes nothing on";
    object_method(p, gensym("notifypreview"), nullptr);
    EXPECT_EQ(sorted(probe_log()), sorted({"inner notifypreview", "top notifypreview"}));
}

TEST_F(WindowMessagesTest, UpdatepathidsAsksTheBoxesOfPatchersWithoutAMovedFile)
{
    _jpatcher *p = from_text(kProbes);
    object_method(p, gensym("updatepathids"));
    // Sorting keeps duplicates, so a box asked twice would make the lists differ.
    EXPECT_EQ(sorted(probe_log()), sorted({"inner updatepathids", "top updatepathids"})) << "each once";
}

// The lambda handed to set_path_outlet captures nothing, so it finds the outlet here.
outlet *g_path_outlet = nullptr;

TEST_F(WindowMessagesTest, PathSendsTheTopFilesFolderThroughTheAskingOutlet)
{
    vorl::test::ScratchFolder folder("patcher");
    char name[VORL_PATH_CHARS];
    short path = 0;
    ASSERT_EQ(path_frompathname(folder.path().c_str(), &path, name), 0);
    _jpatcher *top = from_text(R"({"patcher":{"boxes":[{"box":{"id":"sub","vorlclass":"newobj","text":"p inner",
        "patching_rect":[10,10,60,20],"patcher":{"boxes":[]}}}]}})");
    auto *inner = reinterpret_cast<_jpatcher *>(jbox_getobject(box(top, "sub")));
    vorl::test::recorder *owner = make_recorder();
    vorl::test::recorder *target = make_recorder();
    // The outlet belongs to one recorder and is connected to the other, so what the target hears
    // is what was sent out through the outlet.
    g_path_outlet = outlet_new(owner, nullptr);
    outlet_add(g_path_outlet, target);
    const vorl::patcher::ReplyOutlet previous = vorl::patcher::set_path_outlet([] { return g_path_outlet; });
    send(inner, "path");
    EXPECT_TRUE(heard(target).empty()) << "no file name: nothing";
    // The file name is given to the top patcher alone; the subpatcher must still answer with that
    // file's folder.
    jpatcher_filename(top, gensym("song.vorlpat"), path);
    send(inner, "path");
    send(top, "path");
    // With no outlet to ask for, the next "path" sends nothing. That is why two lines are expected
    // below although three messages follow the naming.
    vorl::patcher::set_path_outlet([]() -> outlet * { return nullptr; });
    send(top, "path");
    vorl::patcher::set_path_outlet(previous);
    outlet_delete(g_path_outlet);
    // The folder travels as the message name itself, ending in a single slash.
    const std::string folder_name = std::string("anything ") + jpatcher_getpathname(top)->name + "/";
    EXPECT_EQ(heard(target), (std::vector<std::string>{folder_name, folder_name}));
    EXPECT_EQ(folder_name.find("//"), std::string::npos);
}

TEST_F(WindowMessagesTest, OpenoriginalWithoutAFileNameIsRefused)
{
    _jpatcher *p = boxes({});
    // The refusal comes back as -1 in the pointer-sized result, hence the cast.
    EXPECT_EQ(reinterpret_cast<long>(object_method(p, gensym("openoriginal"))), -1);
}

}  // namespace
