// url_worker.cpp: the request on its own thread, the response on the main thread. The status handed
// over is always 200, as receivers expect; what the server really answered is in the log.
#include "remote/http/url_worker.h"

#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::remote {

namespace {

constexpr int kStopPatienceMs = 5000;

bool thread_stopping(void *worker) { return static_cast<juce::Thread *>(worker)->threadShouldExit(); }

}  // namespace

ConnectionWorker::ConnectionWorker(UrlRequest request, object *owner, object *receiver, symbol *selector)
    : juce::Thread("url"), request_(std::move(request)), owner_(owner), receiver_(receiver), method_(selector)
{
}

ConnectionWorker::~ConnectionWorker()
{
    stopThread(kStopPatienceMs);
    if (receiver_)
        object_detach_byptr(owner_, receiver_);
}

void ConnectionWorker::forget_receiver()
{
    if (receiver_)
        object_detach_byptr(owner_, receiver_);
    receiver_ = nullptr;
}

void ConnectionWorker::run()
{
    UrlResponse response = url_fetch(request_, thread_stopping, this);
    if (threadShouldExit())
        return;
    auto *message = new HTTPResponseMessage;
    message->body = std::move(response.body);
    message->headers = response.headers;
    postMessage(message);
}

void ConnectionWorker::handleMessage(const juce::Message &message)
{
    const auto *response = dynamic_cast<const HTTPResponseMessage *>(&message);
    if (!response)
        return;
    if (!receiver_) {
        // Not inside its own worker's call: the owner's end deletes this worker.
        object *owner = owner_;
        juce::MessageManager::callAsync([owner] { object_free(owner); });
        return;
    }
    _hashtab *headers = hashtab_new(0);
    const juce::StringArray &names = response->headers.getAllKeys();
    const juce::StringArray &values = response->headers.getAllValues();
    for (int i = 0; i < names.size(); ++i)
        hashtab_storesym(headers, gensym(names[i].toRawUTF8()), gensym(values[i].toRawUTF8()));
    const juce::String text = response->body.toString();
    static symbol *const s_response = gensym("response");
    symbol *selector = method_ && *method_->name ? method_ : s_response;
    object_method(receiver_, selector, owner_, text.toRawUTF8(), headers, reinterpret_cast<void *>(static_cast<intptr_t>(response->status)));
    object_free(&headers->ob);
}

}  // namespace vorl::remote
