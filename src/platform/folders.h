// folders.h: where the user's files live on this platform: the settings, application-support, cache
// state and log folders under the XDG base directories, each ending in the application's own "Vorl" folder,
// and the user's own well-known folders (home, desktop, documents) and the temporary folder.
#pragma once

#include <string>
#include <vector>

namespace vorl::platform {

std::string settings_folder();  // $XDG_CONFIG_HOME/Vorl, default ~/.config/Vorl
std::string support_folder();   // $XDG_DATA_HOME/Vorl, default ~/.local/share/Vorl
std::string cache_folder();     // $XDG_CACHE_HOME/Vorl, default ~/.cache/Vorl
std::string state_folder();     // $XDG_STATE_HOME/Vorl, default ~/.local/state/Vorl
std::string logs_folder();      // $XDG_STATE_HOME/Vorl/logs, default ~/.local/state/Vorl/logs

std::string home_folder();       // $HOME, else the user's entry in the password file, else /tmp
std::string desktop_folder();    // $XDG_DESKTOP_DIR, default ~/Desktop
std::string documents_folder();  // $XDG_DOCUMENTS_DIR, default ~/Documents
std::string temporary_folder();  // $TMPDIR, default /tmp
// The user's own folders of the XDG user directories (desktop, documents, downloads, music, pictures,
// videos, public share, templates), each from its variable or its default below home.
std::vector<std::string> user_folders();

}  // namespace vorl::platform
