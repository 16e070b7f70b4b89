// state_home.h: points one of the user's folders named by the environment at a folder of the running
// test while the object lives, so that what the program keeps there (crash-recovery logs in the state
// folder, the file database in the data folder) stays apart from the tests running beside it; the
// variable is put back as it was at the end.
#pragma once

#include <optional>
#include <string>

namespace vorl::test {

class FolderVariable {
public:
    FolderVariable(const char *variable, const std::string &folder);
    ~FolderVariable();
    FolderVariable(const FolderVariable &) = delete;
    FolderVariable &operator=(const FolderVariable &) = delete;

private:
    std::string variable_;
    std::optional<std::string> previous_;
};

// XDG_STATE_HOME.
class StateHome : public FolderVariable {
public:
    explicit StateHome(const std::string &folder) : FolderVariable("XDG_STATE_HOME", folder) {}
};

// XDG_DATA_HOME, where the application's support folder lies.
class DataHome : public FolderVariable {
public:
    explicit DataHome(const std::string &folder) : FolderVariable("XDG_DATA_HOME", folder) {}
};

}  // namespace vorl::test
