// One remote message on the wire, written and read through a connection over a socket pair: the header
// fields and their order, the atoms' text with its zero byte, the content block, the cut selector, the
// skipped empty lines and the refused ones; and the remote layer's log.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/protocol/remote_limits.h"
#include "remote/protocol/remote_message.h"
#include "support/logging/log_capture.h"
#include "support/kernel/atoms_text.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A connection over one end of a socket pair, answering the messages the framing sends.
struct pairend {
    // Stays the first field: object_alloc hands the block out as an object, and the methods get
    // that same address back as a pairend pointer.
    object ob;
    int fd;
};

// Makes one write call. A short write counts as a failure and gives -1; the rest is not sent in a
// second go.
long pairend_write(pairend *x, const char *bytes, long length)
{
    return write(x->fd, bytes, static_cast<size_t>(length)) == length ? length : -1;
}
// Loops because a stream socket may hand over fewer bytes than asked for: 5 bytes can come as 3
// and then 2. The end of the stream or an error before the last byte gives -1, even when some
// bytes are already in the buffer.
long pairend_read(pairend *x, char *bytes, long length)
{
    long done = 0;
    while (done < length) {
        const ssize_t n = read(x->fd, bytes + done, static_cast<size_t>(length - done));
        if (n <= 0)
            return -1;
        done += n;
    }
    return done;
}
// Hands read_remote_line a reader that takes one byte per call and answers 1 or -1. Reading no
// further than asked matters, since content or a next message may follow the line in the same
// socket.
long pairend_readline(pairend *x, char **line, long *length)
{
    return vorl::remote::read_remote_line([x](char *byte) { return pairend_read(x, byte, 1) == 1 ? 1L : -1L; }, line,
                                          length);
}

// The class is made and registered on the first call and kept in a function-local static, so every
// fixture object in the process shares it.
vorlclass *pairend_class()
{
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("framingpairend", nullptr, nullptr, sizeof(pairend), nullptr, 0);
        class_addmethod(c, as_method(pairend_write), "write", AT_DIRECT, 0);
        class_addmethod(c, as_method(pairend_read), "read", AT_DIRECT, 0);
        class_addmethod(c, as_method(pairend_readline), "readline", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    return made;
}

class Framing : public testing::Test {
protected:
    // fds_[0] is the writing end and fds_[1] the reading end. The pairends only borrow the
    // descriptors; TearDown closes them.
    void SetUp() override
    {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        writer_ = static_cast<pairend *>(object_alloc(pairend_class()));
        reader_ = static_cast<pairend *>(object_alloc(pairend_class()));
        writer_->fd = fds_[0];
        reader_->fd = fds_[1];
    }
    // The table tests also call this by hand at the head of each case, followed by SetUp, so the
    // two must stay an exact pair that can run repeatedly on one fixture.
    void TearDown() override
    {
        object_free(writer_);
        object_free(reader_);
        close(fds_[0]);
        close(fds_[1]);
    }
    object *writer() { return &writer_->ob; }
    object *reader() { return &reader_->ob; }
    // Everything written so far, once the writing end is closed.
    std::string written()
    {
        // Without the shutdown the loop below would never see a read of 0 and would block once the
        // socket is empty. It also means nothing more can be sent on this pair until SetUp makes a
        // new one.
        shutdown(fds_[0], SHUT_WR);
        std::string bytes;
        char chunk[4096];
        for (ssize_t n; (n = read(fds_[1], chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<size_t>(n));
        return bytes;
    }
    // Bypasses vorlremote_sendmessage, so a test can put lines on the wire that the writer would
    // not produce.
    void raw(const std::string &bytes) { ASSERT_EQ(write(fds_[0], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    int fds_[2] = {-1, -1};
    pairend *writer_ = nullptr;
    pairend *reader_ = nullptr;
};

// Copies the parsed atoms into a vector and frees the block at once, so callers have nothing to
// release. With a null block and a count of 0 the vector is simply empty.
std::vector<atom> parse_atoms(const char *text)
{
    long count = 0;
    atom *parsed = nullptr;
    atom_setparse(&count, &parsed, text);
    std::vector<atom> atoms(parsed, parsed + count);
    if (parsed)
        sysmem_freeptr(parsed);
    return atoms;
}

// err and flags start at -1 to show whether the reader set them: the refused cases expect flags of
// 0 or 1, so the reader has to store a value even when it fails.
struct Read {
    long err = -1;
    symbol *selector = nullptr;
    std::string atoms;
    int64_t flags = -1;
    std::string content;
};

// The atoms and the content come back as blocks the caller has to free. Both are turned into
// strings first, and the content is copied by its length, so it needs no closing zero byte.
Read read_message(object *connection)
{
    Read out;
    long count = 0;
    atom *atoms = nullptr;
    long length = 0;
    char *content = nullptr;
    out.err = vorlremote_doreadmessage(connection, &out.selector, &count, &atoms, &out.flags, &length, &content);
    out.atoms = atoms_text(count, atoms);
    if (content)
        out.content.assign(content, static_cast<size_t>(length));
    if (atoms)
        sysmem_freeptr(atoms);
    if (content)
        sysmem_freeptr(content);
    return out;
}

struct WriteCase {
    const char *name;
    const char *atoms;  // as text, parsed
    int64_t flags;
    long contentlength;
    const char *content;
    // A std::string and not a C string, because the expected bytes can hold a zero byte in the
    // middle.
    std::string wire;
};

TEST_F(Framing, MessagesAreWrittenWithTheirFieldsInOrder)
{
    using namespace std::string_literals;
    // The s suffix on the wire with atoms is needed: a plain literal would end at its zero byte
    // when converted and lose the \r\n behind it. Content gets a line end of its own: flags 1 with
    // the 3 bytes abc gives the header line, then abc, then \r\n.
    const WriteCase cases[] = {
        {"bare", "", 0, 0, nullptr, "remote message sel\r\n"},
        {"atoms end in a zero byte", "1 two 3.5", 0, 0, nullptr, "remote message sel 1 \"two\" 3.5\0\r\n"s},
        {"flags", "", 5, 0, nullptr, "remote flags 5 message sel\r\n"},
        {"flags 0 write no field", "", 0, 0, nullptr, "remote message sel\r\n"},
        {"content", "", 1, 3, "abc", "remote flags 1 content-length 3 message sel\r\nabc\r\n"},
        {"a length without a block is no content", "", 0, 3, nullptr, "remote message sel\r\n"},
        {"an empty block is no content", "", 0, 0, "abc", "remote message sel\r\n"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // written() shuts the writing end, so each case needs a fresh pair. The test framework has
        // already run SetUp once, which is why TearDown comes first.
        TearDown();
        SetUp();
        std::vector<atom> atoms = parse_atoms(c.atoms);
        EXPECT_EQ(vorlremote_sendmessage(writer(), gensym("sel"), static_cast<long>(atoms.size()), atoms.data(), c.flags,
                                         c.contentlength, c.content),
                  0);
        EXPECT_EQ(written(), c.wire);
    }
}

struct ReadCase {
    const char *name;
    std::string wire;
    long err;
    const char *selector;  // null: none
    const char *atoms;
    int64_t flags;
    const char *content;
};

// A refused message gives -1 and no selector, but fields read before the failure stay: "remote
// flags 1" without a message still reports flags 1. The order of the fields counts too: with
// content-length first, hi is still read while flags stays 0. The refused length 67108865 is 64 *
// 1024 * 1024 + 1, one byte over the bound.
TEST_F(Framing, MessagesAreReadAsTheirWriterMeantThem)
{
    using namespace std::string_literals;
    const ReadCase cases[] = {
        {"with the zero byte", "remote message sel 1 \"two\" 3.5\0\r\n"s, 0, "sel", "1 two 3.5", 0, ""},
        {"without it", "remote message sel 1 \"two\" 3.5\r\n", 0, "sel", "1 two 3.5", 0, ""},
        {"no atoms", "remote message sel\r\n", 0, "sel", "", 0, ""},
        {"flags then content", "remote flags 3 content-length 2 message sel\r\nhi\r\n", 0, "sel", "", 3, "hi"},
        {"content before flags loses the flags", "remote content-length 2 flags 3 message sel\r\nhi\r\n", 0, "sel", "",
         0, "hi"},
        {"empty lines are skipped", "\r\n\n\r\nremote message sel\r\n", 0, "sel", "", 0, ""},
        {"no remote", "hello message sel\r\n", -1, nullptr, "", 0, ""},
        {"no message", "remote flags 1\r\n", -1, nullptr, "", 1, ""},
        {"the end before the line feed", "remote message sel", -1, nullptr, "", 0, ""},
        {"content beyond 64 MiB is refused", "remote content-length 67108865 message sel\r\n", -1, nullptr, "", 0, ""},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        raw(c.wire);
        // Ends the stream, so that a line without its line feed makes the reader fail and not wait
        // for more bytes.
        shutdown(fds_[0], SHUT_WR);
        const Read got = read_message(reader());
        EXPECT_EQ(got.err, c.err);
        // gensym gives the same pointer for the same text, so comparing pointers compares names.
        EXPECT_EQ(got.selector, c.selector ? gensym(c.selector) : nullptr);
        EXPECT_EQ(got.atoms, c.atoms);
        EXPECT_EQ(got.flags, c.flags);
        EXPECT_EQ(got.content, c.content);
    }
}

// Of the 3000 letters the first 2047 become the selector. The other 953 are dropped and not taken
// for an atom, which the single atom 1 proves.
TEST_F(Framing, ALongSelectorArrivesCutAndAnOverlongLineIsRefused)
{
    const std::string selector(3000, 's');
    raw("remote message " + selector + " 1\r\n");
    const Read cut = read_message(reader());
    ASSERT_EQ(cut.err, 0);
    EXPECT_EQ(std::string(cut.selector->name), std::string(2047, 's'));
    EXPECT_EQ(cut.atoms, "1");

    // The digits alone are one more than the bound. raw() writes the whole line before anything
    // reads it, on the same thread, so the line has to fit in the socket's buffer or the write
    // would block.
    raw("remote message x " + std::string(vorl::remote::kLongestRemoteLine + 1, '1') + "\r\n");
    EXPECT_EQ(read_message(reader()).err, -1);
}

// Both messages are on the wire before the first is read. That the second arrives shows that
// reading the first took its own bytes and no more.
TEST_F(Framing, AWrittenMessageReadsBackWhole)
{
    std::vector<atom> atoms = parse_atoms("7 \"with blank\" -2.5 word");
    ASSERT_EQ(vorlremote_sendmessage(writer(), gensym("object_method_typed"), static_cast<long>(atoms.size()),
                                     atoms.data(), 1, 5, "12345"),
              0);
    ASSERT_EQ(vorlremote_sendmessage(writer(), gensym("second"), 0, nullptr, 0, 0, nullptr), 0);
    const Read first = read_message(reader());
    EXPECT_EQ(first.err, 0);
    EXPECT_EQ(first.selector, gensym("object_method_typed"));
    EXPECT_EQ(first.atoms, atoms_text(static_cast<long>(atoms.size()), atoms.data()));
    EXPECT_EQ(first.flags, 1);
    EXPECT_EQ(first.content, "12345");
    // The line end behind the content is skipped as an empty line.
    EXPECT_EQ(read_message(reader()).selector, gensym("second"));
}

// The log switches are global to the process, so both are turned off again before the checks, or
// later tests would log too. Exactly two captured lines also proves that the first call left
// nothing.
TEST(RemoteLog, WritesOnlyWhileOnWithItsPrefixTimeAndIndent)
{
    LogCapture log;
    vorlremote_cpost(0, "silent %d\n", 1);
    EXPECT_FALSE(log.contains("silent"));
    vorl::remote::set_remote_log(true);
    vorlremote_cpost(2, "indented %d\n", 2);
    vorl::remote::set_remote_log_hosted(true);
    vorlremote_cpost(0, "hosted\n");
    vorl::remote::set_remote_log_hosted(false);
    vorl::remote::set_remote_log(false);
    const std::vector<std::string> lines = log.texts();
    ASSERT_EQ(lines.size(), 2u);
    // Indent 2 stands as four blanks behind the usual one after the colon, so two blanks per
    // level; the hosted line at indent 0 has only the one. The six places after the point may be
    // digits or blanks.
    const std::regex vorl_line(R"(VORL \(\d+\.[ \d]{6}\):     indented 2\n?)");
    const std::regex hosted_line(R"(DLL \(\d+\.[ \d]{6}\): hosted\n?)");
    EXPECT_TRUE(std::regex_match(lines[0], vorl_line)) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], hosted_line)) << lines[1];
}

}  // namespace
}  // namespace vorl::test
