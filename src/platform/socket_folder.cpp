// socket_folder.cpp: where the per-user sockets live, and the checks that make the folder safe to use.
#include "platform/socket_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vorl::platform {

std::string socket_folder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/vorl";
    return "/tmp/io.vorl." + std::to_string(static_cast<unsigned long>(geteuid()));
}

std::string prepare_socket_folder(const std::string &folder)
{
    if (folder.empty())
        return "no folder";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be made: ") + std::strerror(errno);
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return "not a folder";
    if (status.st_uid != geteuid())
        return "not owned by this user";
    if (status.st_mode & 077)
        return "open to other users (not mode 0700)";
    return {};
}

uid_t socket_peer_user(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return static_cast<uid_t>(-1);
    return credentials.uid;
}

}  // namespace vorl::platform
