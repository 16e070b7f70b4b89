// instance_socket.cpp: the per-user socket of the editor: framing, the listener on the toolkit's event
// loop and the sending side of a second launch.
#include "app/core/instance_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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
    const char *folder = std::getenv("XDG_RUNTIME_DIR");
    return folder && *folder ? std::string(folder) + "/vorl-editor.socket" : std::string();
}

uid_t socket_peer_user(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return static_cast<uid_t>(-1);
    return credentials.uid;
}

bool send_to_running_instance(const std::string &path, const std::vector<std::string> &arguments)
{
    sockaddr_un address;
    if (!make_address(path, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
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

InstanceListener::InstanceListener(std::string path, Arguments on_arguments, PeerUser peer_user)
    : path_(std::move(path)), on_arguments_(std::move(on_arguments)),
      peer_user_(peer_user ? std::move(peer_user) : PeerUser(socket_peer_user))
{
    sockaddr_un address;
    if (!make_address(path_, address))
        return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return;
    // A socket left by an instance that ended without removing it is replaced; a live one answers a
    // connection and is never reached here, since the launch hands over to it first.
    unlink(path_.c_str());
    const mode_t previous = umask(0177);
    const bool bound = bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    umask(previous);
    if (!bound || chmod(path_.c_str(), 0600) != 0 || listen(fd_, 8) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    juce::LinuxEventLoop::registerFdCallback(fd_, [this](int) { accept_one(); });
}

InstanceListener::~InstanceListener()
{
    if (fd_ < 0)
        return;
    juce::LinuxEventLoop::unregisterFdCallback(fd_);
    close(fd_);
    unlink(path_.c_str());
}

void InstanceListener::accept_one()
{
    const int connection = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    // A peer that stops sending does not hold the main thread for long.
    const timeval limit{1, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::vector<std::string> arguments;
    uint32_t total = 0;
    if (peer_user_(connection) != getuid()) {
        vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch of another user");
    } else if (!read_all(connection, &total, sizeof total)) {
        vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch that sent no command line");
    } else if (total > kInstanceFrameLimit) {
        vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch's command line of %u bytes", total);
    } else {
        std::string body(total, '\0');
        if (read_all(connection, body.data(), body.size()) && parse_frame(body, arguments)) {
            const char taken = 1;
            write_all(connection, &taken, 1);
            close(connection);
            on_arguments_(arguments);
            return;
        }
        vorllogger_log(nullptr, VORLLOG_WARN, "refused a launch's malformed command line");
    }
    close(connection);
}

}  // namespace vorl::app
