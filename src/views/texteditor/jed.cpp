// jed.cpp: the text editor window object: a document window holding a multi-line text editor, made
// and shown by the object, which keeps the title on the window. Encodings other than UTF-8 are shown as
// they are read as UTF-8.
#include "views/texteditor/jed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/base/method_cast.h"
#include "views/glue/patcherview_juce.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

class JedWindow;

struct t_jed {
    object ob;
    object *owner;
    symbol *title;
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
        centreWithSize(640, 480);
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

void *jed_make(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_jed *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    x->title = _common_symbols->s_empty;
    x->window = new JedWindow(x);
    static symbol *const base = gensym("jed");
    object_register_unique(_common_symbols->s_nobox, base, &x->ob);
    return x;
}

void jed_free(t_jed *x)
{
    delete x->window;
    x->window = nullptr;
}

long jed_settext(t_jed *x, const char *text, symbol *)
{
    if (!x->window || !text)
        return -1;
    x->window->editor.setText(juce::String::fromUTF8(text), false);
    return 0;
}

void jed_gettext(t_jed *x, long *size, char **text)
{
    const std::string shown = x->window ? x->window->editor.getText().toStdString() : std::string();
    *size = static_cast<long>(shown.size());
    *text = static_cast<char *>(sysmem_newptr(*size + 1));
    if (*text)
        std::copy(shown.c_str(), shown.c_str() + shown.size() + 1, *text);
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

long jed_settitle(t_jed *x, void *, long argc, atom *argv)
{
    x->title = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    if (x->window)
        x->window->setName(juce::String::fromUTF8(x->title->name));
    return 0;
}

}  // namespace

void jed_initclass()
{
    if (g_class || class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jed))
        return;
    using vorl::as_method;
    vorlclass *c = class_new("jed", as_method(jed_make), as_method(jed_free), sizeof(t_jed), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(jed_settext), "settext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_gettext), "gettext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jed_vis), "vis", 0);
    class_addmethod(c, as_method(jed_invis), "invis", 0);
    class_addmethod(c, as_method(jed_wclose), "wclose", 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("title", _common_symbols->s_symbol, 0, nullptr,
                                                           as_method(jed_settitle), offsetof(t_jed, title))));
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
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
    long size = 0;
    char *text = nullptr;
    object_method(editor, gensym("gettext"), &size, &text);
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
