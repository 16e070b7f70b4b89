// jdialog.cpp: the dialogs the system and externals call apart from the file dialogs: the asynchronous
// two-button alert, in the colours of the inspector and the console text, cancelling every modal
// dialog, and the text dialogs with and without a toggle.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include "desktop/desktop.h"
#include "desktop/dialogs.h"
#include "desktop/file_dialogs.h"
#include "graphics/interface/interface_themes.h"
#include "vorl/dialog.h"
#include "vorl/symbol.h"

namespace {

// Tells the alert's owner how it closed.
class DialogCallback final : public juce::ModalComponentManager::Callback {
public:
    DialogCallback(void *owner, jdialog_callback fn) : owner_(owner), fn_(fn) {}
    void modalStateFinished(int result) override
    {
        if (fn_)
            fn_(owner_, result);
    }

private:
    void *owner_;
    jdialog_callback fn_;
};

juce::String text_of(const char *utf8) { return utf8 ? juce::String::fromUTF8(utf8) : juce::String(); }

juce::uint8 channel(double component) { return static_cast<juce::uint8>(std::clamp(component, 0.0, 1.0) * 255); }

// A theme colour as the toolkit's, or the fallback when the theme has none of that name.
juce::Colour theme_colour(const char *name, juce::Colour fallback)
{
    const t_jcolor *c = interface_jcolor_lookup(gensym(name));
    if (!c)
        return fallback;
    const t_jrgba &rgba = c->oncolor;
    return juce::Colour(channel(rgba.red), channel(rgba.green), channel(rgba.blue), static_cast<float>(rgba.alpha));
}

void set_alert_colours()
{
    juce::LookAndFeel &look = juce::LookAndFeel::getDefaultLookAndFeel();
    const juce::Colour background = theme_colour("inspector_background", juce::Colour());
    look.setColour(juce::AlertWindow::backgroundColourId, background);
    look.setColour(juce::AlertWindow::textColourId, theme_colour("vorlwindow_posttext", background));
}

}  // namespace

long jdialog_show2button_async(void *owner, const char *title, const char *message, const char *first,
                               const char *second, jdialog_callback fn, void **component)
{
    if (component)
        *component = nullptr;
    if (g_vorl_testing_dialogsuppress || !vorl::desktop::dialog_can_show("dialog", title)) {
        if (fn)
            fn(owner, 0);
        return 0;
    }
    set_alert_colours();
    juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::NoIcon, text_of(title), text_of(message),
                                       text_of(first), text_of(second), nullptr, new DialogCallback(owner, fn));
    if (component)
        if (auto *modal = juce::ModalComponentManager::getInstanceWithoutCreating())
            *component = modal->getModalComponent(0);
    return 0;
}

long jdialog_cancel_async(void)
{
    auto *modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    return modal && modal->cancelAllModalComponents() ? 1 : 0;
}

long jdialog_showtext(const char *message, const char *text, long flags, char **result)
{
    return jdialog_showtext_withtoggle(message, text, nullptr, flags, result, nullptr);
}

long jdialog_showtext_withtoggle(const char *message, const char *text, const char *toggle_title, long flags,
                                 char **result, char *toggle)
{
    if (result)
        *result = nullptr;
    if (g_vorl_testing_dialogsuppress)
        return 0;
    if (toggle_title && toggle_title[0])
        flags |= vorl::desktop::textdialog_checkbox;
    return cocoa_utils_textdialog(message, text, toggle_title, flags, result, toggle);
}
