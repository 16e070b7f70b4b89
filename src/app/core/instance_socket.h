// instance_socket.h: the per-user socket through which a second launch of the editor hands its
// command line to the one already running, and then ends. The socket lies in $XDG_RUNTIME_DIR with mode
// 0600; a connection is taken only from a peer of the same user (SO_PEERCRED), and its one frame (a
// 32-bit length, then each argument as a 32-bit length and its bytes) is refused above 64 KiB.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vorl::app {

// The socket's path for this user: $XDG_RUNTIME_DIR/vorl-editor.socket, empty when the variable is unset.
std::string instance_socket_path();

// The largest frame taken, in bytes.
inline constexpr size_t kInstanceFrameLimit = 64 * 1024;

// Hands the arguments to the instance listening at the path: true when one took them.
bool send_to_running_instance(const std::string &path, const std::vector<std::string> &arguments);

// The running instance's end: listens at the path while it lives (false from listening() when the
// socket could not be made) and, on the main thread, hands every accepted command line to the function.
// Frames above the limit, malformed frames and peers of another user are refused and logged.
class InstanceListener {
public:
    using Arguments = std::function<void(const std::vector<std::string> &)>;
    // The user a peer runs as; the seam lets tests play another user.
    using PeerUser = std::function<uid_t(int fd)>;

    InstanceListener(std::string path, Arguments on_arguments, PeerUser peer_user = {});
    ~InstanceListener();
    InstanceListener(const InstanceListener &) = delete;
    InstanceListener &operator=(const InstanceListener &) = delete;

    bool listening() const { return fd_ >= 0; }
    // Takes one waiting connection, if any (the event loop calls it when one waits).
    void accept_one();

private:
    std::string path_;
    Arguments on_arguments_;
    PeerUser peer_user_;
    int fd_ = -1;
};

// The user at the other end of a connected local socket, or (uid_t)-1.
uid_t socket_peer_user(int fd);

}  // namespace vorl::app
