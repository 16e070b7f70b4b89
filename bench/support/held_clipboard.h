// held_clipboard.h: the clipboard as a string of the benchmark's, in place of the display server's for
// the holder's lifetime, so that no display takes part in what is measured.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "desktop/clipboard_store.h"

namespace vorl::bench {

class HeldText final : public vorl::desktop::ClipboardStore {
public:
    explicit HeldText(std::string text = {})
        : text_(std::move(text)), previous_(vorl::desktop::set_clipboard_store(this))
    {
    }
    ~HeldText() override { vorl::desktop::set_clipboard_store(previous_); }
    HeldText(const HeldText &) = delete;
    HeldText &operator=(const HeldText &) = delete;
    std::string text() override { return text_; }
    void put(std::string_view text) override { text_ = text; }
    long foreign_changes() override { return 0; }

private:
    std::string text_;
    vorl::desktop::ClipboardStore *previous_;
};

}  // namespace vorl::bench
