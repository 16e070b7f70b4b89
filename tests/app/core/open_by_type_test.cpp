// Documents opened by their type when dropped or handed over: what goes to the open handlers, what the
// dispatcher answers, and the drop count the loaders ask while a drop opens. Also the inert "onecopy"
// class and the recent-items messages, which record nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../files/filetypes/filetypes_fixture.h"
#include "app/core/open_by_type.h"
#include "app/core/recent_items.h"
#include "kernel/base/method_cast.h"
#include "objects/opened/opened.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Drops files and opens them by type, and checks which handlers are asked, in which order and with
// what. The handler note_offer writes each call into s_offers and answers with s_take, so a test
// sets s_take, opens something and then reads the record. The fixture registers the file formats
// and that handler and clears the shared record before each test. The remaining tests check that
// the onecopy box has no methods for common messages and that the recent-items calls and messages
// have no effect.
struct Offer {
    std::string name;
    uint32_t type;
    long in_drop;
};
std::vector<Offer> s_offers;
long s_take = 0;

long note_offer(const char *name, short, uint32_t type)
{
    // The drop count has to be read here, during the call, as it is back to 0 by the time dropload
    // returns.
    s_offers.push_back({name, type, loader_in_dropload()});
    return s_take;
}

class OpenByType : public FileTypes {
protected:
    void SetUp() override
    {
        FileTypes::SetUp();
        // These two suffixes give the dropped files their types: intro.vorllesson is offered as
        // mLsn and sound.wav as WAVE.
        fileformat_add(gensym(".vorllesson"), gensym("mLsn"), 0, gensym("Lesson"), gensym(""));
        fileformat_add(gensym(".wav"), gensym("WAVE"), 0, gensym("Sound"), gensym(""));
        // The record and the answer are file-level variables that outlive a test, so each test
        // starts by resetting them.
        s_offers.clear();
        s_take = 0;
        // Type 0 registers the handler for files of every type, which is why it hears of lessons,
        // sounds and AIFF files alike.
        opened_register(0, note_offer);
    }
    void TearDown() override
    {
        opened_unregister(note_offer);
        FileTypes::TearDown();
    }
};

TEST_F(OpenByType, DroppedFilesOfOtherKindsGoToTheOpenHandlersWithinTheDrop)
{
    struct Case {
        const char *file;
        long taken;  // what the handler answers
        uint32_t type;
        long answer;
    };
    // Each file comes once with a handler that declines and once with one that takes it, and
    // dropload answers 0 both times: the handler's answer does not reach the caller.
    const Case cases[] = {
        {"intro.vorllesson", 0, vorl::fourcc("mLsn"), 0},  // opened as a lesson and offered too
        {"intro.vorllesson", 1, vorl::fourcc("mLsn"), 0},
        {"sound.wav", 0, vorl::fourcc("WAVE"), 0},
        {"sound.wav", 1, vorl::fourcc("WAVE"), 0},
    };
    for (const Case &c : cases) {
        s_offers.clear();
        s_take = c.taken;
        make_file(c.file, "data");
        EXPECT_EQ(dropload(c.file, folder_id()), c.answer) << c.file;
        // Fatal, since the checks below read the first offer.
        ASSERT_EQ(s_offers.size(), 1u) << c.file;
        EXPECT_EQ(s_offers[0].name, c.file);
        EXPECT_EQ(s_offers[0].type, c.type);
        EXPECT_EQ(s_offers[0].in_drop, 1) << "the loaders see the drop while it opens";
        EXPECT_EQ(loader_in_dropload(), 0) << "and no longer once it is done";
    }
}

TEST_F(OpenByType, AFileWithoutInformationIsNotOpened)
{
    EXPECT_EQ(dropload("absent.wav", folder_id()), 0);
    // dropload answers 0 for opened files as well, so only the empty record tells that nothing was
    // opened.
    EXPECT_TRUE(s_offers.empty());
}

TEST_F(OpenByType, HandlersOfTheTypeComeBeforeThoseOfEveryTypeAndTheFirstToTakeItEndsTheOffer)
{
    // Static, so that the lambda can use it without a capture; only a lambda without captures
    // converts to a plain handler pointer.
    static std::vector<std::string> order;
    order.clear();
    const opened_handler typed = [](const char *, short, uint32_t) -> long {
        order.push_back("typed");
        return 1;
    };
    // Registered after note_offer, so if handlers were asked in order of registration, note_offer
    // would hear of the file first.
    opened_register(vorl::fourcc("WAVE"), typed);
    EXPECT_EQ(opened_load("a.wav", folder_id(), vorl::fourcc("WAVE")), 1);
    EXPECT_EQ(order, std::vector<std::string>{"typed"});
    EXPECT_TRUE(s_offers.empty());
    // The WAVE handler is not asked about another type. note_offer is, and as s_take is 0 it
    // declines, which makes the answer 0.
    EXPECT_EQ(opened_load("a.aif", folder_id(), vorl::fourcc("AIFF")), 0);
    EXPECT_EQ(s_offers.size(), 1u);
    // The handler is not the fixture's, so TearDown would leave it registered for the tests that
    // follow.
    opened_unregister(typed);
}

TEST_F(OpenByType, OnecopyIsABoxClassThatUnderstandsNothing)
{
    object *x = static_cast<object *>(onecopy_new());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(class_findbyname(_common_symbols->s_box, gensym("onecopy")), object_class(x));
    for (const char *message : {"int", "vis", "open"})
        EXPECT_EQ(zgetfn(x, gensym(message)), nullptr) << message;
    object_free(x);
}

TEST_F(OpenByType, RecentItemsRecordNothingAndOfferNothing)
{
    EXPECT_EQ(recent_add("a.vorlpat", folder_id(), vorl::fourcc("JSON"), 0), 0);
    for (const char *command : {"openrecent", "listrecentprojects", "openrecenthelpfile", "unknown"}) {
        // Starts at -1 so that a 0 afterwards shows that the call wrote the count, also for a
        // command it does not know.
        long count = -1;
        EXPECT_EQ(recent_getlist(gensym(command), &count), nullptr) << command;
        EXPECT_EQ(count, 0) << command;
        EXPECT_EQ(recent_fromname(gensym(command), gensym("a.vorlpat")), 0) << command;
    }
}

long s_heard = 0;
void hear(object *, symbol *, long, atom *) { ++s_heard; }

TEST_F(OpenByType, TheRecentMessagesAcceptTheirArgumentsAndSendNothing)
{
    // The global object's recent messages on a class of their own, and a receiver that counts.
    vorlclass *owner_class = class_new("recent_owner", nullptr, nullptr, sizeof(object), nullptr, 0);
    vorlobj_register_recent(owner_class);
    ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, owner_class), 0);
    vorlclass *receiver_class = class_new("recent_receiver", nullptr, nullptr, sizeof(object), nullptr, 0);
    // A method for "anything" catches messages the class has no method for, so whatever was sent
    // to the receiver would be counted.
    class_addmethod(receiver_class, vorl::as_method(hear), "anything", AT_VARARGS, 0);
    ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, receiver_class), 0);
    auto *owner = static_cast<object *>(object_alloc(owner_class));
    auto *receiver = static_cast<object *>(object_alloc(receiver_class));
    symbol *name = gensym("recent_x");
    // Binds the name to the receiver, so that a list sent to that name would arrive at hear.
    name->thing = receiver;
    s_heard = 0;

    atom args[2];
    atom_setsym(args, gensym("TEXT"));
    atom_setsym(args + 1, gensym((scratch_.path() / "file.txt").c_str()));
    typedmess(owner, gensym("recentfile"), 2, args);
    atom_setsym(args, name);
    typedmess(owner, gensym("sendrecentlist"), 1, args);
    typedmess(owner, gensym("sendrecentprojectlist"), 1, args);
    EXPECT_EQ(s_heard, 0);
    EXPECT_TRUE(core_double().lines().empty());
    long count = -1;
    EXPECT_EQ(recent_getlist(gensym("openrecent"), &count), nullptr);

    // The symbol outlives the receiver and would otherwise keep pointing at a freed object.
    name->thing = nullptr;
    object_free(receiver);
    object_free(owner);
}

}  // namespace
}  // namespace vorl::test
