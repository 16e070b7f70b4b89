// url_worker.h: the worker of one asynchronous request of a "jurl" object: a thread named "url" that
// fetches, and a listener on the main thread that hands the response to the receiver by message.
#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

#include "remote/http/url_request.h"
#include "vorl/object.h"

namespace vorl::remote {

// Posted from the worker's thread to the worker.
struct HTTPResponseMessage : juce::Message {
    juce::MemoryBlock body;
    juce::StringPairArray headers;  // names compared without regard to case
    int status = 200;
};

class ConnectionWorker : public juce::Thread, public juce::MessageListener {
public:
    // The owner (the "jurl" object) listens to the receiver's "free" from here until the worker goes.
    ConnectionWorker(UrlRequest request, object *owner, object *receiver, symbol *selector);
    // Stops the thread (waiting at most 5,000 ms) and detaches the owner from the receiver.
    ~ConnectionWorker() override;

    object *receiver() const { return receiver_; }
    // The receiver was freed: the response goes to nobody, and the owner frees itself when it arrives.
    void forget_receiver();

private:
    void run() override;
    void handleMessage(const juce::Message &message) override;

    UrlRequest request_;
    object *owner_;
    object *receiver_;
    symbol *method_;
};

}  // namespace vorl::remote
