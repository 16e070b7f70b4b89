// x11_error_trap.cpp: noting the X errors of our own requests instead of ending the process.
#include "platform/x11_error_trap.h"

namespace vorl::platform {

namespace {

bool g_failed = false;

int note_error(Display *, XErrorEvent *)
{
    g_failed = true;
    return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(const X11Connection &c) : c_(c)
{
    g_failed = false;
    previous_ = c_.x11->setErrorHandler(note_error);
}

X11ErrorTrap::~X11ErrorTrap() { c_.x11->setErrorHandler(previous_); }

bool X11ErrorTrap::replied() const { return !g_failed; }

bool X11ErrorTrap::synced()
{
    c_.x11->sync(c_.d, False);
    return !g_failed;
}

}  // namespace vorl::platform
