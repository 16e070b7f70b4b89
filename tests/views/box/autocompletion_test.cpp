// The completion popup of a box being typed into: which questions it asks as the prefix grows, the
// best name filled in and accepted with Tab, no refill after Backspace, attributes after "@", the rows
// it is sized for, the size a user gives it kept, Down wrapping round, the "more or less" text of a
// header, its window's style, the popup under a box being typed into, and the completion it filled in
// being the text the edit enters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/graphics/display_environment.h"
#include "views/box/autocompletion_component.h"
#include "views/box/boxcomponent.h"
#include "views/box/newobj_completion.h"
#include "views/support/canvas_fixture.h"
#include "views/support/standin_boxes.h"
#include "views/textfield/textfield_component.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::AutoCompletionComponent;

// A provider that knows a fixed list of names and the attributes of "pack", and keeps the query kinds.
struct fake_provider {
    // The object header is the first member, so a pointer to the struct also serves as an object
    // pointer.
    object ob;
};
// What fake_query searches. Tests may replace it before typing; SetUp puts the five default names
// back.
std::vector<std::string> g_names;
// The pass number of each query in the order asked, including passes that return no names.
std::vector<long> g_kinds;

// Reports through "out" where the text begins after its leading spaces, as a pointer into the
// caller's own string. The mode is still worked out on the unskipped text, because the caret was
// given against that.
long fake_tokenmode(fake_provider *, const char *text, long caret, const char **out)
{
    const char *at = text;
    while (*at == ' ')
        ++at;
    *out = at;
    return vorl::views::token_mode(text, caret);
}

// Gives names for pass 0 only; other passes succeed with a count of 0 and null names. The name
// array is allocated here and not kept, so it passes to the caller. No history and no kinds are
// ever supplied.
long fake_query(fake_provider *, const char *text, long pass, long *count, symbol ***names, symbol ***kinds,
                _hashtab **history, long *sort)
{
    g_kinds.push_back(pass);
    *history = nullptr;
    *sort = 1;
    *kinds = nullptr;
    // rfind with position 0 can match only at the very start, and case counts: "pa" finds "pack",
    // "pak" and "pattr" among the default names but not "print".
    std::vector<symbol *> found;
    if (pass == 0)
        for (const std::string &n : g_names)
            if (n.rfind(text, 0) == 0)
                found.push_back(gensym(n.c_str()));
    *count = static_cast<long>(found.size());
    *names = found.empty() ? nullptr : static_cast<symbol **>(sysmem_newptr(*count * static_cast<long>(sizeof(symbol *))));
    // When nothing was found the range is empty, so the null destination is not written to.
    std::copy(found.begin(), found.end(), *names);
    return 0;
}

// Answers the same four attributes whatever class is asked about. "size" and "Scale" differ in the
// case of their first letter, which lets a test see that "@s" ignores case.
long fake_attributes(fake_provider *, symbol *, long *count, void **records)
{
    const char *names[] = {"size", "Scale", "color", "xfade"};
    // The records are cleared on allocation because only the name and description are filled in;
    // the other fields read as zero.
    auto *out = static_cast<t_autocompletion_attribute *>(sysmem_newptrclear(4 * sizeof(t_autocompletion_attribute)));
    for (int i = 0; i < 4; ++i) {
        out[i].name = gensym(names[i]);
        out[i].description = gensym((std::string("about ") + names[i]).c_str());
    }
    *count = 4;
    *records = out;
    return 0;
}

// Succeeds with an empty list, so attributes are the only details this provider has to show.
long no_arguments(fake_provider *, symbol *, long *count, void **records)
{
    *count = 0;
    *records = nullptr;
    return 0;
}

// Hands the work to jnewobj_replacenametext, with null as its first argument in place of the
// provider, so the tests exercise that function's replacement rules.
long fake_replace(fake_provider *, symbol *name, const char *text, void *caret, char **out, long *start, long *end)
{
    return jnewobj_replacenametext(nullptr, name, text, caret, out, start, end);
}

// The class is built on the first call and shared by later ones, while each call allocates a new
// instance that the caller must free.
object *makeProvider()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *k = class_new("fakecompletion", nullptr, nullptr, sizeof(fake_provider), nullptr, 0);
        // These message names are how the popup reaches the functions above, so a changed name
        // here would leave its question unanswered.
        class_addmethod(k, as_method(fake_tokenmode), "tokenmode", AT_DIRECT, 0);
        class_addmethod(k, as_method(fake_query), "autocompletion_query", AT_DIRECT, 0);
        class_addmethod(k, as_method(no_arguments), "getargumentinfo", AT_DIRECT, 0);
        class_addmethod(k, as_method(fake_attributes), "getattributeinfo", AT_DIRECT, 0);
        class_addmethod(k, as_method(fake_replace), "replacenametext", AT_DIRECT, 0);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Holds a popup, a bare text editor and a provider, with no box around them. The tests play the
// toolkit's part: they tell the popup of keys and text changes themselves through type, press and
// changed.
class Autocompletion : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        provider = makeProvider();
        editor.setBounds(10, 10, 120, 20);
        popup = std::make_unique<AutoCompletionComponent>(nullptr, editor, provider, 0);
        // The saved size is static and outlives a popup, so it is cleared here; otherwise a size
        // set in one test would decide the height in another.
        AutoCompletionComponent::savedWindowSize() = {};
        g_names = {"pack", "pak", "pattr", "print", "prepend"};
        g_kinds.clear();
    }
    void TearDown() override
    {
        // The popup was given the provider, so it goes first. Tests that have already dropped the
        // popup are fine, since resetting an empty pointer does nothing.
        popup.reset();
        object_free(provider);
        Canvas::TearDown();
    }
    // A key typed: the popup hears of the key, the editor changes, and the popup hears of the change,
    // and of its own change that follows (as the toolkit's messages would bring them).
    void type(const juce::String &text)
    {
        for (const juce::juce_wchar c : text) {
            popup->notifyKeyPressed(juce::KeyPress(static_cast<int>(c), {}, c));
            // Inserting replaces the selection, so a filled-in tail is typed over: with "pack"
            // shown and "ck" selected, a "t" leaves "pat" before the popup hears of the change.
            editor.insertTextAtCaret(juce::String::charToString(c));
            changed();
        }
    }
    // Only the popup is told; the editor's text stays as it was. A test of a key that edits must
    // make the edit itself and then call changed.
    void press(int code, juce::ModifierKeys mods = {}) { popup->notifyKeyPressed(juce::KeyPress(code, mods, 0)); }
    void changed()
    {
        // The text is compared before and after because a fill is made inside the first notice. A
        // second notice is sent only if that happened, and just once.
        const juce::String before = editor.getText();
        popup->textEditorTextChanged(editor);
        if (editor.getText() != before)
            popup->textEditorTextChanged(editor);
    }
    // Lists the text of the rows on show, from top to bottom. Headers take up flat indices too, so
    // each index is mapped to its section first, and headers and indices without a section are
    // skipped.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        vorl::views::HierarchicalListBox *list = popup->getListBox();
        for (int flat = 0; flat < list->getNumRows(); ++flat) {
            void *section = nullptr;
            int row = 0;
            bool isHeader = false;
            list->rowToSectionAndRow(flat, &section, row, isHeader);
            if (section && !isHeader)
                out.push_back(popup->getItemText(section, row).toStdString());
        }
        return out;
    }

    // Made by SetUp and freed by TearDown; the popup is only lent it.
    object *provider = nullptr;
    juce::TextEditor editor;
    // Declared after the editor it refers to, so that it would also be destroyed before it.
    std::unique_ptr<AutoCompletionComponent> popup;
};

TEST_F(Autocompletion, TwoLettersAskForNameDescriptionsThreeForTags)
{
    struct Case {
        const char *typed;
        std::vector<long> kinds;
    };
    // The lists spell out the run of passes, but only their last two entries are compared: 0 and 1
    // after "pa", 0 and 2 after "pac".
    for (const Case &c : {Case{"pa", {0, 1, 0, 1}}, Case{"pac", {0, 1, 0, 1, 0, 2}}}) {
        editor.clear();
        g_kinds.clear();
        // Removing the list as well as the text makes the second case start like the first, with
        // no rows left over from "pa".
        popup->removeListBox();
        type(c.typed);
        // With fewer than two queries the whole list is compared instead, so stepping back two
        // from the end cannot pass the beginning and the test fails normally.
        EXPECT_EQ(g_kinds.size() >= 2 ? std::vector<long>(g_kinds.end() - 2, g_kinds.end()) : g_kinds,
                  std::vector<long>(c.kinds.end() - 2, c.kinds.end()))
            << c.typed;
    }
}

TEST_F(Autocompletion, TheBestNameIsFilledInSelectedAndTabPutsTheCaretAtTheEnd)
{
    // Three default names begin with "pa". The best one is completed in the editor with only the
    // added letters selected, so the next key would replace them.
    type("pa");
    EXPECT_EQ(editor.getText(), "pack");
    EXPECT_EQ(editor.getHighlightedText(), "ck");
    popup->notifyKeyPressed(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_EQ(editor.getCaretPosition(), 4);
    EXPECT_TRUE(editor.getHighlightedRegion().isEmpty());
}

TEST_F(Autocompletion, BackspaceAfterAFillDoesNotFillAgain)
{
    type("pa");
    ASSERT_EQ(editor.getText(), "pack");
    press(juce::KeyPress::backspaceKey);
    // Inserting nothing deletes the selected "ck", which is what Backspace does in the editor. The
    // text is then "pa" again, the same prefix that was filled before, so only the key reported
    // above tells the popup not to fill.
    editor.insertTextAtCaret({});
    changed();
    EXPECT_EQ(editor.getText(), "pa");
    EXPECT_TRUE(popup->listBoxVisible()) << "the list still proposes";
}

TEST_F(Autocompletion, AnAtSignListsTheAttributesBeginningWithWhatFollowsCaseIgnored)
{
    // The text is set without a change message, so the popup first hears of this editor at the
    // "@". The caret goes after the space, position 5, to start a new word there.
    editor.setText("pack ", false);
    editor.setCaretPosition(5);
    type("@s");
    EXPECT_EQ(popup->getMode(), AutoCompletionComponent::attributeMode);
    EXPECT_EQ(popup->getMarkedCount(), 2);
    // The rows carry the "@" although the provider's names do not.
    EXPECT_EQ(rows(), (std::vector<std::string>{"@size", "@Scale"}));
    type("i");
    EXPECT_EQ(rows(), std::vector<std::string>{"@size"});
    EXPECT_EQ(popup->getContent()->getMarkup().getPlainText(), "about size") << "one match shows its description";
}

TEST_F(Autocompletion, TheListIsSevenToTenRowsHighAndDownWrapsRound)
{
    struct Case {
        std::vector<std::string> names;
        int rows;
    };
    // Two names still give 7 rows and fourteen give no more than 10.
    for (const Case &c : {Case{{"pack", "pak"}, 7}, Case{std::vector<std::string>(14, "pz"), 10}}) {
        g_names = c.names;
        editor.clear();
        popup->removeListBox();
        type("p");
        ASSERT_TRUE(popup->listBoxVisible());
        // Rows are 20 high and 20 is added once: 7 rows make 160, 10 rows make 220.
        EXPECT_EQ(popup->getHeight(), c.rows * 20 + 20) << c.rows;
    }
    g_names = {"pack", "pak", "pattr"};
    editor.clear();
    popup->removeListBox();
    type("pa");
    // The first row is already selected once the list shows, so two presses reach row 2, the last
    // of three.
    for (int i = 0; i < 2; ++i)
        press(juce::KeyPress::downKey);
    void *section = nullptr;
    int row = -1;
    ASSERT_TRUE(popup->getSelectedItem(section, row));
    EXPECT_EQ(row, 2);
    press(juce::KeyPress::downKey);
    ASSERT_TRUE(popup->getSelectedItem(section, row));
    EXPECT_EQ(row, 0) << "Down at the last row wraps to the first";
    press(juce::KeyPress::upKey);
    ASSERT_TRUE(popup->getSelectedItem(section, row));
    EXPECT_EQ(row, 0) << "Up at the first row does nothing";
}

// A name section says "Show Less" at the right of its header once it holds more rows than the 5 it
// counts before its "more", and only where that fits beside the header's name.
TEST_F(Autocompletion, AHeaderShowsItsMoreOrLessTextWhereItFits)
{
    // Paints the header of a list of the given number of names into a fresh, cleared image, so two
    // results can be compared pixel by pixel. The names are all the same text, leaving their
    // number as the only difference.
    const auto header = [&](int names, int width) {
        g_names.assign(static_cast<size_t>(names), "pz");
        editor.clear();
        popup->removeListBox();
        type("p");
        juce::Image image(juce::Image::RGB, width, 20, true);
        juce::Graphics g(image);
        EXPECT_TRUE(popup->paintSectionHeader(gensym("text_completion"), g, width, 20, false));
        return image;
    };
    // Expects images of equal size, as both are made with the same width here, and stops at the
    // first pixel that differs.
    const auto differs = [](const juce::Image &a, const juce::Image &b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    };
    struct Case {
        int width;
        bool shown;
    };
    for (const Case c : {Case{350, true}, Case{140, false}}) {
        // Five and six lie on either side of the limit. At width 350 the sixth name brings in the
        // text and changes the picture; at 140 there is no room and the two match.
        const juce::Image five = header(5, c.width), six = header(6, c.width);
        EXPECT_EQ(differs(five, six), c.shown) << c.width;
    }
}

// Any size the user gives the visible popup, even one the popup could have chosen itself, is the size of
// the popups after it; the popup sizing itself saves nothing.
TEST_F(Autocompletion, ASizeTheUserGivesIsKeptForLaterPopups)
{
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{400, 250}, Case{350, 260}}) {
        // Cleared for each case, since the first one leaves 400 by 250 behind and the check below
        // expects nothing saved yet.
        AutoCompletionComponent::savedWindowSize() = {};
        editor.clear();
        popup->removeListBox();
        type("p");
        ASSERT_TRUE(popup->listBoxVisible());
        EXPECT_EQ(AutoCompletionComponent::savedWindowSize(), juce::Point<int>()) << "the popup's own size";
        popup->setSize(c.width, c.height);  // as the window's resizer does while the user drags it
        // A second popup on the same editor, made after the resize, can know the size only through
        // the shared saved value.
        AutoCompletionComponent later(nullptr, editor, provider, 0);
        popup->removeListBox();
        editor.clear();
        // Typed by hand because type() reports to the fixture's popup and not to this one.
        for (const juce::juce_wchar ch : juce::String("pa")) {
            later.notifyKeyPressed(juce::KeyPress(static_cast<int>(ch), {}, ch));
            editor.insertTextAtCaret(juce::String::charToString(ch));
            later.textEditorTextChanged(editor);
        }
        ASSERT_TRUE(later.listBoxVisible());
        EXPECT_EQ(later.getWidth(), c.width);
        EXPECT_EQ(later.getHeight(), c.height);
    }
}

TEST_F(Autocompletion, TheWindowIsTemporaryAndIgnoresKeys)
{
    // The mask joins JUCE's windowIsTemporary (0x2) and windowIgnoresKeyPresses (0x400). Comparing
    // with the whole mask demands both, while other style flags may be set or not.
    EXPECT_EQ(popup->getDesktopWindowStyleFlags() & 0x402, 0x402);
}

// A plain method of a class cannot see the fixture, so a test leaves its provider here before the
// box is edited.
object *g_provider = nullptr;
void answer_provider(object *, object **out) { *out = g_provider; }

// A box with a text field whose completion provider is g_provider, put in place for each test (a test
// may have put another class under its name).
void completing_box_class()
{
    // The class is asked for on every call, but the static below adds the method only on the first
    // one.
    vorlclass *const k = vorl::test::standin_box_class("completingbox", true);
    static const bool answers = [k] {
        class_addmethod(k, vorl::as_method(answer_provider), "autocompletion", AT_DIRECT, 0);
        return true;
    }();
    (void)answers;
}

TEST_F(Autocompletion, APopupOpensUnderATypedBox)
{
    // The box being edited makes its own popup, so the fixture's is not wanted here.
    popup.reset();
    completing_box_class();
    open({{20, 20, 60, 22}}, 300, 200);
    _dictionary *d = dictionary_sprintf("@vorlclass completingbox @patching_position 40 80");
    t_jbox *typed = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d);
    // The box has been made from the dictionary by now, and the dictionary is the test's to free.
    object_free(d);
    ASSERT_NE(typed, nullptr);
    g_provider = provider;
    // The provider is also placed on a shared symbol, which outlives the test. The old value is
    // kept and put back at the end, so the symbol does not go on pointing at a provider that
    // TearDown has freed.
    void *const kept = _common_symbols->s_autocompletion->thing;
    _common_symbols->s_autocompletion->thing = provider;
    pc->beginEditBox(&typed->b_ob, nullptr);
    vorl::views::BoxComponent *shown = pc->getCurrentEditBox();
    ASSERT_NE(shown, nullptr);
    juce::TextEditor *ed = shown->getTextfield()->getEditor();
    ASSERT_NE(ed, nullptr);
    ed->keyPressed(juce::KeyPress('p', {}, 'p'));
    AutoCompletionComponent *made = shown->getAutocompletion();
    ASSERT_NE(made, nullptr);
    // JUCE posts the notice of a text change for later delivery. The test hands it over directly
    // instead of running a message loop.
    made->textEditorTextChanged(*ed);
    EXPECT_TRUE(made->listBoxVisible());
    // The editor's bottom left corner in screen coordinates, where the popup's top left corner
    // should be.
    const juce::Point<int> under = ed->localPointToGlobal(juce::Point<int>(0, ed->getHeight()));
    EXPECT_EQ(made->getScreenPosition(), under);
    pc->endEditBox();
    EXPECT_EQ(shown->getAutocompletion(), nullptr) << "the popup goes with the edit";
    _common_symbols->s_autocompletion->thing = kept;
}

TEST_F(Autocompletion, TheCompletionFilledInIsTheTextTheEditEntersUnlessTypingChangedItSince)
{
    // The box makes its own popup in each case, so the fixture's is dropped.
    popup.reset();
    completing_box_class();
    const struct {
        const char *what;
        const char *typedAfterFill;
        const char *entered;
    } cases[] = {
        {"the fill not yet heard by the box", "", "print"},
        {"a key typed over the filled part", "x", "prix"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        open({{20, 20, 60, 22}}, 300, 200);
        _dictionary *d = dictionary_sprintf("@vorlclass completingbox @patching_position 40 80");
        t_jbox *typed = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d);
        object_free(d);
        ASSERT_NE(typed, nullptr);
        g_provider = provider;
        void *const kept = _common_symbols->s_autocompletion->thing;
        _common_symbols->s_autocompletion->thing = provider;
        setViewAttr("locked", 1);
        pc->beginEditBox(&typed->b_ob, nullptr);
        vorl::views::BoxComponent *shown = pc->getCurrentEditBox();
        ASSERT_NE(shown, nullptr);
        juce::TextEditor *ed = shown->getTextfield()->getEditor();
        ASSERT_NE(ed, nullptr);
        // Of the default names only "print" begins with "pri", so the fill is certain and adds
        // "nt" as the selection.
        for (const char letter : std::string("pri"))
            ed->keyPressed(juce::KeyPress(letter, {}, letter));
        // The toolkit's notice of the last key, on which the popup fills in "print"; the box hears of the
        // fill only at the notice that follows, which has not come.
        shown->getAutocompletion()->textEditorTextChanged(*ed);
        ASSERT_EQ(ed->getText(), "print");
        // The first case types nothing here. In the second, "x" replaces the selected "nt" and the
        // editor holds "prix", so entering the remembered completion would be wrong.
        for (const char letter : std::string(k.typedAfterFill))
            ed->keyPressed(juce::KeyPress(letter, {}, letter));
        pc->endEditBox();
        // Read from the box's own text field once the edit is over, not from the editor.
        EXPECT_EQ(std::string(interface_textfield_gettext(jbox_get_textfield(typed))), k.entered);
        _common_symbols->s_autocompletion->thing = kept;
        // Gives the next case a new canvas and provider, after the shared symbol has been
        // restored. It also runs after the last case, so the framework's own TearDown finds a
        // fixture it can take down.
        TearDown();
        SetUp();
        popup.reset();
    }
}

}  // namespace
