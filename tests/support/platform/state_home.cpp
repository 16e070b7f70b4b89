// state_home.cpp: the test's own XDG_STATE_HOME and its restoring.
#include "support/platform/state_home.h"

#include <cstdlib>

namespace vorl::test {

StateHome::StateHome(const std::string &folder)
{
    if (const char *value = std::getenv("XDG_STATE_HOME"))
        previous_ = value;
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

StateHome::~StateHome()
{
    if (previous_)
        setenv("XDG_STATE_HOME", previous_->c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

}  // namespace vorl::test
