// patcherview_juce.cpp: the toolkit's start and stop for the views. The toolkit opens its window system
// the first time its desktop is touched, so the look and feel and the tooltip window, both of which
// touch it, are made only when there is a display to open; so is the default font's name, which the
// drawing API caches through the desktop.
#include "views/glue/patcherview_juce.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "desktop/key_repeat.h"
#include "desktop/queued_events.h"
#include "desktop/menus/menubar_model.h"
#include "graphics/devices/globalmouse.h"
#include "logging/vorllog.h"
#include "views/glue/vorl_tooltip.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jfont.h"
#include "vorl/jsvg.h"
#include "vorl/path.h"

namespace vorl::views {

namespace {

std::unique_ptr<VorlLookAndFeel> g_lookandfeel;
std::unique_ptr<VorlTooltipWindow> g_tooltipwindow;
FontsFolderRegistrar g_fonts_registrar = nullptr;

VorlJuceLogger &logger()
{
    static VorlJuceLogger made;
    return made;
}

void register_support_fonts()
{
    short fonts = 0;
    if (g_fonts_registrar && path_getsupportpath() &&
        path_getpath(path_getsupportpath(), "fonts", &fonts) == VORL_ERR_NONE)
        g_fonts_registrar(fonts);
}

}  // namespace

VorlJuceLogger::~VorlJuceLogger()
{
    if (juce::Logger::getCurrentLogger() == this)
        juce::Logger::setCurrentLogger(nullptr);
}

void VorlJuceLogger::createAndMakeCurrent() { juce::Logger::setCurrentLogger(&logger()); }

void VorlJuceLogger::logMessage(const juce::String &message)
{
    vorllogger_log(nullptr, VORLLOG_INFO, "%s", message.toRawUTF8());
}

bool has_display() { return vorl::graphics::window_system_present(); }

juce::LookAndFeel *patcherview_lookandfeel() { return g_lookandfeel.get(); }

juce::TooltipWindow *patcherview_tooltipwindow() { return g_tooltipwindow.get(); }

FontsFolderRegistrar set_fonts_folder_registrar(FontsFolderRegistrar registrar)
{
    return std::exchange(g_fonts_registrar, registrar);
}

}  // namespace vorl::views

void patcherview_initjuce(void)
{
    using namespace vorl::views;
    VorlJuceLogger::createAndMakeCurrent();
    juce::initialiseJuce_GUI();
    if (!has_display()) {
        if (const char *display = std::getenv("DISPLAY"); display && *display)
            vorllogger_log(nullptr, VORLLOG_WARN, "display \"%s\" does not open: running without windows", display);
        register_support_fonts();
        return;
    }
    vorl::desktop::report_key_repeats_as_presses();
    vorl::desktop::watch_queued_events();
    // This installs the drawing API's font matching first, so that it never replaces ours later.
    jfont_copy_juce_platform_fontname(nullptr, 0);
    auto lookandfeel = std::make_unique<VorlLookAndFeel>();
    juce::Desktop::getInstance().setDefaultLookAndFeel(lookandfeel.get());
    g_lookandfeel = std::move(lookandfeel);
    register_support_fonts();
    g_tooltipwindow.reset();
    g_tooltipwindow = std::make_unique<VorlTooltipWindow>(nullptr, 700);
}

void patcherview_uninitjuce(void)
{
    using namespace vorl::views;
    vorl::desktop::unwatch_queued_events();
    g_tooltipwindow.reset();
    if (g_lookandfeel)
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    g_lookandfeel.reset();
    jgraphics_shutdown();
    sysmenu_shutdown();
    juce::shutdownJuce_GUI();
}
