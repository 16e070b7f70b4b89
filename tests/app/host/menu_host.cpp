// menu_host.cpp: the application with its whole start-up, run as the vorl executable runs it, whose
// menu choices come from this program through the bar's own menuItemSelected instead of a mouse: once
// the patcher named on the command line shows, it chooses Window > Console, File > Open twice (the open
// panel answering the file MENU_HOST_CHOOSE names, with another window brought forward in between),
// Window > Clear Console and Vorl > Quit, and prints what each choice left, one "menu host:" line per
// check, for the test to read:
//
//   MENU_HOST_CHOOSE=<file> vorl_menu_host --log <patcher>
//
// The program ends as the application ends; a step that waits too long says so and quits.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindow_eventviewer_model.h"
#include "app/console/vorlwindowcontroller.h"
#include "app/core/quit_signals.h"
#include "app/startup/leak_suppressions.h"
#include "app/startup/vorl_application.h"
#include "desktop/file_dialogs.h"
#include "desktop/menus/menubar_model.h"
#include "vorl/attribute.h"
#include "vorl/jwind.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;
using vorl::desktop::menus::BarWatch;
using vorl::desktop::menus::main_bar;

void say(const std::string &line)
{
    std::printf("menu host: %s\n", line.c_str());
    std::fflush(stdout);
}

// The open panel answers the one file, as a user choosing it would.
class ChosenFile final : public vorl::desktop::FilePanels {
public:
    explicit ChosenFile(fs::path file) : file_(std::move(file)) {}
    long open(const char *, short, char *name, short *path, filetypelist_entry *, const filetypelist *) override
    {
        ++shown;
        return path_frompathname(file_.string().c_str(), path, name) == VORL_ERR_NONE ? 0 : 1;
    }
    int shown = 0;

private:
    fs::path file_;
};

// The id of the item of the command in the menu of that id, as the bar hands it to menuItemSelected.
long item_id(const char *menu, const char *command)
{
    t_jmenu *found = jmenu_lookup(gensym(menu));
    t_jcommand *wanted = jcommand_lookup(gensym(command));
    for (long i = 0; found && wanted && i < jmenu_itemcount(found); ++i)
        if (t_jmenuitem *item = jmenu_getitem(found, i); jmenuitem_getcommand(item) == wanted)
            return jmenuitem_getid(item);
    return 0;
}

bool choose(const char *menu, const char *command)
{
    const long id = item_id(menu, command);
    if (!id || !main_bar()) {
        say(std::string("no item for ") + command);
        return false;
    }
    main_bar()->menuItemSelected(static_cast<int>(id), 0);
    return true;
}

std::string title_of(object *window)
{
    symbol *title = window ? object_attr_getsym(window, gensym("title")) : nullptr;
    return title ? title->name : "";
}

std::vector<std::string> window_titles()
{
    std::vector<std::string> titles;
    for (long i = 0; i < jwind_getcount(); ++i)
        titles.push_back(title_of(jwind_getat(i)));
    std::sort(titles.begin(), titles.end());
    return titles;
}

object *window_titled(const std::string &title)
{
    for (long i = 0; i < jwind_getcount(); ++i)
        if (title_of(jwind_getat(i)) == title)
            return jwind_getat(i);
    return nullptr;
}

std::string joined(const std::vector<std::string> &texts)
{
    std::string line;
    for (const std::string &text : texts)
        line += (line.empty() ? "" : ", ") + text;
    return line;
}

// Whether the stand-alone console's viewer shows a row with exactly that text.
bool console_shows(const std::string &text)
{
    t_vorlwindowcontroller *console = vorlwindowcontroller_standalone();
    if (!console || !console->viewer || !console->viewer->model)
        return false;
    const auto &rows = console->viewer->model->rows();
    return std::any_of(rows.begin(), rows.end(), [&](const Postrow *row) { return row && row->text() == text; });
}

constexpr const char *posted_before = "posted before the console opened";
constexpr const char *posted_after = "posted while the console shows";

class MenuHost final : public vorl::app::VorlApplication, private juce::Timer {
public:
    void initialise(const juce::String &commandLine) override
    {
        const char *chosen = std::getenv("MENU_HOST_CHOOSE");
        panels_ = std::make_unique<ChosenFile>(chosen ? chosen : "");
        vorl::desktop::set_file_panels(panels_.get());
        VorlApplication::initialise(commandLine);
        startTimer(50);
    }

    void shutdown() override
    {
        stopTimer();
        VorlApplication::shutdown();
        vorl::desktop::set_file_panels(nullptr);
    }

private:
    // Each step runs when what it waits for is there; a step that waits 20 s ends the run.
    void timerCallback() override
    {
        if (++waited_ > 400) {
            say("timed out at step " + std::to_string(step_));
            finish();
            return;
        }
        switch (step_) {
        case 0:  // the patcher of the command line shows under the application's bar
            if (!main_bar() || !window_titled("p4"))
                return;
            post("%s", posted_before);
            if (choose("windowmenu", "vorlwindow"))
                next();
            return;
        case 1:
            if (!console_shows(posted_before))
                return;
            post("%s", posted_after);
            next();
            return;
        case 2:
            if (!console_shows(posted_after))
                return;
            say("the console shows the posted rows");
            if (choose("filemenu", "open"))
                next();
            return;
        case 3:
            if (!window_titled("p4b"))
                return;
            say("windows after one open: " + joined(window_titles()));
            // Another window goes in front, so that opening p4b again has something to bring it past.
            object_method(window_titled("p4"), gensym("bringtofront"));
            say("front before opening again: " + title_of(jwind_gettopwindow()));
            if (choose("filemenu", "open"))
                next();
            return;
        case 4:
            say("windows after two opens: " + joined(window_titles()));
            say("front after opening again: " + title_of(jwind_gettopwindow()));
            say("open panels shown: " + std::to_string(panels_->shown));
            say("the bar was made the application's bar " + std::to_string(bars_made_) + " time(s)");
            if (choose("windowmenu", "clearvorlwindow"))
                next();
            return;
        case 5:
            if (console_shows(posted_before) || console_shows(posted_after))
                return;
            say("Clear Console emptied the console");
            next();
            if (!choose("applemenu", "quit"))
                finish();
            return;
        default:
            return;
        }
    }

    void next()
    {
        ++step_;
        waited_ = 0;
    }

    void finish()
    {
        stopTimer();
        systemRequestedQuit();
    }

    std::unique_ptr<ChosenFile> panels_;
    int step_ = 0;
    int waited_ = 0;
    int bars_made_ = 0;
    BarWatch watch_{[this](vorl::desktop::menus::VorlMenuModel *bar) { bars_made_ += bar != nullptr; }};
};

juce::JUCEApplicationBase *make_host() { return new MenuHost; }

}  // namespace

int main(int argc, char **argv)
{
    vorl::app::block_quit_signals();
    juce::JUCEApplicationBase::createInstance = &make_host;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char **>(argv));
}
