// jed_view_test.cpp: the view of text editor windows on the program's own display: selecting lines, find
// forward and back with wrapping, the status line's "line N" under the mouse and its click, clearing
// without the clipboard, the dirty state against the save point, uniform line breaks, the range that
// "scroll" selects, and the colouring chosen from the owner's syntax.
#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <string>
#include <typeinfo>

#include "support/graphics/display_environment.h"
#include "support/patcher/patcher_run.h"
#include "support/views/shown_toolkit.h"
#include "views/codeeditor/expr_tokeniser.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views/codeeditor/json_tokenisers.h"
#include "views/codeeditor/toolkit_tokenisers.h"
#include "views/texteditor/jed.h"
#include "views/texteditor/jed_frame_component.h"
#include "views/texteditor/jed_test_owner.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace vorl::test {
namespace {

// The tests steer the window by writing the fields of its owner, a JedTestOwner, and read the
// outcome from the frame, the code editor and the attributes. The helpers other than open() work
// on window_, which is null until open() has run.
class JedView : public testing::Test {
protected:
    void SetUp() override
    {
        shown_patchers_up();
        jed_initclass();
        owner_ = static_cast<JedTestOwner *>(jed_test_owner_new());
    }
    // The window was made for the owner, so it goes first, while the object it refers to is still
    // alive. A null window_ means that the test opened none or has freed its own.
    void TearDown() override
    {
        if (window_)
            object_free(window_);
        object_free(&owner_->ob);
    }
    // A shown window for the owner, holding the text.
    object *open(const char *text)
    {
        // The old value of window_ is overwritten, not freed, so a test that opens several windows
        // has to free each one before the next call.
        window_ = jed_new(&owner_->ob, 0);
        object_method(window_, gensym("settext"), const_cast<char *>(text), nullptr);
        return window_;
    }
    views::JedFrameComponent &frame() const { return *views::jed_frame(window_); }
    views::JedCodeEditorComponent &code() const { return frame().getTextEditor().getEditor(); }
    std::string text() const { return views::jed_text(window_); }
    juce::Range<int> selection() const { return code().getHighlightedRegion(); }
    long dirty() const { return object_attr_getlong(window_, _common_symbols->s_dirty); }
    void send(const char *message) const { object_method(window_, gensym(message)); }
    // Commands go as typed messages with a result atom, where send() passes a bare message. The
    // atom starts at 0 so that it is defined even if nothing writes it; the answer is dropped,
    // since the tests look at the effect.
    void command(const char *name) const
    {
        atom result;
        atom_setlong(&result, 0);
        object_method_typed(window_, gensym(name), 0, nullptr, &result);
    }
    // The character is given twice, as the key code and as the text character, because the editor
    // inserts the latter.
    void type(juce::juce_wchar c) const { code().keyPressed(juce::KeyPress(static_cast<int>(c), {}, c)); }

    JedTestOwner *owner_ = nullptr;
    object *window_ = nullptr;
};

TEST_F(JedView, SelectLineTakesLinesFromOneAndZeroAsTheFirst)
{
    open("first\nsecond\nthird line");
    const struct {
        long line;
        juce::Range<int> selected;
    } cases[] = {{0, {0, 5}}, {1, {0, 5}}, {2, {6, 12}}, {3, {13, 23}}, {9, {23, 23}}};
    for (const auto &c : cases) {
        object_method(window_, gensym("selectline"), reinterpret_cast<void *>(c.line));
        EXPECT_EQ(selection(), c.selected) << c.line;
    }
}

TEST_F(JedView, FindWrapsAroundInBothDirectionsIgnoringCase)
{
    open("foo bar Foo baz");
    frame().getFindBar().setFindText("foo");
    // The caret starts at 15, the end of the text, so the first search forward has nothing ahead
    // and must wrap to 0-3. The steps depend on their order, as each search goes on from the
    // selection before it: forward from 0-3 reaches "Foo" at 8-11, forward again wraps to 0-3, and
    // backward from there wraps to 8-11.
    code().moveCaretTo(juce::CodeDocument::Position(code().getDocument(), 15), false);
    const struct {
        const char *message;
        juce::Range<int> selected;
    } steps[] = {{"findnextclicked", {0, 3}},
                 {"findreturnkeypressed", {8, 11}},
                 {"findnextclicked", {0, 3}},
                 {"findprevclicked", {8, 11}},
                 {"findprevclicked", {0, 3}}};
    for (const auto &s : steps) {
        send(s.message);
        EXPECT_EQ(selection(), s.selected) << s.message;
    }
}

TEST_F(JedView, FindShowsItsBarAndDoneHidesIt)
{
    open("text");
    command("find");
    EXPECT_TRUE(frame().getFindBar().isVisible());
    // The bar takes its room from the editor instead of covering it: what lies below moves down by
    // 26 pixels and returns to 0 once the bar is hidden.
    EXPECT_EQ(frame().getTextEditor().getAnnotationComponent().getY(), 26);
    send("finddoneclicked");
    EXPECT_FALSE(frame().getFindBar().isVisible());
    EXPECT_EQ(frame().getTextEditor().getAnnotationComponent().getY(), 0);
}

// The press position equals the current one, with one click and no drag, so a mouseUp built here
// counts as a plain click. Tests hand the event straight to a component's handler; the real
// pointer does not move.
juce::MouseEvent mouse_at(juce::Component &on, juce::Component &origin, float x, float y)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &on, &origin, juce::Time::getCurrentTime(), {x, y}, juce::Time::getCurrentTime(), 1, false);
}

TEST_F(JedView, TheErrorStatusLineNumberIsALinkToItsLine)
{
    std::string lines;
    for (int i = 1; i <= 20; ++i)
        lines += "row " + std::to_string(i) + "\n";
    const struct {
        const char *status;
        bool link;
        // Rows 1 to 9 take 6 characters each with their break and rows 10 and 11 take 7, so row 12
        // starts at 54 + 14 = 68 and ends at 74. The word "line" without a number still makes a
        // link, but its click leaves an empty selection at the start.
        juce::Range<int> selected;  // after the click
    } cases[] = {
        {"error at line 12", true, {68, 74}},
        {"syntax error", false, {0, 0}},
        {"line here", true, {0, 0}},
    };
    for (const auto &c : cases) {
        owner_->status = gensym(c.status);
        open(lines.c_str());
        views::JedLineComponent &status = frame().getStatusLine();
        // The link is hit 3 pixels from the right edge, while a point 2 pixels from the left edge
        // must miss it.
        const float right = static_cast<float>(status.getWidth() - 3);
        status.mouseMove(mouse_at(status, status, right, 10.0f));
        EXPECT_EQ(status.isHovering(), c.link) << c.status;
        status.mouseMove(mouse_at(status, status, 2.0f, 10.0f));
        EXPECT_FALSE(status.isHovering()) << c.status;
        // The pointer returns to the link before the click, because the check above left it
        // outside.
        status.mouseMove(mouse_at(status, status, right, 10.0f));
        status.mouseUp(mouse_at(status, status, right, 10.0f));
        EXPECT_EQ(selection(), c.selected) << c.status;
        object_free(window_);
        // TearDown frees whatever window_ holds, so a pointer left here would be freed twice.
        window_ = nullptr;
    }
}

TEST_F(JedView, TheStatusLineShowsTheLinesOfTheMouseAndTheCaret)
{
    open("one\ntwo\nthree\n");
    views::JedLineComponent &status = frame().getStatusLine();
    EXPECT_EQ(status.lineText(), "Insertion Point Line: 1");
    // Positions in the document count lines from 0, so this is the second character of "three".
    // getCursorLine() counts the same way and gives 2, where the text shown to the user says 3.
    const juce::Rectangle<int> third = code().getCharacterBounds({code().getDocument(), 2, 1});
    status.mouseMove(
        mouse_at(code(), code(), static_cast<float>(third.getCentreX()), static_cast<float>(third.getCentreY())));
    EXPECT_EQ(status.getCursorLine(), 2);
    code().moveCaretTo({code().getDocument(), 1, 0}, false);
    status.mouseUp(mouse_at(code(), code(), 1.0f, 1.0f));
    EXPECT_EQ(status.lineText(), "Cursor Line: 3   Insertion Point Line: 2");
    status.mouseExit(mouse_at(code(), code(), 1.0f, 1.0f));
    EXPECT_EQ(status.getCursorLine(), -1);
}

TEST_F(JedView, ClearDeletesWithoutTouchingTheClipboard)
{
    ASSERT_EQ(systemclip_puttext("keep", 4), 0);
    open("abcdef");
    code().setHighlightedRegion({1, 3});
    command("clr");
    EXPECT_EQ(text(), "adef");
    // With nothing selected, the command deletes the one character after the caret, here the "a"
    // of "adef".
    code().moveCaretTo({code().getDocument(), 0}, false);
    command("clr");
    EXPECT_EQ(text(), "def");
    long length = 0;
    char **held = sysmem_newhandle(0);
    ASSERT_EQ(systemclip_gettext(&length, held), 0);
    EXPECT_EQ(std::string(*held, static_cast<size_t>(length)), "keep");
    sysmem_freehandle(held);
}

TEST_F(JedView, DirtyFollowsTheSavePoint)
{
    // Setting the text also sets the save point, so a newly filled window is not dirty. Undoing
    // back to that point clears the flag again, and redoing past it sets it.
    open("abc");
    EXPECT_EQ(dirty(), 0);
    code().moveCaretTo({code().getDocument(), 3}, false);
    type('x');
    EXPECT_EQ(text(), "abcx");
    EXPECT_EQ(dirty(), 1);
    command("undo");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(dirty(), 0);
    command("redo");
    EXPECT_EQ(dirty(), 1);
}

TEST_F(JedView, NormalizeMakesLineBreaksUniformAndDirtyWhenItChangedThem)
{
    const struct {
        const char *text;
        const char *after;
        // All three kinds of break, CR LF, CR and LF, end up as LF. A text that already has only
        // LF must stay unmarked, or the command alone would make it look edited.
        long dirty;
    } cases[] = {{"a\r\nb\rc\r\n", "a\nb\nc\n", 1}, {"a\nb\n", "a\nb\n", 0}};
    for (const auto &c : cases) {
        open(c.text);
        EXPECT_EQ(dirty(), 0);
        send("normalize");
        EXPECT_EQ(text(), c.after) << c.text;
        EXPECT_EQ(dirty(), c.dirty) << c.text;
        EXPECT_EQ(code().getCaretPos().getPosition(), 0);
        object_free(window_);
        window_ = nullptr;
    }
}

TEST_F(JedView, ScrollSelectsFromTheFirstNumberToTheSecond)
{
    open("0123456789");
    const struct {
        long a, b;
        // Both ends are held within the text, so -3 becomes 0 and 99 becomes 10. When the second
        // number is below the first, the result is an empty selection at the first, not the range
        // turned round.
        juce::Range<int> selected;
    } cases[] = {{2, 5, {2, 5}}, {5, 2, {5, 5}}, {-3, 4, {0, 4}}, {3, 99, {3, 10}}};
    for (const auto &c : cases) {
        object_method(window_, gensym("scroll"), reinterpret_cast<void *>(c.a), reinterpret_cast<void *>(c.b));
        EXPECT_EQ(selection(), c.selected) << c.a << " " << c.b;
    }
}

TEST_F(JedView, TheOwnersSyntaxChoosesTheColouring)
{
    const struct {
        const char *syntax;
        const std::type_info *tokeniser;  // null: plain text
    } cases[] = {
        {".js", &typeid(views::JSCodeTokeniser)},
        {".pqs", &typeid(views::JSCodeTokeniser)},
        {".pqp", &typeid(views::JSCodeTokeniser)},
        {".json", &typeid(views::JSONCodeTokeniser)},
        {".coll", &typeid(views::CollCodeTokeniser)},
        {".joxaexpr", &typeid(views::ExprCodeTokeniser)},
        {".lua", &typeid(views::VorlLuaCodeTokeniser)},
        {".cpp", &typeid(views::VorlCPlusPlusCodeTokeniser)},
        {".txt", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        owner_->syntax = gensym(c.syntax);
        open("x");
        juce::CodeTokeniser *tokeniser = frame().getTextEditor().getTokeniser();
        // The null check comes first because typeid on a dereferenced null pointer throws. The
        // comparison asks for the exact class, so a tokeniser of a base or derived class would not
        // pass.
        if (c.tokeniser)
            EXPECT_TRUE(tokeniser && typeid(*tokeniser) == *c.tokeniser) << c.syntax;
        else
            EXPECT_EQ(tokeniser, nullptr) << c.syntax;
        object_free(window_);
        window_ = nullptr;
    }
}

}  // namespace
}  // namespace vorl::test
