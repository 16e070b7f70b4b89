// instance_socket.cpp: the per-user socket of the editor: framing, the listener's thread, which reads
// every peer without blocking, each within its deadline, and the sending side of a second launch.
#include "app/core/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <juce_events/juce_events.h>

#include "logging/vorllog.h"

namespace vorl::app {

namespace {

bool make_address(const std::string &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Writes or reads (as the call given does) all of the bytes: false when the peer ends first.
template <class Call, class Bytes>
bool all_bytes(Call call, int fd, Bytes *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = call(fd, bytes, size);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Sent without SIGPIPE: a peer that has hung up (a listener refusing an overlong frame, a launch that
// gave up waiting) must cost a false here, not end the process.
bool write_all(int fd, const void *data, size_t size)
{
    const auto send_quietly = [](int to, const char *bytes, size_t count) {
        return send(to, bytes, count, MSG_NOSIGNAL);
    };
    return all_bytes(send_quietly, fd, static_cast<const char *>(data), size);
}

bool read_all(int fd, void *data, size_t size) { return all_bytes(read, fd, static_cast<char *>(data), size); }

uint32_t frame_length(const std::string &received)
{
    uint32_t length = 0;
    std::memcpy(&length, received.data(), sizeof length);
    return length;
}

// The arguments of a frame's body; false when the lengths do not add up.
bool parse_frame(const std::string &body, std::vector<std::string> &arguments)
{
    size_t at = 0;
    while (at < body.size()) {
        uint32_t length = 0;
        if (body.size() - at < sizeof length)
            return false;
        std::memcpy(&length, body.data() + at, sizeof length);
        at += sizeof length;
        if (body.size() - at < length)
            return false;
        arguments.emplace_back(body.substr(at, length));
        at += length;
    }
    return true;
}

}  // namespace

std::string instance_socket_path()
{
    const std::string folder = vorl::platform::socket_folder();
    return vorl::platform::prepare_socket_folder(folder).empty() ? folder + "/vorl-editor.socket" : std::string();
}

bool send_to_running_instance(const std::string &path, const std::vector<std::string> &arguments)
{
    sockaddr_un address;
    if (!make_address(path, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // An instance that has stopped answering costs the launch a few seconds, not its life.
    const timeval limit{static_cast<time_t>(kInstanceHandOverDeadline.count()), 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string body;
    for (const std::string &argument : arguments) {
        const auto length = static_cast<uint32_t>(argument.size());
        body.append(reinterpret_cast<const char *>(&length), sizeof length);
        body += argument;
    }
    const auto total = static_cast<uint32_t>(body.size());
    bool sent = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                write_all(fd, &total, sizeof total) && write_all(fd, body.data(), body.size());
    // The running instance answers one byte once it has taken the arguments.
    char taken = 0;
    sent = sent && shutdown(fd, SHUT_WR) == 0 && read_all(fd, &taken, 1) && taken == 1;
    close(fd);
    return sent;
}

using Clock = std::chrono::steady_clock;

// A connection in the middle of its frame: what it has sent so far, and until when it may send the rest.
struct InstanceListener::Peer {
    int fd;
    Clock::time_point deadline;
    std::string received;
};

InstanceListener::InstanceListener(std::string path, Arguments on_arguments, PeerUser peer_user)
    : path_(std::move(path)), on_arguments_(std::make_shared<Arguments>(std::move(on_arguments))),
      peer_user_(peer_user ? std::move(peer_user) : PeerUser(socket_peer_user))
{
    sockaddr_un address;
    if (!make_address(path_, address))
        return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    stop_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0 || stop_ < 0) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
        return;
    }
    // A socket left by an instance that ended without removing it is replaced; a live one answers a
    // connection and is never reached here, since the launch hands over to it first.
    unlink(path_.c_str());
    const mode_t previous = umask(0177);
    const bool bound = bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    umask(previous);
    if (!bound || chmod(path_.c_str(), 0600) != 0 || listen(fd_, static_cast<int>(kInstancePeersWaiting)) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    reader_ = std::thread([this] { serve(); });
}

InstanceListener::~InstanceListener()
{
    if (reader_.joinable()) {
        const uint64_t one = 1;
        write(stop_, &one, sizeof one);
        reader_.join();
    }
    if (stop_ >= 0)
        close(stop_);
    if (fd_ < 0)
        return;
    close(fd_);
    unlink(path_.c_str());
}

void InstanceListener::serve()
{
    std::vector<Peer> peers;
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign({{stop_, POLLIN, 0}, {fd_, POLLIN, 0}});
        for (const Peer &peer : peers)
            watched.push_back({peer.fd, POLLIN, 0});
        // Woken by the first deadline at the latest; without peers, only by a connection or the end.
        int wait = -1;
        const auto now = Clock::now();
        for (const Peer &peer : peers) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(peer.deadline - now).count();
            const int until = static_cast<int>(std::clamp<decltype(left)>(left, 0, kInstancePeerDeadline.count()));
            wait = wait < 0 ? until : std::min(wait, until);
        }
        if (poll(watched.data(), watched.size(), wait) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        // The peers heard from are read before the new ones come in behind them.
        const auto late = Clock::now();
        std::vector<Peer> kept;
        for (size_t i = 0; i < peers.size(); ++i) {
            Peer &peer = peers[i];
            if (watched[i + 2].revents && !read_from(peer))
                continue;
            if (late >= peer.deadline) {
                vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch that did not send its command line in time");
                close(peer.fd);
                continue;
            }
            kept.push_back(std::move(peer));
        }
        peers = std::move(kept);
        if (watched[1].revents)
            accept_waiting(peers);
    }
    for (const Peer &peer : peers)
        close(peer.fd);
}

void InstanceListener::accept_waiting(std::vector<Peer> &peers)
{
    for (;;) {
        const int connection = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        if (peer_user_(connection) != getuid()) {
            vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch of another user");
            close(connection);
            continue;
        }
        if (peers.size() >= kInstancePeersWaiting) {
            vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch that waited longest, for a new one");
            close(peers.front().fd);
            peers.erase(peers.begin());
        }
        peers.push_back({connection, Clock::now() + kInstancePeerDeadline, {}});
    }
}

bool InstanceListener::read_from(Peer &peer)
{
    constexpr size_t header = sizeof(uint32_t);
    std::string &received = peer.received;
    for (;;) {
        if (received.size() >= header) {
            const uint32_t total = frame_length(received);
            if (total > kInstanceFrameLimit) {
                vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch's command line of %u bytes", total);
                break;
            }
            if (received.size() == header + total) {
                std::vector<std::string> arguments;
                if (!parse_frame(received.substr(header), arguments)) {
                    vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch's malformed command line");
                    break;
                }
                // Queued for the main thread before the launch is told, so that it is taken by then.
                hand_over(arguments);
                const char taken = 1;
                write_all(peer.fd, &taken, 1);
                close(peer.fd);
                return false;
            }
        }
        // The length first, then exactly the body it announces: nothing beyond the frame is read.
        const size_t wanted = (received.size() < header ? header : header + frame_length(received)) - received.size();
        char chunk[4096];
        const ssize_t n = read(peer.fd, chunk, std::min(sizeof chunk, wanted));
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (n <= 0) {
            vorllogger_log(nullptr, VORLLOG_WARN, received.size() < header
                                                      ? "refused a launch that sent no command line"
                                                      : "refused a launch's malformed command line");
            break;
        }
        received.append(chunk, static_cast<size_t>(n));
    }
    close(peer.fd);
    return false;
}

void InstanceListener::hand_over(const std::vector<std::string> &arguments)
{
    juce::MessageManager::callAsync([weak = std::weak_ptr<Arguments>(on_arguments_), arguments] {
        if (const auto on_arguments = weak.lock())
            (*on_arguments)(arguments);
    });
}

}  // namespace vorl::app
