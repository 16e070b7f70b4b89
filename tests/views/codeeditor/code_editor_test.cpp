// code_editor_test.cpp: the code editor on the program's own display: indentation after Return in code
// and none in plain text, pasting compressed patcher text as its JSON (broken text as it is), Ctrl+Return
// evaluating, and the error marks following the editor's scrolling and the clicks on their "!".
#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>
#include <string>
#include <vector>

#include "support/graphics/display_environment.h"
#include "support/patcher/patcher_run.h"
#include "support/views/shown_toolkit.h"
#include "views/codeeditor/jed_code_annotation.h"
#include "views/codeeditor/js_tokeniser.h"
#include "vorl/compression.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace vorl::test {
namespace {

using views::JedCodeAnnotation;
using views::JedCodeAnnotationComponent;
using views::JedCodeEditorComponent;

// Drives the code editor without a window, by calling keyPressed() and mouseUp() and by painting
// to images, and judges it by the document's text, the marks' state and their pixels. CodeEditor
// builds a new document, tokeniser and editor for each case through editor_with(). Annotations
// keeps one long document for a test and adds marks to it from dictionary records through add().
// Both fixtures call patcher_classes_up() first, and in both the document and the tokeniser must
// outlive the editor that refers to them.
class CodeEditor : public testing::Test {
protected:
    void SetUp() override { patcher_classes_up(); }

    // An editor over the text, code or plain, with the caret at index.
    JedCodeEditorComponent &editor_with(const std::string &text, int caret, bool code = true)
    {
        // The editor shown goes before the document it shows.
        editor_.reset();
        document_ = std::make_unique<juce::CodeDocument>();
        // JUCE's documents break lines with "\r\n" unless told otherwise, and the expected texts
        // below are written with "\n".
        document_->setNewLineCharacters("\n");
        tokeniser_ = std::make_unique<views::JSCodeTokeniser>();
        // Passing no tokeniser is what makes the editor a plain text one.
        editor_ = std::make_unique<JedCodeEditorComponent>(*document_, code ? tokeniser_.get() : nullptr);
        editor_->setSize(500, 300);
        document_->replaceAllContent(juce::String::fromUTF8(text.c_str()));
        // The caret is placed after the text is in, since its index counts characters of the new
        // content.
        editor_->moveCaretTo(juce::CodeDocument::Position(*document_, caret), false);
        return *editor_;
    }
    std::string text() const { return document_->getAllContent().toStdString(); }

    void TearDown() override
    {
        // The editor holds references to the other two, so it has to go first.
        editor_.reset();
        tokeniser_.reset();
        document_.reset();
    }

    std::unique_ptr<juce::CodeDocument> document_;
    std::unique_ptr<views::JSCodeTokeniser> tokeniser_;
    std::unique_ptr<JedCodeEditorComponent> editor_;
};

TEST_F(CodeEditor, ReturnIndentsAfterOpeningBracesInCodeOnly)
{
    // In code the new line takes over the tabs of the line before and gains one for each brace
    // left open: "\t\t{ {" has two tabs and two braces, which makes four. A closing brace keeps
    // the line's own single tab. The last case repeats the first without a tokeniser and gets a
    // bare break.
    struct Case {
        const char *text;
        int caret;
        bool code;
        const char *after;
    } cases[] = {
        {"\tif (x) {", 9, true, "\tif (x) {\n\t\t"},
        {"\t}", 2, true, "\t}\n\t"},
        {"\t\t{ {", 5, true, "\t\t{ {\n\t\t\t\t"},
        // Code after the caret, two or more before the end: a plain break.
        {"\tabc def", 4, true, "\tabc\n def"},
        // Just before the last character it indents.
        {"x = {y", 5, true, "x = {\n\ty"},
        // Only blanks after the caret.
        {"\tfoo   ", 4, true, "\tfoo\n\t   "},
        {"\tif (x) {", 9, false, "\tif (x) {\n"},
    };
    for (const Case &c : cases) {
        JedCodeEditorComponent &editor = editor_with(c.text, c.caret, c.code);
        EXPECT_TRUE(editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
        EXPECT_EQ(text(), c.after) << c.text;
    }
}

TEST_F(CodeEditor, PastingCompressedPatcherTextInsertsItsJson)
{
    const std::string json = "{\n\t\"patcher\" : {\n\t\t\"boxes\" : [ ]\n\t}\n}\n";
    char **packed = sysmem_newhandle(0);
    ASSERT_EQ(compression_compressjson(json.c_str(), static_cast<long>(json.size()), packed), 0);
    // The text is copied out of the handle up to its terminating null, so the handle can be freed
    // on the next line.
    const std::string compressed = *packed;
    sysmem_freehandle(packed);
    // The begin and end lines look right but the body cannot be unpacked, so the whole text must
    // go in unchanged, "\r" line ends included.
    const std::string broken = "----------begin_vorl5_patcher----------\rnot compressed at all\r"
                               "-----------end_vorl5_patcher-----------\r";
    struct Case {
        std::string clipboard;
        juce::KeyPress key;
        std::string inserted;
    } cases[] = {
        {compressed, juce::KeyPress('v', juce::ModifierKeys::commandModifier, 0), json},
        {compressed, juce::KeyPress(juce::KeyPress::insertKey, juce::ModifierKeys::shiftModifier, 0), json},
        {broken, juce::KeyPress('v', juce::ModifierKeys::commandModifier, 0), broken},
        {"plain words", juce::KeyPress('v', juce::ModifierKeys::commandModifier, 0), "plain words"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(systemclip_puttext(c.clipboard.c_str(), static_cast<long>(c.clipboard.size())), 0);
        // Pasting between "a" and "b" shows both where the text lands and that its neighbours
        // stay.
        JedCodeEditorComponent &editor = editor_with("ab", 1);
        EXPECT_TRUE(editor.keyPressed(c.key));
        EXPECT_EQ(text(), "a" + c.inserted + "b") << c.clipboard;
    }
}

class CountingListener final : public JedCodeEditorComponent::JedListener {
public:
    void evaluate() override { ++evaluated; }
    int evaluated = 0;
};

TEST_F(CodeEditor, CtrlReturnEvaluatesInsteadOfBreaking)
{
    JedCodeEditorComponent &editor = editor_with("x = 1", 5);
    CountingListener listener;
    editor.addJedListener(&listener);
    // JUCE's command modifier is Ctrl on Windows and Linux and the Command key on macOS.
    EXPECT_TRUE(editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(listener.evaluated, 1);
    EXPECT_EQ(text(), "x = 1");
    // The listener lives on the stack, while the editor lives until TearDown(), so it is taken off
    // before the test returns.
    editor.removeJedListener(&listener);
}

// The editor painted once, as a window's repaint would.
void paint_once(JedCodeEditorComponent &editor) { (void)editor.createComponentSnapshot(editor.getLocalBounds()); }

// The caller owns the dictionary returned and frees it with object_free().
_dictionary *error_record(const char *type, long line, const char *message)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("type"), gensym(type));
    dictionary_appendlong(d, gensym("line"), line);
    dictionary_appendstring(d, gensym("msg"), message);
    return d;
}

// One annotation component over 200 numbered lines, far more than fit its height of 200 pixels, so
// that scrolling can carry a mark out of view.
class Annotations : public testing::Test {
protected:
    void SetUp() override
    {
        patcher_classes_up();
        juce::String text;
        for (int i = 1; i <= 200; ++i)
            text << "line " << i << "\n";
        document_.replaceAllContent(text);
        component_ = std::make_unique<JedCodeAnnotationComponent>(document_, &tokeniser_);
        component_->setSize(500, 200);
    }
    JedCodeAnnotation *add(const char *type, long line, const char *message = "unexpected token")
    {
        _dictionary *d = error_record(type, line, message);
        JedCodeAnnotation *a = views::annotation_component_add_annotation_to_editor(*component_, d);
        // The record is freed before the annotation is used, so an annotation must keep its own
        // copy of whatever it reads from the record.
        object_free(d);
        return a;
    }
    void scroll_to(int line)
    {
        component_->getEditor().scrollToLine(line);
        // No window repaints the editor here, so the paint is forced and the marks are looked at
        // as it leaves them.
        paint_once(component_->getEditor());
    }
    static juce::Image picture(juce::Component &c) { return c.createComponentSnapshot(c.getLocalBounds()); }

    // Members are destroyed in reverse order, so the component goes before the tokeniser and the
    // document it was given. Moving it above them would break that.
    juce::CodeDocument document_;
    views::JSCodeTokeniser tokeniser_;
    std::unique_ptr<JedCodeAnnotationComponent> component_;
};

TEST_F(Annotations, AMarkFollowsItsLineInAndOutOfView)
{
    JedCodeAnnotation *first = add("error", 1);
    JedCodeAnnotation *beyond = add("error", 500);
    const std::vector<std::pair<int, bool>> steps = {{0, true}, {40, false}, {0, true}};
    for (const auto &[line, shown] : steps) {
        scroll_to(line);
        EXPECT_EQ(first->getMarker().isVisible(), shown) << line;
        EXPECT_EQ(first->getStrip().isVisible(), shown) << line;
        EXPECT_FALSE(beyond->getMarker().isVisible()) << line;
        EXPECT_FALSE(beyond->getStrip().isVisible()) << line;
    }
    const juce::Rectangle<int> at = component_->getEditor().getCharacterBounds({document_, 0, 0});
    // The marker sits 4 pixels from the left, as wide as a line is high, at the height of the
    // first character of its line.
    EXPECT_EQ(first->getMarker().getBounds(),
              juce::Rectangle<int>(4, at.getY(), component_->getEditor().getLineHeight(), at.getHeight()));
    EXPECT_EQ(first->getStrip().getY(), at.getY());
    // Both flags start as true, so the check below can pass only if the strip reports false for
    // itself: clicks on it are left to what lies beneath.
    bool self = true;
    bool children = true;
    first->getStrip().getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
}

TEST_F(Annotations, TheMarkerFoldsItsStripAwayAndBack)
{
    JedCodeAnnotation *mark = add("error", 2);
    const juce::Image unfolded = picture(mark->getStrip());
    const auto click = [mark] {
        juce::Component &marker = mark->getMarker();
        // The event is made by hand at a point just inside the marker. Only mouseUp() is called,
        // so folding must not depend on a mouseDown() before it.
        const juce::MouseEvent up(juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, &marker, &marker, juce::Time::getCurrentTime(), {2.0f, 2.0f},
                                  juce::Time::getCurrentTime(), 1, false);
        marker.mouseUp(up);
    };
    click();
    EXPECT_FALSE(mark->getMarker().isExpanded());
    const juce::Image folded = picture(mark->getStrip());
    // A folded strip must paint nothing at all, so every pixel of its picture is fully
    // transparent.
    for (int y = 0; y < folded.getHeight(); ++y)
        for (int x = 0; x < folded.getWidth(); ++x)
            ASSERT_EQ(folded.getPixelAt(x, y).getAlpha(), 0) << x << "," << y;
    click();
    EXPECT_TRUE(mark->getMarker().isExpanded());
    const juce::Image again = picture(mark->getStrip());
    // One pixel at the middle of the top edge stands for the whole strip having come back.
    EXPECT_EQ(again.getPixelAt(again.getWidth() / 2, 0), unfolded.getPixelAt(unfolded.getWidth() / 2, 0));
}

TEST_F(Annotations, AWarningAndAnErrorLookAlike)
{
    // Lines and messages are made equal, so the two marks differ in nothing but their type and
    // their line.
    document_.replaceAllContent("same\nsame\nsame\n");
    JedCodeAnnotation *warning = add("warning", 1, "look");
    JedCodeAnnotation *error = add("error", 2, "look");
    EXPECT_EQ(warning->getType(), JedCodeAnnotation::warning);
    EXPECT_EQ(error->getType(), JedCodeAnnotation::error);
    for (auto parts : {std::pair<juce::Component *, juce::Component *>{&warning->getMarker(), &error->getMarker()},
                       {&warning->getStrip(), &error->getStrip()}}) {
        const juce::Image a = picture(*parts.first);
        const juce::Image b = picture(*parts.second);
        // Equal sizes are required first, because the loops below run over the first picture's
        // size and read both.
        ASSERT_EQ(a.getBounds(), b.getBounds());
        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Annotations, RecordsGiveTypeLineColumnAndBoundedTexts)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("type"), gensym("warning"));
    dictionary_appendlong(d, gensym("col"), 7);
    const std::string long_text(5000, 'w');
    dictionary_appendstring(d, gensym("msg"), long_text.c_str());
    dictionary_appendstring(d, gensym("description"), "described");
    JedCodeAnnotation *a = views::annotation_component_add_annotation_to_editor(*component_, d);
    object_free(d);
    EXPECT_EQ(a->getType(), JedCodeAnnotation::warning);
    EXPECT_EQ(a->getLine(), 1);
    EXPECT_EQ(a->getColumn(), 7);
    // Of the 5000 characters given, exactly the longest length allowed is kept.
    EXPECT_EQ(a->getMessage().length(), views::kLongestAnnotationText);
    EXPECT_TRUE(a->hasDescription());
    EXPECT_EQ(a->getDescription(), "described");
    // An empty record still makes an annotation: an error with column -1, standing for no column,
    // and no description.
    _dictionary *bare = dictionary_new();
    JedCodeAnnotation *b = views::annotation_component_add_annotation_to_editor(*component_, bare);
    object_free(bare);
    EXPECT_EQ(b->getType(), JedCodeAnnotation::error);
    EXPECT_EQ(b->getColumn(), -1);
    EXPECT_FALSE(b->hasDescription());
    EXPECT_EQ(component_->getAnnotations().size(), 2);
    component_->clearAnnotations();
    EXPECT_EQ(component_->getAnnotations().size(), 0);
}

}  // namespace
}  // namespace vorl::test
