// textfield_bench.cpp: typing into a box and fitting boxes to their texts, beside the toolkit doing the
// same work alone, in the same run: a key typed into a "+ 1" box holding 2,000 characters in syntax
// colours until its view is painted, against inserting the character into a juce::TextEditor of the same
// text and painting it; and fitting the 1,000 boxes of a chain to their texts from scratch, against
// measuring the same texts in the same font with juce::GlyphArrangement, and the floor of a fit: the two
// fonts made and the two measures its rules ask for.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "graphics/fonts/jfont.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/interface/interface_preferences.h"
#include "views/box/boxcomponent.h"
#include "views/textfield/textfield.h"
#include "views/textfield/textfield_component.h"
#include "views_chain.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"

namespace {

using vorl::bench::Chain;

// Syntax colouring on, as a user who has it on types.
class SyntaxColouring final : public interface_preferences {
public:
    SyntaxColouring() : previous(set_preferences_interface(this)) {}
    ~SyntaxColouring() override { set_preferences_interface(previous); }
    long getlong(symbol *name) override
    {
        static symbol *const syntaxcoloring = gensym("syntaxcoloring");
        return name == syntaxcoloring ? 1 : interface_preferences::getlong(name);
    }

private:
    interface_preferences *previous;
};

// 2,000 characters of a box's text: a name and its arguments.
std::string long_text()
{
    std::string text = "+";
    while (text.size() < 2000)
        text += " 1234";
    text.resize(2000);
    return text;
}

void paint_component_into(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, true);
}

// A key typed at the end, then taken back, each followed by the box view painted.
void BM_KeyIntoColouredBoxUntilPainted(benchmark::State &state)
{
    const SyntaxColouring colouring;
    Chain chain(1);
    object *box = jpatcher_get_firstobject(chain.patcher);
    const std::string text = long_text();
    interface_textfield_settext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box)), text.c_str());
    vorl::views::BoxComponent *shown = chain.pc->boxComponentFromBox(box);
    object_attr_setlong(jbox_get_textfield(reinterpret_cast<t_jbox *>(box)), gensym("selectallonedit"), 0);
    shown->beginEdit(nullptr);
    juce::TextEditor *editor = shown->getTextfield()->getEditor();
    juce::Image image(juce::Image::ARGB, std::max(shown->getWidth(), 1), std::max(shown->getHeight(), 1), true);
    const juce::KeyPress key('7', juce::ModifierKeys(), '7'), back(juce::KeyPress::backspaceKey);
    bool typing = true;
    for (auto _ : state) {
        editor->keyPressed(typing ? key : back);
        typing = !typing;
        paint_component_into(*shown, image);
    }
    shown->endEdit();
}
BENCHMARK(BM_KeyIntoColouredBoxUntilPainted)->Unit(benchmark::kMicrosecond);

// The peer: the toolkit's editor alone, of the box's size and font, with the same text.
void BM_InsertIntoTextEditorAndPaint(benchmark::State &state)
{
    vorl::bench::views_up();
    Chain chain(1);
    object *box = jpatcher_get_firstobject(chain.patcher);
    const std::string text = long_text();
    interface_textfield_settext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box)), text.c_str());
    const vorl::views::BoxComponent *shown = chain.pc->boxComponentFromBox(box);
    juce::TextEditor editor;
    editor.setMultiLine(true, true);
    editor.setSize(std::max(shown->getWidth(), 1), std::max(shown->getHeight(), 1));
    // The font the box's editor types in.
    t_jfont *made = textfield_createfont(reinterpret_cast<_textfield *>(jbox_get_textfield(reinterpret_cast<t_jbox *>(box))));
    editor.setFont(made->font.withPointHeight(static_cast<float>(jbox_get_fontsize(reinterpret_cast<t_jbox *>(box)))));
    jfont_destroy(made);
    editor.setText(juce::String::fromUTF8(text.c_str()), false);
    editor.moveCaretToEnd();
    juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    const juce::KeyPress back(juce::KeyPress::backspaceKey);
    bool typing = true;
    for (auto _ : state) {
        if (typing)
            editor.insertTextAtCaret("7");
        else
            editor.keyPressed(back);
        typing = !typing;
        paint_component_into(editor, image);
    }
}
BENCHMARK(BM_InsertIntoTextEditorAndPaint)->Unit(benchmark::kMicrosecond);

std::vector<_textfield *> fields_of(const Chain &chain)
{
    std::vector<_textfield *> fields;
    for (object *b = jpatcher_get_firstobject(chain.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        fields.push_back(reinterpret_cast<_textfield *>(jbox_get_textfield(reinterpret_cast<t_jbox *>(b))));
    return fields;
}

// Every box fitted to its text as a change of it fits it: the measure kept from the last fit is
// dropped first, as a change of the text drops it.
void BM_FitTheChainsBoxesToTheirTexts(benchmark::State &state)
{
    Chain chain(1000);
    const std::vector<_textfield *> fields = fields_of(chain);
    for (auto _ : state)
        for (_textfield *x : fields) {
            textfield_droplayout(x);
            t_rect r{};
            jbox_get_patching_rect(reinterpret_cast<t_jbox *>(x->owner), &r);
            textfield_sizeboxtofittext(x, _common_symbols->s_patching_rect, r.width, 1e9);
        }
}
BENCHMARK(BM_FitTheChainsBoxesToTheirTexts)->Unit(benchmark::kMillisecond);

// The peer: the same texts measured in the boxes' font with the toolkit's glyph arrangement.
void BM_MeasureTheChainsTextsWithGlyphArrangement(benchmark::State &state)
{
    Chain chain(1000);
    const std::vector<_textfield *> fields = fields_of(chain);
    t_jfont *made = textfield_createfont(fields.front());
    const juce::Font font = made->font;
    jfont_destroy(made);
    std::vector<juce::String> texts;
    for (_textfield *x : fields)
        texts.push_back(juce::String::fromUTF8(x->text));
    for (auto _ : state)
        for (const juce::String &text : texts) {
            juce::GlyphArrangement glyphs;
            glyphs.addJustifiedText(font, text, 0.0f, font.getAscent(), 1e9f, juce::Justification::left);
            benchmark::DoNotOptimize(glyphs.getBoundingBox(0, -1, true));
        }
}
BENCHMARK(BM_MeasureTheChainsTextsWithGlyphArrangement)->Unit(benchmark::kMillisecond);

// The floor of a fit as its rules fix it: the box's font made for each of its two measures (at the widest
// width the box may take, then at the width found), each measured, before the box's rectangle is set.
void BM_FloorOfAFitTwoFontsAndTwoMeasures(benchmark::State &state)
{
    Chain chain(1000);
    const std::vector<_textfield *> fields = fields_of(chain);
    for (auto _ : state)
        for (_textfield *x : fields) {
            double width = 0.0;
            for (const double wrap : {1e9, 40.0}) {
                t_jfont *font = textfield_createfont(x);
                jfont_text_measuretext_wrapped(font, x->text, wrap, 1, &width, nullptr, nullptr);
                jfont_destroy(font);
            }
            benchmark::DoNotOptimize(width);
        }
}
BENCHMARK(BM_FloorOfAFitTwoFontsAndTwoMeasures)->Unit(benchmark::kMillisecond);

}  // namespace
