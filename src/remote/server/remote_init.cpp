// remote_init.cpp: the start of the remote layer: the editor and the hosted edition always serve, a
// runtime only as a server instance started with "--sms", and none while the per-user socket folder
// cannot be used safely.
#include <atomic>
#include <string>

#include "logging/vorllog.h"
#include "platform/socket_folder.h"
#include "remote/protocol/namedpipeconnection.h"
#include "remote/protocol/remote_message.h"
#include "remote/protocol/tcpconnection.h"
#include "remote/server/remoteobject.h"
#include "remote/server/vorlserver.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"

namespace {

std::string &remote_commandline()
{
    static std::string kept;
    return kept;
}

constexpr const char *kRemoteSelectors[] = {
    "object_new_typed",          "object_get",          "object_free",          "object_method_typed",
    "object_attr_setvalueof",    "object_attr_getvalueof", "object_new_typed_response", "object_get_response",
    "object_free_response",      "object_method_typed_response", "object_attr_setvalueof_response",
    "object_attr_getvalueof_response"};

}  // namespace

void vorlremote_init(const char *commandline, long mode)
{
    remote_commandline() = commandline ? commandline : "";
    vorl::remote::set_remote_log_hosted(mode == 1);
    if (mode == 2 && remote_commandline().find("--sms") == std::string::npos)
        return;
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return;
    const std::string folder = vorl::platform::socket_folder();
    if (const std::string why = vorl::platform::prepare_socket_folder(folder); !why.empty()) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "remote: the socket folder %s cannot be used (%s): the remote layer is off",
                       folder.c_str(), why.c_str());
        return;
    }
    for (const char *name : kRemoteSelectors)
        gensym(name);
    tcpconnection_initclass();
    namedpipe_initclasses();
    remoteobject_initclass();
    vorl::remote::vorlserver_start();
}
