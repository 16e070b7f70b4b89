// socket_folder.h: the per-user folder that holds the application's local sockets and named pipes:
// $XDG_RUNTIME_DIR/vorl, else /tmp/io.vorl.<effective user id>. Other users must neither reach nor
// replace what lies in it, so it is used only when it is a real folder (not a link) of this user with
// no group or other bits; and a peer on one of its sockets is known by its credentials.
#pragma once

#include <sys/types.h>

#include <string>

namespace vorl::platform {

// The folder's path for this user (made or not).
std::string socket_folder();

// Makes the folder with mode 0700 when it is missing, then checks it without following a link: "" when
// it may hold sockets, else the reason it may not ("not a folder", "not owned by this user", ...).
std::string prepare_socket_folder(const std::string &folder);

// The user at the other end of a connected local socket, or (uid_t)-1.
uid_t socket_peer_user(int fd);

}  // namespace vorl::platform
