// wrapper_connection.cpp: connecting, framing, reading and the reports on the main thread.
#include "remote/ipc/wrapper_connection.h"

#include <juce_events/juce_events.h>

#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::remote {

namespace {

constexpr int kConnectTimeoutMs = 2000;

void put_le32(char *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t get_le32(const unsigned char *at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

WrapperInterprocessConnection::WrapperInterprocessConnection(object *wrapper, object *owner, int port)
    : juce::Thread("ipcwrapper"), wrapper_(wrapper), owner_(owner), port_(port)
{
}

WrapperInterprocessConnection::~WrapperInterprocessConnection()
{
    *alive_ = false;
    disconnect();
}

bool WrapperInterprocessConnection::connect()
{
    disconnect();
    auto socket = std::make_unique<juce::StreamingSocket>();
    if (!socket->connect("localhost", port_, kConnectTimeoutMs))
        return false;
    {
        const juce::ScopedLock held(write_lock_);
        socket_ = std::move(socket);
    }
    connected_ = true;
    cpost("WrapperInterprocessConnection(%p): VORL SIDE connection made %d\n", static_cast<void *>(this), port_);
    startThread();
    return true;
}

void WrapperInterprocessConnection::disconnect()
{
    if (socket_)
        socket_->close();
    stopThread(-1);
    const juce::ScopedLock held(write_lock_);
    if (socket_ && connected_.exchange(false))
        cpost("WrapperInterprocessConnection(%p): VORL SIDE connection lost %d\n", static_cast<void *>(this), port_);
    socket_.reset();
}

bool WrapperInterprocessConnection::send(const void *bytes, size_t count)
{
    if (count > kLargestIpcMessage)
        return false;
    juce::MemoryBlock frame(8 + count);
    put_le32(static_cast<char *>(frame.getData()), kIpcMagic);
    put_le32(static_cast<char *>(frame.getData()) + 4, static_cast<uint32_t>(count));
    frame.copyFrom(bytes, 8, count);
    const juce::ScopedLock held(write_lock_);
    return socket_ && connected_ && socket_->write(frame.getData(), static_cast<int>(frame.getSize())) == static_cast<int>(frame.getSize());
}

bool WrapperInterprocessConnection::read_exactly(void *into, size_t count)
{
    auto *at = static_cast<char *>(into);
    while (count > 0 && !threadShouldExit()) {
        const int got = socket_->read(at, static_cast<int>(count), true);
        if (got <= 0)
            return false;
        at += got;
        count -= static_cast<size_t>(got);
    }
    return count == 0;
}

void WrapperInterprocessConnection::run()
{
    for (;;) {
        unsigned char header[8];
        if (!read_exactly(header, sizeof header) || get_le32(header) != kIpcMagic)
            break;
        const uint32_t size = get_le32(header + 4);
        if (size > kLargestIpcMessage)
            break;
        auto message = std::make_shared<juce::MemoryBlock>(size);
        if (!read_exactly(message->getData(), size))
            break;
        juce::MessageManager::callAsync([this, alive = alive_, message] {
            if (*alive)
                object_method(owner_, gensym("handlemessage"), wrapper_, message->getData(),
                              reinterpret_cast<void *>(static_cast<intptr_t>(message->getSize())));
        });
    }
    // The peer went (or broke the framing): closed and reported on the main thread.
    if (!threadShouldExit())
        juce::MessageManager::callAsync([this, alive = alive_] {
            if (*alive)
                disconnect();
        });
}

}  // namespace vorl::remote
