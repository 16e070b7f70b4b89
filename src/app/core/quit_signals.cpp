// quit_signals.cpp: the quit signals read through signalfd on the toolkit's event loop.
#include "app/core/quit_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <juce_events/juce_events.h>

namespace vorl::app {

namespace {

// The mask and the descriptor are both built from this set and must agree: a signal left unblocked
// would take its default action instead of waiting to be read.
sigset_t quit_signal_set()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    return signals;
}

}  // namespace

void block_quit_signals()
{
    const sigset_t signals = quit_signal_set();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

QuitSignalReader::QuitSignalReader(std::function<void(int)> on_signal) : on_signal_(std::move(on_signal))
{
    const sigset_t signals = quit_signal_set();
    // Non-blocking, so that the loop in readPending ends once no signal is waiting.
    fd_ = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0)
        return;
    // The callback holds this object's address, hence no copies and the unregistering in the
    // destructor.
    juce::LinuxEventLoop::registerFdCallback(fd_, [this](int) { readPending(); });
}

void QuitSignalReader::readPending()
{
    if (fd_ < 0)
        return;
    signalfd_siginfo info;
    while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        on_signal_(static_cast<int>(info.ssi_signo));
}

QuitSignalReader::~QuitSignalReader()
{
    if (fd_ < 0)
        return;
    // Unregistered before closing, so that the loop does not watch a closed or reused descriptor.
    juce::LinuxEventLoop::unregisterFdCallback(fd_);
    close(fd_);
}

}  // namespace vorl::app
