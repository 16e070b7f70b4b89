// core_double.cpp: the recording interface tables of the kernel and the test main's work.
#include "support/kernel/core_double.h"

#include <gtest/gtest.h>

#include <utility>

#include "kernel/core/init.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/path.h"
#include "vorl/sched.h"

// The leak checker is told which leaks are deliberate or not ours: class records live for the whole
// process, tests make classes they never register, fontconfig keeps one block of its start-up
// unreachable, glibc drops a block of the LOCPATH search list for each locale it loads from such a
// folder (the tests of the start-up's locale set LOCPATH), and the toolkit's LV2 library drops the
// search path it was given before when it is given another (the plug-in host reads a bundle's folder).
#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__lsan_default_suppressions()
{
    // Each entry hides the leaks whose allocation stack has a function or module name matching its
    // pattern.
    return "leak:class_new\nleak:libfontconfig.so\nleak:__argz_add_sep\nleak:lilv_world_set_option\n";
}
#endif

namespace vorl::test {

void CoreDouble::install()
{
    vorlcore_set_interface(this);
    set_jpatcher_interface(this);
    set_dialog_interface(this);
}

void CoreDouble::post_string(object *x, long kind, long flags, const char *text)
{
    std::unique_lock lock(mutex_);
    const SourceNamer namer = namer_;
    // The namer may post or look objects up itself: it runs without the lock.
    lock.unlock();
    symbol *name = namer ? namer(x) : nullptr;
    lock.lock();
    // Another thread may post while the namer runs, so lines are ordered by when they reach this
    // point, not by when the call began.
    lines_.push_back({x, kind, flags, text, name});
}

std::vector<PostedLine> CoreDouble::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

// The namer, the load-bang queue and the parameter functions stay set, and so do run_depth_ and
// quits_, which run_application() balances itself.
void CoreDouble::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
    obtrusive_errors_.clear();
    inherited_.clear();
    default_matches_.clear();
    mcwrapped_.clear();
    dynamiccolor_inits_.clear();
    on_pass_ = nullptr;
    revealed_.clear();
    package_translations_.clear();
    refpage_requests_.clear();
    outlets_disabled_.clear();
    newex_box_ = nullptr;
    newex_inner_ = nullptr;
    runs_ = 0;
    forced_quits_ = 0;
    redraws_ = 0;
    locate_ = nullptr;
    project_of_event_ = nullptr;
    external_load_ = nullptr;
    table_maker_ = nullptr;
    dialog_key_ = 0;
    dialog_choice_.reset();
    dialog_requests_.clear();
}

void CoreDouble::loadbang(object *patcher)
{
    std::unique_lock lock(mutex_);
    // The pointer is copied under the lock but called without it: the mutex is not recursive, and
    // a queue function that posts would otherwise deadlock.
    if (auto *run = loadbang_queue_.patcher) {
        lock.unlock();
        run(patcher);
    }
}

void CoreDouble::clear_loadbang_queue()
{
    std::unique_lock lock(mutex_);
    if (auto *run = loadbang_queue_.clearqueue) {
        lock.unlock();
        run();
    }
}

void CoreDouble::dequeue_loadbang()
{
    std::unique_lock lock(mutex_);
    if (auto *run = loadbang_queue_.dequeue) {
        lock.unlock();
        run();
    }
}

short CoreDouble::pick(const char *kind, char *name, short *path, uint32_t *type, const uint32_t *types,
                       short count)
{
    std::lock_guard lock(mutex_);
    // The name is read for "save" only; for the other kinds it is just an output buffer. The
    // exchange resets the folder key, so a key counts for one dialog.
    DialogRequest request{kind, name && std::string(kind) == "save" ? name : "", {}, std::exchange(dialog_key_, 0)};
    if (types && count > 0)
        request.types.assign(types, types + count);
    // Recorded before the choice is looked at, so cancelled dialogs are listed too.
    dialog_requests_.push_back(std::move(request));
    if (!dialog_choice_ || !name || !path)
        return -1;
    // The caller's buffer must hold VORL_PATH_CHARS characters.
    strncpy_zero(name, dialog_choice_->name.c_str(), VORL_PATH_CHARS);
    *path = dialog_choice_->path;
    if (type)
        *type = dialog_choice_->type;
    return 0;
}

short CoreDouble::choose_file(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return pick("open", name, path, type, types, count);
}

short CoreDouble::saveas(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return pick("save", name, path, type, types, count);
}

short CoreDouble::choose_folder(short *path)
{
    // pick() treats a null name as a cancel, so the folder chooser passes a scratch buffer and
    // drops the name.
    char name[VORL_PATH_CHARS] = {};
    return pick("folder", name, path, nullptr, nullptr, 0);
}

short CoreDouble::locate_file(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    LocateFn fn;
    {
        // The function is copied so that it can run without the lock; it may then call back into
        // the double or even replace itself.
        std::lock_guard lock(mutex_);
        fn = locate_;
    }
    // The qualified call reaches the kernel's default directly; a virtual call would come back
    // here.
    return fn ? fn(name, outpath, outtype, types, count)
              : interface_vorlcore::locate_file(name, outpath, outtype, types, count);
}

short CoreDouble::load_external(const char *name, short path, symbol *class_name)
{
    ExternalLoadFn fn;
    {
        std::lock_guard lock(mutex_);
        fn = external_load_;
    }
    return fn ? fn(name, path, class_name) : interface_vorlcore::load_external(name, path, class_name);
}

object *CoreDouble::table_from_handle(char **h, long count)
{
    TableFn fn;
    {
        std::lock_guard lock(mutex_);
        fn = table_maker_;
    }
    return fn ? fn(h, count) : interface_vorlcore::table_from_handle(h, count);
}

void CoreDouble::run_application()
{
    const int depth = ++run_depth_;
    ++runs_;
    // quits_ counts the quits still to be served, and each loop uses up one as it ends. With two
    // loops nested and two quits asked for, the inner one leaves 1, which ends the outer one.
    for (int passes = 0; quits_.load() == 0; ++passes) {
        if (passes == 1000) {
            ++forced_quits_;
            // Raises a quit of its own, so that the decrement after the loop stays balanced.
            ++quits_;
            break;
        }
        sched_dequeue();
        std::function<void(int)> hook;
        {
            std::lock_guard lock(mutex_);
            // Copied anew on each pass, so a hook may set another one, which is used from the next
            // pass.
            hook = on_pass_;
        }
        if (hook)
            hook(depth);
    }
    --quits_;
    --run_depth_;
}

void CoreDouble::quit_application()
{
    // A quit counts only while fewer are pending than loops are running. With no loop, 0 < 0 is
    // false and the quit is dropped, so it cannot end a loop started later.
    if (quits_.load() < run_depth_.load())
        ++quits_;
}

int8_t CoreDouble::outletsdisabled(object *patcher)
{
    std::lock_guard lock(mutex_);
    auto found = outlets_disabled_.find(patcher);
    // A patcher whose switch was not set since the last clear reads as 0.
    return found == outlets_disabled_.end() ? 0 : found->second;
}

void CoreDouble::set_outletsdisabled(object *patcher, int8_t disabled)
{
    std::lock_guard lock(mutex_);
    outlets_disabled_[patcher] = disabled;
}

void CoreDouble::error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener, long, long)
{
    std::lock_guard lock(mutex_);
    obtrusive_errors_.push_back({patcher, owner, text, listener});
}

std::vector<ObtrusiveError> CoreDouble::obtrusive_errors() const
{
    std::lock_guard lock(mutex_);
    return obtrusive_errors_;
}

long CoreDouble::attribute_is_style(object *attr)
{
    return attr ? has(inherited_, reinterpret_cast<_attr *>(attr)->name) : 0;
}

namespace {

// Not owned; run_tests() sets it, and core_double() dereferences it unchecked, so it must not be
// called earlier.
CoreDouble *g_installed = nullptr;

class FreshDouble final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        // Installed again for each test, in case the one before put other tables in place.
        core_double().install();
        core_double().clear();
        // clear() keeps the namer, so it is dropped separately here.
        core_double().name_sources_by(nullptr);
    }
    void OnTestEnd(const testing::TestInfo &) override { put_back_classes(); }
};

}  // namespace

CoreDouble &core_double() { return *g_installed; }

int run_tests(int argc, char **argv, CoreDouble &double_)
{
    testing::InitGoogleTest(&argc, argv);
    g_installed = &double_;
    // The tables are in place before the base is laid, so whatever that step posts through them is
    // recorded.
    double_.install();
    vorl_core_init_base();
    utils_init();
    // GoogleTest takes ownership of the appended listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDouble);
    return RUN_ALL_TESTS();
}

std::vector<std::string> posted_texts()
{
    std::vector<std::string> texts;
    // lines() returns a copy, so posts from other threads during the loop do not disturb it.
    for (const auto &line : core_double().lines())
        texts.push_back(line.text);
    return texts;
}

bool was_posted(const std::string &text)
{
    // The whole text must match; a line that merely contains it does not count.
    for (const auto &line : core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

}  // namespace vorl::test
