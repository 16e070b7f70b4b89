// jed.cpp: the text editor window object: a document window holding a multi-line text editor, made
// and shown by the object, which keeps the title and the file on the window. A text given without its
// encoding is read as UTF-8 when it is valid UTF-8, else as Mac Roman; a text that is binary, or not
// UTF-8 once converted, is refused and the window keeps what it showed.
#include "views/texteditor/jed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <set>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/glue/patcherview_juce.h"
#include "vorl/attribute.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

class JedWindow;

struct t_jed {
    object ob;
    object *owner;
    symbol *filename;  // the empty symbol when the text has no file
    symbol *title;     // the empty symbol when the window is titled by its file name
    short path;        // the file's folder, 0 without a file
    JedWindow *window;  // owned
};

vorlclass *g_class = nullptr;

class JedWindow final : public juce::DocumentWindow {
public:
    explicit JedWindow(t_jed *x)
        : juce::DocumentWindow("", juce::Colours::white, juce::DocumentWindow::closeButton, false), owner(x)
    {
        editor.setMultiLine(true, true);
        editor.setReturnKeyStartsNewLine(true);
        editor.setScrollbarsShown(true);
        editor.setSize(640, 480);
        setContentNonOwned(&editor, true);
        setResizable(true, false);
        // Without a display there is no screen to centre on: the window keeps its size and never shows.
        if (vorl::views::has_display())
            centreWithSize(640, 480);
        else
            setSize(640, 480);
    }
    ~JedWindow() override { clearContentComponent(); }

    void closeButtonPressed() override
    {
        setVisible(false);
        // An editor without an owner is the window's alone: it goes once the toolkit is done with the click.
        if (!owner->owner) {
            t_jed *x = owner;
            juce::Component::SafePointer<JedWindow> alive(this);
            juce::MessageManager::callAsync([x, alive] {
                if (alive)
                    object_free(&x->ob);
            });
        }
    }

    juce::TextEditor editor;

private:
    t_jed *owner;
};

// The editors without an owner, which only their windows close: those still open go at quit.
std::set<t_jed *> &ownerless()
{
    static std::set<t_jed *> editors;
    return editors;
}

void *jed_make(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_jed *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    x->filename = _common_symbols->s_empty;
    x->title = _common_symbols->s_empty;
    x->path = 0;
    x->window = new JedWindow(x);
    if (!x->owner)
        ownerless().insert(x);
    static symbol *const base = gensym("jed");
    object_register_unique(_common_symbols->s_nobox, base, &x->ob);
    return x;
}

void jed_free(t_jed *x)
{
    ownerless().erase(x);
    delete x->window;
    x->window = nullptr;
}

// The title shown: the title when there is one, else the file name.
symbol *shown_title(t_jed *x) { return x->title != _common_symbols->s_empty ? x->title : x->filename; }

void update_title(t_jed *x)
{
    if (x->window)
        x->window->setName(juce::String::fromUTF8(shown_title(x)->name));
}

// The text of length bytes (0: up to its terminator) as UTF-8 for the editor, handed to show: 0, -1
// without a window, the conversion's error, or -1 for a text that cannot be shown.
template <class Show>
long jed_taketext(t_jed *x, const char *text, long length, symbol *encoding, Show show)
{
    if (!text)
        return -1;
    const long size = length > 0 ? length : static_cast<long>(std::strlen(text));
    if (!encoding)
        encoding = charset_isvalidutf8(text, size, nullptr) ? _common_symbols->s_utf_8 : _common_symbols->s_macroman;
    if (!x->window)
        return -1;
    const char *utf8 = text;
    long utf8_size = size;
    char *converted = nullptr;
    if (encoding != _common_symbols->s_utf_8) {
        if (const long err = charset_convert(encoding, text, size, _common_symbols->s_utf_8, &converted, &utf8_size))
            return err;
        utf8 = converted;
    }
    long result = 0;
    static symbol *const binary = gensym("binary");
    if (charset_whichencoding(utf8, utf8_size, nullptr) != binary && charset_isvalidutf8(utf8, utf8_size, nullptr)) {
        show(juce::String::fromUTF8(utf8, static_cast<int>(utf8_size)));
    } else {
        object_error(x->owner ? x->owner : &x->ob, "invalid text data, could not display in editor window");
        result = -1;
    }
    sysmem_freeptr(converted);
    return result;
}

long jed_settextwithlength(t_jed *x, const char *text, long length, symbol *encoding)
{
    return jed_taketext(x, text, length, encoding, [x](const juce::String &t) { x->window->editor.setText(t, false); });
}

long jed_settext(t_jed *x, const char *text, symbol *encoding) { return jed_settextwithlength(x, text, 0, encoding); }

// The text put in at the caret, as typing would.
long jed_inserttext(t_jed *x, const char *text, symbol *encoding)
{
    return jed_taketext(x, text, 0, encoding, [x](const juce::String &t) { x->window->editor.insertTextAtCaret(t); });
}

// A new block holding the whole text as UTF-8, for the caller to free with sysmem_freeptr: 0, or -1
// without a window (the block then empty).
long jed_gettext(t_jed *x, char **text)
{
    if (!text)
        return -1;
    const std::string shown = x->window ? x->window->editor.getText().toStdString() : std::string();
    *text = static_cast<char *>(sysmem_newptr(static_cast<long>(shown.size()) + 1));
    if (*text)
        std::copy(shown.c_str(), shown.c_str() + shown.size() + 1, *text);
    return x->window ? 0 : -1;
}

void jed_vis(t_jed *x)
{
    if (x->window && vorl::views::has_display()) {
        if (!x->window->isOnDesktop())
            x->window->addToDesktop();
        x->window->setVisible(true);
        x->window->toFront(false);
    }
}

void jed_invis(t_jed *x)
{
    if (x->window)
        x->window->setVisible(false);
}

void jed_wclose(t_jed *x) { object_free(&x->ob); }

// "filename" (name, path): the text's file, which also titles the window.
long jed_filename(t_jed *x, const char *name, long path)
{
    x->filename = gensym(name ? name : "");
    x->path = static_cast<short>(path);
    x->title = x->filename;
    update_title(x);
    return 0;
}

long jed_settitle(t_jed *x, void *, long argc, atom *argv)
{
    x->title = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    update_title(x);
    return 0;
}

long jed_gettitle(t_jed *x, void *, long *argc, atom **argv)
{
    return vorl::patcher::out_symbol(shown_title(x), argc, argv);
}

long jed_setfilename(t_jed *x, void *, long argc, atom *argv)
{
    x->filename = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    update_title(x);
    return 0;
}

// The file's whole path name when its folder is a registered one, else the bare file name.
long jed_getfilepath(t_jed *x, void *, long *argc, atom **argv)
{
    char name[VORL_PATH_CHARS] = {};
    const bool registered = x->path < 0 && x->filename != _common_symbols->s_empty;
    if (registered && path_topathname(x->path, x->filename->name, name) == 0)
        return vorl::patcher::out_symbol(gensym(name), argc, argv);
    return vorl::patcher::out_symbol(x->filename, argc, argv);
}

}  // namespace

void jed_initclass()
{
    if (g_class || class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jed))
        return;
    using vorl::as_method;
    vorlclass *c = class_new("jed", as_method(jed_make), as_method(jed_free), sizeof(t_jed), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(jed_settext), "settext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_settextwithlength), "settextwithlength", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_inserttext), "inserttext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_gettext), "gettext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_filename), "filename", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_vis), "vis", 0);
    // With no external editor to hand texts to, opening the window shows it.
    class_addmethod(c, as_method(jed_vis), "openwindow", 0);
    class_addmethod(c, as_method(jed_invis), "invis", 0);
    class_addmethod(c, as_method(jed_wclose), "wclose", 0);
    symbol *const sym = _common_symbols->s_symbol;
    class_addattr(c, static_cast<object *>(attr_offset_new("title", sym, 0, as_method(jed_gettitle),
                                                           as_method(jed_settitle), offsetof(t_jed, title))));
    class_addattr(c, static_cast<object *>(attr_offset_new("filename", sym, 0, nullptr, as_method(jed_setfilename),
                                                           offsetof(t_jed, filename))));
    class_addattr(c, static_cast<object *>(attribute_new("filepath", sym, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                                                         as_method(jed_getfilepath), nullptr)));
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}

void jed_freeownerless()
{
    while (!ownerless().empty())
        object_free(&(*ownerless().begin())->ob);
}

object *jed_new(object *owner, long flags)
{
    jed_initclass();
    atom a;
    atom_setobj(&a, owner);
    auto *x = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jed, owner ? 1 : 0, &a));
    if (x && !(flags & 1))
        object_method(x, _common_symbols->s_vis);
    return x;
}

namespace vorl::views {

std::string jed_text(object *editor)
{
    char *text = nullptr;
    object_method(editor, gensym("gettext"), &text);
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    return out;
}

bool jed_isshowing(object *editor)
{
    return g_class && object_class(editor) == g_class && reinterpret_cast<t_jed *>(editor)->window &&
           reinterpret_cast<t_jed *>(editor)->window->isShowing();
}

}  // namespace vorl::views
