// core_double.cpp: the recording interface table and the test main that installs it.
#include "support/core_double.h"

#include <gtest/gtest.h>

#include "kernel/core/init.h"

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

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    vorlcore_set_interface(&vorl::test::core_double());
    vorl_core_init_base();
    return RUN_ALL_TESTS();
}
