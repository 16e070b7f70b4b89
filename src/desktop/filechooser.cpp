// filechooser.cpp: the open and save dialogs as the toolkit's file browser in a modal dialog box. The
// browser shows what the system's patterns let through (folders always, packages as files); the save
// dialog offers the file-type choices of its list in a "Filetypes:" menu beside the browser, keeps the
// shown files in step with the choice and the typed name, and adds the choice's extension to a name
// that has none of its own.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/filedialog/filedialog.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_native.h"
#include "desktop/desktop.h"

namespace {

using namespace vorl::files;

// The items the dialog lists: those the patterns let through.
class PatternFilter final : public juce::FileFilter {
public:
    explicit PatternFilter(std::vector<std::string> patterns) : juce::FileFilter({}), patterns_(std::move(patterns)) {}
    void set_patterns(std::vector<std::string> patterns) { patterns_ = std::move(patterns); }
    bool isFileSuitable(const juce::File &file) const override { return shows(file); }
    bool isDirectorySuitable(const juce::File &folder) const override { return shows(folder); }

private:
    bool shows(const juce::File &item) const { return dialog_shows(patterns_, item.getFullPathName().toStdString()); }
    std::vector<std::string> patterns_;
};

std::vector<std::string> patterns_of(const TypeMapping &choice)
{
    std::vector<std::string> patterns;
    for (const std::string &extension : choice.extensions)
        patterns.push_back("*." + extension);
    return patterns;
}

// The "Filetypes:" menu of the save dialog, shown beside the browser.
class FileTypesMenu final : public juce::FilePreviewComponent {
public:
    explicit FileTypesMenu(const TypeMappingList &choices)
    {
        label_.setText("Filetypes:", juce::dontSendNotification);
        label_.setJustificationType(juce::Justification::centredRight);
        label_.setColour(juce::Label::textColourId, juce::Colours::lightgrey);
        addAndMakeVisible(label_);
        for (size_t i = 0; i < choices.size(); ++i)
            menu_.addItem(juce::String::fromUTF8(choices[i].description.c_str()), static_cast<int>(i) + 1);
        menu_.setSelectedItemIndex(0, juce::dontSendNotification);
        menu_.onChange = [this] {
            if (on_choice)
                on_choice(static_cast<size_t>(menu_.getSelectedItemIndex()));
        };
        addAndMakeVisible(menu_);
        setSize(280, 48);
    }
    void select(size_t index) { menu_.setSelectedItemIndex(static_cast<int>(index), juce::sendNotificationSync); }
    size_t selected() const { return static_cast<size_t>(std::max(0, menu_.getSelectedItemIndex())); }
    void selectedFileChanged(const juce::File &) override {}
    void resized() override
    {
        label_.setBounds(0, 8, 64, 24);
        menu_.setBounds(72, 8, std::max(192, getWidth() - 80), 24);
    }

    std::function<void(size_t)> on_choice;

private:
    juce::Label label_;
    juce::ComboBox menu_;
};

juce::File start_folder(short path)
{
    const std::string native = path ? folder_native(path) : std::string();
    return native.empty() ? juce::File::getSpecialLocation(juce::File::userHomeDirectory) : juce::File(native);
}

// Runs the browser in a modal dialog box: whether the user confirmed.
bool run_dialog(const char *title, juce::FileBrowserComponent &browser, juce::Component *parent)
{
    juce::FileChooserDialogBox box(juce::String::fromUTF8(title ? title : ""), {}, browser, false,
                                   juce::Colours::darkgrey, parent);
    return box.show(720, 480);
}

std::string extension_of(const juce::File &file)
{
    return file.getFileExtension().isEmpty() ? std::string() : file.getFileExtension().substring(1).toStdString();
}

}  // namespace

namespace vorl::graphics {

std::vector<std::string> cocoa_utils_do_openfiledialog_withpatterns(const char *prompt, short default_path,
                                                                    const char *patterns, long flags)
{
    PatternFilter filter(split_patterns(patterns));
    int browser_flags = juce::FileBrowserComponent::openMode;
    if (flags & 0x1)
        browser_flags |= juce::FileBrowserComponent::canSelectFiles;
    if (flags & 0x2)
        browser_flags |= juce::FileBrowserComponent::canSelectDirectories;
    if (flags & 0x4)
        browser_flags |= juce::FileBrowserComponent::canSelectMultipleItems;
    juce::FileBrowserComponent browser(browser_flags, start_folder(default_path), &filter, nullptr);
    std::vector<std::string> chosen;
    if (!run_dialog(prompt, browser, nullptr))
        return chosen;
    for (int i = 0; i < browser.getNumSelectedFiles(); ++i)
        if (const juce::File file = browser.getSelectedFile(i); file != juce::File())
            chosen.push_back(file.getFullPathName().toStdString());
    return chosen;
}

long cocoa_utils_openfiledialog_impl(const std::vector<std::string> &chosen, char *name_out, short *path_out,
                                     filetypelist_entry *entry_out, const filetypelist *list)
{
    if (chosen.empty() || opendialog_result(chosen.front().c_str(), name_out, path_out) != 0)
        return 1;
    if (entry_out) {
        filetypelist_entry entry{};
        if (fileformat_filetypelist_containsfiletype(name_out, &entry, list))
            *entry_out = entry;
    }
    return 0;
}

}  // namespace vorl::graphics

long cocoa_utils_openfiledialog(const char *prompt, short default_path, char *name_out, short *path_out,
                                uint32_t *type_inout, const uint32_t *types, long count, long folder_flag)
{
    const std::vector<std::string> chosen = vorl::graphics::cocoa_utils_do_openfiledialog_withpatterns(
        prompt, default_path, codes_patterns(types, count).c_str(), folder_flag ? 0x2 : 0x1);
    if (vorl::graphics::cocoa_utils_openfiledialog_impl(chosen, name_out, path_out, nullptr, nullptr) != 0)
        return 1;
    if (type_inout)
        opendialog_type(name_out, types, count, type_inout);
    return 0;
}

long cocoa_utils_openfiledialog_filetypelist(const char *prompt, short default_path, char *name_out,
                                             short *path_out, filetypelist_entry *entry_out,
                                             const filetypelist *list, long folder_flag)
{
    const std::vector<std::string> chosen = vorl::graphics::cocoa_utils_do_openfiledialog_withpatterns(
        prompt, default_path, typelist_patterns(list).c_str(), folder_flag ? 0x2 : 0x1);
    return vorl::graphics::cocoa_utils_openfiledialog_impl(chosen, name_out, path_out, entry_out, list);
}

long cocoa_utils_openmultiplefiledialog(const char *prompt, short default_path, _linklist **list_out, void *,
                                        const uint32_t *types, long count, long flags)
{
    if (list_out)
        *list_out = nullptr;
    const std::vector<std::string> chosen = vorl::graphics::cocoa_utils_do_openfiledialog_withpatterns(
        prompt, default_path, codes_patterns(types, count).c_str(), flags);
    if (chosen.empty())
        return 1;
    if (list_out)
        *list_out = opendialog_items(chosen);
    return 0;
}

long cocoa_utils_savedialog_filetypelist(void *view, char *name_out, short *path_out,
                                         filetypelist_entry *entry_out, const filetypelist *list,
                                         short default_path, const char *default_name)
{
    const TypeMappingList choices = savedialog_typemappings(list, default_name);
    const bool typed = !choices.empty();
    PatternFilter filter(typed ? patterns_of(choices.front()) : std::vector<std::string>{});
    std::unique_ptr<FileTypesMenu> menu;
    if (choices.size() > 1)
        menu = std::make_unique<FileTypesMenu>(choices);
    const std::string panel_name = savedialog_panelfilename(default_name, typed);
    const juce::File proposed = start_folder(default_path).getChildFile(juce::String::fromUTF8(panel_name.c_str()));
    juce::FileBrowserComponent browser(juce::FileBrowserComponent::saveMode |
                                           juce::FileBrowserComponent::canSelectFiles,
                                       proposed, &filter, menu.get());
    if (menu)
        menu->on_choice = [&](size_t index) {
            filter.set_patterns(patterns_of(choices[index]));
            browser.refresh();
        };
    if (!run_dialog("Save As", browser, vorl::graphics::view_component(view)))
        return -1;
    juce::File chosen = browser.getSelectedFile(0);
    std::string extension = extension_of(chosen);
    if (typed) {
        // A known extension chooses its file type; without one the chosen type's extension is added.
        const TypeMapping *choice = typemapping_for_extension(choices, extension);
        if (!choice) {
            choice = &choices[menu ? menu->selected() : 0];
            extension = choice->extensions.front();
            chosen = juce::File(chosen.getFullPathName() + "." + juce::String::fromUTF8(extension.c_str()));
        } else if (menu) {
            menu->select(static_cast<size_t>(choice - choices.data()));
        }
    }
    if (savedialog_result(chosen.getFullPathName().toRawUTF8(), name_out, path_out) != 0)
        return -1;
    if (entry_out)
        *entry_out = savedialog_entry(list, choices, extension);
    return 0;
}
