// notice_recorder.h: a client of an object that writes down the notices the object sends its clients,
// for the tests of what a view announces.
#pragma once

#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

// One notice: its message, for "attr_modified" the name of the attribute modified, and its data.
struct Notice {
    std::string message;
    std::string attribute;
    void *data = nullptr;
};

// Every notice any recorder got, in order; tests clear it.
std::vector<Notice> &notices();
// The names of the attributes announced modified, and how many notices had the message.
std::vector<std::string> attributes_modified();
long notices_of(const char *message);
// The messages of the notices recorded, in order.
std::vector<std::string> notice_messages();
// A new recorder, to attach to the object (object_attach_byptr) and free when done.
object *make_notice_recorder();

// A recorder of the global event notifier while it lives: the key feed reports each key press ("key")
// and release ("keyup") to the key objects through it.
class KeyFeedRecorder {
public:
    KeyFeedRecorder();
    ~KeyFeedRecorder();
    KeyFeedRecorder(const KeyFeedRecorder &) = delete;
    KeyFeedRecorder &operator=(const KeyFeedRecorder &) = delete;

private:
    object *recorder;
    object *notifier;
};

}  // namespace vorl::test
