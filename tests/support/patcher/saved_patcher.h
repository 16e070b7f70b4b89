// saved_patcher.h: what a saved patcher document is compared by in the editing tests: each box's id,
// text and patching rectangle, and each cord, read from the document's text, and the comparison with an
// expected document (rectangles within half a unit).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorl::test {

struct SavedBox {
    std::string id, text;
    std::vector<double> rect;
};

struct SavedPatcher {
    std::vector<SavedBox> boxes;  // sorted by id
    std::vector<std::string> cords;  // "obj-1:0>obj-2:0", sorted
};

// Read from the document's text, in either spacing of the JSON writer.
SavedPatcher read_saved(const std::filesystem::path &file);
void expect_same_patcher(const SavedPatcher &saved, const SavedPatcher &expected);

}  // namespace vorl::test
