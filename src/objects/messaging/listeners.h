// listeners.h: the objects that listen for console lines. The console hands each error line to
// error_dispatch (post.h) and each ordinary post to post_dispatch on the posting thread; each listener,
// in the order it started listening, gets the list's message with the speaker's name and a colon, then
// the line's text as atoms. Error listeners subscribe through error_subscribe; the post listeners have
// no subscribing call of the exported interface.
#pragma once

#include <mutex>
#include <vector>

#include "vorl/object.h"

namespace vorl::objects {

class Listeners {
public:
    explicit Listeners(const char *selector);

    void subscribe(object *x);
    void unsubscribe(object *x);
    // Sends the line to every listener; a speaker (x) puts "<name>:" first.
    void dispatch(object *x, const char *name, const char *text);

private:
    symbol *selector_;
    // Held while the listeners are called, so that a listener that stops listening on another thread
    // is not called after it has gone; a line posted by a listener while it is called comes back on the
    // same thread, hence a recursive lock.
    std::recursive_mutex mutex_;
    std::vector<object *> objects_;
};

// The listeners of ordinary posts, which are sent "postname".
Listeners &post_listeners();

}  // namespace vorl::objects

void post_dispatch(object *x, const char *name, const char *text);
