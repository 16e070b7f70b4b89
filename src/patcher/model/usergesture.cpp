// usergesture.cpp: the per-thread record of the open gesture kinds and of the callbacks waiting for the
// gesture's end. The record lives from the first begin to the close of the last open kind; a thread
// that ends with a gesture still open frees its record without calling anyone.
#include "vorl/usergesture.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct GestureRecord {
    uint64_t open = 0;
    std::vector<std::pair<usergesture_callback, void *>> subscribers;
};

thread_local std::unique_ptr<GestureRecord> t_record;

}  // namespace

void *usergesture_begin(uint64_t kinds)
{
    if (!t_record) {
        t_record = std::make_unique<GestureRecord>();
        t_record->open = kinds;
    } else if ((t_record->open & kinds) == 0) {
        t_record->open |= kinds;
    }
    return t_record.get();
}

void *usergesture_end(uint64_t kinds)
{
    if (!t_record)
        return nullptr;
    t_record->open &= ~kinds;
    if (t_record->open != 0)
        return t_record.get();
    // The record leaves the thread before anyone is called, so that a subscriber opening a new gesture
    // starts a record of its own.
    const std::unique_ptr<GestureRecord> ended = std::move(t_record);
    for (const auto &[callback, data] : ended->subscribers)
        callback(data);
    return nullptr;
}

long usergesture_isopen(uint64_t kinds) { return t_record && (t_record->open & kinds) != 0 ? 1 : 0; }

long usergesture_add_zarn_undo_subscriber(usergesture_callback callback, void *data)
{
    if (!t_record)
        return 0;
    const std::pair<usergesture_callback, void *> pair{callback, data};
    auto &subscribers = t_record->subscribers;
    if (std::find(subscribers.begin(), subscribers.end(), pair) != subscribers.end())
        return 0;
    subscribers.push_back(pair);
    return 1;
}
