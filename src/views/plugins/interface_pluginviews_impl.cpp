// interface_pluginviews_impl.cpp: the plug-in editors' windows and views, for the host object.
#include "views/plugins/interface_pluginviews_impl.h"

#include "views/plugins/plugin_editorview.h"
#include "views/plugins/plugin_window.h"
#include "vorl/jwind.h"

namespace vorl::views {

namespace {

// Forwards the host object's requests to the plug-in window and editor view code. It holds no
// state, so one shared instance serves every caller.
class PluginViews final : public interface_pluginviews {
public:
    void initclass_editorview() override { jpluginwrapper_editorview_initclass(); }

    juce::Component *new_editorwindow(object *host, juce::AudioProcessorEditor *editor, const juce::String &title,
                                      bool floating) override
    {
        return new PluginWindow(editor, host, title, floating);
    }

    void free_editorwindow(juce::Component *window) override
    {
        // Marking comes before hiding, because hiding can change the active window and the window
        // would otherwise still report to the global object. A component of another class is just
        // hidden and deleted, and null does nothing.
        if (auto *plugin_window = dynamic_cast<PluginWindow *>(window))
            plugin_window->markClosing();
        if (window)
            window->setVisible(false);
        delete window;
    }

    void checkactive_window(object *host) override { jwind_checkactive(host); }

    object *new_editorview(juce::AudioProcessorEditor *editor) override
    {
        return jpluginwrapper_editorview_new(editor);
    }
};

}  // namespace

interface_pluginviews &pluginviews_interface_impl()
{
    // Built on the first call; the returned reference stays valid until the program's static
    // objects are destroyed.
    static PluginViews table;
    return table;
}

}  // namespace vorl::views
