// project_openactions.cpp: running a project's open actions once it is loaded. They are messages to any
// receiver, so only a project the user opened from disk runs them unasked; one from an archive, a link
// or a collective asks once for its folder and those exact actions, and the answer is kept.
#include "project/file/project_openactions.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "graphics/devices/globalmouse.h"
#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "platform/folders.h"
#include "project/core/project.h"
#include "project/file/project_file.h"
#include "vorl/alert.h"
#include "vorl/binbuf.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A counter instead of a flag, so that guards can nest: with two alive it is 2, and when the inner
// one ends it is 1 and active() still holds. Being thread_local, it leaves loads on other threads
// unaffected.
thread_local int s_untrusted_loads = 0;

constexpr const char *kActionsFile = "openactions.txt";
constexpr const char *kTrustFile = "projecttrust.json";

// The settings folder's identifier, made when missing.
short settings_folder()
{
    // A failure to create the folder is ignored here because the lookup below then fails and gives
    // 0. The leftover name must be empty: a remainder would mean the path did not resolve to a
    // folder as a whole.
    const std::string folder = vorl::platform::settings_folder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    short id = 0;
    char name[VORL_PATH_CHARS] = "";
    return path_frompathname(folder.c_str(), &id, name) == VORL_ERR_NONE && !name[0] ? id : 0;
}

std::string digest(const std::string &text)
{
    char *hex = nullptr;
    if (md5_hash(text.data(), text.size(), &hex) != 0 || !hex)
        return {};
    // The digest is copied into a string because the buffer from md5_hash belongs to the caller
    // and is freed here.
    std::string out = hex;
    sysmem_freeptr(hex);
    return out;
}

// Answers are filed under the project folder's full path, so moving a project makes it ask again.
// A project without a folder gets "device:" and its name, for example "device:Echo".
std::string folder_key(t_project *x)
{
    char name[VORL_PATH_CHARS] = "";
    const short folder = project_getprojectpath(x);
    if (folder && folder != kProjectNoFolder && path_topathname(folder, "", name) == VORL_ERR_NONE)
        return name;
    return std::string("device:") + (x->name ? x->name->name : "");
}

// 1 run, 0 refused, -1 never asked (for this folder and these actions).
long kept_answer(const std::string &key, const std::string &hash)
{
    const short folder = settings_folder();
    _dictionary *trust = nullptr;
    if (!folder || dictionary_read(kTrustFile, folder, &trust) != VORL_ERR_NONE || !trust)
        return -1;
    long answer = -1;
    object *entry = nullptr;
    const char *kept = nullptr;
    // The entry counts only when its hash equals that of the present actions; after an edit the
    // stored answer no longer applies and the result stays -1. The comparison is done before trust
    // is freed, since kept was obtained from it.
    if (dictionary_getdictionary(trust, gensym(key.c_str()), &entry) == VORL_ERR_NONE && entry &&
        dictionary_getstring(reinterpret_cast<_dictionary *>(entry), gensym("hash"), &kept) == VORL_ERR_NONE && kept &&
        hash == kept) {
        // Stays 0 when the entry has no "run", so an incomplete entry reads as refused.
        long run = 0;
        dictionary_getlong(reinterpret_cast<_dictionary *>(entry), gensym("run"), &run);
        answer = run ? 1 : 0;
    }
    object_free(trust);
    return answer;
}

void keep_answer(const std::string &key, const std::string &hash, bool run)
{
    const short folder = settings_folder();
    if (!folder)
        return;
    _dictionary *trust = nullptr;
    // Starts a new dictionary when the file can't be read; otherwise the answers for other
    // projects are carried over into the rewritten file.
    if (dictionary_read(kTrustFile, folder, &trust) != VORL_ERR_NONE || !trust)
        trust = dictionary_new();
    _dictionary *entry = dictionary_new();
    dictionary_appendstring(entry, gensym("hash"), hash.c_str());
    dictionary_appendlong(entry, gensym("run"), run ? 1 : 0);
    // Removing the former entry keeps one answer per key, the latest. Only trust is freed at the
    // end, as entry has been handed to it.
    dictionary_deleteentry(trust, gensym(key.c_str()));
    dictionary_appenddictionary(trust, gensym(key.c_str()), &entry->ob);
    dictionary_write(trust, kTrustFile, folder);
    object_free(trust);
}

// Decides in steps: a trusted project that isn't a frozen device passes at once, then a kept
// answer is used, and only then is the user asked.
bool may_run(t_project *x, const std::string &actions)
{
    if (!x->untrusted && !project_is_frozendevice(x, nullptr))
        return true;
    const std::string key = folder_key(x);
    const std::string hash = digest(actions);
    const long kept = kept_answer(key, hash);
    if (kept >= 0)
        return kept == 1;
    const char *name = x->name ? x->name->name : "";
    // Nobody can answer without a display, so the actions are refused but nothing is stored; the
    // question still comes up in a later session with one.
    if (!vorl::graphics::window_system_present()) {
        vorllogger_log(nullptr, VORLLOG_WARN, "open actions of project '%s' skipped: it was not opened from disk",
                       name);
        return false;
    }
    const std::string question = std::string("Run the open actions of the project '") + name + "'?";
    const bool run = advise_explain(question.c_str(),
                                    "The project did not come from a folder you opened. Its open actions send "
                                    "messages to any object of this application.",
                                    "Run", "Don't Run", nullptr) == 1;
    // Every result other than the first button is kept as a refusal, so it isn't asked again for
    // the same actions.
    keep_answer(key, hash, run);
    return run;
}

// Takes over the binbuf and frees it after running it; callers free it themselves only on the
// paths that don't get here.
void evaluate(binbuf *b)
{
    binbuf_eval(b, 0, nullptr, nullptr);
    freeobject(reinterpret_cast<object *>(b));
}

}  // namespace

OpenActionsTrust::OpenActionsTrust() { ++s_untrusted_loads; }
OpenActionsTrust::~OpenActionsTrust() { --s_untrusted_loads; }
bool OpenActionsTrust::active() { return s_untrusted_loads > 0; }

void project_openactions_read(t_project *x)
{
    if (!x)
        return;
    if (x->openactions && *x->openactions) {
        // The handle's size bounds the search for a terminator, so text that fills the handle
        // without one is not read past its end.
        const std::string text(*x->openactions,
                               strnlen(*x->openactions, static_cast<size_t>(sysmem_handlesize(x->openactions))));
        binbuf *b = binbuf_new();
        char *start = const_cast<char *>(text.c_str());
        // may_run stands before the parse, so refused text is never turned into messages.
        if (b && may_run(x, text) && binbuf_text(b, &start, static_cast<long>(text.size())) == 0)
            evaluate(b);
        else if (b)
            freeobject(reinterpret_cast<object *>(b));
    }
    short folder = 0;
    object *collective = nullptr;
    // A frozen device reads the actions from its owner patcher's folder, any other project from
    // its own. When neither applies folder stays 0 and only the embedded text is considered.
    if (project_is_device(x) && project_is_frozendevice(x, &collective))
        folder = x->ownerpath;
    else if (project_has_name(x) && x->folder && x->folder != kProjectNoFolder)
        folder = project_getprojectpath(x);
    if (!folder || !path_exists(folder, kActionsFile))
        return;
    char **contents = nullptr;
    long size = 0;
    if (readtohandle(kActionsFile, folder, &contents, &size) != 0 || !contents)
        return;
    // The text is built from the size read, not from a terminator, and serves to look up or ask
    // for permission for exactly these actions.
    const std::string text(*contents, static_cast<size_t>(size));
    sysmem_freehandle(contents);
    if (!may_run(x, text))
        return;
    binbuf *b = binbuf_new();
    if (b && binbuf_read(b, kActionsFile, folder, 0) == 0)
        evaluate(b);
    else if (b)
        freeobject(reinterpret_cast<object *>(b));
}
