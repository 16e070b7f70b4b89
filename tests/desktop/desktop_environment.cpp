// desktop_environment.cpp: a display server for the test program, started once before its tests and
// stopped after them, and the toolkit brought up on it.
#include "desktop_environment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

extern char **environ;

namespace vorl::test {

namespace {

class DesktopEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        start_display_server();
        // Without an application object the toolkit installs no X error handler, and Xlib's default
        // one ends the process on the first harmless error.
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase * { return nullptr; };
        toolkit_ = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override
    {
        toolkit_.reset();
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

private:
    // Xvfb is given display numbers well above 0, from a start that differs between processes, until one
    // is free; it writes the number into the pipe once it listens, and exits without a word when the
    // display is taken. Display 0 stays clear: the toolkit falls back to it in processes that run
    // without a display, which must never reach this server.
    void start_display_server()
    {
        const int first = 100 + static_cast<int>(getpid() % 800);
        for (int display = first; display < first + 50; ++display)
            if (try_display(display))
                return;
        FAIL() << "Xvfb found no free display";
    }

    bool try_display(int display)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", ":" + std::to_string(display), "-displayfd", fd, "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (spawned != 0) {
            server_ = 0;
            ADD_FAILURE() << "Xvfb could not be started";
            return true;
        }
        if (number.empty()) {
            waitpid(server_, nullptr, 0);
            server_ = 0;
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    pid_t server_ = 0;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit_;
};

[[maybe_unused]] testing::Environment *const s_environment =
    testing::AddGlobalTestEnvironment(new DesktopEnvironment);

juce::File reference_folder() { return juce::File(VORL_TEST_DATA_DIR "/desktop"); }

}  // namespace

void when_modal(std::function<void(juce::Component &)> fn)
{
    auto waited = std::make_shared<int>(0);
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [fn, waited, attempt] {
        if (juce::Component *modal = juce::Component::getCurrentlyModalComponent(); modal && modal->isShowing()) {
            fn(*modal);
            *attempt = nullptr;
        } else if (++*waited < 500) {
            juce::Timer::callAfterDelay(10, [attempt] { if (*attempt) (*attempt)(); });
        } else {
            ADD_FAILURE() << "no modal window came";
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            *attempt = nullptr;
        }
    };
    juce::MessageManager::callAsync([attempt] { (*attempt)(); });
}

bool pump_until(const std::function<bool()> &condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (!condition()) {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

juce::StringArray button_texts(juce::Component &c)
{
    juce::StringArray texts;
    for (juce::Component *child : c.getChildren())
        if (auto *button = dynamic_cast<juce::TextButton *>(child))
            texts.add(button->getButtonText());
    return texts;
}

std::string compare_with_reference(const juce::Image &picture, const std::string &name)
{
    const juce::File reference = reference_folder().getChildFile(name);
    if (juce::SystemStats::getEnvironmentVariable("VORL_WRITE_REFERENCE", {}) == "1") {
        reference_folder().createDirectory();
        reference.deleteFile();
        juce::FileOutputStream out(reference);
        juce::PNGImageFormat().writeImageToStream(picture, out);
        return {};
    }
    const juce::Image expected = juce::ImageFileFormat::loadFrom(reference);
    auto keep = [&] {
        const juce::File beside = juce::File(VORL_BINARY_DIR).getChildFile("desktop-" + name);
        beside.deleteFile();
        juce::FileOutputStream out(beside);
        juce::PNGImageFormat().writeImageToStream(picture, out);
    };
    if (!expected.isValid())
        return "no reference picture " + reference.getFullPathName().toStdString();
    if (std::abs(expected.getWidth() - picture.getWidth()) > 2 ||
        std::abs(expected.getHeight() - picture.getHeight()) > 2) {
        keep();
        return "size " + std::to_string(picture.getWidth()) + "x" + std::to_string(picture.getHeight()) +
               ", reference " + std::to_string(expected.getWidth()) + "x" + std::to_string(expected.getHeight());
    }
    const int width = std::min(expected.getWidth(), picture.getWidth());
    const int height = std::min(expected.getHeight(), picture.getHeight());
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const juce::Colour a = expected.getPixelAt(x, y), b = picture.getPixelAt(x, y);
            if (std::abs(a.getRed() - b.getRed()) > 48 || std::abs(a.getGreen() - b.getGreen()) > 48 ||
                std::abs(a.getBlue() - b.getBlue()) > 48)
                ++off;
        }
    if (off * 50 > width * height) {
        keep();
        return std::to_string(off) + " of " + std::to_string(width * height) + " pixels differ";
    }
    return {};
}

}  // namespace vorl::test
