// jed_view.cpp: the syntax of a text editor window's text (the owner's answer, else its file name's
// suffix), the view rebuilt when it changes, the window's font, and its title.
#include <juce_gui_extra/juce_gui_extra.h>

#include "views/texteditor/jed_object.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/fileformat.h"
#include "vorl/jfont.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Both are interned symbols, so a lookup compares pointers, not characters.
struct SyntaxPair {
    symbol *extension;
    symbol *syntax;
};
SyntaxPair s_jed_syntax[32];
// Also tells jed_initsyntax that the table is filled, which makes a second call harmless.
int s_jed_syntax_count = 0;

}  // namespace

void jed_initsyntax()
{
    if (s_jed_syntax_count)
        return;
    static const char *const pairs[][2] = {{".cp", ".cpp"},    {".cpp", ".cpp"},   {".js", ".js"},
                                           {".mjs", ".js"},    {".lua", ".lua"},   {".joxaexpr", ".joxaexpr"},
                                           {".json", ".json"}, {".coll", ".coll"}, {".pqs", ".pqs"},
                                           {".pqp", ".pqp"}};
    // The loop does not check the table's size, so the list of pairs must stay within its 32
    // slots.
    for (const auto &p : pairs)
        s_jed_syntax[s_jed_syntax_count++] = {gensym(p[0]), gensym(p[1])};
}

// Needs jed_initsyntax to have run: with an empty table every file name gives the empty symbol
// unless the owner answers.
symbol *jed_getsyntax(t_jed *x)
{
    static symbol *const getsyntax = gensym("getsyntax");
    if (x->owner && zgetfn(x->owner, getsyntax)) {
        // The owner answers by writing through this pointer; leaving it null hands the choice to
        // the file name.
        symbol *answer = nullptr;
        object_method(x->owner, getsyntax, &answer, x);
        if (answer)
            return answer;
    }
    if (jed_is_empty(x->filename))
        return _common_symbols->s_empty;
    char suffix[VORL_PATH_CHARS] = {};
    fileformat_suffix(x->filename->name, suffix);
    symbol *extension = gensym(suffix);
    // A suffix ".mjs" finds the pair whose syntax is ".js"; a suffix not in the table ends at the
    // empty symbol.
    for (int i = 0; i < s_jed_syntax_count; ++i)
        if (s_jed_syntax[i].extension == extension)
            return s_jed_syntax[i].syntax;
    return _common_symbols->s_empty;
}

void jed_setfont(t_jed *x)
{
    if (x->editor) {
        int style = juce::Font::plain;
        // Face 1 is bold, 2 is italic and 3 is both; other values stay plain.
        if (x->fontface == 1 || x->fontface == 3)
            style |= juce::Font::bold;
        if (x->fontface == 2 || x->fontface == 3)
            style |= juce::Font::italic;
        juce::Font font(juce::String::fromUTF8(x->fontname->name), 12.0f, style);
        // The height of 12 above is only a start and is replaced here: size 12 at a font scale of
        // 1.5 gives 18 points.
        font = font.withPointHeight(static_cast<float>(x->fontsize * jgraphics_getfontscale()));
        jed_tell_editor(x, "setfont", &font);
    }
    // Kept as the defaults even when there is no editor to show the font.
    s_jed_default_fontsize = x->fontsize;
    s_jed_default_fontname = x->fontname;
}

// The view again, for the syntax now: the text, font and error marks carried over.
void jed_reconstructeditor(t_jed *x)
{
    if (!x->editor)
        return;
    // Taken before the rebuild, which would otherwise lose the text. The buffer belongs to this
    // function and is freed once the new view has it.
    auto *text = static_cast<char *>(jed_tell_editor(x, "gettext"));
    // Stored before the rebuild; jed_syntaxmaybechanged later compares against this value.
    x->syntax = jed_getsyntax(x);
    jed_tell_editor(x, "reconstructeditor");
    jed_setfont(x);
    jed_tell_editor(x, "settext", text ? text : "");
    sysmem_freeptr(text);
    for (long i = 0, n = linklist_getsize(x->errors); i < n; ++i)
        jed_tell_editor(x, "addannotation", linklist_getindex(x->errors, i));
}

// A file name whose syntax differs from the view's rebuilds the view.
void jed_syntaxmaybechanged(t_jed *x)
{
    if (jed_getsyntax(x) != x->syntax)
        jed_reconstructeditor(x);
}

// The caller names the field to change, and a null value is stored as the empty symbol so that the
// field never becomes null here.
void jed_set_title_symbol(t_jed *x, symbol **field, symbol *value)
{
    *field = value ? value : _common_symbols->s_empty;
    jed_tell_editor(x, "updatetitle");
    object *window = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    if (window)
        if (auto *shown = reinterpret_cast<_jwind *>(window)->component)
            shown->updateTitle();
    // The new title may have a remembered place, and the window moves there. jed_saveto therefore
    // saves the current place under the new name first, so that saving does not make the window
    // jump to an older one.
    jed_restorewindowlocation(x);
}

}  // namespace vorl::views
