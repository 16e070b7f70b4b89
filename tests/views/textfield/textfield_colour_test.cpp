// The colours of a box's text while it is typed into, for a box that colours its text itself (letters
// in one colour, digits in another) and draws it: the editor is filled in the box's colours, text pasted
// at the start colours the whole text again, text inserted elsewhere takes the colour of the run it goes
// into, and selected characters are drawn in their own colours over the highlight. The colours are read
// from the editor's own record and from the pixels the field and its editor paint.
#include <gtest/gtest.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/interface/interface_textfield.h"
#include "support/patcher/preference_override.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/standin_boxes.h"
#include "views/textfield/textfield_component.h"
#include "views/textfield/textfield_editor.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

const t_jrgba kLetterColour{1.0, 0.0, 0.0, 1.0};
const t_jrgba kDigitColour{0.0, 0.0, 1.0, 1.0};

long colouredbox_willpainttext(object *, long *flag)
{
    if (flag)
        *flag = 1;
    return 1;
}

// Runs of letters and runs of digits (a blank goes with the run before it).
t_jstring *colouredbox_colorizetext(object *x, const char *text)
{
    t_jfont *font = vorl::patcher::box_jfont(reinterpret_cast<t_jbox *>(x));
    t_jstring *s = jstring_create();
    const std::string all = text ? text : "";
    size_t start = 0;
    while (start < all.size()) {
        const bool digits = all[start] >= '0' && all[start] <= '9';
        size_t end = start + 1;
        while (end < all.size() && (all[end] == ' ' || (all[end] >= '0' && all[end] <= '9') == digits))
            ++end;
        jstring_appendlength(s, all.data() + start, static_cast<long>(end - start), font,
                             digits ? &kDigitColour : &kLetterColour);
        start = end;
    }
    jfont_destroy(font);
    return s;
}

// Put in place for each test: a test may have put another class under its name.
void coloured_text_box_class()
{
    vorlclass *const k = vorl::test::standin_box_class("colouredtextbox", true);
    static const bool made = [k] {
        class_addmethod(k, vorl::as_method(colouredbox_willpainttext), "willpainttext", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(colouredbox_colorizetext), "colorizetext", AT_DIRECT, 0);
        return true;
    }();
    (void)made;
}

juce::Colour juce_colour_of(const t_jrgba &c)
{
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

class TextfieldColours : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        coloured_text_box_class();
    }
    // A coloured box holding text, in a locked view, opened for typing with the caret at the end.
    void openEdited(const char *text)
    {
        open({{20, 20, 40, 20}}, 500, 200);
        _dictionary *d = dictionary_sprintf("@vorlclass colouredtextbox @patching_rect 40 80 400 40 @fontsize 24");
        edited = &newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d)->b_ob;
        object_free(d);
        ASSERT_NE(edited, nullptr);
        setViewAttr("locked", 1);
        object *textfield = jbox_get_textfield(reinterpret_cast<t_jbox *>(edited));
        ASSERT_EQ(interface_textfield_settext(textfield, text), 0);
        object_attr_setlong(textfield, gensym("selectallonedit"), 0);
        ASSERT_TRUE(pc->boxComponentFromBox(edited)->beginEdit(nullptr));
        field = pc->boxComponentFromBox(edited)->getTextfield();
        editor = static_cast<vorl::views::TextfieldTextEditor *>(field->getEditor());
        ASSERT_NE(editor, nullptr);
    }
    // L for a letter's colour, D for a digit's, ? for any other, one per character.
    std::string recordedColours() const
    {
        std::string out;
        for (int i = 0; i < editor->getTotalNumChars(); ++i) {
            const juce::Colour c = editor->colourAt(i);
            out += c == juce_colour_of(kLetterColour) ? 'L' : c == juce_colour_of(kDigitColour) ? 'D' : '?';
        }
        return out;
    }
    // The same, from the pixels the field and its editor paint between each character's caret places:
    // L or D when that colour shows there and the other does not, - when neither, ? when both.
    std::string paintedColours() const
    {
        const juce::Image shot = field->createComponentSnapshot(field->getLocalBounds(), true, 1.0f);
        const juce::Image::BitmapData pixels(shot, juce::Image::BitmapData::readOnly);
        std::string out;
        for (int i = 0; i < editor->getTotalNumChars(); ++i) {
            const int from = editor->getCaretRectangleForCharIndex(i).getX() + editor->getX();
            const int to = editor->getCaretRectangleForCharIndex(i + 1).getX() + editor->getX();
            int reds = 0, blues = 0;
            for (int x = juce::jmax(from, 0); x < juce::jmin(to, shot.getWidth()); ++x)
                for (int y = 0; y < shot.getHeight(); ++y) {
                    const juce::Colour p = pixels.getPixelColour(x, y);
                    if (p.getAlpha() < 200)
                        continue;
                    reds += p.getRed() > 200 && p.getGreen() < 70 && p.getBlue() < 70;
                    blues += p.getBlue() > 200 && p.getRed() < 70 && p.getGreen() < 70;
                }
            out += reds && blues ? '?' : reds ? 'L' : blues ? 'D' : '-';
        }
        return out;
    }
    object *edited = nullptr;
    vorl::views::TextfieldComponent *field = nullptr;
    vorl::views::TextfieldTextEditor *editor = nullptr;
};

TEST_F(TextfieldColours, APasteAtTheStartColoursTheWholeTextElsewhereTheRunItGoesIntoGivesTheColour)
{
    const vorl::test::PreferenceOverride colouring("syntaxcoloring", 1);
    const struct {
        const char *name;
        int at;
        const char *inserted;
        const char *text;
        const char *colours;
    } cases[] = {
        // "12abc" coloured again: the digits in theirs.
        {"two digits at the start", 0, "12", "12abc", "DDLLL"},
        // Inserted after "a", in the run of "a" of "a12bc".
        {"two digits inside", 1, "12", "a12bc", "LLLLL"},
        {"two digits at the end", 3, "12", "abc12", "LLLLL"},
        // One character is never coloured as a whole: the run holding the caret in "7abc" is "7"'s.
        {"one digit at the start", 0, "7", "7abc", "DLLL"},
        {"one digit inside", 2, "7", "ab7c", "LLLL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openEdited("abc");
        ASSERT_EQ(recordedColours(), "LLL") << "filled in the box's colours";
        editor->setCaretPosition(c.at);
        editor->insertTextAtCaret(c.inserted);
        EXPECT_EQ(editor->getText(), c.text);
        EXPECT_EQ(interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(edited))),
                  std::string(c.text))
            << "the box follows";
        EXPECT_EQ(recordedColours(), c.colours);
        EXPECT_EQ(paintedColours(), c.colours);
        TearDown();
        SetUp();
    }
}

TEST_F(TextfieldColours, SelectedCharactersAreDrawnInTheirOwnColoursAndTypingGoesOnInTheRunsColour)
{
    const vorl::test::PreferenceOverride colouring("syntaxcoloring", 1);
    openEdited("ab 12 cd");
    ASSERT_EQ(recordedColours(), "LLLDDDLL");
    editor->setHighlightedRegion({1, 7});
    EXPECT_EQ(paintedColours(), "LL-DD-LL") << "the selection shows in the runs' colours, blanks show nothing";
    editor->setHighlightedRegion({});
    // A typed digit after "ab 12" goes into the run of "12 ", whose colour it takes; one after "cd" that of "cd".
    editor->setCaretPosition(5);
    editor->keyPressed(juce::KeyPress('3', {}, '3'));
    editor->moveCaretToEnd();
    editor->keyPressed(juce::KeyPress('4', {}, '4'));
    EXPECT_EQ(editor->getText(), "ab 123 cd4");
    EXPECT_EQ(recordedColours(), "LLLDDDDLLL");
    EXPECT_EQ(paintedColours(), "LL-DDD-LLL");
    // Backspace keeps the colours around what it took.
    editor->keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
    editor->setCaretPosition(1);
    editor->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey));
    EXPECT_EQ(editor->getText(), "a 123 cd");
    EXPECT_EQ(recordedColours(), "LLDDDDLL");
}

TEST_F(TextfieldColours, WithoutSyntaxColouringTheTextIsInTheBoxsOneColour)
{
    const vorl::test::PreferenceOverride colouring("syntaxcoloring", 0);
    openEdited("ab 12");
    editor->setCaretPosition(0);
    editor->insertTextAtCaret("34");
    EXPECT_EQ(editor->getText(), "34ab 12");
    const juce::Colour plain = editor->findColour(juce::TextEditor::textColourId);
    for (int i = 0; i < editor->getTotalNumChars(); ++i)
        EXPECT_EQ(editor->colourAt(i), plain) << i;
}

}  // namespace
