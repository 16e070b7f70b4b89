// fake_clipboard.cpp: the test's clipboard store.
#include "patcher/support/fake_clipboard.h"

namespace vorl::test {

// The store that was in place is kept, so that the destructor can put it back.
FakeClipboard::FakeClipboard() : previous_(vorl::desktop::set_clipboard_store(this)) {}

FakeClipboard::~FakeClipboard() { vorl::desktop::set_clipboard_store(previous_); }

std::string FakeClipboard::text()
{
    ++reads;
    return contents;
}

void FakeClipboard::put(std::string_view text) { contents = text; }

// Unlike put, this raises the count that foreign_changes returns.
void FakeClipboard::taken_by_other(std::string_view text)
{
    contents = text;
    ++foreign_;
}

}  // namespace vorl::test
