// plugin_editorview.cpp: the editor view box's class.
#include "views/plugins/plugin_editorview.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::views {

namespace {

// Wraps a plug-in's editor in a viewport and makes the pair an object of a registered class. The
// class must be registered first, since creation checks this pointer. The editor passes from the
// caller to the viewport and the viewport to the object, so freeing the object ends all three.
// Patchers get the bare viewport pointer but not its ownership.
vorlclass *s_class = nullptr;

void *editorview_new(juce::AudioProcessorEditor *editor)
{
    if (!editor)
        return nullptr;
    auto *x = static_cast<_jpluginwrapper_editorview *>(object_alloc(s_class));
    if (!x) {
        // The caller gave the editor away with the call, so it is deleted even when no object
        // could be made.
        delete editor;
        return nullptr;
    }
    x->viewport = new juce::Viewport();
    // True hands the editor to the viewport, which deletes it with itself. The viewport then takes
    // the editor's size, so at first nothing needs scrolling.
    x->viewport->setViewedComponent(editor, true);
    x->viewport->setSize(editor->getWidth(), editor->getHeight());
    // Both flags start as a new viewport does, with its bars shown when needed.
    x->enablehscroll = 1;
    x->enablevscroll = 1;
    return x;
}

void editorview_free(_jpluginwrapper_editorview *x)
{
    // The field is emptied before the deletion, so nothing can find a dying viewport through it.
    if (juce::Viewport *viewport = std::exchange(x->viewport, nullptr)) {
        if (juce::Component *parent = viewport->getParentComponent())
            parent->removeChildComponent(viewport);
        delete viewport;
    }
}

void *editorview_patchercomponent(_jpluginwrapper_editorview *x, juce::Component **component)
{
    // The answer goes through the pointer; the return value is null in either case.
    if (x && component)
        *component = x->viewport;
    return nullptr;
}

void *editorview_updateoffset(_jpluginwrapper_editorview *x, const double *left, const double *top)
{
    // The point is the editor's top left corner inside the viewport, so scrolling on means
    // negative values: a left of -30 brings the editor's x of 30 to the viewport's left edge.
    if (x && x->viewport && left && top)
        if (juce::Component *editor = x->viewport->getViewedComponent())
            editor->setTopLeftPosition(juce::roundToInt(*left), juce::roundToInt(*top));
    return nullptr;
}

// One setter serves both flags, with the field's byte offset as template argument. The field there
// must be a char; any nonzero value is stored as 1.
template <size_t Offset>
long scroll_set(_jpluginwrapper_editorview *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *(reinterpret_cast<char *>(x) + Offset) = atom_getlong(av) != 0 ? 1 : 0;
    if (x->viewport)
        x->viewport->setScrollBarsShown(x->enablehscroll != 0, x->enablevscroll != 0, false, false);
    return 0;
}

}  // namespace

void jpluginwrapper_editorview_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("jpluginwrapper_editorview", as_method(editorview_new), as_method(editorview_free),
                             sizeof(_jpluginwrapper_editorview), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(editorview_patchercomponent), "patchercomponent", AT_DIRECT, 0);
    class_addmethod(c, as_method(editorview_updateoffset), "updateoffset", AT_DIRECT, 0);
    constexpr size_t h = offsetof(_jpluginwrapper_editorview, enablehscroll);
    constexpr size_t v = offsetof(_jpluginwrapper_editorview, enablevscroll);
    // The offset is given twice, to the setter's template and to the attribute, and the two must
    // name the same field. With no getter given, the attribute is read straight from that offset.
    class_addattr(c, static_cast<object *>(attr_offset_new("enablehscroll", _common_symbols->s_char, 0, nullptr,
                                                           as_method(scroll_set<h>), h)));
    class_addattr(c, static_cast<object *>(attr_offset_new("enablevscroll", _common_symbols->s_char, 0, nullptr,
                                                           as_method(scroll_set<v>), v)));
    class_register(_common_symbols->s_nobox, c);
    // Set last, so the pointer is non-null only once the class is registered.
    s_class = c;
}

object *jpluginwrapper_editorview_new(juce::AudioProcessorEditor *editor)
{
    // Ownership passes to this function even when it fails, so callers must not use or delete the
    // editor after a null result.
    if (!s_class) {
        delete editor;
        return nullptr;
    }
    return static_cast<object *>(object_new_imp(_common_symbols->s_nobox, gensym("jpluginwrapper_editorview"),
                                                editor, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr));
}

}  // namespace vorl::views
