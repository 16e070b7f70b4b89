// remote_message.cpp: one remote message on a connection object: a header line ("remote ", the
// optional flags and content-length fields, "message " and the selector), the atoms' text, a line end
// and an optional content block; and the layer's diagnostic log.
#include "remote/protocol/remote_message.h"

#include <sys/time.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "remote/protocol/remote_limits.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

std::atomic<bool> s_remote_log{false};
std::atomic<bool> s_remote_hosted{false};

long message_write(object *connection, const char *bytes, long length)
{
    return reinterpret_cast<long>(object_method(connection, gensym("write"), const_cast<char *>(bytes),
                                                reinterpret_cast<void *>(length)));
}

// Reads the decimal number at the text into value: where its digits end.
const char *message_number(const char *text, long long &value)
{
    const bool negative = *text == '-';
    text += negative ? 1 : 0;
    unsigned long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = magnitude * 10 + static_cast<unsigned long long>(*text - '0');
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return text;
}

}  // namespace

namespace vorl::remote {

void set_remote_log(bool on) { s_remote_log.store(on, std::memory_order_relaxed); }
bool remote_log_on() { return s_remote_log.load(std::memory_order_relaxed); }
void set_remote_log_hosted(bool hosted) { s_remote_hosted.store(hosted, std::memory_order_relaxed); }

}  // namespace vorl::remote

void vorlremote_cpost(long indent, const char *format, ...)
{
    if (!vorl::remote::remote_log_on() || !format)
        return;
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    timeval now{};
    gettimeofday(&now, nullptr);
    std::string line(256, '\0');
    line.resize(static_cast<size_t>(std::snprintf(line.data(), line.size(), "%s (%d.%6d): ",
                                                  s_remote_hosted.load(std::memory_order_relaxed) ? "DLL" : "VORL",
                                                  static_cast<int>(now.tv_sec), static_cast<int>(now.tv_usec))));
    line.append(static_cast<size_t>(indent > 0 ? indent * 2 : 0), ' ');
    line += text;
    cpost("%s", line.c_str());
}

long vorlremote_sendmessage(object *connection, symbol *selector, long count, atom *atoms, int64_t flags,
                            long contentlength, const char *content)
{
    if (!connection || !selector)
        return -1;
    std::string header = "remote ";
    if (flags != 0)
        header += "flags " + std::to_string(flags) + " ";
    const bool with_content = contentlength > 0 && content;
    if (with_content)
        header += "content-length " + std::to_string(contentlength) + " ";
    header += "message ";
    header += selector->name;
    // A header that does not fit the format's buffer is refused rather than cut.
    if (header.size() >= vorl::remote::kRemoteHeaderSize)
        return -1;
    char *text = nullptr;
    long textsize = 0;
    if (count > 0 && atoms)
        atom_gettext(count, atoms, &textsize, &text, ATOMTEXT_FORCE_QUOTE);
    const long textlength = text ? static_cast<long>(std::strlen(text)) : 0;
    if (textlength > 0)
        header += ' ';
    vorlremote_cpost(0, "vorlremote_sendmessage: (%s thread) [%s%s]\n", systhread_ismainthread() ? "main" : "secondary",
                     header.c_str(), textlength > 0 ? text : "");
    // The header, the atoms' text with its zero byte and the line end go out in one write, so that the
    // reader wakes once for them; the content follows in writes of its own.
    std::string line = header;
    if (textlength > 0)
        line.append(text, static_cast<size_t>(textlength) + 1);
    line += "\r\n";
    const long linelength = static_cast<long>(line.size());
    long err = message_write(connection, line.data(), linelength) == linelength ? 0 : -1;
    if (err == 0 && with_content &&
        (message_write(connection, content, contentlength) != contentlength || message_write(connection, "\r\n", 2) != 2))
        err = -1;
    if (text)
        sysmem_freeptr(text);
    vorlremote_cpost(0, "vorlremote_sendmessage: out err=%d\n", static_cast<int>(err));
    return err;
}

long vorlremote_doreadmessage(object *connection, symbol **selector, long *count, atom **atoms, int64_t *flags,
                              long *contentlength, char **content)
{
    if (selector)
        *selector = nullptr;
    if (count)
        *count = 0;
    if (atoms)
        *atoms = nullptr;
    if (flags)
        *flags = 0;
    if (contentlength)
        *contentlength = 0;
    if (content)
        *content = nullptr;
    if (!connection || !selector)
        return -1;
    char *line = nullptr;
    long length = 0;
    for (;;) {
        line = nullptr;
        length = 0;
        const long read = reinterpret_cast<long>(object_method(connection, gensym("readline"), &line, &length));
        if (read != 0) {
            if (line)
                sysmem_freeptr(line);
            return -1;
        }
        if (line && length > 0)
            break;
        if (line)
            sysmem_freeptr(line);
    }
    const char *remote = std::strstr(line, "remote ");
    if (!remote) {
        sysmem_freeptr(line);
        return -1;
    }
    const char *at = remote + 7;
    if (std::strncmp(at, "flags ", 6) == 0) {
        long long value = 0;
        at = message_number(at + 6, value);
        if (flags)
            *flags = value;
        if (const char *space = std::strchr(at, ' '))
            at = space + 1;
    }
    long announced = 0;
    if (std::strncmp(at, "content-length ", 15) == 0) {
        long long value = 0;
        at = message_number(at + 15, value);
        announced = value > 0 && value <= vorl::remote::kLargestRemoteContent ? static_cast<long>(value) : 0;
        if (value < 0 || value > vorl::remote::kLargestRemoteContent) {
            // A block this program would never send is not read: the message fails.
            sysmem_freeptr(line);
            return -1;
        }
    }
    long err = -1;
    if (const char *message = std::strstr(at, "message ")) {
        const char *name = message + 8;
        const size_t namelength = std::strcspn(name, " ");
        char kept[2048];
        const size_t taken = namelength < sizeof kept - 1 ? namelength : sizeof kept - 1;
        std::memcpy(kept, name, taken);
        kept[taken] = '\0';
        *selector = gensym(kept);
        err = 0;
        if (count && atoms && name[namelength] == ' ') {
            long parsedcount = 0;
            atom *parsed = nullptr;
            atom_setparse(&parsedcount, &parsed, name + namelength + 1);
            if (parsedcount > vorl::remote::kMostRemoteAtoms) {
                sysmem_freeptr(parsed);
                parsed = nullptr;
                parsedcount = 0;
                *selector = nullptr;
                err = -1;
            }
            *count = parsedcount;
            *atoms = parsed;
        }
    }
    if (announced > 0) {
        auto *block = static_cast<char *>(sysmem_newptr(announced));
        if (block) {
            object_method(connection, gensym("read"), block, reinterpret_cast<void *>(announced));
            if (content && contentlength) {
                *content = block;
                *contentlength = announced;
            } else {
                sysmem_freeptr(block);
            }
        }
    }
    sysmem_freeptr(line);
    return err;
}
