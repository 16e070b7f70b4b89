// volumes.h: the volumes of this platform as the system names them. The root file system is the boot
// volume, named "Root" unless VORL_BOOT_VOLUME names it otherwise; a file system mounted at
// /media/<user>/<vol>, /run/media/<user>/<vol> or /mnt/<vol> is the volume <vol>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorl::platform {

// The boot volume's name, read from the environment at each call.
std::string boot_volume_name();

// The folders under which mounted volumes appear, each ending in '/'; a '*' component stands for any
// one folder name (the user's). Replaceable so that tests can place volumes in a folder of their own.
std::vector<std::string> volume_mount_patterns();
void set_volume_mount_patterns(std::vector<std::string> patterns);

// The native folder of the mounted volume of that name, the first existing one in the order of the
// patterns; empty when none exists.
std::string volume_mount_folder(std::string_view volume);

// When the native path lies on a mounted volume: its name, and in *rest what follows the volume's
// folder (without the separator). False for a path on the boot volume.
bool volume_of_native_path(std::string_view path, std::string &volume, std::string *rest);

}  // namespace vorl::platform
