// The global object's quick-record messages: "startglobalrecord" starts a recording, again starts a new
// one (the running one stopping first), "stopglobalrecord" stops it and does nothing when idle.
#include "global_object.h"

#include "audiomidi/standins/audio_standins.h"
#include "views/controls/toolbar_quickrecord.h"
#include "vorl/notify.h"

namespace vorl::test {
namespace {

using Record = GlobalObject;

// Notes what the controller tells its clients.
void heard_notify(object *, symbol *, symbol *message, void *, void *) { g_heard.push_back(message->name); }

object *new_listener()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("globalobject_qr_listener", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(made, as_method(heard_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(Record, StartAndStopGlobalRecordDriveTheController)
{
    audiostandins_initclass();
    t_toolbarquickrecord_controller *x = views::toolbarquickrecord_controller_get();
    ASSERT_NE(x, nullptr);
    object *heard = new_listener();
    object_attach_byptr(heard, &x->ob);

    send("stopglobalrecord", {});
    EXPECT_EQ(x->recording, 0);
    EXPECT_TRUE(g_heard.empty()) << "idle: nothing to stop";
    send("startglobalrecord", {});
    EXPECT_EQ(x->recording, 1);
    send("startglobalrecord", {});
    EXPECT_EQ(x->recording, 1);
    send("stopglobalrecord", {});
    EXPECT_EQ(x->recording, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"qr_begin", "qr_end", "qr_begin", "qr_end"}));

    object_detach_byptr(heard, &x->ob);
    object_free(heard);
}

}  // namespace
}  // namespace vorl::test
