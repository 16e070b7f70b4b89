// wrapper_connection.h: the connection of an "ipcwrapper" to a port on this machine, in the toolkit's
// inter-process framing (the magic number, the size, the bytes), read by a thread of its own so that
// an announced size above kLargestIpcMessage ends the connection instead of being allocated.
// Everything it reports reaches its owner on the main thread.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

#include "vorl/object.h"

namespace vorl::remote {

inline constexpr uint32_t kIpcMagic = 0xf2b49e2c;
inline constexpr uint32_t kLargestIpcMessage = 16u << 20;

class WrapperInterprocessConnection : private juce::Thread {
public:
    WrapperInterprocessConnection(object *wrapper, object *owner, int port);
    ~WrapperInterprocessConnection() override;

    // Connects to the port on "localhost" within 2,000 ms; whether it did.
    bool connect();
    // Closes the connection and waits for its reader.
    void disconnect();
    // Sends the bytes as one message; whether they went.
    bool send(const void *bytes, size_t count);
    bool connected() const { return connected_; }

private:
    void run() override;
    bool read_exactly(void *into, size_t count);

    object *wrapper_;
    object *owner_;
    int port_;
    std::unique_ptr<juce::StreamingSocket> socket_;
    juce::CriticalSection write_lock_;
    std::atomic<bool> connected_{false};
    // Whether this connection still exists, for the calls it queued on the main thread.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vorl::remote
