// state_home.cpp: a folder variable of the test's own and its restoring.
#include "support/platform/state_home.h"

#include <cstdlib>

namespace vorl::test {

FolderVariable::FolderVariable(const char *variable, const std::string &folder) : variable_(variable)
{
    if (const char *value = std::getenv(variable))
        previous_ = value;
    setenv(variable, folder.c_str(), 1);
}

FolderVariable::~FolderVariable()
{
    if (previous_)
        setenv(variable_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(variable_.c_str());
}

}  // namespace vorl::test
