// fake_clipboard.h: the system clipboard as a string of the test's, put in place of the display
// server's for the fake's lifetime; it counts how often the clipboard is read, and lets another
// program take the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "desktop/clipboard_store.h"

namespace vorl::test {

class FakeClipboard final : public vorl::desktop::ClipboardStore {
public:
    FakeClipboard();
    ~FakeClipboard() override;
    FakeClipboard(const FakeClipboard &) = delete;
    FakeClipboard &operator=(const FakeClipboard &) = delete;

    std::string text() override;
    void put(std::string_view text) override;
    long foreign_changes() override { return foreign_; }

    // Another program puts the text.
    void taken_by_other(std::string_view text);

    std::string contents;
    long reads = 0;

private:
    long foreign_ = 0;
    vorl::desktop::ClipboardStore *previous_;
};

}  // namespace vorl::test
