// run_environment.h: the environment of an application run that a benchmark starts: the caller's, with
// the four user folders moved under a folder of the benchmark's own (so that the user's own settings
// are not read and their logs not rotated away) and, for a headless run, without a display.
#pragma once

#include <string>
#include <vector>

extern char **environ;

namespace vorl::bench {

class RunEnvironment {
public:
    explicit RunEnvironment(const std::string &folder, bool headless = false)
    {
        for (char **entry = environ; *entry; ++entry)
            if (!is_user_folder(*entry) && !(headless && is_display(*entry)))
                texts_.emplace_back(*entry);
        for (const char *name : kUserFolders)
            texts_.push_back(std::string(name) + "=" + folder + "/" + name);
        for (std::string &text : texts_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }

    char **get() { return pointers_.data(); }

private:
    static constexpr const char *kUserFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                   "XDG_STATE_HOME"};

    static bool starts_with(const std::string &entry, const char *name)
    {
        return entry.rfind(std::string(name) + "=", 0) == 0;
    }
    static bool is_user_folder(const std::string &entry)
    {
        for (const char *name : kUserFolders)
            if (starts_with(entry, name))
                return true;
        return false;
    }
    static bool is_display(const std::string &entry)
    {
        return starts_with(entry, "DISPLAY") || starts_with(entry, "WAYLAND_DISPLAY");
    }

    std::vector<std::string> texts_;
    std::vector<char *> pointers_;
};

}  // namespace vorl::bench
