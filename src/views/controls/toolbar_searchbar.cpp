// toolbar_searchbar.cpp: the search field and its control class. The class's colour attribute is
// linked to the theme's search-field colours, so that setting it (as a change of theme does) makes the
// field take its colours again.
#include "views/controls/toolbar_searchbar.h"

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/jcolor.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The field is made in the initializer list because the body uses it from its first call,
// updateColors(), onwards. The same pointer is handed out by getField() for the control's
// "setsearchtext".
ToolbarSearchBarComponent::ToolbarSearchBarComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                                     t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition),
      field(std::make_unique<ClearableTextEditor>(true))
{
    updateColors();
    field->setHasClearButton(true);
    field->setHasMagnifyingGlass(true);
    addAndMakeVisible(*field);
    // The listener goes on the inner editor, which is what reports typing and Return. Both end in
    // performSearch(), with typing true for the first and false for the second.
    field->getEditor()->addListener(this);
    field->addClearableTextEditorListener(this);
    // Hovering the field still reaches the item (its highlight and caption).
    field->addMouseListener(this, true);
    // Symbols are unique, so comparing pointers is enough to tell the empty symbol. A missing
    // definition, a null extra and the empty symbol all leave the field without a hint text.
    if (definition && definition->extra && definition->extra != _common_symbols->s_empty)
        field->setEmptyText(juce::String::fromUTF8(definition->extra->name));
}

// The body runs before the unique_ptr member is destroyed, so the field and its editor still exist
// while this component takes itself off their lists.
ToolbarSearchBarComponent::~ToolbarSearchBarComponent()
{
    field->removeMouseListener(this);
    field->getEditor()->removeListener(this);
}

void ToolbarSearchBarComponent::updateColors()
{
    // Read once and used twice: the magnifying glass is drawn in the same colour as the text.
    const juce::Colour text = theme_colour("toolbar_searchbar_text");
    field->setBackgroundColour(theme_colour("toolbar_searchbar_background"));
    field->setTextColour(text);
    field->setHighlightBackgroundColour(theme_colour("toolbar_searchbar_hilite"));
    field->setEmptyTextColour(theme_colour("toolbar_searchbar_emptytext"));
    field->setMagnifyingGlassColour(text);
    field->repaint();
    repaint();
}

void ToolbarSearchBarComponent::enablementChanged()
{
    UiEventScope scope(UiEventKind::window);
    updateColors();
}

void ToolbarSearchBarComponent::resized()
{
    // Centres the field vertically at a fixed height: in a toolbar 30 high, y is 15 - 11 = 4 and
    // the field covers 4 to 26. With less than 22 the y turns negative and the field is cut off
    // above and below rather than shrunk.
    field->setBounds(0, getHeight() / 2 - kFieldHeight / 2, getWidth(), kFieldHeight);
}

void ToolbarSearchBarComponent::textEditorTextChanged(juce::TextEditor &) { performSearch(true); }

void ToolbarSearchBarComponent::textEditorReturnKeyPressed(juce::TextEditor &) { performSearch(false); }

// Goes through the control object rather than calling the search directly, so the choice between
// the owner's search and the file browser stays in toolbarsearchbar_performsearch.
void ToolbarSearchBarComponent::performSearch(bool typing)
{
    static symbol *const wantslivesearch = gensym("wantslivesearch"), *const performsearch = gensym("performsearch");
    object *controlObject = getOwner();
    if (!controlObject)
        return;
    if (typing) {
        // Both start as null, so a control that writes neither is treated as one without live
        // search. This keeps typing from opening a file browser at each keystroke, while Return
        // skips the question and searches in either case.
        object *searcher = nullptr;
        method search = nullptr;
        object_method(controlObject, wantslivesearch, &searcher, &search);
        // An owner without a search of its own does not search as the user types either.
        if (!searcher || !search)
            return;
    }
    // Kept in a local because toRawUTF8() points into the string's own storage, which has to last
    // until object_method returns.
    const juce::String text = field->getEditor()->getText();
    object_method(controlObject, performsearch, text.toRawUTF8());
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarSearchBarComponent;

// The common part comes first, so that the pointer from toolbarcontrol_new, which was given the
// size of the whole struct at registration, can be used as either type.
struct t_toolbarsearchbar {
    t_toolbarcontrol family;
    // The attribute is registered with the offset of this count as well as that of the values, so
    // the two fields belong together.
    long dummycolorcount;  // always 4
    double dummycolor[4];  // stored, never drawn: its setting re-applies the theme's colours
};

vorlclass *s_searchbar_class = nullptr;

symbol *sym_performsearch()
{
    static symbol *const s = gensym("performsearch");
    return s;
}

// The owner of the view the toolbar shows, which may search by itself.
object *view_owner(t_toolbarsearchbar *x)
{
    // Looked up anew at each call and not stored, since the toolbar's active view can change. No
    // item, no view or a view without the owner attribute all give null; the attribute's presence
    // is tested before it is read.
    object *view = x->family.item ? x->family.item->getActivePatcherview() : nullptr;
    return view && object_attr_get(view, _common_symbols->s_owner) ? object_attr_getobj(view, _common_symbols->s_owner)
                                                                     : nullptr;
}

void *toolbarsearchbar_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarsearchbar *>(vorl::views::toolbarcontrol_new(s_searchbar_class, item, control));
    if (!x)
        return nullptr;
    x->dummycolorcount = 4;
    // Each theme colour is linked to the one attribute, so a change of any of them runs
    // toolbarsearchbar_setdummycolor, and that makes the component read all its colours again.
    for (const char *theme : {"toolbar_enabled_off", "toolbar_searchbar_background", "toolbar_searchbar_text",
                              "toolbar_searchbar_hilite", "toolbar_searchbar_emptytext"})
        jcolor_linkcolor(&x->family.ob, gensym(theme), gensym("dummycolor"));
    return x;
}

void toolbarsearchbar_createcomponent(t_toolbarsearchbar *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new ToolbarSearchBarComponent(x->family.item, &x->family.ob, x->family.control), out);
}

long toolbarsearchbar_setdummycolor(t_toolbarsearchbar *x, void *, long ac, atom *av)
{
    // Fewer than four values leave the stored colour and the component as they were; values after
    // the fourth are ignored.
    if (ac < 4 || !av)
        return 0;
    for (int i = 0; i < 4; ++i)
        x->dummycolor[i] = atom_getfloat(av + i);
    // The attribute can be set before "createcomponent" has made a component; then only the values
    // are stored, and the component takes the theme's colours in its constructor.
    if (auto *component = static_cast<ToolbarSearchBarComponent *>(x->family.component))
        component->updateColors();
    return 0;
}

// Either out pointer may be null. The searcher is filled with the owner even if that has no
// "performsearch"; the caller therefore has to check the method too.
void toolbarsearchbar_wantslivesearch(t_toolbarsearchbar *x, object **searcher, method *search)
{
    object *owner = view_owner(x);
    if (searcher)
        *searcher = owner;
    if (search)
        *search = owner ? zgetfn(owner, sym_performsearch()) : nullptr;
}

// The owner searches when it can; otherwise the file browser opens on a search for the text.
void toolbarsearchbar_performsearch(t_toolbarsearchbar *x, const char *text)
{
    static symbol *const unibrowser = gensym("unibrowser");
    const std::string searched = text ? text : "";
    object *owner = view_owner(x);
    if (owner && zgetfn(owner, sym_performsearch())) {
        // The owners' searches (the parameters, console, project and reference windows) read a symbol.
        object_method(owner, sym_performsearch(), gensym(searched.c_str()));
        return;
    }
    // Escaping turns one byte into at most three characters ("%XX"), and one more is needed for
    // the terminator: a text of 3 bytes gets 3 * 3 + 1 = 10.
    std::vector<char> encoded(3 * searched.size() + 1);
    charset_urlencode(searched.c_str(), encoded.data());
    atom start;
    // The text travels as the browser's start argument: a search for "reverb" passes the symbol
    // "#search/reverb".
    atom_setsym(&start, gensym(("#search/" + std::string(encoded.data())).c_str()));
    if (!object_new_typed(_common_symbols->s_nobox, unibrowser, 1, &start))
        object_error(&x->family.ob, "performsearch: this build has no class unibrowser");
}

void toolbarsearchbar_setsearchtext(t_toolbarsearchbar *x, const char *text)
{
    // Inserts at the caret, so text already in the field stays unless it is selected. The editor
    // reports the insertion to its listeners like typing, which can start a live search.
    if (auto *component = static_cast<ToolbarSearchBarComponent *>(x->family.component); component && text)
        component->getField().getEditor()->insertTextAtCaret(juce::String::fromUTF8(text));
}

}  // namespace

void toolbarsearchbar_initclass()
{
    using vorl::as_method;
    // The class pointer doubles as the mark that registration is done, so a second call changes
    // nothing.
    if (s_searchbar_class)
        return;
    vorlclass *c = vorl::views::toolbarcontrol_register(
        "toolbarsearchbar", as_method(toolbarsearchbar_new), nullptr, sizeof(t_toolbarsearchbar),
        {{as_method(toolbarsearchbar_createcomponent), "createcomponent"},
         {as_method(toolbarsearchbar_performsearch), "performsearch"},
         {as_method(toolbarsearchbar_wantslivesearch), "wantslivesearch"},
         {as_method(toolbarsearchbar_setsearchtext), "setsearchtext"}});
    // An array attribute of at most four doubles with its own setter; the offsets tell the
    // attribute code where the count and the values lie in the struct.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(
                         "dummycolor", _common_symbols->s_float64, 4, 0, nullptr,
                         as_method(toolbarsearchbar_setdummycolor), offsetof(t_toolbarsearchbar, dummycolorcount),
                         offsetof(t_toolbarsearchbar, dummycolor))));
    class_attr_addattr_parse(c, "dummycolor", "paint", _common_symbols->s_long, 0, "1");
    s_searchbar_class = c;
}
