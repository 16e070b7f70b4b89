// The help overlay of an operator box: the help patcher's name of each operator form, the help patcher
// answered instead of a bubble when one is found, the bubble's height (a one-line description is two
// lines and one high), its text (a description in markup shown as its plain words, other text as it
// stands, escaped), and the overlay going with its box, or at low priority when its link opens the
// documentation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/kernel/main_queue.h"
#include "views/reference/helpover.h"
#include "views/reference/reference_doubles.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::reference::helpover_filename;
using views::reference::helpover_height;
using views::reference::helpover_text;

// The tests make overlays for the one box of an open patcher view, or call the functions for file
// name, height and text directly. helpover_new first looks for a help patcher by file name and
// falls back on a bubble, so SetUp makes the folder holding joxa-lte.vorlhelp the default one:
// "<=" then finds its file, while "abs" gets a bubble. TearDown puts the former default folder
// back before the canvas goes. Work that an overlay defers runs only when a test drains the main
// queue.
class HelpOverlay : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        helpover_initclass();
        ASSERT_TRUE(set_default_folder_to_that_of("views/reference/joxa-lte.vorlhelp", &previous));
        open({{20, 20, 40, 22}}, 400, 300);
    }
    void TearDown() override
    {
        path_setdefault(previous, 0);
        Canvas::TearDown();
    }
    short previous = 0;
};

TEST_F(HelpOverlay, EachOperatorHasTheHelpFileNameOfItsForm)
{
    // Operators written in signs get a word, since signs such as "/" and "*" cannot stand in file
    // names everywhere; one that is already a word, such as abs, is used as it is.
    const std::pair<const char *, const char *> cases[] = {
        {"<=", "joxa-lte.vorlhelp"}, {"abs", "joxa-abs.vorlhelp"}, {"+", "joxa-plus.vorlhelp"},
        {"-", "joxa-minus.vorlhelp"}, {"*", "joxa-times.vorlhelp"}, {"/", "joxa-div.vorlhelp"},
        {"%", "joxa-mod.vorlhelp"},  {">", "joxa-gt.vorlhelp"},   {"<", "joxa-lt.vorlhelp"},
        {"==", "joxa-eq.vorlhelp"},  {"!=", "joxa-noteq.vorlhelp"}, {">=", "joxa-gte.vorlhelp"},
    };
    for (const auto &[op, file] : cases)
        EXPECT_EQ(helpover_filename("joxa", op), file) << op;
}

TEST_F(HelpOverlay, AHelpPatcherFoundOpensInsteadOfTheBubble)
{
    // The same call can answer two kinds of object, so the class name is checked before the result
    // is used as either. Whichever it is, the test owns it and frees it.
    object *answered = helpover_new(view, gensym("joxa"), box(0), gensym("<="), "Less or equal");
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(object_classname(answered), _common_symbols->s_jpatcher);
    EXPECT_EQ(jpatcher_get_filename(answered), gensym("joxa-lte.vorlhelp"));
    object_free(answered);

    object *overlay = helpover_new(view, gensym("joxa"), box(0), gensym("abs"), "Absolute value");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(object_classname(overlay), gensym("helpover"));
    // The cast holds only because the class name was checked just above.
    auto *x = reinterpret_cast<t_helpover *>(overlay);
    ASSERT_NE(x->patcher, nullptr);
    EXPECT_EQ(x->module, gensym("common"));
    EXPECT_EQ(object_method(overlay, gensym("isvisible")), nullptr) << "not shown before \"vis\"";
    object_free(overlay);
}

TEST_F(HelpOverlay, AOneLineDescriptionGivesABubbleOfTwoLinesAndOne)
{
    // The line height is measured with the system font at size 12 on the machine running the test,
    // so the expected height follows the font instead of being a fixed number.
    t_jfont *font = jfont_create(preferences_getsystemfontname()->name, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    ASSERT_NE(font, nullptr);
    double width = 0, line = 0;
    jfont_text_measure(font, "foo", &width, &line);
    jfont_destroy(font);
    ASSERT_GT(line, 0);
    // Three lines, rounded to the nearest whole number, plus a fixed 36. With a line height of
    // 14.4, 43.2 rounds to 43 and the bubble is 79 high.
    EXPECT_EQ(helpover_height("Absolute value"), std::floor(3 * line + 0.5) + 36);
    // Two words of 400 letters cannot share a line of the bubble, so the text needs more than the
    // one line allowed for above.
    const std::string longer(400, 'w');
    EXPECT_GT(helpover_height((longer + " " + longer).c_str()), std::floor(3 * line + 0.5) + 36);
}

TEST_F(HelpOverlay, TheTextShowsMarkupAsItsWordsAndEscapesTheRest)
{
    const std::string link = "<a href=\"doc\" title=\"Open Operator Documentation\">";
    // "a < b" holds a sign but no tag, so it is escaped, not stripped. A placeholder in its desc
    // tags vanishes together with its words. The operator in the link is escaped too: "<=" becomes
    // "&lt;=".
    const std::pair<const char *, std::string> cases[] = {
        {"<b>bold</b> text", "bold text"},
        {"a < b", "a &lt; b"},
        {"<desc>TEXT_HERE</desc> kept", "kept"},
    };
    for (const auto &[description, shown] : cases)
        EXPECT_EQ(helpover_text("<=", description), link + "&lt;=</a><br /><br />" + shown + "<br />") << description;
}

TEST_F(HelpOverlay, TheOverlayGoesWithItsBoxOrOpensTheDocumentationLater)
{
    object *overlay = helpover_new(view, gensym("joxa"), box(0), gensym("abs"), "Absolute value");
    ASSERT_NE(overlay, nullptr);
    // Listens from before the link is followed, so a message sent too early would be heard and
    // fail the check for an empty list.
    DocumentMessages documents;
    FreeWatch linked(overlay);
    object_method_typed(overlay, gensym("linkaction"), 0, nullptr, nullptr);
    EXPECT_FALSE(linked.freed()) << "deferred: the link's handler returns first";
    EXPECT_TRUE(documents.heard().empty());
    // Runs the deferred work: first the request for the page, which is named after the module and
    // not the operator, and the overlay's end.
    drain_main_queue();
    EXPECT_EQ(documents.heard(), std::vector<std::string>{"showdoc /userguide/joxa/_joxa_overview"});
    EXPECT_TRUE(linked.freed());

    // The first overlay has been freed by its link, so the second way of ending needs a new one.
    overlay = helpover_new(view, gensym("joxa"), box(0), gensym("abs"), "Absolute value");
    ASSERT_NE(overlay, nullptr);
    FreeWatch boxed(overlay);
    object *b = box(0);
    atom a;
    atom_setobj(&a, b);
    // The box is removed through the patcher, as an edit would do it. The queue is not drained
    // before the check, so the overlay must go at once and not later.
    object_method_typed(patcher, gensym("remove"), 1, &a, nullptr);
    EXPECT_TRUE(boxed.freed()) << "freed with its box";
}

TEST_F(HelpOverlay, ShownItPopsUpUnderItsBoxAndHidingItFreesIt)
{
    object *overlay = helpover_new(view, gensym("joxa"), box(0), gensym("abs"), "Absolute value");
    ASSERT_NE(overlay, nullptr);
    // The popup view exists only from here on; helpover_new alone makes the bubble's patcher but
    // does not show it.
    object_method(overlay, _common_symbols->s_vis);
    auto *x = reinterpret_cast<t_helpover *>(overlay);
    ASSERT_NE(x->view, nullptr) << "a popup view of the bubble";
    double rect[4] = {};
    // The rectangle is x, y, width and height: the width is a fixed 200, and the height is the one
    // worked out from the description.
    object_attr_getdouble_array(x->patcher, gensym("defrect"), 4, rect);
    EXPECT_EQ(rect[2], 200);
    EXPECT_EQ(rect[3], helpover_height("Absolute value"));
    FreeWatch hidden(overlay);
    // Sent by hand in place of a view that closes. The overlay must outlive the message it is
    // handling, so it is freed only when the queue is drained.
    object_method(overlay, gensym("patcherview_invis"), x->view);
    EXPECT_FALSE(hidden.freed()) << "freed at low priority";
    drain_main_queue();
    EXPECT_TRUE(hidden.freed());
}

}  // namespace
}  // namespace vorl::test
