// local_stream_socket.h: a stream socket on a local socket path (AF_UNIX), the counterpart of the
// toolkit's TCP streaming socket for the remote layer. A listener replaces a stale socket file, makes its
// socket 0600, takes only peers of this user (by their credentials; others are refused and logged) and
// deletes its file when closed. A waiting accept or read is woken by stop() from another thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace vorl::net {

// The longest socket path, in bytes, that a local socket's address holds with its zero byte.
inline constexpr size_t kLongestSocketPath = 103;

class LocalStreamSocket {
public:
    LocalStreamSocket() = default;
    ~LocalStreamSocket();
    LocalStreamSocket(const LocalStreamSocket &) = delete;
    LocalStreamSocket &operator=(const LocalStreamSocket &) = delete;

    // Connects to the listener at the path within the time-out: whether it did. Refused on a listener;
    // a connected socket is closed first.
    bool connect(const std::string &path, int timeout_ms);
    // Listens at the path: false when the path is empty, too long or has no parent folder, or when it
    // cannot be bound. The folder is made (mode 0700) when missing.
    bool create_listener(const std::string &path);
    // The next connection of a peer of this user; null once stop() was called or when the wait failed.
    std::unique_ptr<LocalStreamSocket> wait_for_next_connection();

    // How long a read waits for its bytes before it fails (-1: without end).
    void set_read_timeout(int milliseconds) { read_timeout_ms_ = milliseconds; }
    // Reads count bytes: all of them (the number), or -1 when the peer ended first, a wait timed out or
    // the socket failed.
    long read_all(void *bytes, size_t count);
    // Writes the bytes: the number written, or -1.
    long write(const void *bytes, size_t count);

    // Wakes a thread waiting in this socket's accept or read; it returns without a connection or bytes.
    void stop();
    // Stops, closes the descriptor and, for a listener, deletes its socket file.
    void close();

    bool connected() const { return fd_ >= 0 && !listener_; }
    bool listening() const { return fd_ >= 0 && listener_; }
    int handle() const { return fd_; }
    const std::string &path() const { return path_; }

private:
    // Waits for the descriptor to be readable (or writable): 1 ready, 0 timed out, -1 stopped or failed.
    int wait_ready(bool reading, int timeout_ms);

    int fd_ = -1;
    int wake_ = -1;  // an event descriptor that stop() signals
    bool listener_ = false;
    int read_timeout_ms_ = -1;
    std::string path_;
    // What arrived beyond the bytes asked for so far: a line read byte by byte costs one receive per
    // arrival, not one per byte.
    std::string received_;
    size_t taken_ = 0;
};

}  // namespace vorl::net
