// codeeditor_bench.cpp: the code editor beside the toolkit's own, in the same run: tokenising 1 MB of
// script code with the script tokeniser against the toolkit's C++ tokeniser over the same text (at most
// 2 times), and a key typed into a 10,000-line script, then taken back, each followed by a paint of the
// editor, against the toolkit's plain code editor over the same document and tokeniser (at most 1.2
// times).
#include <benchmark/benchmark.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

#include "views/codeeditor/jed_code_editor_component.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views_up.h"

namespace {

constexpr const char *kScriptLines = "function step(a, b) {\n"
                                     "\tvar x = a + 0x1F * 2.5e3; // scaled\n"
                                     "\tpost(\"value\", x, 'unit');\n"
                                     "\tif (x >= 12 && b != null) { outlet(0, -x); }\n"
                                     "\treturn this.last = x;\n"
                                     "}\n";

juce::String script_of(int min_chars)
{
    juce::String text;
    while (text.length() < min_chars)
        text << kScriptLines;
    return text;
}

juce::String script_of_lines(int lines)
{
    juce::String text;
    for (int i = 0; i < lines / 6; ++i)
        text << kScriptLines;
    return text;
}

template <class Tokeniser>
void tokenise_all(benchmark::State &state)
{
    juce::CodeDocument document;
    document.replaceAllContent(script_of(1 << 20));
    Tokeniser tokeniser;
    for (auto _ : state) {
        juce::CodeDocument::Iterator source(document);
        long tokens = 0;
        // The end of the text is a token of no characters.
        for (int at = -1; source.getPosition() != at; ++tokens) {
            at = source.getPosition();
            benchmark::DoNotOptimize(tokeniser.readNextToken(source));
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document.getNumCharacters());
}

void BM_TokeniseScriptMegabyte(benchmark::State &state) { tokenise_all<vorl::views::JSCodeTokeniser>(state); }
void BM_TokeniseScriptMegabyteToolkitCpp(benchmark::State &state) { tokenise_all<juce::CPlusPlusCodeTokeniser>(state); }

template <class Editor>
void type_into_long_script(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::CodeDocument document;
    document.replaceAllContent(script_of_lines(10000));
    vorl::views::JSCodeTokeniser tokeniser;
    auto editor = std::make_unique<Editor>(document, &tokeniser);
    editor->setSize(800, 600);
    editor->moveCaretTo(juce::CodeDocument::Position(document, 5000, 8), false);
    juce::Image image(juce::Image::ARGB, 800, 600, true);
    const juce::KeyPress key('7', juce::ModifierKeys(), '7'), back(juce::KeyPress::backspaceKey);
    bool typing = true;
    for (auto _ : state) {
        editor->keyPressed(typing ? key : back);
        typing = !typing;
        juce::Graphics g(image);
        editor->paintEntireComponent(g, true);
    }
}

void BM_TypeIntoTenThousandLines(benchmark::State &state)
{
    type_into_long_script<vorl::views::JedCodeEditorComponent>(state);
}
void BM_TypeIntoTenThousandLinesToolkitEditor(benchmark::State &state)
{
    type_into_long_script<juce::CodeEditorComponent>(state);
}

BENCHMARK(BM_TokeniseScriptMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokeniseScriptMegabyteToolkitCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeIntoTenThousandLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeIntoTenThousandLinesToolkitEditor)->Unit(benchmark::kMicrosecond);

}  // namespace
