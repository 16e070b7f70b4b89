// osc_doubles.h: stand-ins, under their real class names, for what the patcher's OSC face makes in the
// layers above it (the UDP sender and receiver, the parameter info) and for a parameter hub, each
// recording what it is made with and told; the application's OSC settings as the tests choose them;
// and a patcher fixture on top of the patcher runner.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/services/jpatcher_osc.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

struct fake_sender {
    object ob;
    object *owner;
    symbol *host;
    long port;
};

struct fake_receiver {
    object ob;
    long port;
    std::vector<std::pair<object *, method>> *clients;
};

struct fake_paraminfo {
    object ob;
    object *patcher;
    long argc;
    long serial;
    object *hub_added_by;  // the sender of the last "parameter_hub_added" passed on to it
};

// What a hub was asked, in order ("hasparameters", "getvaluedictionary", "setvaluedictionary <keys>",
// "backtodefault").
struct fake_hub {
    object ob;
    std::vector<std::string> *asked;
    long has_parameters;
};

// The senders and receivers in existence, oldest first.
std::vector<fake_sender *> &live_senders();
std::vector<fake_receiver *> &live_receivers();
// The method the parameter info hands its datagrams to.
method paraminfo_enqueuedgram();
// Whether making a parameter info succeeds.
void paraminfo_refuses(bool refuses);

// A hub stored in the patcher where the parameter layer keeps it.
fake_hub *give_hub(_jpatcher *p, long has_parameters = 1);

class OscPatcherTest : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // The application's OSC settings the patchers read while the test runs.
    static jpatcher_oscpreferences &app();
    // A new outermost patcher, from a dictionary of attribute text ("@oscsendmode 3"; empty: none).
    _jpatcher *make(const char *attributes = "");

private:
    std::vector<_jpatcher *> made_;
    int saved_flags_ = 0;
};

}  // namespace vorl::test
