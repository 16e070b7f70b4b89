// vorl_object_docs.cpp: the global object's documentation and web commands. Addresses leave the
// application only through the desktop's opener ("xdg-open") and only as web or file addresses, so
// that a patcher cannot have the opener run a program or take an address for one of its options.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/keystate.h"
#include "kernel/base/method_cast.h"
#include "platform/process.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

// Where the version's release notes, support and learning pages are.
constexpr const char *k_release_notes = "https://vorl.example.org/releases/";
constexpr const char *k_support_page = "https://vorl.example.org/support";
constexpr const char *k_learn_page = "https://vorl.example.org/learn";
constexpr const char *k_version = "9.0.5";

bool starts_with_nocase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

long launch(const char *url)
{
    return url && vorl_browsable_url(url) && vorl::platform::open_with_desktop(url) ? 0 : -1;
}

void vorl_dolaunch_browser(t_vorl *, symbol *url, long, atom *)
{
    if (launch(url->name) != 0)
        error("Vorl could not launch URL. err = %d", -1);
}

// Opening a page waits for the main thread's next pass, so a patcher's message returns at once.
void vorl_launchbrowser(t_vorl *x, symbol *, long ac, atom *av)
{
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        defer_medium(x, vorl::as_method(vorl_dolaunch_browser), atom_getsym(av), 0, nullptr);
}

void send_launchbrowser(t_vorl *x, const std::string &url)
{
    atom a;
    atom_setsym(&a, gensym(url.c_str()));
    typedmess(&x->ob, gensym("launchbrowser"), 1, &a);
}

void vorl_doctesting(t_vorl *x, symbol *, long, atom *) { send_launchbrowser(x, std::string(k_release_notes) + k_version); }
void vorl_supportpage(t_vorl *x, symbol *, long, atom *) { send_launchbrowser(x, k_support_page); }
void vorl_learnpage(t_vorl *x, symbol *, long, atom *) { send_launchbrowser(x, k_learn_page); }

bool names_an_address(std::string_view name)
{
    for (std::string_view scheme : {"http:", "https:", "file:", "ftp:"})
        if (name.find(scheme) != std::string_view::npos)
            return true;
    return false;
}

// "showdoc name [unused] [style]": a page of the documentation, or an address. Pages found on the
// search path go to the browser only when the documentation is installed beside it.
long vorl_showdoc(t_vorl *x, symbol *s, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL) {
        object_error(&x->ob, "vorl showdoc needs URL/filename and optional style arg");
        return -1;
    }
    const long flag = s == gensym("opendoc") || cocoa_utils_optiondown();
    const char *name = atom_getsym(av)->name;
    if (std::string_view(name).starts_with("/userguide/")) {
        vorl_showbrowser(s->name, ("#" + std::string(name)).c_str(), nullptr, flag);
        return 0;
    }
    char file[VORL_PATH_CHARS];
    std::snprintf(file, sizeof file, "%s", name);
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(file, &path, &type, nullptr, 0) != 0) {
        if (!names_an_address(name))
            return -1;
        send_launchbrowser(x, name);
        return 0;
    }
    if (!gensym("##quorvel_docs##")->thing)
        return 0;
    std::string page(name);
    if (const size_t reference = page.find(".vorlref.xml"); reference != std::string::npos)
        page = "#vorlobject/" + page.substr(0, reference);
    else
        page = "#documentation/" + page;
    if (ac > 2 && atom_gettype(av + 2) == AT_SYMBOL)
        page += "#" + std::string(atom_getsym(av + 2)->name);
    vorl_showbrowser(s->name, page.c_str(), nullptr, flag);
    return 0;
}

}  // namespace

bool vorl_browsable_url(std::string_view url)
{
    if (url.empty() || url.front() == '-')
        return false;
    for (std::string_view scheme : {"http://", "https://", "file://"})
        if (starts_with_nocase(url, scheme))
            return url.size() > scheme.size();
    return false;
}

void vorl_add_doc_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_launchbrowser), "launchbrowser", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_launchbrowser), "launch_browser", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_doctesting), "doctesting", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_supportpage), "supportpage", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_learnpage), "learnpage", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_showdoc), "showdoc", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_showdoc), "opendoc", AT_VARARGS, 0);
    for (const char *name : {"launchbrowser", "doctesting", "supportpage", "learnpage", "showdoc", "opendoc"})
        vorl_method_listed(c, name);
}
