// jed_juce_editor.cpp: the messages of the toolkit text editor implementation. The window object of the
// text window asks the text window for its component, title and dirty state, which the text window asks
// here in turn.
#include "views/texteditor/jed_juce_editor.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/texteditor/jed_frame_component.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::JedFrameComponent;
using vorl::views::JedTextEditor;

// One implementation object per text window. It owns window and frame, which jje_free releases,
// and only refers to textwindow and owner. The text editor belongs to the frame, and the pointer
// to it here has to be renewed whenever the frame rebuilds its components.
struct t_jed_juce_editor {
    // Has to stay first: pointers to the object header and to this record are cast into each
    // other.
    object ob;
    object *textwindow;
    object *owner;
    object *window;
    JedFrameComponent *frame;
    JedTextEditor *texteditor;
};

// Null until the class is registered; it also serves to recognise objects of this class.
vorlclass *g_jje_class = nullptr;

// Goes through texteditor at each call, so it follows a rebuilt view. The reference should not be
// kept across "reconstructeditor".
vorl::views::JedCodeEditorComponent &code(t_jed_juce_editor *x) { return x->texteditor->getEditor(); }
juce::CodeDocument &document(t_jed_juce_editor *x) { return x->texteditor->getDocument(); }

void *jje_make(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_jed_juce_editor *>(object_alloc(g_jje_class));
    if (!x)
        return nullptr;
    // The arguments are the text window and the owner, in that order; a missing one becomes null.
    x->textwindow = argc > 0 ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    x->owner = argc > 1 ? static_cast<object *>(atom_getobj(argv + 1)) : nullptr;
    x->frame = new JedFrameComponent(x->textwindow);
    x->frame->makeEditorComponents();
    // Setting the size lays out the components just made, so this comes after
    // makeEditorComponents.
    x->frame->setSize(640, 480);
    x->texteditor = &x->frame->getTextEditor();
    atom a;
    atom_setobj(&a, x->textwindow);
    // The window is made for the text window, not for this object, and comes last because the view
    // it will ask for must exist by then.
    x->window = object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a);
    return x;
}

void jje_free(t_jed_juce_editor *x)
{
    // The window lets go of the view before the view goes.
    if (x->window)
        object_free(x->window);
    x->window = nullptr;
    // This also destroys the text editor, which is why the pointer to it is cleared with the
    // frame's.
    delete x->frame;
    x->frame = nullptr;
    x->texteditor = nullptr;
}

long jje_getrect(t_jed_juce_editor *x, t_rect *r)
{
    return x->window ? reinterpret_cast<long>(object_method(x->window, gensym("getrect"), r)) : 0;
}

long jje_setrect(t_jed_juce_editor *x, t_rect *r)
{
    return x->window ? reinterpret_cast<long>(object_method(x->window, gensym("setrect"), r)) : 0;
}

void jje_vis(t_jed_juce_editor *x)
{
    if (x->window)
        object_method(x->window, _common_symbols->s_vis);
    // Keyboard focus can only be taken by a component that is on the screen, so it is tried after
    // the window was told to show.
    if (code(x).isShowing())
        code(x).grabKeyboardFocus();
}

void jje_invis(t_jed_juce_editor *x)
{
    if (x->window)
        object_method(x->window, gensym("invis"));
}

void jje_normalize(t_jed_juce_editor *x) { x->texteditor->normalize(); }

void jje_setnewlinechars(t_jed_juce_editor *x, const char *chars)
{
    // Without characters, lines end in a plain newline.
    document(x).setNewLineCharacters(juce::String::fromUTF8(chars ? chars : "\n"));
}

void jje_settext(t_jed_juce_editor *x, const char *text)
{
    x->texteditor->setText(juce::String::fromUTF8(text ? text : ""), true);
}

char *jje_gettext(t_jed_juce_editor *x)
{
    const std::string text = document(x).getAllContent().toStdString();
    // The extra zeroed byte ends the string, and the size counts UTF-8 bytes, not characters: a
    // text of one "é" takes 2 bytes and a block of 3. The receiver has to free the block; it is
    // null when memory runs out.
    auto *block = static_cast<char *>(sysmem_newptrclear(text.size() + 1));
    if (block)
        std::memcpy(block, text.data(), text.size());
    return block;
}

void jje_inserttext(t_jed_juce_editor *x, const char *text)
{
    // Replaces the selection when there is one.
    code(x).insertTextAtCaret(juce::String::fromUTF8(text ? text : ""));
}

void jje_clearerrors(t_jed_juce_editor *x) { x->texteditor->getAnnotationComponent().clearAnnotations(); }

void jje_addannotation(t_jed_juce_editor *x, _dictionary *record)
{
    vorl::views::annotation_component_add_annotation_to_editor(x->texteditor->getAnnotationComponent(), record);
}

void jje_reconstructeditor(t_jed_juce_editor *x)
{
    // Detaches everything that listens to the old code editor before it is destroyed.
    code(x).removeAllChangeListeners();
    x->frame->makeEditorComponents();
    // The frame's size has not changed, so nothing else would give the new components their
    // bounds.
    x->frame->resized();
    // The old text editor is gone by now. The new one starts without the old text, font and marks,
    // which the text window has to send again.
    x->texteditor = &x->frame->getTextEditor();
}

void jje_updatecolors(t_jed_juce_editor *x) { x->texteditor->getEditor().updateColors(); }
void jje_errorstatuschanged(t_jed_juce_editor *x) { x->frame->getStatusLine().repaint(); }

void jje_wclose(t_jed_juce_editor *x)
{
    if (x->window)
        object_method(x->window, _common_symbols->s_close);
}

void jje_setsavepoint(t_jed_juce_editor *x)
{
    document(x).setSavePoint();
    // Setting a save point does not notify the document's listeners, so the text editor is told
    // directly that its state may have changed.
    x->texteditor->codeDocumentChanged();
}

void jje_selectline(t_jed_juce_editor *x, long n)
{
    // Lines come in counted from 1 and the document counts from 0: 12 becomes 11, and 0 or less
    // selects the first line.
    const int line = n > 0 ? static_cast<int>(n - 1) : 0;
    code(x).moveCaretTo(juce::CodeDocument::Position(document(x), line, 0), false);
    // The second move extends the selection from column 0. Column 1000 is clipped to the line's
    // end, so a longer line is selected only up to there.
    code(x).moveCaretTo(juce::CodeDocument::Position(document(x), line, 1000), true);
    code(x).scrollToKeepCaretOnScreen();
}

void jje_windsave(t_jed_juce_editor *x)
{
    static symbol *const windsave = gensym("windsave");
    // A null answer from the owner means it has dealt with the save, and any other answer lets the
    // window save. The method is looked up first so that an owner without one is not taken for an
    // owner that saved.
    if (x->owner && zgetfn(x->owner, windsave) && object_method(x->owner, windsave, x->owner, x->textwindow) == nullptr)
        return;
    if (x->window)
        object_method(x->window, gensym("save"));
}

void jje_windsaveas(t_jed_juce_editor *x)
{
    if (x->window)
        object_method(x->window, gensym("saveas"));
}

void jje_updatetitle(t_jed_juce_editor *) {}

void jje_setfont(t_jed_juce_editor *x, juce::Font *font)
{
    if (font)
        code(x).setFont(*font);
}

// From a to b (the end; an end before the start selects nothing).
void jje_scroll(t_jed_juce_editor *x, long a, long b)
{
    // For example -3 and 5 select 0 to 5, while 8 and 2 give an empty selection at 8.
    const int start = static_cast<int>(std::max(0L, a));
    code(x).setHighlightedRegion({start, std::max(start, static_cast<int>(b))});
}

void jje_find(t_jed_juce_editor *x)
{
    vorl::views::FindComponent &bar = x->frame->getFindBar();
    bar.setVisible(true);
    bar.activateFind(true);
    // Showing the bar does not change the frame's size, so the layout is run by hand to move the
    // code down.
    x->frame->resized();
}

// Selects the found text and moves the keyboard from the find bar to the code, if that is on the
// screen.
void select_hit(t_jed_juce_editor *x, int at, int length)
{
    code(x).setHighlightedRegion({at, at + length});
    if (code(x).isShowing())
        code(x).grabKeyboardFocus();
}

void jje_findnext(t_jed_juce_editor *x)
{
    const juce::String search = x->frame->getFindBar().getFindText();
    if (search.isEmpty())
        return;
    const juce::String text = document(x).getAllContent();
    const juce::Range<int> selection = code(x).getHighlightedRegion();
    // Starting at the selection's end keeps the current hit from being found again. In "abcabc"
    // with the first "abc" selected, the search starts at 3 and finds 3.
    const int from = selection.isEmpty() ? code(x).getCaretPos().getPosition() : selection.getEnd();
    int at = text.indexOfIgnoreCase(from, search);
    // Past the last hit the search goes on from the top: with the second "abc" selected it starts
    // at 6, finds nothing, and then finds 0.
    if (at < 0)
        at = text.indexOfIgnoreCase(0, search);
    if (at >= 0)
        select_hit(x, at, search.length());
}

// The start of the last occurrence that starts before the limit, or -1.
int last_before(const juce::String &text, const juce::String &search, int limit)
{
    int found = -1;
    // Each search starts one character after the last hit, so overlapping hits count: "aa" in
    // "aaaa" with limit 2 gives 1. The search text must not be empty, which both callers of this
    // loop rule out.
    for (int at = text.indexOfIgnoreCase(0, search); at >= 0 && at < limit; at = text.indexOfIgnoreCase(at + 1, search))
        found = at;
    return found;
}

void jje_findprev(t_jed_juce_editor *x)
{
    const juce::String search = x->frame->getFindBar().getFindText();
    if (search.isEmpty())
        return;
    const juce::String text = document(x).getAllContent();
    const juce::Range<int> selection = code(x).getHighlightedRegion();
    // The selection's start is the limit, so the current hit itself is excluded.
    const int from = selection.isEmpty() ? code(x).getCaretPos().getPosition() : selection.getStart();
    int at = last_before(text, search, from);
    // Nothing before the limit means going round to the last hit. The length plus one is beyond
    // any start, so the whole text counts: in "abcabc" with the first "abc" selected this finds 3.
    if (at < 0)
        at = last_before(text, search, text.length() + 1);
    if (at >= 0)
        select_hit(x, at, search.length());
}

void jje_finddone(t_jed_juce_editor *x)
{
    x->frame->getFindBar().setVisible(false);
    // Gives the bar's space back to the code.
    x->frame->resized();
}

void jje_cut(t_jed_juce_editor *x) { code(x).cutToClipboard(); }
void jje_copy(t_jed_juce_editor *x) { code(x).copyToClipboard(); }
void jje_paste(t_jed_juce_editor *x) { x->texteditor->getEditor().handlePaste(); }
// Deletes the selection or, without one, the character after the caret. The menu's "clr" is
// enabled only with a selection, but the message itself has no such test.
void jje_clear(t_jed_juce_editor *x) { code(x).deleteForwards(false); }
void jje_selectall(t_jed_juce_editor *x) { code(x).setHighlightedRegion({0, document(x).getNumCharacters()}); }
void jje_undo(t_jed_juce_editor *x) { code(x).undo(); }
void jje_redo(t_jed_juce_editor *x) { code(x).redo(); }
long jje_undo_enable(t_jed_juce_editor *x) { return document(x).getUndoManager().canUndo() ? 1 : 0; }
long jje_redo_enable(t_jed_juce_editor *x) { return document(x).getUndoManager().canRedo() ? 1 : 0; }
long jje_copy_enable(t_jed_juce_editor *x) { return code(x).getHighlightedRegion().isEmpty() ? 0 : 1; }
// Either of the two bits is enough: a value of 6 shares bit 4 with the mask and enables pasting, a
// value of 2 does not.
long jje_paste_enable(t_jed_juce_editor *) { return (jclipboard_datatypes() & (1 | 4)) != 0 ? 1 : 0; }
long jje_selectall_enable(t_jed_juce_editor *) { return 1; }

void *jje_getcomponent(t_jed_juce_editor *x, juce::Component **out)
{
    // The view is given both through the pointer, if there is one, and as the answer. It still
    // belongs to this object, and it stays the same when the editor inside is rebuilt.
    if (out)
        *out = x->frame;
    return x->frame;
}

long jje_getwind(t_jed_juce_editor *x, void *, long *argc, atom **argv)
{
    return vorl::patcher::out_object(x->window, argc, argv);
}

}  // namespace

void jed_juce_editor_initclass()
{
    if (g_jje_class)
        return;
    // The window it makes.
    jwind_initclass();
    using vorl::as_method;
    vorlclass *c = class_new("jed_juce_editor", as_method(jje_make), as_method(jje_free), sizeof(t_jed_juce_editor),
                             nullptr, AT_VARARGS, 0);
    // The names are what others send: the menu commands use those from "cut" to
    // "selectall_enable", "find" and the saves by name, so a renamed entry must be renamed there
    // too.
    const struct {
        method m;
        const char *name;
    } messages[] = {
        {as_method(jje_getrect), "getrect"},
        {as_method(jje_setrect), "setrect"},
        {as_method(jje_vis), "vis"},
        {as_method(jje_invis), "invis"},
        {as_method(jje_normalize), "normalize"},
        {as_method(jje_setnewlinechars), "setnewlinechars"},
        {as_method(jje_settext), "settext"},
        {as_method(jje_gettext), "gettext"},
        {as_method(jje_inserttext), "inserttext"},
        {as_method(jje_clearerrors), "clearerrors"},
        {as_method(jje_addannotation), "addannotation"},
        {as_method(jje_reconstructeditor), "reconstructeditor"},
        {as_method(jje_updatecolors), "updatecolors"},
        {as_method(jje_errorstatuschanged), "errorstatuschanged"},
        {as_method(jje_wclose), "wclose"},
        {as_method(jje_setsavepoint), "setsavepoint"},
        {as_method(jje_selectline), "selectline"},
        {as_method(jje_windsave), "windsave"},
        {as_method(jje_windsaveas), "windsaveas"},
        {as_method(jje_updatetitle), "updatetitle"},
        {as_method(jje_setfont), "setfont"},
        {as_method(jje_scroll), "scroll"},
        {as_method(jje_find), "find"},
        {as_method(jje_findnext), "findnext"},
        {as_method(jje_findprev), "findprev"},
        {as_method(jje_finddone), "finddone"},
        {as_method(jje_cut), "cut"},
        {as_method(jje_copy), "copy"},
        {as_method(jje_paste), "paste"},
        {as_method(jje_clear), "clear"},
        {as_method(jje_selectall), "selectall"},
        {as_method(jje_undo), "undo"},
        {as_method(jje_redo), "redo"},
        {as_method(jje_undo_enable), "undo_enable"},
        {as_method(jje_redo_enable), "redo_enable"},
        {as_method(jje_copy_enable), "copy_enable"},
        {as_method(jje_paste_enable), "paste_enable"},
        {as_method(jje_selectall_enable), "selectall_enable"},
        {as_method(jje_getcomponent), "getcomponent"},
    };
    for (const auto &m : messages)
        class_addmethod(c, m.m, m.name, AT_DIRECT, 0);
    // Read-only, with no setter. The menu commands get the window through it, to ask about the
    // external editor and to send "showinfinder".
    class_addattr(
        c, static_cast<object *>(attribute_new("wind", _common_symbols->s_object, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                                               as_method(jje_getwind), nullptr)));
    class_register(_common_symbols->s_nobox, c);
    // Set last, so the test at the top holds only once the class is complete and registered.
    g_jje_class = c;
}

object *jed_juce_editor_new(object *textwindow, object *owner)
{
    // Registers the class on first use, so callers need no set-up of their own.
    jed_juce_editor_initclass();
    atom a[2];
    atom_setobj(a, textwindow);
    atom_setobj(a + 1, owner);
    return object_new_typed(_common_symbols->s_nobox, gensym("jed_juce_editor"), 2, a);
}

JedFrameComponent *jed_juce_editor_frame(object *editor)
{
    // Comparing the class comes before the cast, because only a record of this class has a frame
    // to read. Before registration the answer is null for any object.
    return g_jje_class && editor && object_class(editor) == g_jje_class
               ? reinterpret_cast<t_jed_juce_editor *>(editor)->frame
               : nullptr;
}
