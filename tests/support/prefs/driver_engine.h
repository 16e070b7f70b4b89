// driver_engine.h: a stand-in of the audio engine bound to "dsp" for the audio preferences' tests: its
// driver's options are the names it is given, answered by "optioncount" and "optionname" as the engine
// answers them. Bound while the holder lives.
#pragma once

#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

class DriverEngine {
public:
    explicit DriverEngine(std::vector<std::string> options);
    ~DriverEngine();
    DriverEngine(const DriverEngine &) = delete;
    DriverEngine &operator=(const DriverEngine &) = delete;

private:
    object *engine_;
};

}  // namespace vorl::test
