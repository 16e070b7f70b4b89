// command_line.cpp: opening the documents and links named on the command line.
#include "app/core/command_line.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/console/vorlwindowcontroller.h"
#include "logging/vorllog.h"
#include "views/glue/patcherview_juce.h"
#include "vorl/core.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

int vorlapp_target_flags(std::string_view program, const std::vector<std::string> &arguments)
{
    const bool runtime = std::filesystem::path(program).filename() == "vorl-runtime";
    int flags = runtime ? VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME : VORL_TARGET_EDITOR;
    for (const std::string &argument : arguments)
        if (argument == "--sms")
            flags |= VORL_TARGET_SERVER;
    return flags;
}

namespace {

constexpr std::string_view kDeepLinkScheme = "q38vorl://";

bool s_kvz_startup = false;

// The argument without the white space around it and one pair of enclosing quotes.
std::string unquoted(std::string_view argument)
{
    while (!argument.empty() && std::isspace(static_cast<unsigned char>(argument.front())))
        argument.remove_prefix(1);
    while (!argument.empty() && std::isspace(static_cast<unsigned char>(argument.back())))
        argument.remove_suffix(1);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return std::string(argument);
}

std::string decoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::sscanf(std::string(text.substr(i + 1, 2)).c_str(), "%2x", &value) == 1) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "q38vorl://<command>/<argument>[?parameters]": the global object's "deeplink" gets the command and
// the argument's first component.
void open_deep_link(const std::string &link)
{
    std::string_view rest = std::string_view(link).substr(kDeepLinkScheme.size());
    rest = rest.substr(0, rest.find('?'));
    const size_t slash = rest.find('/');
    const std::string command(rest.substr(0, slash));
    const std::string_view argument = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    vorllogger_log(nullptr, VORLLOG_INFO, "deep link %s", link.c_str());
    if (argument.empty()) {
        object_warn(nullptr, "couldn't handle URL \"%s\", missing argument", link.c_str());
        return;
    }
    // The first component is decoded once, after it is cut: an encoded "/" stays a character of the
    // name (which the handler then refuses), and a NUL, which would cut the name short, is refused.
    const std::string target = decoded(argument.substr(0, argument.find('/')));
    if (target.find('\0') != std::string::npos) {
        object_warn(nullptr, "couldn't handle URL \"%s\", bad argument", link.c_str());
        return;
    }
    auto *vorl = static_cast<object *>(gensym("vorl")->thing);
    static symbol *const deeplink = gensym("deeplink");
    if (vorl && object_getmethod(vorl, deeplink))
        object_method(vorl, deeplink, gensym(command.c_str()), gensym(target.c_str()));
}

bool is_process_serial_number(const std::string &argument)
{
    long high = 0;
    long low = 0;
    return std::sscanf(argument.c_str(), "-psn_%ld_%ld", &high, &low) == 2;
}

// A name relative to the working folder, as a shell passes it, is made whole first; volume forms
// ("Root:/...") and whole native paths are taken as they are.
std::string whole_path(const std::string &argument)
{
    if (argument.starts_with('/') || argument.find(":/") != std::string::npos)
        return argument;
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(argument, failed);
    return failed ? argument : whole.string();
}

// A name that is no file (none at all, or a folder) is posted as an error, which the log takes at the
// error level; the console then has it too, for when nothing named opens.
bool open_document(const std::string &argument)
{
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    const std::string whole = whole_path(argument);
    std::error_code unknown;
    if (path_frompathname(whole.c_str(), &path, name) != 0 || std::filesystem::is_directory(whole, unknown)) {
        object_error(nullptr, "Vorl: unable to open %s", argument.c_str());
        return false;
    }
    return vorlapp_open_document(name, path);
}

}  // namespace

bool vorlapp_kvz_startup() { return s_kvz_startup; }

bool vorlapp_open_document(const char *name, short path)
{
    object *document = fileload(name, path);
    if (document && zgetfn(document, gensym("vis")))
        object_method(document, gensym("vis"));
    return document != nullptr;
}

void vorlapp_show_why_nothing_opened()
{
    if (vorl::views::has_display())
        vorlwindowcontroller_doshowstandalone(0);
}

void vorlapp_process_command_line(const std::vector<std::string> &arguments)
{
    int asked = 0;
    int opened = 0;
    // Whatever way the processing ends, documents asked for of which none opened are told of.
    struct Told {
        const int &asked, &opened;
        ~Told()
        {
            if (asked > 0 && opened == 0)
                vorlapp_show_why_nothing_opened();
        }
    } told{asked, opened};
    bool after_log = false;
    for (const std::string &raw : arguments) {
        const std::string argument = unquoted(raw);
        // The level named after "--log" belongs to the log, not to the documents.
        const bool level = after_log && vorl::is_log_level_name(argument);
        after_log = argument == "--log";
        if (level)
            continue;
        if (argument.starts_with(kDeepLinkScheme)) {
            open_deep_link(argument);
            return;
        }
        if (argument == "--kvz") {
            s_kvz_startup = true;
            return;
        }
        if (is_process_serial_number(argument) || (argument.size() >= 3 && argument.starts_with("--")))
            continue;
        ++asked;
        if (open_document(argument))
            ++opened;
    }
}
