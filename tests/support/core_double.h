// core_double.h: a recording stand-in for the application's interface table, installed by the test
// main before any test runs (the main also lays the kernel's base: thread marks, creation lock and
// symbol table). Posts are recorded instead of reaching a console.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "kernel/core/vorlcore_interface.h"

namespace vorl::test {

struct PostedLine {
    object *x;
    long kind;
    long flags;
    std::string text;
};

class CoreDouble final : public vorlcore_interface {
public:
    void object_poststring(object *x, long kind, long flags, const char *text) override;
    void path_initappname() override {}
    void path_getappfileref() override {}

    std::vector<PostedLine> lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<PostedLine> lines_;
};

// The double the test main installed.
CoreDouble &core_double();

// The texts posted so far, in order, and whether one of them equals a text.
std::vector<std::string> posted_texts();
bool was_posted(const std::string &text);

}  // namespace vorl::test
