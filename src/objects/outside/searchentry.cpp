// searchentry.cpp: the search field box, its editor component per view and the notification of each
// change of its text.
#include "objects/outside/searchentry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Keeps the text of a search field in the box and mirrors it in a JUCE text editor made for each
// new view. Typing runs the editor's onTextChange, which stores the new symbol in the box and then
// notifies; "set" goes the other way, from box to editor, with the change message switched off.
// The box keeps only a weak pointer to the newest editor, because the view that receives the
// component owns it. The class has to be registered before a box can be made.
class SearchEntryEditor;

struct t_searchentry {
    t_jbox box;
    symbol *text;
    symbol *emptytext;
    symbol *searchtype;
    long indent;
    char deboss;
    char has_history_popup;
    // The editor of the box's last view; the view owns it, so it reads null once that has gone.
    juce::Component::SafePointer<SearchEntryEditor> *editor;
};

void tell(t_searchentry *x) { object_notify(x, gensym("searchtext"), x->text); }

class SearchEntryEditor : public juce::TextEditor {
public:
    // Placeholder, indent and font size are read from the owner once, here; a later change of them
    // does not reach an editor that already exists.
    explicit SearchEntryEditor(t_searchentry *owner) : owner(owner)
    {
        setMultiLine(false);
        setReturnKeyStartsNewLine(false);
        setTextToShowWhenEmpty(juce::String::fromUTF8(owner->emptytext->name), juce::Colours::grey);
        setIndents(static_cast<int>(owner->indent), 3);
        // A font size of zero or less falls back to 12.
        setFont(juce::Font(static_cast<float>(jbox_get_fontsize(&owner->box) > 0 ? jbox_get_fontsize(&owner->box) : 12)));
        setText(juce::String::fromUTF8(owner->text->name), false);
        onTextChange = [this] {
            // The box takes the new text before tell runs, since tell sends x->text as its data;
            // in the other order listeners would receive the previous text.
            this->owner->text = gensym(getText().toRawUTF8());
            tell(this->owner);
        };
    }

private:
    t_searchentry *owner;
};

// Null before the first view has been made, and again once that editor has been destroyed, so
// callers must test the result.
SearchEntryEditor *shown(t_searchentry *x) { return x->editor ? x->editor->getComponent() : nullptr; }

vorlclass *s_class = nullptr;

void *searchentry_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !s_class)
        return nullptr;
    auto *x = static_cast<t_searchentry *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->text = _common_symbols->s_empty;
    x->emptytext = _common_symbols->s_empty;
    x->searchtype = _common_symbols->s_empty;
    x->indent = 3;
    x->deboss = 0;
    x->has_history_popup = 0;
    // Has to exist before a view can arrive: searchentry_newpatcherview assigns through this
    // pointer without testing it.
    x->editor = new juce::Component::SafePointer<SearchEntryEditor>();
    if (jbox_new(&x->box, BOXF_NOFRAME, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Runs after the defaults above, so values saved in the dictionary replace them and attributes
    // without an entry keep theirs.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void searchentry_free(t_searchentry *x)
{
    jbox_free(&x->box);
    // Frees the weak pointer alone, not the editor it may still refer to.
    delete x->editor;
}

void searchentry_newpatcherview(t_searchentry *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    auto *made = new SearchEntryEditor(x);
    made->setVisible(true);
    *x->editor = made;
    if (view && zgetfn(view, setcontainedcomponent))
        object_method(view, setcontainedcomponent, x, made);
}

void searchentry_nothing(t_searchentry *, object *) {}

void searchentry_notify(t_searchentry *x, symbol *s, symbol *message, void *sender, void *data)
{
    jbox_notify(&x->box, s, message, sender, data);
}

// The text shown anew, no one told: the owner of the field already knows it.
void searchentry_set(t_searchentry *x, symbol *, long argc, atom *argv)
{
    // Only the first atom counts, and only as a symbol: "set foo bar" shows "foo", while "set 12"
    // or a bare "set" empties the field.
    x->text = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    if (SearchEntryEditor *e = shown(x))
        e->setText(juce::String::fromUTF8(x->text->name), false);
}

}  // namespace

void searchentry_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("searchentry", as_method(searchentry_new), as_method(searchentry_free),
                             sizeof(t_searchentry), nullptr, AT_VARARGS, 0);
    // Makes the constructor receive its arguments as a dictionary, which searchentry_new requires.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, BOXF_FONTATTRS);
    class_addmethod(c, as_method(searchentry_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    // Nothing needs undoing here when a view goes, because the SafePointer clears itself with the
    // editor.
    for (const char *nothing : {"freepatcherview", "patcherview_vis", "patcherview_invis"})
        class_addmethod(c, as_method(searchentry_nothing), nothing, AT_DIRECT, 0);
    class_addmethod(c, as_method(searchentry_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(searchentry_set), "set", AT_VARARGS, 0);
    const auto offset_attr = [c](const char *name, symbol *type, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    };
    offset_attr("emptytext", _common_symbols->s_symbol, offsetof(t_searchentry, emptytext));
    offset_attr("searchtype", _common_symbols->s_symbol, offsetof(t_searchentry, searchtype));
    offset_attr("indent", _common_symbols->s_long, offsetof(t_searchentry, indent));
    offset_attr("deboss", _common_symbols->s_char, offsetof(t_searchentry, deboss));
    offset_attr("has_history_popup", _common_symbols->s_char, offsetof(t_searchentry, has_history_popup));
    class_register(_common_symbols->s_box, c);
    s_class = c;
}
