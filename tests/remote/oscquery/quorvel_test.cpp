// The OSCQuery server over a real local socket: what it refuses (methods other than GET, requests
// over 8 KiB, a port another program holds) and that an answer is built on the main thread.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "remote/oscquery/quorvel.h"
#include "remote/udp/udp_init.h"
#include "support/kernel/main_queue.h"
#include "support/platform/loopback_port.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

object *new_server(long port)
{
    // Made by class name with typed atoms, as the preferences make it.
    obex_init();
    qnew_init();
    udp_init();
    quorvel_initclass();
    atom a;
    atom_setlong(&a, port);
    return static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("quorvel"), 1, &a));
}

// Sends the bytes and reads the answer's status line, running the main queue while it waits.
std::string status_of(long port, const std::string &request)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        close(fd);
        return "no connection";
    }
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char chunk[512];
    while (answer.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        vorl::test::drain_main_queue();
        const ssize_t n = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            answer.append(chunk, static_cast<size_t>(n));
        else if (n == 0)
            break;
        else
            usleep(2000);
    }
    close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

TEST(OscQueryServer, AnswersGetOnlyAndRefusesLargeRequests)
{
    const long port = vorl::test::loopback_tcp_port();
    object *server = new_server(port);
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(object_attr_getlong(server, gensym("port")), port);
    object_method_long(server, gensym("oscqueryenable"), 1, nullptr);
    const struct {
        const char *what;
        std::string request;
        const char *status;
    } cases[] = {
        {"a get, with no sources", "GET /synth HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK"},
        {"a post", "POST /synth HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"no path", "GET\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"over 8 KiB", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 413 Request Entity Too Large"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(status_of(port, c.request), c.status) << c.what;
    object_free(server);
}

TEST(OscQueryServer, APortAnotherProgramHoldsReadsZero)
{
    int held = -1;
    const long port = vorl::test::loopback_tcp_port(&held);
    ASSERT_EQ(listen(held, 1), 0);
    object *server = new_server(port);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(object_attr_getlong(server, gensym("port")), 0);
    object_free(server);
    close(held);
}

}  // namespace
