// local_stream_socket.cpp: local stream sockets: connecting with a time-out, binding with a mode of
// 0600, accepting with the peer's credentials checked, reading and writing whole blocks.
#include "remote/protocol/local_stream_socket.h"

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

#include "logging/vorllog.h"
#include "platform/socket_folder.h"

namespace vorl::net {

namespace {

bool local_address(const std::string &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // A path of 103 bytes takes 104 with its zero byte, which the copy below includes. A longer
    // one is refused rather than cut short to another name.
    if (path.empty() || path.size() > kLongestSocketPath)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

LocalStreamSocket::~LocalStreamSocket() { close(); }

// The wake descriptor is looked at before the socket, so a stop wins over bytes that have already
// arrived. Its count is not read here, so after one stop() later waits return -1 too, for as long
// as that descriptor is in use.
int LocalStreamSocket::wait_ready(bool reading, int timeout_ms)
{
    pollfd watched[2] = {{fd_, static_cast<short>(reading ? POLLIN : POLLOUT), 0}, {wake_, POLLIN, 0}};
    for (;;) {
        const int n = poll(watched, wake_ >= 0 ? 2 : 1, timeout_ms);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (wake_ >= 0 && watched[1].revents))
            return -1;
        if (n == 0)
            return 0;
        // When reading, a hang-up counts as ready, since bytes sent before it may still be
        // waiting; once they are taken, recv reports the end with 0.
        return (watched[0].revents & (reading ? POLLIN | POLLHUP : POLLOUT)) ? 1 : -1;
    }
}

bool LocalStreamSocket::connect(const std::string &path, int timeout_ms)
{
    // The close() below would otherwise end the listener and delete its socket file.
    if (listener_)
        return false;
    close();
    path_ = path;
    sockaddr_un address;
    if (!local_address(path, address))
        return false;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return false;
    bool made = ::connect(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (!made && (errno == EINPROGRESS || errno == EAGAIN) && wait_ready(false, timeout_ms) == 1) {
        int failure = 0;
        socklen_t size = sizeof failure;
        made = getsockopt(fd_, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
    }
    if (!made) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // Non-blocking mode was needed only to bound the connect. write() relies on a blocking send,
    // while read_all asks for MSG_DONTWAIT itself.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return true;
}

bool LocalStreamSocket::create_listener(const std::string &path)
{
    close();
    sockaddr_un address;
    const size_t slash = path.rfind('/');
    if (!local_address(path, address) || slash == std::string::npos || slash == 0)
        return false;
    // For "/run/a/b.sock" slash is 6 and the folder is "/run/a". mkdir makes only this last level,
    // so "/run" must already exist.
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0 || wake_ < 0) {
        close();
        return false;
    }
    // A file left by a listener that died is replaced; the mask keeps the new socket to its owner from
    // the moment it exists.
    unlink(path.c_str());
    // Mode 0777 without 0177 is 0600. The mask belongs to the whole process, so the former one is
    // put back right after bind.
    const mode_t previous = umask(0177);
    const bool bound = bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    umask(previous);
    if (!bound || chmod(path.c_str(), 0600) != 0 || listen(fd_, 128) != 0) {
        // listener_ is still false here, so close() alone would leave the file behind.
        if (bound)
            unlink(path.c_str());
        close();
        return false;
    }
    listener_ = true;
    path_ = path;
    return true;
}

std::unique_ptr<LocalStreamSocket> LocalStreamSocket::wait_for_next_connection()
{
    while (listening()) {
        if (wait_ready(true, -1) != 1)
            return nullptr;
        const int accepted = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED)
                continue;
            return nullptr;
        }
        if (vorl::platform::socket_peer_user(accepted) != geteuid()) {
            vorllogger_log(nullptr, VORLLOG_WARN, "refused a connection of another user on %s", path_.c_str());
            ::close(accepted);
            continue;
        }
        auto connection = std::make_unique<LocalStreamSocket>();
        connection->fd_ = accepted;
        // The connection gets its own event descriptor, so stop() on the listener does not wake a
        // read on a connection it handed out.
        connection->wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        connection->path_ = path_;
        return connection;
    }
    return nullptr;
}

// Serves from received_ first and receives only when that is used up. Asked for 5 bytes when 3 and
// then 4 arrive, it copies 3, then 2, and leaves 2 for the next call. The time-out holds for each
// wait, not for the whole block, and after -1 the bytes already copied are gone from the stream.
long LocalStreamSocket::read_all(void *bytes, size_t count)
{
    if (!connected() || (!bytes && count))
        return -1;
    auto *at = static_cast<char *>(bytes);
    size_t done = 0;
    while (done < count) {
        if (taken_ < received_.size()) {
            const size_t n = std::min(count - done, received_.size() - taken_);
            std::memcpy(at + done, received_.data() + taken_, n);
            taken_ += n;
            done += n;
            continue;
        }
        received_.clear();
        taken_ = 0;
        if (wait_ready(true, read_timeout_ms_) != 1)
            return -1;
        char chunk[4096];
        // This does not block: a wake-up without data goes back to wait_ready, where stop() and
        // the time-out still work.
        const ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return -1;
        received_.assign(chunk, static_cast<size_t>(n));
    }
    return static_cast<long>(done);
}

long LocalStreamSocket::write(const void *bytes, size_t count)
{
    if (!connected() || (!bytes && count))
        return -1;
    const auto *at = static_cast<const char *>(bytes);
    size_t done = 0;
    while (done < count) {
        // Without SIGPIPE: a peer that hung up costs this write, not the process.
        const ssize_t n = send(fd_, at + done, count - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

void LocalStreamSocket::stop()
{
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }
}

// The file is deleted while listener_ still tells that this object bound it. The fields are reset
// last, so a further call, such as the destructor's, finds nothing to close.
void LocalStreamSocket::close()
{
    if (fd_ >= 0) {
        shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (listener_)
            unlink(path_.c_str());
    }
    if (wake_ >= 0)
        ::close(wake_);
    fd_ = -1;
    wake_ = -1;
    listener_ = false;
}

}  // namespace vorl::net
