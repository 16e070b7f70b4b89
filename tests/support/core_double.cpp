// core_double.cpp: the recording interface table.
#include "support/core_double.h"

namespace vorl::test {

void CoreDouble::object_poststring(object *x, long kind, long flags, const char *text)
{
    std::lock_guard lock(mutex_);
    lines_.push_back({x, kind, flags, text});
}

std::vector<PostedLine> CoreDouble::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

void CoreDouble::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

CoreDouble &core_double()
{
    static CoreDouble double_;
    return double_;
}

std::vector<std::string> posted_texts()
{
    std::vector<std::string> texts;
    for (const auto &line : core_double().lines())
        texts.push_back(line.text);
    return texts;
}

bool was_posted(const std::string &text)
{
    for (const auto &line : core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

}  // namespace vorl::test
