// folderwatch.cpp: folder subscriptions over one inotify instance. A reading thread runs while any
// folder is watched; it calls the functions of every subscription whose folder had events in one read
// (once each per read, since callers merge bursts anyway) under the table's mutex, so that an
// unsubscription, which takes the same mutex, is never followed by a call. The last few folders let go
// keep their watches, unheard: the system makes a new watch on a folder in time that grows with the
// folder's entries (milliseconds for a busy temporary folder), and a patcher opened again from its
// folder would pay it on every opening.
#include "platform/folderwatch.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace vorl::platform {
namespace {

constexpr uint32_t watched_events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                    IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Folders let go whose watches are kept for their next subscription.
constexpr std::size_t kLetGoKept = 8;

struct Subscription {
    int watch;  // -1 once the system dropped the watch (the folder went away)
    folder_change_fn fn;
    void *data;
};

class Notifier {
public:
    int subscribe(const std::string &native, folder_change_fn fn, void *data, uint64_t *id)
    {
        std::lock_guard lifecycle(lifecycle_);
        if (notify_fd_ < 0 && !start())
            return errno ? errno : EIO;
        int watch = inotify_add_watch(notify_fd_, native.c_str(), watched_events);
        int error = errno;
        std::unique_lock table(table_);
        if (watch < 0 && error == ENOSPC && !let_go_.empty()) {
            // The kept watches give way to one that is wanted.
            for (const int idle : let_go_)
                inotify_rm_watch(notify_fd_, idle);
            let_go_.clear();
            watch = inotify_add_watch(notify_fd_, native.c_str(), watched_events);
            error = errno;
        }
        // Adding a watch the folder still has answers that watch.
        const auto kept = std::find(let_go_.begin(), let_go_.end(), watch);
        if (watch >= 0 && limit_ && !watches_.count(watch) && watches_.size() >= limit_) {
            if (kept == let_go_.end())
                inotify_rm_watch(notify_fd_, watch);
            return refuse(table, ENOSPC);
        }
        if (watch < 0)
            return refuse(table, error);
        if (kept != let_go_.end())
            let_go_.erase(kept);
        ++watches_[watch];
        *id = next_id_++;
        subscriptions_[*id] = {watch, fn, data};
        return 0;
    }

    void unsubscribe(uint64_t id)
    {
        std::lock_guard lifecycle(lifecycle_);
        std::unique_lock table(table_);
        const auto found = subscriptions_.find(id);
        if (found == subscriptions_.end())
            return;
        const int watch = found->second.watch;
        subscriptions_.erase(found);
        if (const auto counted = watches_.find(watch); counted != watches_.end() && --counted->second == 0) {
            watches_.erase(counted);
            let_go_.push_back(watch);
            if (let_go_.size() > kLetGoKept) {
                inotify_rm_watch(notify_fd_, let_go_.front());
                let_go_.pop_front();
            }
        }
        const bool idle = subscriptions_.empty() && let_go_.empty();
        table.unlock();
        if (idle)
            stop();
    }

    std::size_t watch_count()
    {
        std::lock_guard table(table_);
        return watches_.size();
    }

    void set_limit(std::size_t folders)
    {
        std::lock_guard table(table_);
        limit_ = folders;
    }

private:
    // Called with the lifecycle mutex and the table held: ends the reading thread when nothing is
    // watched and answers the error.
    int refuse(std::unique_lock<std::mutex> &table, int error)
    {
        const bool idle = subscriptions_.empty() && let_go_.empty();
        table.unlock();
        if (idle)
            stop();
        return error;
    }

    bool start()
    {
        errno = 0;
        notify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (notify_fd_ < 0 || wake_fd_ < 0) {
            const int error = errno;
            close_fds();
            errno = error;
            return false;
        }
        reader_ = std::thread([this, notify = notify_fd_, wake = wake_fd_] { read_events(notify, wake); });
        return true;
    }

    // Called with the lifecycle mutex held and no folder watched.
    void stop()
    {
        if (notify_fd_ < 0)
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
        if (reader_.joinable())
            reader_.join();
        close_fds();
        std::lock_guard table(table_);
        watches_.clear();
        let_go_.clear();
    }

    void close_fds()
    {
        for (int *fd : {&notify_fd_, &wake_fd_})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    void read_events(int notify, int wake)
    {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            pollfd fds[2] = {{notify, POLLIN, 0}, {wake, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            const ssize_t length = read(notify, buffer, sizeof buffer);
            if (length <= 0)
                continue;
            std::set<int> changed;
            std::set<int> dropped;
            bool overflow = false;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW)
                    overflow = true;  // events were lost: every subscriber must look
                else if (event->mask & IN_IGNORED)
                    dropped.insert(event->wd);
                else
                    changed.insert(event->wd);
            }
            tell(changed, dropped, overflow);
        }
    }

    void tell(const std::set<int> &changed, const std::set<int> &dropped, bool overflow)
    {
        std::lock_guard table(table_);
        for (auto &[id, subscription] : subscriptions_) {
            if (overflow || (subscription.watch >= 0 && changed.count(subscription.watch)))
                subscription.fn(subscription.data);
            if (dropped.count(subscription.watch))
                subscription.watch = -1;
        }
        for (const int watch : dropped) {
            watches_.erase(watch);
            let_go_.erase(std::remove(let_go_.begin(), let_go_.end(), watch), let_go_.end());
        }
    }

    std::mutex lifecycle_;  // subscribing, unsubscribing, and the reading thread's start and end
    std::mutex table_;      // the subscriptions and watches, which the reading thread reads
    int notify_fd_ = -1;
    int wake_fd_ = -1;
    std::thread reader_;
    std::unordered_map<uint64_t, Subscription> subscriptions_;
    std::unordered_map<int, std::size_t> watches_;  // watch descriptor to its subscriptions
    std::deque<int> let_go_;  // watches of folders without subscriptions, the folder let go last at the back
    uint64_t next_id_ = 1;
    std::size_t limit_ = 0;  // folders watched at most; 0: as many as the system allows
};

// Never destroyed: the reading thread ends when no folder is watched, not at the process's exit.
Notifier &notifier()
{
    static Notifier *const instance = new Notifier;
    return *instance;
}

}  // namespace

int folder_subscribe(const std::string &native, folder_change_fn fn, void *data, uint64_t *id)
{
    *id = 0;
    struct stat info {};
    if (stat(native.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    return notifier().subscribe(native, fn, data, id);
}

void folder_unsubscribe(uint64_t id)
{
    if (id)
        notifier().unsubscribe(id);
}

std::size_t folder_watch_count() { return notifier().watch_count(); }

void folder_watch_set_limit(std::size_t folders) { notifier().set_limit(folders); }

bool fs_modified_ns(const char *path, int64_t *ns)
{
    struct stat info {};
    if (!path || stat(path, &info) != 0)
        return false;
    *ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

}  // namespace vorl::platform
