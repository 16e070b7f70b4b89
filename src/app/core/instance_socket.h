// instance_socket.h: the per-user socket through which a second launch of the editor hands its
// command line to the one already running, and then ends. The socket lies in the per-user socket folder
// with mode 0600; a connection is taken only from a peer of the same user (SO_PEERCRED), and its one frame (a
// 32-bit length, then each argument as a 32-bit length and its bytes) is refused above 64 KiB. The
// listener reads on a thread of its own, so that no peer, however slow, holds the main thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket_folder.h"

namespace vorl::app {

// The socket's path for this user: vorl-editor.socket in the per-user socket folder, empty when that
// folder cannot be used safely.
std::string instance_socket_path();

// The largest frame taken, in bytes.
inline constexpr size_t kInstanceFrameLimit = 64 * 1024;
// How long a peer may take over its whole frame, from its connection on; and how many may be in the
// middle of one at a time (a new one beyond that takes the place of the one that has waited longest).
inline constexpr std::chrono::milliseconds kInstancePeerDeadline{2000};
inline constexpr size_t kInstancePeersWaiting = 64;
// How long a second launch waits for the running instance to take its command line.
inline constexpr std::chrono::seconds kInstanceHandOverDeadline{5};

// Hands the arguments to the instance listening at the path: true when one took them.
bool send_to_running_instance(const std::string &path, const std::vector<std::string> &arguments);

// The running instance's end: listens at the path while it lives (false from listening() when the
// socket could not be made) and, on the main thread, hands every accepted command line to the function.
// Frames above the limit, malformed or late frames and peers of another user are refused and logged.
class InstanceListener {
public:
    using Arguments = std::function<void(const std::vector<std::string> &)>;
    // The user a peer runs as; the seam lets tests play another user. Called on the listener's thread.
    using PeerUser = std::function<uid_t(int fd)>;

    InstanceListener(std::string path, Arguments on_arguments, PeerUser peer_user = {});
    ~InstanceListener();
    InstanceListener(const InstanceListener &) = delete;
    InstanceListener &operator=(const InstanceListener &) = delete;

    bool listening() const { return fd_ >= 0; }

private:
    struct Peer;
    void serve();
    void accept_waiting(std::vector<Peer> &peers);
    // Reads what the peer has sent: false once it is done with, taken or refused.
    bool read_from(Peer &peer);
    void hand_over(const std::vector<std::string> &arguments);

    std::string path_;
    // Shared with the calls queued for the main thread, which find it gone once the listener has ended.
    std::shared_ptr<Arguments> on_arguments_;
    PeerUser peer_user_;
    int fd_ = -1;
    int stop_ = -1;  // an event descriptor that ends the thread
    std::thread reader_;
};

using vorl::platform::socket_peer_user;

}  // namespace vorl::app
