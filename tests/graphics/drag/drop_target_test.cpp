// drop_target_test.cpp: the drop target's messages to its receiver, its callbacks called as the
// toolkit would: asking, the hover timer and re-asking, file lists sharing one record, dragged-in texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drag/drag_recipient.h"
#include "graphics/drag/jdrag_content.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// Calls the drop target's callbacks by hand and compares the messages that reach a test receiver.
// The receiver logs each message and keeps the record it came with in seen, while accepts and
// could, set by the test, decide its answers. Accepting means adding an action to the record, and
// a later drop succeeds or fails by whether one is there, so the asking has to come before the
// drop. The fixture owns the log and the receiver, and empties the record before freeing the
// receiver.
struct DropReceiver {
    object ob;
    long accepts;
    long could;
    long reask;  // set the re-ask flag at the next "dragmove", then accept
    std::vector<std::string> *log;
    t_jdrag *seen;
};

// Tests of file drags have no record of their own to start with, so they pick it up from seen
// after the first message.
void note(DropReceiver *x, const std::string &line, t_jdrag *drag)
{
    x->log->push_back(line);
    x->seen = drag;
}

// The offer is the action added here, not just the answer: jdrag_actioncount shows it afterwards.
// The action has no parameter, since these tests never run it.
long receiver_acceptsdrag(DropReceiver *x, t_jdrag *drag, object *)
{
    note(x, "acceptsdrag", drag);
    if (x->accepts)
        jdrag_add(drag, nullptr, gensym("act"), "Act", nullptr);
    return x->accepts;
}
// Says yes without adding an action, so the target stays interested but a drop at this point would
// still fail.
long receiver_couldacceptdrag(DropReceiver *x, t_jdrag *drag, object *)
{
    note(x, "couldacceptdrag", drag);
    return x->could;
}
void receiver_dragenter(DropReceiver *x, t_jdrag *drag, object *, void *, long px, long py)
{
    note(x, "dragenter " + std::to_string(px) + " " + std::to_string(py), drag);
}
void receiver_dragmove(DropReceiver *x, t_jdrag *drag, object *, void *, long, long, int64_t *reask)
{
    note(x, "dragmove", drag);
    if (x->reask) {
        *reask = 1;
        // Cleared so that the flag is raised for one move only. With accepts now set, the question
        // that follows gets an offer.
        x->reask = 0;
        x->accepts = 1;
    }
}
void receiver_dragexit(DropReceiver *x, t_jdrag *drag, object *, void *) { note(x, "dragexit", drag); }
void receiver_dragdrop(DropReceiver *x, t_jdrag *drag, object *, void *, long, long) { note(x, "dragdrop", drag); }
void receiver_dragfail(DropReceiver *x, t_jdrag *drag, object *) { note(x, "dragfail", drag); }

// Static, so that the class is made at the first call and shared by all the tests.
vorlclass *receiver_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("droptestreceiver", nullptr, nullptr, sizeof(DropReceiver), nullptr, 0);
        class_addmethod(k, as_method(receiver_acceptsdrag), "acceptsdrag", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_couldacceptdrag), "couldacceptdrag", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_dragenter), "dragenter", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_dragmove), "dragmove", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_dragexit), "dragexit", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_dragdrop), "dragdrop", AT_DIRECT, 0);
        class_addmethod(k, as_method(receiver_dragfail), "dragfail", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

// Supplies just the two answers the recipient needs from a view. It does not own the receiver,
// which may be null.
class Target : public DragRecipient {
public:
    explicit Target(object *r) : receiverObject(r) {}
    object *getDragReceiver() override { return receiverObject; }
    object *getDragReference() override { return nullptr; }
    object *receiverObject;
};

std::vector<std::string> g_clues;
// Takes the place of the real clearing of clues, so that a test can count the calls and see their
// flag.
void clue_double(object *, long flag) { g_clues.push_back("clear " + std::to_string(flag)); }

class DropTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        jdrag_initclass();
        rx = static_cast<DropReceiver *>(object_alloc(receiver_class()));
        // Must be set before any message arrives, because note writes through this pointer without
        // a test.
        rx->log = &log;
        g_clues.clear();
        old_clue = DragRecipient::setClueClear(clue_double);
    }
    void TearDown() override
    {
        DragRecipient::setClueClear(old_clue);
        // Drops what the record still holds from the test before the receiver is freed.
        jdrag_new();
        object_free(rx);
    }
    // The description is the text of the record current at the time of the call, with no source
    // component. Build it after jdrag_new. The point is relative to the target.
    juce::DragAndDropTarget::SourceDetails details(int x = 0, int y = 0)
    {
        return {juce::String(jdrag_tostring(jdrag_current())), nullptr, {x, y}};
    }

    std::vector<std::string> log;
    DropReceiver *rx = nullptr;
    DragRecipient::ClueClear old_clue = nullptr;
};

// "couldacceptdrag" is asked only after "acceptsdrag" was refused. Either yes makes the target
// interested; two refusals do not.
TEST_F(DropTarget, AskingWhatTheReceiverAnswers)
{
    struct Case {
        long accepts;
        long could;
        bool interested;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {1, 0, true, {"acceptsdrag"}},
        {0, 1, true, {"acceptsdrag", "couldacceptdrag"}},
        {0, 0, false, {"acceptsdrag", "couldacceptdrag"}},
    };
    for (const Case &c : cases) {
        // Starts each case with an empty record, so that the action added in the first case is not
        // carried into the next.
        jdrag_new();
        Target target(&rx->ob);
        rx->accepts = c.accepts;
        rx->could = c.could;
        log.clear();
        EXPECT_EQ(target.isInterestedInDragSource(details()), c.interested) << c.accepts << c.could;
        EXPECT_EQ(log, c.asked);
    }
}

// The receiver is set to accept, so a true answer would show that a bad description had got
// through. The empty log shows that it was not even asked.
TEST_F(DropTarget, DescriptionsThatNameNoDragAreIgnored)
{
    jdrag_new();
    Target target(&rx->ob);
    rx->accepts = 1;
    for (const char *text : {"", "0x1234", "hello"})
        EXPECT_FALSE(target.isInterestedInDragSource({juce::String(text), nullptr, {}})) << text;
    Target none(nullptr);
    EXPECT_FALSE(none.isInterestedInDragSource(details()));
    EXPECT_TRUE(log.empty());
}

// The receiver first says only that it could accept, so there is interest but no action. The timer
// callback is called directly instead of waiting half a second for it.
TEST_F(DropTarget, TheHoverTimerMovesAndReasksUntilTheReceiverOffers)
{
    t_jdrag *drag = jdrag_new();
    Target target(&rx->ob);
    rx->could = 1;
    EXPECT_TRUE(target.isInterestedInDragSource(details()));
    target.itemDragEnter(details(3, 4));
    EXPECT_TRUE(target.isTimerRunning());
    EXPECT_EQ(target.getTimerInterval(), 500);
    log.clear();
    target.timerCallback();
    EXPECT_EQ(log, std::vector<std::string>{"dragmove"});
    // This tick sends "dragmove", whose handler raises the flag, and then "acceptsdrag". That is
    // now accepted, so "couldacceptdrag" is not asked and the record gains its one action.
    rx->reask = 1;
    target.timerCallback();
    EXPECT_EQ(log, (std::vector<std::string>{"dragmove", "dragmove", "acceptsdrag"}));
    EXPECT_EQ(jdrag_actioncount(drag), 1);
    // Leaving stops the timer, so no more moves are sent to a receiver the pointer has left, and
    // clears the clue once.
    target.itemDragExit(details());
    EXPECT_FALSE(target.isTimerRunning());
    EXPECT_EQ(log.back(), "dragexit");
    EXPECT_EQ(g_clues, std::vector<std::string>{"clear 1"});
}

// The first drop finds no action and becomes "dragfail". Asking again with accepts set adds one,
// so the same drop becomes "dragdrop".
TEST_F(DropTarget, ADropWithoutActionsFailsAndWithOneDropsAtTheScreenPoint)
{
    t_jdrag *drag = jdrag_new();
    juce::Component holder;
    holder.setBounds(100, 200, 50, 50);
    Target target(&rx->ob);
    target.setRecipientComponent(&holder);
    target.itemDropped(details(5, 6));
    EXPECT_EQ(log, std::vector<std::string>{"dragfail"});
    rx->accepts = 1;
    target.isInterestedInDragSource(details());
    log.clear();
    target.itemDropped(details(5, 6));
    EXPECT_EQ(log, std::vector<std::string>{"dragdrop"});
    // The component's corner is added to the local point: 100 + 5 is 105 and 200 + 6 is 206.
    EXPECT_EQ(drag->globalx, 105);
    EXPECT_EQ(drag->globaly, 206);
}

// The same list of files must lead both targets to the same record with the same item, not to one
// built anew for each view. That is why the pointers are compared and not only the names.
TEST_F(DropTarget, AFileDragOverTwoViewsSharesOneRecord)
{
    const juce::StringArray files{"/tmp/one.txt", "/tmp/two.txt"};
    rx->accepts = 1;
    Target first(&rx->ob);
    Target second(&rx->ob);
    EXPECT_TRUE(first.isInterestedInFileDrag(files));
    t_jdrag *drag = rx->seen;
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(jdrag_itemcount(drag), 2);
    object *item = jdrag_getobject(drag, 0);
    EXPECT_STREQ(jdrag_getitemstring(drag, 1, 0, 0), "/tmp/two.txt");
    // The key is compared with fixed text, so a change in how it is made fails here even when both
    // views still agree with each other.
    EXPECT_STREQ(drag->key->name, "4285436cae436ebd30005db5207b77a7");
    EXPECT_TRUE(second.isInterestedInFileDrag(files));
    EXPECT_EQ(rx->seen, drag);
    EXPECT_EQ(jdrag_getobject(drag, 0), item);
}

// The count must still be 1 after the refusal: the earlier offer is neither thrown away nor added
// a second time.
TEST_F(DropTarget, ARefusedFileDragKeepsThePreviousOffers)
{
    const juce::StringArray files{"/tmp/one.txt"};
    rx->accepts = 1;
    Target target(&rx->ob);
    ASSERT_TRUE(target.isInterestedInFileDrag(files));
    rx->accepts = 0;
    EXPECT_FALSE(target.isInterestedInFileDrag(files));
    EXPECT_EQ(jdrag_actioncount(rx->seen), 1);
}

// The long path has 5 + 2100 characters. It is left out whole, since a cut path would name another
// file, and the short one then takes index 0.
TEST_F(DropTarget, APathTooLongIsRefusedNotCut)
{
    rx->accepts = 1;
    Target target(&rx->ob);
    const juce::String longpath = "/tmp/" + juce::String::repeatedString("a", 2100);
    target.isInterestedInFileDrag({longpath, "/tmp/short.txt"});
    ASSERT_EQ(jdrag_itemcount(rx->seen), 1);
    EXPECT_STREQ(jdrag_getitemstring(rx->seen, 0, 0, 0), "/tmp/short.txt");
}

// The eight hex digits are alpha, red, green and blue. "80ff0000" gives alpha 0x80, which is 128 /
// 255, and full red. "color:" without digits still makes a colour item, with all four channels at
// 0.
TEST_F(DropTarget, TextsReadAsColoursOrUrls)
{
    struct Case {
        const char *text;
        const char *role;
        double rgba[4];
    };
    const std::vector<Case> cases = {
        {"color: ff00ff00", "color", {0, 1, 0, 1}},
        {"color:", "color", {0, 0, 0, 0}},
        {"color: 80ff0000", "color", {1, 0, 0, 128 / 255.0}},
        {"object:metro", "object", {}},
        {"https://example.org", "url", {}},
    };
    for (const Case &c : cases) {
        t_jdrag *drag = jdrag_fromstring(DragRecipient::interpretText(c.text).toRawUTF8());
        ASSERT_NE(drag, nullptr) << c.text;
        EXPECT_EQ(jdrag_matchdragrole(drag, gensym(c.role), 0), 1) << c.text;
        // The other roles have no colour to compare, and their rgba rows are unused.
        if (std::string(c.role) != "color")
            continue;
        t_jrgba colour{};
        ASSERT_EQ(object_attr_getjrgba(jdrag_getobject(drag, 0), gensym("color"), &colour), 0);
        EXPECT_DOUBLE_EQ(colour.red, c.rgba[0]) << c.text;
        EXPECT_DOUBLE_EQ(colour.green, c.rgba[1]) << c.text;
        EXPECT_DOUBLE_EQ(colour.blue, c.rgba[2]) << c.text;
        EXPECT_DOUBLE_EQ(colour.alpha, c.rgba[3]) << c.text;
    }
    EXPECT_STREQ(jdrag_getitemstring(jdrag_fromstring(DragRecipient::interpretText("object:metro").toRawUTF8()), 0,
                                     0, 0),
                 "metro");
}

// The first call makes the offer that lets the last one be a "dragdrop". Entering and dropping do
// not ask again, so "acceptsdrag" is logged once.
TEST_F(DropTarget, TextDragsGoThroughTheSameMessages)
{
    Target target(&rx->ob);
    rx->accepts = 1;
    EXPECT_TRUE(target.isInterestedInTextDrag("object:metro"));
    target.textDragEnter("object:metro", 7, 8);
    target.textDropped("object:metro", 7, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"acceptsdrag", "dragenter 7 8", "dragdrop"}));
}

// The toolkit never asks where a dragged item would land; each move asks the recipient after its
// "dragmove", with the pointer's point, whatever the recipient makes of it.
TEST_F(DropTarget, EachMoveAsksTheRecipientWhereTheItemWouldLand)
{
    struct Snapping : Target {
        using Target::Target;
        void itemSnapDragPosition(const SourceDetails &, juce::Point<int> &position) override
        {
            log->push_back("snap " + std::to_string(position.x) + " " + std::to_string(position.y));
            // Moves the item to a place of the recipient's choosing. The second move must still
            // bring 31 45, so the change does not carry over to the next question.
            position = {0, 0};
        }
        std::vector<std::string> *log = nullptr;
    } target(&rx->ob);
    // There must be a current record before details turns its address into text.
    jdrag_new();
    target.log = &log;
    rx->accepts = 1;
    target.itemDragMove(details(30, 40));
    target.itemDragMove(details(31, 45));
    // Each snap follows its own "dragmove", and the moves alone ask neither "acceptsdrag" nor
    // "dragenter".
    EXPECT_EQ(log, (std::vector<std::string>{"dragmove", "snap 30 40", "dragmove", "snap 31 45"}));
}

}  // namespace
}  // namespace vorl::test
