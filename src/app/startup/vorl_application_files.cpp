// vorl_application_files.cpp: the application's bridge from path identifiers to the toolkit's files,
// and the registering of the font files a folder holds.
#include "app/startup/vorl_application.h"

#include "vorl/path.h"

namespace vorl::app {

juce::File VorlApplication::getJuceFileFromVorlPath(short path, const char *name)
{
    char pathname[VORL_PATH_CHARS];
    char native[VORL_PATH_CHARS];
    if (path_topathname(path, name ? name : "", pathname) != VORL_ERR_NONE ||
        path_nameconform(pathname, native, PATH_STYLE_SLASH, PATH_TYPE_BOOT) != VORL_ERR_NONE)
        return {};
    return juce::File(juce::String::fromUTF8(native));
}

// The toolkit's scan of a folder here descends into its sub-folders itself, so walking them as well
// would register every nested font twice.
void VorlApplication::iterateFontsFolder(short path)
{
    const juce::File folder = getJuceFileFromVorlPath(path, "");
    if (folder.isDirectory())
        juce::Typeface::scanFolderForFonts(folder);
}

}  // namespace vorl::app
