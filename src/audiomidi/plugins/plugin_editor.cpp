// plugin_editor.cpp: the plug-in's editor in a window of the views' own, raised, moved, re-made
// floating or not and closed, and the editor view the engine embeds.
#include "audiomidi/plugins/interface_pluginviews.h"
#include "audiomidi/plugins/jpluginwrapper.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/notify.h"

namespace vorl::audiomidi {

namespace {

// The generic editor's limits when the plug-in has none of its own.
constexpr int kGenericMinWidth = 200, kGenericMinHeight = 300, kGenericMaxWidth = 1000, kGenericMaxHeight = 10000;

// toFront(true) also gives the window the keyboard focus, so it is left out when the caller did
// not ask for it.
void place(juce::Component &window, long left, long top, bool tofront)
{
    if (tofront)
        window.toFront(true);
    window.setTopLeftPosition(static_cast<int>(left), static_cast<int>(top));
}

// Always gives an editor: the plug-in's own or, if it has none, the toolkit's generic one. The
// caller must hand it to an owner.
juce::AudioProcessorEditor *make_editor(_jpluginwrapper *x, juce::AudioPluginInstance &plugin, long left, long top)
{
    juce::AudioProcessorEditor *editor = plugin.createEditorIfNeeded();
    if (!editor) {
        auto *generic = new juce::GenericAudioProcessorEditor(plugin);
        generic->setResizeLimits(kGenericMinWidth, kGenericMinHeight, kGenericMaxWidth, kGenericMaxHeight);
        editor = generic;
    }
    // Only VST3 editors are told the scale. It is that of the display under a 100 by 100 square at
    // the requested corner; if there is no such display, the editor keeps its own.
    if (juce::String(x->formatname->name).equalsIgnoreCase("VST3"))
        if (const juce::Displays::Display *display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(
                {static_cast<int>(left), static_cast<int>(top), 100, 100}))
            editor->setScaleFactor(static_cast<float>(display->scale));
    editor->setBroughtToFrontOnMouseClick(false);
    return editor;
}

void *jpluginwrapper_openeditor(_jpluginwrapper *x, long, long left, long top, long floating, long tofront)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin)
        return method_answer(0);
    // A second call makes no new editor: the open window is raised, and floating has no effect on
    // it.
    if (x->window) {
        x->window->toFront(true);
        // A corner of 0, 0 means that no place was given, so the window stays where it is; 0, 50
        // does move it.
        if (left != 0 || top != 0)
            x->window->setTopLeftPosition(static_cast<int>(left), static_cast<int>(top));
        return method_answer(0);
    }
    juce::AudioProcessorEditor *editor = make_editor(x, *plugin, left, top);
    x->window = pluginviews_interface().new_editorwindow(&x->header, editor, plugin->getName(), floating != 0);
    // Without a window the views have already deleted the editor, so its pointer must not be kept.
    x->editor = x->window ? editor : nullptr;
    if (x->window && (left != 0 || top != 0))
        place(*x->window, left, top, tofront != 0);
    return method_answer(0);
}

// The window goes with its editor; the host forgets both first.
void drop_window(_jpluginwrapper *x)
{
    pluginviews_interface().checkactive_window(&x->header);
    x->editor = nullptr;
    // The field is cleared before the window is deleted, so code that runs during the deletion
    // finds no window to use or free again.
    pluginviews_interface().free_editorwindow(std::exchange(x->window, nullptr));
}

// Floating is settled when a window is made, so the window is made anew at its old corner, which
// has to be read before the drop. Clients get no "windowclosing", as this is not a close for them.
void *jpluginwrapper_floateditor(_jpluginwrapper *x, long floating)
{
    if (!wrapped_plugin(x) || !x->window)
        return nullptr;
    const juce::Point<int> corner = x->window->getPosition();
    drop_window(x);
    jpluginwrapper_openeditor(x, 0, corner.x, corner.y, floating, 0);
    return nullptr;
}

void *jpluginwrapper_close(_jpluginwrapper *x, symbol *, long, atom *) { return jpluginwrapper_closeeditor(x); }

// For a window that is closing by itself: the host only forgets it and deletes nothing. Clients
// are told first, while getcomponent can still give them the editor.
void *jpluginwrapper_notifyclose(_jpluginwrapper *x)
{
    object_notify(x, gensym("windowclosing"), nullptr);
    x->window = nullptr;
    x->editor = nullptr;
    return nullptr;
}

void *jpluginwrapper_getcomponent(_jpluginwrapper *x, juce::Component **component)
{
    if (component)
        *component = x->editor;
    return nullptr;
}

// Each call makes another generic editor, even for a plug-in with its own. The view owns it, and
// the host's window and editor fields stay as they are.
void *jpluginwrapper_geteditor(_jpluginwrapper *x)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin)
        return nullptr;
    return pluginviews_interface().new_editorview(new juce::GenericAudioProcessorEditor(*plugin));
}

}  // namespace

void *jpluginwrapper_closeeditor(_jpluginwrapper *x)
{
    // Without a window nothing is sent, so closing twice, or freeing after a close, does not
    // repeat the notification.
    if (x->window) {
        object_notify(x, gensym("windowclosing"), nullptr);
        drop_window(x);
    }
    return nullptr;
}

void jpluginwrapper_addeditormethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpluginwrapper_openeditor), "openeditor", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_floateditor), "floateditor", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_closeeditor), "closeeditor", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_notifyclose), "notifyclose", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_getcomponent), "getcomponent", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_geteditor), "geteditor", AT_DIRECT, 0);
    // The only method here called with a symbol, a count and atoms, hence the small adapter in
    // place of jpluginwrapper_closeeditor.
    class_addmethod(c, as_method(jpluginwrapper_close), "close", AT_VARARGS, 0);
}

}  // namespace vorl::audiomidi
