// hub_doubles.h: what the hub tests stand up beside real patchers: a listener that records the
// notifications of the object it attaches to (from any thread), and the plug-in side a hosted patcher
// reaches: a plug device of a chosen class that keeps what it is told, a plug interface whose automation output keeps every
// record written to it, and the automation record itself.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

struct HeardNotice {
    std::string message;
    void *data;
};

struct HubListener {
    object ob;
    std::mutex *lock;
    std::vector<HeardNotice> *heard;
};

// A listener attached to the server (registering it in "nobox"); free it with object_free.
HubListener *hub_listener_new(object *server);
// The notices heard with that message; the data of each as a symbol's name when it is one.
std::vector<HeardNotice> heard(HubListener *x, const char *message);
long heard_count(HubListener *x, const char *message);
void forget_heard(HubListener *x);

// The record the hub writes to a host's automation output.
struct AutomationRecord {
    double time;
    int64_t index;
    float value;
    double duration;
    double extra;
};

struct PlugDevice {
    object ob;
    void *obex;
    object *patcher;
    long parameter_state;   // what "getparameterstate" answers
    long device_state;      // what "getdevicestate" answers
    long blob_changes;
    long gestures;
    long learning_mode;     // the mode "getlearningcolor" answers
    // What the hub told it besides: "deviceselected", "focus 3", "setparamactive 3 1", "bankschanged" ...
    std::vector<std::string> *told;
};

struct PlugInterface {
    object ob;
    void *obex;
    long plugcontext;
    object *output;         // the automation output
    std::vector<AutomationRecord> *written;
    long room;              // records the output still takes
};

// A device of that class name ("vorltilde_plugdevice", "zarnowner", ...) for the patcher, kept in its
// obex under "##plugdevice##"; an interface kept under "##pluginterface##" with plugcontext 1.
PlugDevice *plug_device_new(object *patcher, const char *class_name);
PlugInterface *plug_interface_new(object *patcher);

}  // namespace vorl::test
