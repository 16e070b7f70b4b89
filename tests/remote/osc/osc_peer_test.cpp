// OSC against another implementation over real UDP on 127.0.0.1: what we write and send through our
// UDP sender the dump tool prints, and what the send tool and the other library send reads back as
// the same atoms.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <lo/lo.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "remote/osc/osc_util.h"
#include "remote/udp/udp_init.h"
#include "remote/udp/udpdatagram.h"
#include "support/objects/box_probe.h"
#include "support/platform/child_process.h"
#include "support/platform/loopback_port.h"
#include "support/platform/peer_process.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A UDP socket bound to a port of 127.0.0.1 that the system picks.
struct PeerSocket {
    // Must stay declared before port: port's initialiser stores the socket here, and members are
    // initialised in order of declaration, so the other way round -1 would overwrite it.
    int fd = -1;
    long port = loopback_udp_port(&fd);

    ~PeerSocket() { close(fd); }

    void send_to(long to, const std::string &bytes) const
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(to));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&address), sizeof address);
    }

    // The next datagram, or nothing within ten seconds.
    std::string receive() const
    {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 10000) <= 0)
            return {};
        // Larger than any UDP payload over IPv4, so recv cannot cut a datagram short. The resize
        // then leaves only what came, or nothing after an error.
        std::string bytes(65536, '\0');
        const ssize_t got = recv(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return bytes;
    }
};

// The selector and the atoms of a received message as text: numbers as %g, strings quoted,
// dictionaries as their keys and the text of their first values.
std::string peer_message_text(const std::string &message)
{
    symbol *selector = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    const long result = osc_util_OSCMessageToVorlAtoms(static_cast<long>(message.size()), message.data(), &selector, &count, &atoms);
    // A failed reading is marked in the text itself, so one comparison covers both the result and
    // the atoms.
    std::string text = std::string(selector->name) + (result ? " (failed)" : "");
    for (long i = 0; i < count; ++i) {
        const atom &a = atoms[i];
        char number[32];
        if (a.type == AT_LONG || a.type == AT_FLOAT) {
            // atom_getfloat serves longs as well, so 3 prints as "3" and 1.5 as "1.5"; a float of
            // 3.0 would look the same as the long.
            std::snprintf(number, sizeof number, "%g", atom_getfloat(&a));
            text += std::string(" ") + number;
        } else if (a.type == AT_OBJECT && object_classname(a.value.obj) == gensym("string")) {
            text += " \"" + std::string(string_getptr(reinterpret_cast<_string *>(a.value.obj))) + "\"";
        } else if (a.type == AT_OBJECT && object_classname(a.value.obj) == gensym("dictionary")) {
            auto *d = reinterpret_cast<_dictionary *>(a.value.obj);
            long keys_count = 0;
            symbol **keys = nullptr;
            dictionary_getkeys_ordered(d, &keys_count, &keys);
            text += " {";
            for (long k = 0; k < keys_count; ++k) {
                // Stays -1 in the text if the key's value cannot be read as a long.
                long value = -1;
                dictionary_getlong(d, keys[k], &value);
                text += std::string(keys[k]->name) + ": " + std::to_string(value);
            }
            dictionary_freekeys(d, keys_count, keys);
            text += "}";
        }
        // Comes after the branches because they read the object; it also frees objects of classes
        // that have no branch.
        if (a.type == AT_OBJECT)
            object_free(a.value.obj);
    }
    sysmem_freeptr(atoms);
    return text;
}

class OscPeer : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        // Needed before udpsender and udpdatagram can be made by name.
        udp_init();
    }
};

TEST_F(OscPeer, WhatWeSendTheDumpToolPrints)
{
    const long port = loopback_udp_port();  // free a moment ago
    // With -L the tool buffers by line even when its output is not a terminal, so each message can
    // be seen as soon as it is printed.
    PeerProcess dump({"oscdump", "-L", std::to_string(port)});
    ASSERT_TRUE(dump.started()) << "no oscdump: install liblo-tools (scripts/install-deps)";
    std::string bundle(16, '\0');
    osc_util_writeOSCBundleHeader(bundle.data(), nullptr);
    // Writing starts behind the 16 bytes of the header. The size is 16 as well, so the buffer is
    // full and the first message already makes it grow.
    long offset = 16;
    long size = 16;
    auto *buffer = static_cast<char *>(sysmem_newptrclear(16));
    std::memcpy(buffer, bundle.data(), 16);
    atom atoms[3];
    atom_setlong(atoms, 1);
    atom_setfloat(atoms + 1, 2.5);
    atom_setsym(atoms + 2, gensym("ab"));
    ASSERT_EQ(osc_util_VorlAtomsToOSCMessage("/vorl/a", 3, atoms, &offset, &size, &buffer), 0);
    atom_setlong(atoms, -7);
    // The same offset, size and buffer go on from the first call, so the second message lands
    // right behind the first in one bundle.
    ASSERT_EQ(osc_util_VorlAtomsToOSCMessage("/vorl/b", 1, atoms, &offset, &size, &buffer), 0);
    const std::string datagram(buffer, static_cast<size_t>(offset));
    sysmem_freeptr(buffer);
    // Through the patchers' own UDP sender, again while the tool is not listening yet.
    object owner{};
    // The owner is on this function's stack, so the sender has to be freed before the test
    // returns.
    auto *sender = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("udpsender"), &owner, gensym("127.0.0.1"), port));
    ASSERT_TRUE(sender);
    // A datagram that arrives before the tool listens is lost, so wait_for_output gets this to
    // call again. Each call makes a new datagram object and does not touch it once it is enqueued.
    auto send = [&] {
        auto *d = static_cast<_udpdatagram *>(object_new(_common_symbols->s_nobox, gensym("udpdatagram"), 0L));
        udpdatagram_copyto(d, datagram.data(), static_cast<long>(datagram.size()));
        object_method(sender, gensym("enqueue_dgram"), d);
    };
    // Waits for the bundle's last message; the first is printed before it, so the check on
    // "/vorl/a" below needs no wait of its own.
    EXPECT_TRUE(dump.wait_for_output("/vorl/b i -7", std::chrono::seconds(20), send)) << dump.output();
    object_free(sender);
    EXPECT_NE(dump.output().find("/vorl/a ifs 1 2.500000 \"ab\""), std::string::npos) << dump.output();
}

TEST_F(OscPeer, WhatTheOtherSideSendsReadsBackAsTheSameAtoms)
{
    const PeerSocket listener;
    // The listener is bound before the tool starts, so the system keeps the datagram until receive
    // asks for it.
    const ProgramRun sent = run_program({"oscsend", "127.0.0.1", std::to_string(listener.port), "/peer/x", "ifs", "3", "1.5", "hi"});
    ASSERT_TRUE(sent.succeeded()) << "no oscsend: install liblo-tools (scripts/install-deps) " << sent.output;
    EXPECT_EQ(peer_message_text(listener.receive()), "/peer/x 3 1.5 \"hi\"");

    // The send tool has no blobs: the other library itself sends one, holding a message.
    lo_address to = lo_address_new("127.0.0.1", std::to_string(listener.port).c_str());
    lo_message inner = lo_message_new();
    lo_message_add_int32(inner, 42);
    size_t inner_size = 0;
    // Given no buffer, liblo allocates one that the caller must release with free. The result is
    // 12 bytes: four each for the address, the tags and the value.
    void *inner_bytes = lo_message_serialise(inner, "/in", nullptr, &inner_size);
    lo_blob blob = lo_blob_new(static_cast<int32_t>(inner_size), inner_bytes);
    lo_message outer = lo_message_new();
    lo_message_add_int32(outer, 5);
    lo_message_add_blob(outer, blob);
    lo_message_add_string(outer, "after");
    // lo_send_message returns the number of bytes sent, or -1, so comparing it with the message's
    // length also catches a failed send.
    ASSERT_EQ(lo_send_message(to, "/peer/blob", outer), static_cast<int>(lo_message_length(outer, "/peer/blob")));
    // The string behind the blob shows that the reader goes on at the right place after it.
    EXPECT_EQ(peer_message_text(listener.receive()), "/peer/blob 5 {/in: 42} \"after\"");
    lo_message_free(outer);
    lo_blob_free(blob);
    free(inner_bytes);
    lo_message_free(inner);
    lo_address_free(to);
}

}  // namespace
}  // namespace vorl::test
