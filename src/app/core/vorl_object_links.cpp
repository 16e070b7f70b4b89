// vorl_object_links.cpp: the global object's messages that take a document or an address from
// outside: deep links into the application, projects downloaded by address, files revealed in the
// desktop's file manager, lessons and reference pages found by name. Each takes only what names one
// document or one web address: a link cannot reach outside the search path, and a download lands
// only in the temporary folder under a single file name.
#include "app/core/vorl_object_links.h"

#include <string>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "app/learning/lesson.h"
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/project.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

// Turns a name or web address received in a message into something shown to the user: a file
// manager window, a lesson, a reference page, an opened patcher or an unpacked project. Lookups
// yield a file name and a path id, which are used as a pair from then on. Pages and patchers are
// not opened here but sent back to the global object as "showdoc" and "openfilefront". A download
// has two halves: vorl_openprojecturl hands over a request, and projecturl_completion deals with
// the result.
void vorl_reveal(t_vorl *, symbol *name)
{
    // The lookup takes a writable buffer, and a symbol's text is shared by all who hold that
    // symbol, so it works on a copy.
    char file[VORL_PATH_CHARS] = {};
    snprintf_zero(file, sizeof file, "%s", name->name);
    short path = 0;
    uint32_t type = 0;
    // A name starting with "-" is refused before the search path is consulted and gets the same
    // warning as a file that is not found.
    if (name->name[0] == '-' || locatefile_extended(file, &path, &type, nullptr, 0) != 0) {
        object_warn(nullptr, "Could not locate file at path %s", name->name);
        return;
    }
    vorl_reveal_in_file_manager(path, file);
}

void vorl_reveal_resources(t_vorl *, symbol *, long, atom *)
{
    const short support = path_getsupportpath();
    char folder[VORL_PATH_CHARS] = {};
    char parent[VORL_PATH_CHARS] = {};
    char name[VORL_PATH_CHARS] = {};
    short parent_path = 0;
    if (!support || path_topathname(support, "", folder) != 0)
        return;
    path_splitnames(folder, parent, name);
    // Resolving the parent is only a test, and parent_path is not used further. The folder is
    // shown through its own id, with an empty name because no file inside it is meant.
    if (name[0] && path_frompathname(parent, &parent_path, name) == 0)
        vorl_reveal_in_file_manager(support, "");
}

void vorl_openlesson(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return;
    char file[VORL_PATH_CHARS] = {};
    snprintf_zero(file, sizeof file, "%s", atom_getsym(av)->name);
    short path = 0;
    uint32_t type = 0;
    // A name the search path does not know opens nothing, silently; a file that is no lesson says so.
    if (locatefile_extended(file, &path, &type, nullptr, 0) != 0)
        return;
    lesson_open(file, path, 1);
}

// Shared by the "reference" deep link, which passes its target on unchanged, and by "htmlref",
// which passes a full path name.
void send_showdoc(t_vorl *x, symbol *page)
{
    atom a;
    atom_setsym(&a, page);
    typedmess(&x->ob, gensym("showdoc"), 1, &a);
}

// A patcher deep link opens its document once, under the name "openfile": a further link to it only
// brings it to the front.
void open_linked_patcher(t_vorl *x, symbol *target)
{
    symbol *absolute = nullptr;
    char folder[VORL_PATH_CHARS] = {};
    char file[VORL_PATH_CHARS] = {};
    short path = 0;
    // The name check comes first, so a target such as "a/b" or ".." never reaches the path lookup.
    if (!vorl_deeplink_target_ok(target->name) || path_absolutepath(&absolute, target, nullptr, 0) != 0 ||
        !absolute) {
        object_warn(nullptr, "couldn't handle URL, couldn't find file \"%s\"", target->name);
        return;
    }
    path_splitnames(absolute->name, folder, file);
    if (path_frompathname(folder, &path, nullptr) != 0) {
        object_warn(nullptr, "couldn't handle URL, couldn't find file \"%s\"", target->name);
        return;
    }
    // For a target demo found in a folder with path id 7, the message sent is "openfilefront
    // openfile demo 7".
    atom av[3];
    atom_setsym(av, gensym("openfile"));
    atom_setsym(av + 1, gensym(file));
    atom_setlong(av + 2, path);
    object_method_typed(&x->ob, gensym("openfilefront"), 3, av, nullptr);
}

void vorl_deeplink(t_vorl *x, symbol *domain, symbol *target)
{
    // The message is registered with AT_DIRECT, so both pointers come straight from the caller and
    // either may be null.
    if (!domain || !target)
        return;
    if (domain == gensym("packagemanager")) {
        vorl_command_unavailable("deeplink", "package manager");
    } else if (domain == gensym("reference")) {
        send_showdoc(x, target);
    } else if (domain == gensym("patcher")) {
        open_linked_patcher(x, target);
    } else {
        object_warn(nullptr, "couldn't handle URL, unrecognized domain \"%s\"", domain->name);
    }
}

// The download's end: a project arrived whole is unpacked from the temporary folder.
void projecturl_completion(symbol *file_name, _dictionary *result)
{
    long status = 0;
    if (!result || dictionary_getlong(result, gensym("status"), &status) != 0 ||
        !dictionary_hasentry(result, gensym("body")))
        return;
    long downloaded = 0;
    // 304 means "not modified" and is no error. Unpacking also needs a nonzero download length, so
    // an answer without content ends here quietly, while a status such as 404 is reported below.
    if (status == 200 || status == 304) {
        if (dictionary_getlong(result, gensym("content_length_download"), &downloaded) == 0 && downloaded)
            project_unpack(file_name->name, path_tempfolder());
        return;
    }
    error("url: status reponse %ld", status);
}

// The download object, made once and kept.
object *download_object()
{
    // The static is initialized on the first call only. If creation fails, the null is kept as
    // well, and later calls return it without trying again.
    static object *const downloader = object_new_typed(gensym("box"), gensym("vorlurl"), 0, nullptr);
    return downloader;
}

void vorl_openprojecturl(t_vorl *, symbol *, long ac, atom *av)
{
    symbol *file_name = nullptr;
    // A null request has already been reported on the console. Otherwise the dictionary belongs to
    // this function, which frees it on both ways out.
    _dictionary *request = vorl_projecturl_request(ac, av, &file_name);
    if (!request)
        return;
    object *downloader = download_object();
    if (!downloader) {
        error("openprojecturl: this build cannot download");
        object_free(request);
        return;
    }
    object_method(downloader, gensym("set_dictionary"), request, reinterpret_cast<void *>(projecturl_completion),
                  file_name);
    object_free(request);
}

// "htmlref class": the reference page of a class found on the search path.
void vorl_dohtml_ref(t_vorl *x, symbol *class_name, long, atom *)
{
    char file[VORL_PATH_CHARS] = {};
    snprintf_zero(file, sizeof file, "%s.vorlref.xml", class_name->name);
    short path = 0;
    uint32_t type = 0;
    char full[VORL_PATH_CHARS] = {};
    // The empty name is excluded because it would search for a file called just ".vorlref.xml".
    if (class_name->name[0] && locatefile_extended(file, &path, &type, nullptr, 0) == 0 &&
        path_topathname(path, file, full) == 0) {
        send_showdoc(x, gensym(full));
        return;
    }
    post("Vorl could not locate %s.vorlref.xml", class_name->name);
    post("Please make sure that the xml object ");
    post("reference is in the Vorl search path.");
}

void vorl_htmlref(t_vorl *x, symbol *, long ac, atom *av)
{
    // The class name travels in the selector's place, which is why vorl_dohtml_ref takes it as its
    // first symbol and gets no atoms.
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        defer_medium(x, vorl::as_method(vorl_dohtml_ref), atom_getsym(av), 0, nullptr);
}

}  // namespace

// Used for deep link targets and for download names alike. Only the exact names "." and ".." are
// refused, so "..a" passes.
bool vorl_deeplink_target_ok(std::string_view target)
{
    return !target.empty() && target != "." && target != ".." && target.find('/') == std::string_view::npos &&
           target.find('\0') == std::string_view::npos;
}

// The caller owns the returned dictionary. On failure the result is null and *file_name is left
// untouched.
_dictionary *vorl_projecturl_request(long ac, atom *av, symbol **file_name)
{
    const std::string first = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : "";
    if (first.find("http") == std::string::npos) {
        error("openprojecturl: malformed URL");
        return nullptr;
    }
    std::string url = first;
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole first atom becomes
    // the name.
    std::string name = first.substr(first.rfind('/') + 1);
    // An address may arrive split at its slashes. The atoms after the first are then joined with
    // "/" again, and the part containing ".vorlzip" gives the file name.
    if (first.find('/') == std::string::npos) {
        for (long i = 1; i < ac; ++i) {
            if (atom_gettype(av + i) != AT_SYMBOL)
                continue;
            const std::string part = atom_getsym(av + i)->name;
            url += "/" + part;
            if (part.find(".vorlzip") != std::string::npos)
                name = part;
        }
    }
    // Tested on the joined address, since a split one has its full scheme only after the loop. The
    // prefix is 8 characters long, so a size of 8 means that no host follows.
    if (!url.starts_with("https://") || url.size() == 8) {
        error("openprojecturl: only https addresses are downloaded: %s", url.c_str());
        return nullptr;
    }
    // An address ending in "/" leaves an empty name and stops here; otherwise the output path
    // would be the folder itself.
    if (!vorl_deeplink_target_ok(name)) {
        error("openprojecturl: no single file name in %s", url.c_str());
        return nullptr;
    }
    char folder[VORL_PATH_CHARS] = {};
    if (path_topathname(path_tempfolder(), "", folder) != 0) {
        error("openprojecturl: no temporary folder");
        return nullptr;
    }
    std::string out = folder;
    if (!out.ends_with('/'))
        out += '/';
    out += name;
    _dictionary *request = dictionary_new();
    dictionary_appendsym(request, gensym("http_method"), gensym("get"));
    dictionary_appendsym(request, gensym("url"), gensym(url.c_str()));
    dictionary_appendsym(request, gensym("filename_out"), gensym(out.c_str()));
    // A file of the same name left by an earlier download is replaced.
    dictionary_appendlong(request, gensym("overwrite_output_file"), 1);
    *file_name = gensym(name.c_str());
    return request;
}

void vorl_add_link_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_reveal), "reveal", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_reveal_resources), "reveal_resources", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_openlesson), "openlesson", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_deeplink), "deeplink", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_openprojecturl), "openprojecturl", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_htmlref), "htmlref", AT_VARARGS, 0);
    vorl_method_listed(c, "htmlref");
    // A second spelling of "htmlref" with the same handler, left unlisted.
    class_addmethod(c, as_method(vorl_htmlref), "html_ref", AT_VARARGS, 0);
}

void vorl_reveal_in_file_manager(short path, const char *name)
{
    object *workspace = object_new_typed(_common_symbols->s_nobox, gensym("workspace"), 0, nullptr);
    if (!workspace)
        return;
    // The short path id is widened to long before the cast, so that it fills a pointer-sized
    // argument.
    object_method(workspace, gensym("revealinfinder"), reinterpret_cast<void *>(static_cast<long>(path)),
                  const_cast<char *>(name));
    object_free(workspace);
}
