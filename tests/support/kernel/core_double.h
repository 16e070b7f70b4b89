// core_double.h: a recording stand-in for the kernel's interface tables, installed by the test main
// before any test runs (the main also lays the kernel's base: thread marks, creation lock and symbol
// table). Posts are recorded instead of reaching a console; what it does not override keeps the
// kernel's default. The main clears what it recorded before each test. The tests of the layers above
// the kernel install a double derived from it that also stands for their own layer's tables
// (support/files/files_double.h).
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/interface/interface_vorlcore.h"

namespace vorl::test {

// A posted line; source_name is what the namer set with name_sources_by called the source when the line
// was posted (null without a namer), as the source may be freed before the line is read.
struct PostedLine {
    object *x;
    long kind;
    long flags;
    std::string text;
    symbol *source_name;
};

struct ObtrusiveError {
    object *patcher;
    object *owner;
    std::string text;
    object *listener;
};

// A file dialog asked for: "open", "save" or "folder", the name proposed (save), the wanted types and the
// folder key set for it (0: none).
struct DialogRequest {
    std::string kind;
    std::string proposed;
    std::vector<uint32_t> types;
    uint32_t key;
};

// What the user picks in a file dialog.
struct DialogChoice {
    std::string name;
    short path;
    uint32_t type;
};

class CoreDouble : public interface_vorlcore, public interface_jpatcher, public interface_dialog {
public:
    // Installs the double into each table it stands for.
    virtual void install();

    void post_string(object *x, long kind, long flags, const char *text) override;
    // A patcher is taken to be at the top.
    object *toppatcher(object *patcher) override { return patcher; }
    // Each patcher's outlets-disabled switch, and the obtrusive errors shown, in order.
    int8_t outletsdisabled(object *patcher) override;
    void set_outletsdisabled(object *patcher, int8_t disabled) override;
    void error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener, long a,
                               long b) override;
    std::vector<ObtrusiveError> obtrusive_errors() const;
    // One object box at a time, set with set_newex, holding the inner object given there.
    int is_object_box(object *x) override { return x && x == newex_box_.load(); }
    object *object_of_box(object *box) override { return box == newex_box_.load() ? newex_inner_.load() : nullptr; }
    // Records the class names asked about.
    void fetch_class_reference_info(symbol *class_name) override
    {
        std::lock_guard lock(mutex_);
        refpage_requests_.push_back(class_name);
    }
    std::vector<symbol *> refpage_requests() const
    {
        std::lock_guard lock(mutex_);
        return refpage_requests_;
    }
    // The reference pages know a multichannel wrapper for the help names set with set_mcwrapped.
    long knows_mcwrapper(symbol *helpname) override { return has(mcwrapped_, helpname); }
    void set_mcwrapped(std::vector<symbol *> names)
    {
        std::lock_guard lock(mutex_);
        mcwrapped_ = std::move(names);
    }
    // Styles and stored defaults, by attribute name: the attributes set with set_inherited follow the
    // style and are inherited; those set with set_default_matches equal their stored default.
    long is_style_attr(object *, symbol *name) override { return has(inherited_, name); }
    long inherited_attr(object *, symbol *name) override { return has(inherited_, name); }
    long compare_default_value(object *, symbol *name) override { return has(default_matches_, name); }
    // Tables from a handle of values: the function set with set_table_maker takes the handle and answers;
    // unset, the kernel's default.
    using TableFn = std::function<object *(char **h, long count)>;
    object *table_from_handle(char **h, long count) override;
    void set_table_maker(TableFn fn)
    {
        std::lock_guard lock(mutex_);
        table_maker_ = std::move(fn);
    }
    // An attribute is a style attribute when its name is one of those set with set_inherited.
    long attribute_is_style(object *attr) override;
    // Records the attributes given dynamic colours, as (class, attribute name).
    void init_class_dynamiccolors(vorlclass *c, symbol *attr_name, long) override
    {
        std::lock_guard lock(mutex_);
        dynamiccolor_inits_.push_back({c, attr_name});
    }
    std::vector<std::pair<vorlclass *, symbol *>> dynamiccolor_inits() const
    {
        std::lock_guard lock(mutex_);
        return dynamiccolor_inits_;
    }
    void set_inherited(std::vector<symbol *> names)
    {
        std::lock_guard lock(mutex_);
        inherited_ = std::move(names);
    }
    void set_default_matches(std::vector<symbol *> names)
    {
        std::lock_guard lock(mutex_);
        default_matches_ = std::move(names);
    }
    // The nested main loop: each pass serves the main-thread queue and then calls the hook set with
    // set_on_pass (with the loop's depth, 1 for the outermost) until a quit is asked for. A loop left
    // running for 1000 passes ends by itself and is counted in forced_quits.
    void run_application() override;
    void quit_application() override;
    void set_on_pass(std::function<void(int depth)> hook)
    {
        std::lock_guard lock(mutex_);
        on_pass_ = std::move(hook);
    }
    int runs() const { return runs_.load(); }
    int forced_quits() const { return forced_quits_.load(); }
    // The objects revealed and the number of probe redraws, recorded.
    void reveal_object(object *x, long) override
    {
        std::lock_guard lock(mutex_);
        revealed_.push_back(x);
    }
    std::vector<object *> revealed() const
    {
        std::lock_guard lock(mutex_);
        return revealed_;
    }
    void redraw_wiretap() override { ++redraws_; }
    int redraws() const { return redraws_.load(); }
    // The translations handed to the packages, as (name, folder), recorded.
    void set_package_translation(symbol *name, short folder) override
    {
        std::lock_guard lock(mutex_);
        package_translations_.emplace_back(name, folder);
    }
    std::vector<std::pair<symbol *, short>> package_translations() const
    {
        std::lock_guard lock(mutex_);
        return package_translations_;
    }
    void set_newex(object *box, object *inner)
    {
        newex_inner_.store(inner);
        newex_box_.store(box);
    }

    // The load-bang queue: the functions set with set_loadbang_queue answer (kept across clear, as the
    // tests that load patchers hand it the patchers' own queue once); unset, nothing is queued or sent.
    struct LoadbangQueue {
        void (*patcher)(object *) = nullptr;
        void (*clearqueue)() = nullptr;
        void (*dequeue)() = nullptr;
    };
    void set_loadbang_queue(LoadbangQueue queue)
    {
        std::lock_guard lock(mutex_);
        loadbang_queue_ = queue;
    }
    void loadbang(object *patcher) override;
    void clear_loadbang_queue() override;
    void dequeue_loadbang() override;

    // Locating files and loading externals: the functions set here answer; unset, the kernel's default.
    using LocateFn = std::function<short(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                         short count)>;
    using ExternalLoadFn = std::function<short(const char *name, short path, symbol *class_name)>;
    short locate_file(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count) override;
    short load_external(const char *name, short path, symbol *class_name) override;
    void set_locate(LocateFn fn)
    {
        std::lock_guard lock(mutex_);
        locate_ = std::move(fn);
    }
    void set_external_load(ExternalLoadFn fn)
    {
        std::lock_guard lock(mutex_);
        external_load_ = std::move(fn);
    }

    // The project of the current event: the function set here answers (the project tests set the
    // project layer's own, so that the core's lookups go the road the application gives them); unset,
    // the kernel's default, none.
    using ProjectOfEventFn = object *(*)(object *context);
    object *project_of_event(object *context) override
    {
        const ProjectOfEventFn fn = project_of_event_.load();
        return fn ? fn(context) : interface_vorlcore::project_of_event(context);
    }
    void set_project_of_event(ProjectOfEventFn fn) { project_of_event_.store(fn); }

    // Parameter support of box classes and their new objects: the functions set here (by the parameter
    // layer's tests) answer; unset, the kernel's default. They stay set across tests.
    using ParameterClassFn = void (*)(vorlclass *c);
    using ParameterObjectFn = void (*)(object *x);
    void set_parameter_support(ParameterClassFn class_fn, ParameterObjectFn object_fn)
    {
        parameter_class_.store(class_fn);
        parameter_object_.store(object_fn);
    }
    void init_class_parameters(vorlclass *c) override
    {
        if (ParameterClassFn fn = parameter_class_.load())
            fn(c);
    }
    void alloc_parameter(object *x) override
    {
        if (ParameterObjectFn fn = parameter_object_.load())
            fn(x);
    }

    // File dialogs: each is recorded; the choice set with set_dialog_choice is picked, none (the start)
    // cancels; the folder chooser ("folder") answers the choice's path.
    short choose_file(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override;
    short saveas(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override;
    short choose_folder(short *path) override;
    void setkey(uint32_t key) override
    {
        std::lock_guard lock(mutex_);
        dialog_key_ = key;
    }
    void set_dialog_choice(std::optional<DialogChoice> choice)
    {
        std::lock_guard lock(mutex_);
        dialog_choice_ = std::move(choice);
    }
    std::vector<DialogRequest> dialog_requests() const
    {
        std::lock_guard lock(mutex_);
        return dialog_requests_;
    }

    std::vector<PostedLine> lines() const;
    virtual void clear();
    // Names each posted line's source as it is posted; null (each test's start) names none. Kept across
    // clear, as the fixtures that set it also clear the lines.
    using SourceNamer = symbol *(*)(object *);
    void name_sources_by(SourceNamer namer)
    {
        std::lock_guard lock(mutex_);
        namer_ = namer;
    }

private:
    long has(const std::vector<symbol *> &names, symbol *name) const
    {
        std::lock_guard lock(mutex_);
        return std::find(names.begin(), names.end(), name) != names.end() ? 1 : 0;
    }

    mutable std::mutex mutex_;
    std::vector<symbol *> inherited_;
    std::vector<symbol *> default_matches_;
    std::vector<symbol *> mcwrapped_;
    std::vector<PostedLine> lines_;
    SourceNamer namer_ = nullptr;
    std::vector<symbol *> refpage_requests_;
    std::vector<std::pair<vorlclass *, symbol *>> dynamiccolor_inits_;
    std::vector<std::pair<symbol *, short>> package_translations_;
    std::map<object *, int8_t> outlets_disabled_;
    std::vector<ObtrusiveError> obtrusive_errors_;
    std::function<void(int)> on_pass_;
    std::vector<object *> revealed_;
    std::atomic<int> run_depth_{0};
    std::atomic<int> quits_{0};
    std::atomic<int> runs_{0};
    std::atomic<int> forced_quits_{0};
    std::atomic<int> redraws_{0};
    std::atomic<object *> newex_box_{nullptr};
    std::atomic<object *> newex_inner_{nullptr};
    LoadbangQueue loadbang_queue_;
    LocateFn locate_;
    std::atomic<ParameterClassFn> parameter_class_{nullptr};
    std::atomic<ProjectOfEventFn> project_of_event_{nullptr};
    std::atomic<ParameterObjectFn> parameter_object_{nullptr};
    ExternalLoadFn external_load_;
    TableFn table_maker_;
    short pick(const char *kind, char *name, short *path, uint32_t *type, const uint32_t *types, short count);
    uint32_t dialog_key_ = 0;
    std::optional<DialogChoice> dialog_choice_;
    std::vector<DialogRequest> dialog_requests_;
};

// The double the test main installed.
CoreDouble &core_double();

// The test main's work: installs the double (before each test too, with nothing recorded), lays the
// kernel's base and runs the tests, putting back after each test the classes its stand-ins set aside
// (support/kernel/class_stand_in.h).
int run_tests(int argc, char **argv, CoreDouble &double_);

// The texts posted so far, in order, and whether one of them equals a text.
std::vector<std::string> posted_texts();
bool was_posted(const std::string &text);

}  // namespace vorl::test
