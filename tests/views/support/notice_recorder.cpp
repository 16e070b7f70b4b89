// notice_recorder.cpp: the recording client of the views tests.
#include "views/support/notice_recorder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Keeps a log of the notices that objects send to their clients. A recorder is a bare object whose
// notify method appends to one list shared by all recorders, and the query functions filter or
// copy that list. Its class is created and registered on the first request and found by name
// afterwards. KeyFeedRecorder ties one such recorder to the global event notifier for its own
// lifetime. Nothing here empties the list, so entries from earlier tests remain until a caller
// clears it.
struct recorder {
    object ob;
};

vorl_err recorder_notify(recorder *, symbol *, symbol *message, void *, void *data)
{
    // The data pointer is read as an attribute only for this message. For other messages it is
    // stored unread, so the cast below must stay behind this test.
    const bool attr = message == gensym("attr_modified");
    notices().push_back({message->name, attr ? attr_getname(static_cast<_attr *>(data))->name : "", data});
    return 0;
}

}  // namespace

std::vector<Notice> &notices()
{
    static std::vector<Notice> heard;
    return heard;
}

std::vector<std::string> attributes_modified()
{
    std::vector<std::string> names;
    for (const Notice &n : notices())
        if (n.message == "attr_modified")
            names.push_back(n.attribute);
    return names;
}

long notices_of(const char *message)
{
    return std::count_if(notices().begin(), notices().end(), [message](const Notice &n) { return n.message == message; });
}

std::vector<std::string> notice_messages()
{
    std::vector<std::string> messages;
    for (const Notice &n : notices())
        messages.push_back(n.message);
    return messages;
}

object *make_notice_recorder()
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("noticerecorder"));
    if (!c) {
        c = class_new("noticerecorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        class_addmethod(c, as_method(recorder_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    return static_cast<object *>(object_alloc(c));
}

KeyFeedRecorder::KeyFeedRecorder()
    : recorder(make_notice_recorder()), notifier(global_eventnotifier_init() == 1
                                                    ? static_cast<object *>(gensym("##eventnotifier##")->thing)
                                                    : nullptr)
{
    EXPECT_NE(notifier, nullptr);
    if (notifier) {
        EXPECT_EQ(object_attach_byptr_register(recorder, notifier, _common_symbols->s_nobox), 0);
    }
}

KeyFeedRecorder::~KeyFeedRecorder()
{
    // The recorder is detached while both objects still exist and freed afterwards, so the
    // notifier is not left with a freed client.
    if (notifier)
        object_detach_byptr(recorder, notifier);
    object_free(recorder);
}

}  // namespace vorl::test
