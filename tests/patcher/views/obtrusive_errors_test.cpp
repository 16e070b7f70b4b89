// obtrusive_errors_test.cpp: the errors a patcher keeps for its window: one entry per text, the
// record read back, dismissal told to the owner (also when the patcher is freed), the patcher whose
// window shows an error of a hidden subpatcher, links, and the three error messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/support/errors_support.h"
#include "patcher/views/jpatcher_errors.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/atoms_text.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using ObtrusiveErrors = ErrorsFixture;

// Reads the list back through the public calls, index by index, passing null for each value it
// does not want. A null text becomes "(null)", since a std::string must not be built from a null
// pointer.
std::vector<std::string> messages(_jpatcher *p)
{
    std::vector<std::string> out;
    for (long i = 0; i < jpatcher_obtrusiveerror_count(p); ++i) {
        const char *text = nullptr;
        jpatcher_get_obtrusiveerror(p, i, nullptr, &text, nullptr, nullptr, nullptr, nullptr, nullptr);
        out.push_back(text ? text : "(null)");
    }
    return out;
}

TEST_F(ObtrusiveErrors, OneEntryPerTextInArrivalOrder)
{
    _jpatcher *p = with_boxes({});
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0);
    EXPECT_EQ(p->obtrusiveerrors, nullptr) << "no list before the first error";
    jpatcher_error_obtrusive_owner(p, nullptr, "disk full", nullptr, 0, nullptr, nullptr, nullptr);
    // The param and the link differ from the first call but the text does not, so this call must
    // neither add an entry nor change the one already kept.
    jpatcher_error_obtrusive_owner(p, nullptr, "disk full", nullptr, 7, "link", nullptr, nullptr);
    jpatcher_error_obtrusive_owner(p, nullptr, "Disk full", nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(messages(p), (std::vector<std::string>{"disk full", "Disk full"}))
        << "the same text is kept once; texts are compared byte for byte";
    // Both start with values that no record here holds: param must change from -1 to 0, while link
    // must keep its text because the record has none.
    long param = -1;
    const char *link = "unchanged";
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, nullptr, nullptr, nullptr, &param, &link, nullptr, nullptr), 0);
    EXPECT_EQ(param, 0) << "the first record stays as it was";
    EXPECT_STREQ(link, "unchanged") << "an absent link text leaves the out value alone";
}

TEST_F(ObtrusiveErrors, ARecordReadsBackWhatWasGivenAndOnlyValidObjects)
{
    _jpatcher *p = with_boxes({"metro 100"});
    object *about = jbox_getobject(box(p, "obj-1"));
    dismissal_owner *o = owner();
    // Each argument has a value of its own, so two fields swapped on the way in or out would fail
    // a comparison below.
    jpatcher_error_obtrusive_owner(p, about, "broken", &o->ob, 42, "Fix it", "https://example.org/fix", gensym("key1"));

    object *x = nullptr, *owner_out = nullptr;
    const char *text = nullptr, *link = nullptr, *hyperlink = nullptr;
    long param = 0;
    symbol *key = nullptr;
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, &x, &text, &owner_out, &param, &link, &hyperlink, &key), 0);
    EXPECT_EQ(x, about);
    EXPECT_STREQ(text, "broken");
    EXPECT_EQ(owner_out, &o->ob);
    EXPECT_EQ(param, 42);
    EXPECT_STREQ(link, "Fix it");
    EXPECT_STREQ(hyperlink, "https://example.org/fix");
    EXPECT_EQ(key, gensym("key1"));
}

TEST_F(ObtrusiveErrors, ReadingAnIndexThatIsNotThereAnswersMinusOneAndClearsTheFirstOuts)
{
    _jpatcher *p = with_boxes({});
    jpatcher_error_obtrusive_owner(p, nullptr, "one", nullptr, 0, nullptr, nullptr, nullptr);
    // With one entry the valid index is 0, so these are the index just below, the one just above
    // and one far beyond.
    for (long index : {-1L, 1L, 100L}) {
        // A marker that is not null and is never followed; it only shows that the call overwrites
        // the value even when it fails.
        object *x = reinterpret_cast<object *>(1);
        const char *text = "stale";
        EXPECT_EQ(jpatcher_get_obtrusiveerror(p, index, &x, &text, nullptr, nullptr, nullptr, nullptr, nullptr), -1)
            << index;
        EXPECT_EQ(x, nullptr);
        EXPECT_EQ(text, nullptr);
    }
    // A null patcher is answered like an empty one: -1 for the record and 0 for the count.
    EXPECT_EQ(jpatcher_get_obtrusiveerror(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(nullptr), 0);
}

TEST_F(ObtrusiveErrors, ClearingTellsTheOwnerItsParamAndTheViews)
{
    _jpatcher *p = with_boxes({});
    errors_view *view = view_of(p, false);
    dismissal_owner *o = owner();
    jpatcher_error_obtrusive_owner(p, nullptr, "owned", &o->ob, 99, nullptr, nullptr, nullptr);
    jpatcher_error_obtrusive_owner(p, nullptr, "ownerless", nullptr, 5, nullptr, nullptr, nullptr);
    // What the view heard while the two errors were added does not matter here; from now on the
    // log holds what clearing sends.
    view->heard->clear();

    // Two entries have the indexes 0 and 1, so 5 and -1 both miss, and the owner must not be told
    // of a dismissal that did not happen.
    jpatcher_clear_obtrusiveerror(p, 5);
    jpatcher_clear_obtrusiveerror(p, -1);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 2) << "an index that is not there changes nothing";
    EXPECT_TRUE(o->params->empty());

    // The owner gets 99, the param stored with the error, and not the index 0 that was cleared.
    jpatcher_clear_obtrusiveerror(p, 0);
    EXPECT_EQ(*o->params, std::vector<long>{99});
    EXPECT_EQ(messages(p), std::vector<std::string>{"ownerless"});
    EXPECT_EQ(*view->heard, std::vector<std::string>{"obtrusiveerror"});

    // Removing the first entry moved "ownerless" from index 1 to 0, so the same index now clears
    // the other error.
    jpatcher_clear_obtrusiveerror(p, 0);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0);
    EXPECT_EQ(*o->params, std::vector<long>{99}) << "an error without owner tells no one";
}

TEST_F(ObtrusiveErrors, ClearingByKeyRemovesTheFirstWithThatKey)
{
    _jpatcher *p = with_boxes({});
    jpatcher_error_obtrusive_owner(p, nullptr, "a", nullptr, 0, nullptr, nullptr, gensym("k"));
    jpatcher_error_obtrusive_owner(p, nullptr, "b", nullptr, 0, nullptr, nullptr, nullptr);
    jpatcher_error_obtrusive_owner(p, nullptr, "c", nullptr, 0, nullptr, nullptr, gensym("k"));
    // "a" and "c" share the key, and one call removes one entry: "a" goes, "c" stays although it
    // matches. The answer is 0 for a removal and -1 when nothing matches or there is no list.
    EXPECT_EQ(jpatcher_clear_obtrusiveerror_matching_dontshowid(p, gensym("k")), 0);
    EXPECT_EQ(messages(p), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(jpatcher_clear_obtrusiveerror_matching_dontshowid(p, gensym("other")), -1);
    EXPECT_EQ(jpatcher_clear_obtrusiveerror_matching_dontshowid(with_boxes({}), gensym("k")), -1) << "no list";
}

TEST_F(ObtrusiveErrors, FreeingThePatcherDismissesEachRemainingErrorOnce)
{
    _jpatcher *p = with_boxes({});
    dismissal_owner *o = owner();
    jpatcher_error_obtrusive_owner(p, nullptr, "first", &o->ob, 1, nullptr, nullptr, nullptr);
    jpatcher_error_obtrusive_owner(p, nullptr, "second", &o->ob, 2, nullptr, nullptr, nullptr);
    // The patcher is freed inside the test, not at its end, so that the params can still be read
    // afterwards. The owner must outlive the patcher, since freeing sends it the dismissals, here
    // 1 and then 2, the order in which the errors arrived.
    free_now(p);
    EXPECT_EQ(*o->params, (std::vector<long>{1, 2}));
}

TEST_F(ObtrusiveErrors, AnErrorOfAHiddenSubpatcherGoesToTheShownPatcherAndBringsItForward)
{
    _jpatcher *top = with_subpatcher({"metro 100"}, "inner");
    _jpatcher *inner = subpatcher(top);
    ASSERT_NE(inner, nullptr);
    errors_view *shown = view_of(top, true);
    view_of(inner, false);

    // The error is given to the inner patcher but is kept by the outer one, whose view is shown.
    // The final 1 is the keep-back flag; it holds for the window of the patcher that was given the
    // error, so the outer window still comes forward and its count goes from 0 to 1.
    jpatcher_error_obtrusive_owner_options(inner, nullptr, "inside", nullptr, 0, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(inner), 0);
    EXPECT_EQ(messages(top), std::vector<std::string>{"inside"});
    EXPECT_EQ(shown->vis_count, 1) << "the keep-back flag does not hold for an enclosing window";
}

TEST_F(ObtrusiveErrors, TheKeepBackFlagKeepsTheOwnWindowBackAndNoWindowKeepsTheError)
{
    _jpatcher *p = with_boxes({});
    errors_view *view = view_of(p, true);
    jpatcher_error_obtrusive_owner_options(p, nullptr, "kept back", nullptr, 0, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(view->vis_count, 0);
    // The text must differ from the first one, because a text already kept would be dropped before
    // the window is considered. The count therefore goes 0, 1 and stays at 1 for the repeated text
    // below.
    jpatcher_error_obtrusive_owner_options(p, nullptr, "brought forward", nullptr, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(view->vis_count, 1);
    jpatcher_error_obtrusive_owner(p, nullptr, "brought forward", nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(view->vis_count, 1) << "a duplicate does nothing more";

    _jpatcher *unframed = with_boxes({});
    // The last argument takes the window frame away. The error must still be kept, since there is
    // no enclosing patcher to take it.
    errors_view *hidden = view_of(unframed, true, false);
    jpatcher_error_obtrusive_owner(unframed, nullptr, "stays", nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(messages(unframed), std::vector<std::string>{"stays"});
    EXPECT_EQ(hidden->vis_count, 0) << "a view without a window frame is not brought forward";
}

// The global object "vorl" as the links reach it: it records the messages it receives.
struct global_double {
    object ob;
    // A pointer, because object_alloc hands out plain memory and runs no C++ constructor; the
    // vector itself lives in the fixture.
    std::vector<std::string> *heard;
};

// Writes the message name and, after a space, its atoms as text; without atoms the name stands
// alone, so "savesingletonspref" is compared without a trailing space.
void global_anything(global_double *x, symbol *s, long argc, atom *argv)
{
    x->heard->push_back(std::string(s->name) + (argc ? " " + atoms_text(argc, argv) : ""));
}

// Puts a recording object in place of whatever the symbol "vorl" is bound to, for the length of
// one test. Each link a test clicks is then judged by what arrives in heard_, and the former
// binding comes back in TearDown.
class Links : public ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        // SetUp runs before each test of this fixture, but the class must be made and registered
        // once, so a static holds it for the whole run.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("errorsglobal", nullptr, nullptr, sizeof(global_double), nullptr, 0);
            // "openfile" has a method of its own beside the catch-all, so a link that did send it
            // would be heard, and the empty result expected for it means it was refused.
            class_addmethod(made, as_method(global_anything), "openfile", AT_VARARGS, 0);
            class_addmethod(made, as_method(global_anything), "anything", AT_VARARGS, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        global_ = static_cast<global_double *>(object_alloc(c));
        // Set before the object is bound to the symbol, since a message arriving earlier would
        // follow a pointer that is not yet set.
        global_->heard = &heard_;
        saved_ = _common_symbols->s_vorl->thing;
        _common_symbols->s_vorl->thing = global_;
    }
    void TearDown() override
    {
        // The old binding goes back before the object is freed, so the symbol never points to
        // freed memory.
        _common_symbols->s_vorl->thing = saved_;
        object_free(global_);
        ErrorsFixture::TearDown();
    }
    std::vector<std::string> heard_;

private:
    global_double *global_ = nullptr;
    void *saved_ = nullptr;
};

TEST_F(Links, OnlyTheApplicationsOwnLinkedMessagesReachTheGlobalObject)
{
    struct Case {
        const char *link;
        std::vector<std::string> heard;
    };
    // Blanks around the message are trimmed, yet a further word makes the link fail even when the
    // first word is allowed. The prefix is matched with its case, so "Vorl:" is not taken for
    // "vorl:". A number or nothing after the colon sends nothing.
    const Case cases[] = {
        {"vorl:savesingletonspref", {"savesingletonspref"}},
        {"vorl:  savesingletonspref  ", {"savesingletonspref"}},
        // Only the messages the application's own errors link to, and never with arguments.
        {"vorl:savesingletonspref now", {}},
        {"vorl:openfile foo", {}},
        {"vorl:quit", {}},
        {"vorl:3", {}},
        {"vorl:", {}},
        {"vorl:   ", {}},
        {"https://example.org", {}},
        {"Vorl:savesingletonspref", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        heard_.clear();
        jpatcher_obtrusiveerror_linkclicked(nullptr, nullptr, c.link);
        EXPECT_EQ(heard_, c.heard) << c.link;
    }
    // A null link is accepted and does nothing, like an empty one.
    jpatcher_obtrusiveerror_linkclicked(nullptr, nullptr, nullptr);
    EXPECT_EQ(heard_, std::vector<std::string>{});
}

using ErrorMessages = ErrorsFixture;

TEST_F(ErrorMessages, EachMessageRecordsTextKeyOrLinkAndPostsTheText)
{
    struct Case {
        const char *message;
        std::vector<atom> atoms;
        const char *text;      // null: nothing recorded
        const char *linktext;  // expected link text, null: none
        const char *key;       // expected key, null: none
    };
    // "error" joins its atoms into the text, while the other two set the last atom apart, as the
    // key or as the link text. So {quiet, please, hushkey} gives "quiet please" with the key
    // "hushkey", and a lone atom leaves an empty text. A number used as link text is turned into
    // text, 5 into "5". Without atoms "error" still records an empty text, but the other two
    // record nothing.
    const Case cases[] = {
        {"error", {sym_atom("cannot"), long_atom(3), sym_atom("open")}, "cannot 3 open", nullptr, nullptr},
        {"error", {}, "", nullptr, nullptr},
        {"errorhideable", {sym_atom("quiet"), sym_atom("please"), sym_atom("hushkey")}, "quiet please", nullptr, "hushkey"},
        {"errorhideable", {sym_atom("onlykey")}, "", nullptr, "onlykey"},
        {"errorhideable", {}, nullptr, nullptr, nullptr},
        {"errorwithlink", {sym_atom("see"), sym_atom("docs"), sym_atom("Learn")}, "see docs", "Learn", nullptr},
        {"errorwithlink", {sym_atom("numbered"), long_atom(5)}, "numbered", "5", nullptr},
        {"errorwithlink", {}, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        _jpatcher *p = with_boxes({});
        // Each case compares the whole list of posted errors, so lines from the case before must
        // be gone.
        clear_console();
        // Copied because the message call takes atoms it may write to, and the cases are const.
        std::vector<atom> atoms = c.atoms;
        object_method_typed(p, gensym(c.message), static_cast<long>(atoms.size()), atoms.data(), nullptr);
        const std::string label = std::string(c.message) + " with " + std::to_string(atoms.size()) + " atoms";
        // Null and "" mean different things here: null expects no record and no posted line, ""
        // expects a record and a line that are both empty.
        if (!c.text) {
            EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0) << label;
            EXPECT_TRUE(errors().empty()) << label;
            continue;
        }
        const char *text = nullptr, *link = nullptr, *hyperlink = nullptr;
        symbol *key = nullptr;
        ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, nullptr, &text, nullptr, nullptr, &link, &hyperlink, &key), 0)
            << label;
        EXPECT_STREQ(text, c.text) << label;
        // EXPECT_STREQ takes two null pointers as equal, so the cases without a link text pass
        // through the same check.
        EXPECT_STREQ(link, c.linktext) << label;
        EXPECT_EQ(hyperlink, nullptr) << label << ": a link text without a target";
        EXPECT_EQ(key, c.key ? gensym(c.key) : nullptr) << label;
        EXPECT_EQ(errors(), std::vector<std::string>{c.text}) << label;
    }
}

TEST_F(ErrorMessages, ThePlainCallPostsOnTheObjectAndKeepsTheRecord)
{
    _jpatcher *p = with_boxes({"metro 100"});
    object *about = jbox_getobject(box(p, "obj-1"));
    clear_console();
    jpatcher_error_obtrusive(p, about, "metro: bad interval", "More", "https://example.org", gensym("k"));
    // Same text again, now without links or key: it is posted a second time, but the list keeps
    // its single entry.
    jpatcher_error_obtrusive(p, about, "metro: bad interval", nullptr, nullptr, nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{"metro: bad interval", "metro: bad interval"}))
        << "the line is posted each time; the record is kept once";
    EXPECT_EQ(messages(p), std::vector<std::string>{"metro: bad interval"});
    object *x = nullptr;
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, &x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(x, about);
}

TEST_F(ErrorMessages, AnErrorSentFromAnotherThreadIsKeptWhenTheMainThreadRunsItsQueue)
{
    _jpatcher *p = with_boxes({});
    clear_console();
    std::thread worker([p] {
        // These atoms live on the worker's stack and are gone before the main queue runs, so
        // whatever is queued must not point to them.
        atom a[2] = {sym_atom("from"), sym_atom("worker")};
        object_method_typed(p, gensym("error"), 2, a, nullptr);
    });
    // Joining first makes the count below certain: the worker has finished sending, so 0 means the
    // error is waiting and not that it has yet to be sent.
    worker.join();
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0) << "nothing is kept on the worker";
    // Several passes leave room for work that is put back in the queue; the test asks that the
    // error arrives, not in which pass.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(messages(p), std::vector<std::string>{"from worker"});
    EXPECT_EQ(errors(), std::vector<std::string>{"from worker"});
}

}  // namespace
}  // namespace vorl::test
