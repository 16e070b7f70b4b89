// foreign_window.h: another program's window on the display the tests use, with its own X connection,
// mapped and raised over the windows there; and where any window of the display stands in the stacking
// order, for tests of what comes to the front.
#pragma once

#include <vector>

namespace vorl::test {

class ForeignWindow {
public:
    // Opens the display of DISPLAY and shows a plain window raised over the others.
    ForeignWindow();
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow &) = delete;
    ForeignWindow &operator=(const ForeignWindow &) = delete;

    bool ready() const { return window_ != 0; }
    unsigned long window() const { return window_; }
    // Where each window (or the frame a window manager put it in) stands among the display's top-level
    // windows, counted from the bottom once everything asked of the server so far is done; -1 for one
    // that is not there.
    std::vector<long> stacking_places(const std::vector<unsigned long> &windows) const;

private:
    void *display_ = nullptr;
    unsigned long window_ = 0;
};

}  // namespace vorl::test
