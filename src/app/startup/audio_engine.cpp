// audio_engine.cpp: loading and releasing the audio engine library.
#include "app/startup/audio_engine.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/process.h"
#include "vorl/post.h"

namespace {

// The loaded engine, or null.
void *s_vorlaudio_bundle = nullptr;

}  // namespace

namespace vorl::app {

// "/opt/app/bin" gives "/opt/app/lib/vorl/VorlAudioAPI.so". The ".." is resolved in the text
// alone, without looking at the disk or following symbolic links.
std::string audio_engine_path(const std::string &executable_folder)
{
    if (executable_folder.empty())
        return {};
    return (std::filesystem::path(executable_folder) / ".." / "lib" / "vorl" / "VorlAudioAPI.so").lexically_normal();
}

bool load_audio_engine(const std::string &executable_folder)
{
    if (executable_folder.empty()) {
        object_post(nullptr, "unable to get frameworks URL to load audio lib!");
        return false;
    }
    const std::string path = audio_engine_path(executable_folder);
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the library's symbols out of the global scope, so the entry is fetched through the
    // handle.
    s_vorlaudio_bundle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!s_vorlaudio_bundle) {
        object_post(nullptr, "unable to create bundle for audio lib!");
        return false;
    }
    auto *init = reinterpret_cast<void (*)(void *)>(dlsym(s_vorlaudio_bundle, "z_sysinit"));
    if (!init) {
        object_post(nullptr, "unable to get init function from audio lib!");
        // A missing entry is posted but still counts as loaded: the handle is kept and
        // ad_release_qzm closes it later.
        return true;
    }
    init(nullptr);
    return true;
}

}  // namespace vorl::app

void ad_load_qzm()
{
    const std::string executable = vorl::platform::executable_path();
    // An unknown executable path is passed on as an empty folder, which makes the loader post its
    // message and give up.
    vorl::app::load_audio_engine(executable.empty() ? std::string()
                                                    : std::filesystem::path(executable).parent_path().string());
}

void ad_release_qzm()
{
    if (!s_vorlaudio_bundle)
        return;
    dlclose(s_vorlaudio_bundle);
    // Clearing the handle makes a second release do nothing and lets a later load start afresh.
    s_vorlaudio_bundle = nullptr;
}
