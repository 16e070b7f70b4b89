// background_watch.h: the application's moves between the foreground and the background, each told
// once however many focus changes report it: going to the background hides the temporary windows
// and tells the scheduler the application is suspended; coming back tells it it resumed.
#pragma once

namespace vorl::app {

class BackgroundWatch {
public:
    // A focus change, with whether the process is now in the foreground.
    void update(bool foreground);
    bool in_background() const { return in_background_; }

private:
    bool in_background_ = false;
};

// Hides every top-level component whose window is a temporary one (menus, pop-ups), front first,
// passing over those that a hidden one deleted meanwhile.
void hide_all_temporary_windows();

}  // namespace vorl::app
