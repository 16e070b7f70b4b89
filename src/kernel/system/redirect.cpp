// redirect.cpp: capturing standard output or standard error in a temporary file. The stream's
// descriptor is pointed at the file and back again, so that what the stream's FILE, the C++ streams
// and plain writes to the descriptor all send lands in the capture, and a failure at any step leaves
// the stream as it was.
#include "vorl/redirect.h"
#include "kernel/system/redirect_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "logging/vorllog.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

struct redirect_record {
    int descriptor;      // 1 or 2
    FILE *stream;        // stdout or stderr
    int saved;           // a duplicate of the stream's own descriptor, -1 when none
    std::string filename;
};

namespace {

constexpr const char *capture_suffix = ".out";

std::mutex s_folder_mutex;
std::string s_capture_folder;  // empty: the system's temporary folder

void log_failure(const char *text)
{
    vorllogger_log(nullptr, VORLLOG_ERROR, "%s", text);
}

std::filesystem::path capture_folder(std::error_code &error)
{
    {
        std::lock_guard lock(s_folder_mutex);
        if (!s_capture_folder.empty())
            return s_capture_folder;
    }
    return std::filesystem::temp_directory_path(error);
}

// A new empty file of a unique name in the capture folder, ending in ".out"; empty when none could be
// made.
std::string make_capture_file()
{
    std::error_code error;
    const std::filesystem::path folder = capture_folder(error);
    if (error)
        return {};
    std::string name = (folder / "vorl-redirect-XXXXXX").string() + capture_suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(capture_suffix)));
    if (fd < 0)
        return {};
    close(fd);
    return name;
}

// Points the stream's descriptor at the file: false when the file cannot be opened or the descriptor
// not replaced.
bool point_stream_at(const redirect_record &record)
{
    const int fd = open(record.filename.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::fflush(record.stream);
    const bool pointed = dup2(fd, record.descriptor) >= 0;
    close(fd);
    return pointed;
}

// Everything the file holds, in a new handle with a terminating zero byte; null when it cannot be read.
char **read_capture(const std::string &filename)
{
    FILE *file = std::fopen(filename.c_str(), "rb");
    if (!file) {
        log_failure("redirect_close: error opening temporary output file");
        return nullptr;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, count);
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed)
        return nullptr;
    char **handle = sysmem_newhandle(static_cast<long>(text.size() + 1));
    if (handle)
        std::memcpy(*handle, text.c_str(), text.size() + 1);
    return handle;
}

void post_line(object *x, long kind, const std::string &line)
{
    if (kind == 0)
        object_error(x, " %s", line.c_str());
    else if (kind == 1)
        object_warn(x, "%s", line.c_str());
    else
        object_post(x, "%s", line.c_str());
}

}  // namespace

namespace vorl::system {

void set_capture_folder(std::string folder)
{
    std::lock_guard lock(s_folder_mutex);
    s_capture_folder = std::move(folder);
}

}  // namespace vorl::system

redirect_record *redirect_open(long which)
{
    auto *record = new (std::nothrow) redirect_record{which ? 2 : 1, which ? stderr : stdout, -1, {}};
    if (!record)
        return nullptr;
    const char *failure = nullptr;
    record->filename = make_capture_file();
    if (record->filename.empty())
        failure = "redirect_open: failed to get temp filename!";
    else if ((record->saved = fcntl(record->descriptor, F_DUPFD_CLOEXEC, 0)) < 0)
        failure = "redirect_open: error calling dup!";
    else if (!point_stream_at(*record))
        failure = "redirect_open: freopen failed";
    if (!failure)
        return record;
    log_failure(failure);
    if (record->saved >= 0)
        close(record->saved);
    if (!record->filename.empty())
        std::remove(record->filename.c_str());
    delete record;
    return nullptr;
}

void redirect_close(redirect_record *record, char ***handle)
{
    if (!record) {
        object_bug(nullptr, "trying to close NULL redirect");
        return;
    }
    std::fflush(record->stream);
    if (dup2(record->saved, record->descriptor) < 0)
        log_failure("redirect_open: dup2 failed!");
    close(record->saved);
    if (handle)
        *handle = read_capture(record->filename);
    std::remove(record->filename.c_str());
    delete record;
}

void redirect_close_and_post(redirect_record *record, object *x, long kind)
{
    char **handle = nullptr;
    redirect_close(record, &handle);
    if (!handle)
        return;
    std::string_view rest = *handle;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        std::erase(line, '\r');
        if (!line.empty())
            post_line(x, kind, line);
    }
    sysmem_freehandle(handle);
}
