// repler_history.h: the lines entered into command lines, newest first, shared by every command line of
// the process and kept in the simple preferences under "repl_history". Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorl::console {

class ReplHistory {
public:
    // A line entered: kept as the newest entry unless it equals the newest entry.
    void add(std::string_view line);

    // Up from the position: the entry there, the position moving one older unless it is the oldest;
    // nothing when the position is past the entries.
    std::optional<std::string> up(long &position) const;
    // Down from the position, given the line shown: the line to show (empty: the line is cleared);
    // nothing for an empty history.
    std::optional<std::string> down(long &position, std::string_view shown) const;

    const std::vector<std::string> &entries() const noexcept { return entries_; }
    bool dirty() const noexcept { return dirty_; }

    // Replaces the entries by those of the simple preferences; the history is then clean.
    void load();
    // Writes the entries to the simple preferences; the history is then clean.
    void save();
    void clear();

private:
    std::vector<std::string> entries_;  // newest first
    bool dirty_ = false;
};

// The history of the process.
ReplHistory &repl_history();

}  // namespace vorl::console
