// vorl_application.cpp: the application's life cycle on the toolkit's main thread.
#include "app/startup/vorl_application.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/starting_quit.h"
#include "app/core/vorlapplication.h"
#include "app/startup/startup.h"
#include "files/path/appfolders.h"
#include "graphics/fonts/jfont.h"
#include "platform/process.h"
#include "views/glue/patcherview_juce.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

char *g_vorlapp_commandline = nullptr;

namespace vorl::app {

namespace {

std::vector<std::string> to_strings(const juce::StringArray &parameters)
{
    std::vector<std::string> arguments;
    for (const juce::String &parameter : parameters)
        arguments.push_back(parameter.toStdString());
    return arguments;
}

// The joined command line, kept for the remote server: a block of the core's own, or the constant
// empty string.
void keep_command_line(const juce::StringArray &parameters)
{
    const std::string joined = parameters.joinIntoString(" ").toStdString();
    if (joined.empty()) {
        g_vorlapp_commandline = const_cast<char *>("");
        return;
    }
    g_vorlapp_commandline = static_cast<char *>(sysmem_newptr(joined.size() + 1));
    std::copy(joined.c_str(), joined.c_str() + joined.size() + 1, g_vorlapp_commandline);
}

// Only an editor with a display hands a second launch to the first, whose windows show its documents.
bool uses_instance_socket(int flags)
{
    return (flags & VORL_TARGET_EDITOR) && !(flags & VORL_TARGET_SERVER) && vorl::views::has_display();
}

// Names of files are made whole for the running instance, whose working folder may differ.
std::vector<std::string> for_running_instance(std::vector<std::string> arguments)
{
    for (std::string &argument : arguments) {
        std::error_code failed;
        if (!argument.starts_with('-') && !argument.starts_with('/') && std::filesystem::exists(argument, failed))
            argument = std::filesystem::absolute(argument, failed).string();
    }
    return arguments;
}

}  // namespace

VorlApplication::~VorlApplication() = default;

const juce::String VorlApplication::getApplicationName() { return juce::String(g_vorl_appname); }

bool VorlApplication::moreThanOneInstanceAllowed()
{
    earlyInitialise();
    return true;
}

int VorlApplication::getVorlTargetFlags()
{
    return vorlapp_target_flags(vorl::platform::process_name(), to_strings(getCommandLineParameterArray()));
}

void VorlApplication::earlyInitialise()
{
    server_instance_ = getCommandLineParameterArray().contains("--sms");
    const int flags = getVorlTargetFlags();
    if (uses_instance_socket(flags) &&
        send_to_running_instance(instance_socket_path(),
                                 for_running_instance(to_strings(getCommandLineParameterArray())))) {
        handed_over_ = true;
        return;
    }
    vorl_early_startup(flags);
}

void VorlApplication::initialise(const juce::String &)
{
    if (handed_over_) {
        quit();
        return;
    }
    const juce::StringArray parameters = getCommandLineParameterArray();
    if (uses_instance_socket(vorl_target_flags_get()))
        instance_listener_ = std::make_unique<InstanceListener>(
            instance_socket_path(),
            [](const std::vector<std::string> &arguments) { vorlapp_process_command_line(arguments); });
    quit_signals_ = std::make_unique<QuitSignalReader>([this](int) { systemRequestedQuit(); });
    if (vorl::views::has_display()) {
        vorl::graphics::desktop().addFocusChangeListener(this);
        display_listener_ = std::make_unique<vorl::views::VorlDisplaysChangeListener>();
    }
    keep_command_line(parameters);
    started_ = true;
    if (vorl_startup() != 0) {
        quit();
        return;
    }
    vorlapplication_init();
    vorlapp_process_command_line(to_strings(parameters));
    // A quit asked for while starting is queued behind what the start-up queued, so that the loop's
    // first pass serves it rather than one handler period later.
    quit_signals_->readPending();
}

void VorlApplication::shutdown()
{
    if (vorl::views::has_display())
        vorl::graphics::desktop().removeFocusChangeListener(this);
    quit_signals_.reset();
    instance_listener_.reset();
    display_listener_.reset();
    if (started_)
        vorl_shutdown();
    vorlapplication_free();
}

void VorlApplication::anotherInstanceStarted(const juce::String &commandLine)
{
    juce::StringArray tokens;
    tokens.addTokens(commandLine, " \t\r\n", "\"");
    tokens.removeEmptyStrings();
    vorlapp_process_command_line(to_strings(tokens));
}

// The system's request (a quit signal) is kept for the start-up's second phase while starting, as
// every quit is; otherwise it starts as soon as this event has ended, ahead of the work waiting in the
// main-thread queue rather than behind it: that queue runs as the timing settings let it (at their ends
// one element a second), so a quit at its tail waited a second for every element before it.
void VorlApplication::systemRequestedQuit()
{
    if (keep_quit_for_startup())
        return;
    juce::MessageManager::callAsync([] {
        if (auto *vorl = static_cast<object *>(gensym("vorl")->thing))
            object_method_typed(vorl, gensym("quitnow"), 0, nullptr, nullptr);
    });
}

void VorlApplication::globalFocusChanged(juce::Component *) { background_.update(juce::Process::isForegroundProcess()); }

}  // namespace vorl::app

juce::JUCEApplicationBase *juce_CreateApplication() { return new vorl::app::VorlApplication; }
