// The "dict" box's editor window: "edit" shows the contents as JSON once and brings the same window back
// after; saving or closing takes the window's text only when it parses, and otherwise asks whether to
// go back and fix it or to drop the edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictobj_fixture.h"
#include "files/textfile/textfile_doubles.h"
#include "objects/dictobj/dictobj_box.h"
#include "support/files/files_double.h"
#include "support/objects/box_probe.h"
#include "vorl/attribute.h"

namespace {

using Lines = std::vector<std::string>;
using vorl::test::BoxProbe;
using vorl::test::g_heard;
using vorl::test::g_last_jed;

// Each test opens the editor through the box and then plays the window's part itself, sending the
// messages a window would send to its client. What the window double did is read from g_last_jed
// and g_heard, and alerts are answered by the files double. All of these are shared by the whole
// process, so they are reset around each test.
class DictEditor : public vorl::test::DictobjTest {
protected:
    void SetUp() override
    {
        DictobjTest::SetUp();
        vorl::test::register_jed();
        vorl::test::files_double().clear();
        g_heard.clear();
    }
    void TearDown() override
    {
        // The answer is global to the process, so a button chosen by one test would otherwise
        // answer an alert in the next.
        vorl::test::files_double().set_advise_answer(-1);
        g_heard.clear();
        DictobjTest::TearDown();
    }
    static _dictionary *contents(BoxProbe &box) { return reinterpret_cast<vorl::dictobj::DictBox *>(box.get())->dictionary; }
    static object *editor(BoxProbe &box) { return reinterpret_cast<vorl::dictobj::DictBox *>(box.get())->editor; }
};

TEST_F(DictEditor, EditTwiceShowsTheSameWindowWithTheFirstText)
{
    BoxProbe box("dict edited");
    box.send("set a 1");
    box.send("edit");
    ASSERT_NE(g_last_jed, nullptr);
    // The pointer is kept to tell, after the second "edit", that no other window was made.
    vorl::test::Jed *window = g_last_jed;
    EXPECT_EQ(window->client, box.get());
    EXPECT_STREQ(window->title->name, "Dictionary Editor");
    EXPECT_EQ(window->scratch, 1);
    const std::string first = window->text ? window->text : "";
    EXPECT_NE(first.find("\"a\""), std::string::npos) << first;
    // The contents now differ from the window's text, so a second "edit" that filled the window
    // again would show 2 instead of 1.
    box.send("set a 2");
    // Hiding the window means that a visible flag of 1 later must come from the second "edit".
    window->visible = 0;
    box.send("edit");
    EXPECT_EQ(g_last_jed, window);
    EXPECT_EQ(window->visible, 1);
    EXPECT_EQ(std::string(window->text), first);
    // The first "edit" accounts for three notices (new jed, settext, openwindow) and the second
    // for one more openwindow. A second settext would make five.
    ASSERT_EQ(g_heard.size(), 4u);
    EXPECT_EQ(g_heard[0], "new jed");
    EXPECT_EQ(g_heard[1].rfind("settext:", 0), 0u);
    EXPECT_EQ(g_heard[1].substr(g_heard[1].size() - 6), ":utf-8");
    EXPECT_EQ((Lines{g_heard[2], g_heard[3]}), (Lines{"openwindow", "openwindow"}));
    box.send("wclose");
    EXPECT_EQ(g_heard.back(), "wclose");
}

// One close of the window: the text it holds, the button pressed if an alert comes up, and what
// the box must answer, keep and post.
struct CloseCase {
    const char *name;
    const char *text;   // what the window shows at the close
    long button;        // the alert's answer
    short answer;       // the close answer wanted (0: left alone)
    const char *after;  // the contents after, as JSON
    Lines posts;
    bool alert;
};

void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

// Adding the parameter interface to DictEditor gives the cases the same setup and helpers as the
// plain tests.
class DictEditorClose : public DictEditor, public testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override { DictEditor::SetUp(); }
    void TearDown() override { DictEditor::TearDown(); }
};

TEST_P(DictEditorClose, TakesTextThatParsesAndAsksAboutTextThatDoesNot)
{
    const CloseCase &c = GetParam();
    BoxProbe box("dict closing");
    box.send("set a 1");
    box.send("edit");
    ASSERT_NE(g_last_jed, nullptr);
    vorl::test::jed_show(g_last_jed, c.text);
    // The button is chosen beforehand because the alert is raised and answered inside the
    // "okclose" call.
    vorl::test::files_double().set_advise_answer(c.button);
    // Starting from 0 lets the test see a box that does not write an answer at all, as the
    // EmptyText case wants.
    short answer = 0;
    object_method(box.get(), gensym("okclose"), nullptr, &answer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(same(contents(box), json(c.after)));
    EXPECT_EQ(posted(), c.posts);
    const auto alerts = vorl::test::files_double().advise_requests();
    // The count has to hold before alerts[0] is read below.
    ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
    if (c.alert) {
        EXPECT_EQ(alerts[0].message, "Cannot Parse JSON: Please Fix The Errors");
        EXPECT_EQ(alerts[0].first, "Stop and Fix Problem");
        EXPECT_EQ(alerts[0].second, "Discard Changes and Continue");
    }
}

// The text stops after the colon, with neither a value nor a closing brace.
const char *const unparsable = "{ \"a\" : ";
const char *const not_taken = "unable to parse dictionary from the editor window";

// Both unparsable cases keep { "a" : 1 }. Button 1 answers 4 and posts nothing, since the user
// goes back to the text; button 2 answers 3, as a successful parse does, but posts that the text
// was not taken. Empty text raises no alert and does not clear the dictionary.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictEditorClose,
    testing::Values(CloseCase{"Parses", R"({ "b" : 2 })", -1, 3, R"({ "b" : 2 })", {}, false},
                    CloseCase{"StopAndFix", unparsable, 1, 4, R"({ "a" : 1 })", {}, true},
                    CloseCase{"Discard", unparsable, 2, 3, R"({ "a" : 1 })", {not_taken}, true},
                    CloseCase{"EmptyText", "", -1, 0, R"({ "a" : 1 })", {}, false}),
    [](const testing::TestParamInfo<CloseCase> &tested) { return tested.param.name; });

TEST_F(DictEditor, SavingTakesTextThatParsesAndRefusesTheRest)
{
    BoxProbe box("dict saving");
    box.send("set a 1");
    char good[] = R"({ "c" : 3 })";
    // The message carries the address of the text pointer, hence a variable that can be pointed at
    // the second text later.
    char *text = good;
    // The result comes back in a pointer-sized value: 1 lets the save go on, 0 stops it. The
    // contents already hold the new text when the answer is given.
    EXPECT_EQ(reinterpret_cast<long>(object_method(box.get(), gensym("edcansave"), &text, nullptr, nullptr, nullptr)), 1);
    EXPECT_TRUE(same(contents(box), json(R"({ "c" : 3 })")));
    char bad[] = "{ broken";
    text = bad;
    vorl::test::files_double().set_advise_answer(-1);
    EXPECT_EQ(reinterpret_cast<long>(object_method(box.get(), gensym("edcansave"), &text, nullptr, nullptr, nullptr)), 0);
    // The refused text leaves what the first save put in, so c is still 3.
    EXPECT_TRUE(same(contents(box), json(R"({ "c" : 3 })")));
    EXPECT_EQ(posted(), (Lines{not_taken}));
    const auto alerts = vorl::test::files_double().advise_requests();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].second, "") << "saving offers only to go back";
}

TEST_F(DictEditor, AClosedWindowIsForgottenAndTheNextEditMakesANewOne)
{
    BoxProbe box("dict reopened");
    box.send("edit");
    vorl::test::Jed *first = g_last_jed;
    ASSERT_NE(first, nullptr);
    // The box must drop its pointer first; the window is freed after that, and the next "edit"
    // then starts from a null editor.
    object_method(box.get(), gensym("edclose"), nullptr, nullptr);
    EXPECT_EQ(editor(box), nullptr);
    object_free(first);  // a real window frees itself once closed
    box.send("edit");
    EXPECT_NE(editor(box), nullptr);
    symbol *syntax = nullptr;
    object_method(box.get(), gensym("getsyntax"), &syntax);
    EXPECT_EQ(syntax, gensym(".json"));
}

}  // namespace
