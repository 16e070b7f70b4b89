// state_home.h: points XDG_STATE_HOME at a folder of the running test while the object lives, so that
// what the program keeps in the user's state (crash-recovery logs among it) stays apart from the tests
// running beside it; the variable is put back as it was at the end.
#pragma once

#include <optional>
#include <string>

namespace vorl::test {

class StateHome {
public:
    explicit StateHome(const std::string &folder);
    ~StateHome();
    StateHome(const StateHome &) = delete;
    StateHome &operator=(const StateHome &) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace vorl::test
