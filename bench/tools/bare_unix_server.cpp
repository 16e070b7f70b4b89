// bare_unix_server.cpp: the remote benchmark's peer, a bare request server on a local socket: a thread
// per connection reads one request line, the toolkit's message queue hands it to the main thread,
// which writes one response line and closes the connection. Run with the socket path; ended by its pid.
#include <juce_events/juce_events.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

void serve_connection(int fd)
{
    std::string line;
    char byte = 0;
    while (read(fd, &byte, 1) == 1 && byte != '\n')
        line += byte;
    juce::MessageManager::callAsync([fd] {
        const char response[] = "remote message answer_response 0 0\r\n";
        send(fd, response, sizeof response - 1, MSG_NOSIGNAL);
        close(fd);
    });
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    juce::MessageManager::getInstance();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", argv[1]);
    unlink(argv[1]);
    if (bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || listen(listener, 128) != 0)
        return 1;
    std::thread([listener] {
        for (;;) {
            const int fd = accept(listener, nullptr, nullptr);
            if (fd >= 0)
                std::thread(serve_connection, fd).detach();
        }
    }).detach();
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}
