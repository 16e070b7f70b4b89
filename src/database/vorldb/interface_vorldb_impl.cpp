// interface_vorldb_impl.cpp: the file database's side of the table through which the layers below it reach
// it. The operations the later parts of the database fill keep the file layer's answers.
#include "database/userhistory/userhistory.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_userdb.h"
#include "database/vorldb/vorldb_worker.h"
#include "files/interface/interface_vorldb.h"
#include "vorl/symbol.h"

namespace {

// Passes each call of the interface on to the database's free functions, so the layers below hold
// only an interface_vorldb reference and need none of these headers. The class keeps no state of
// its own; whatever a call changes lives in the functions and globals it reaches. Most methods
// hand their arguments on as they are, and the few others fill in an argument the interface lacks,
// turn a null into something the target takes, or make an error code from the result.
class vorlapp_vorldb final : public interface_vorldb {
public:
    vorl_err addfile(const char *name) override { return ::vorldb_addfile(name, nullptr); }
    vorl_err removefile(const char *name) override { return ::vorldb_removefile(name); }
    vorl_err addfolder(short path) override { return ::vorldb_addfolder(path); }
    void removefolder(short path) override { ::vorldb_removefolder(path); }
    void register_fakeobject(symbol *name, const char *package, const char *tags) override
    {
        ::fakeobject_register(name ? name->name : nullptr, package, tags);
    }
    vorl_err pathname_conform(const char *src, char *dst, long) override
    {
        // The conversion reports nothing itself, so an empty dst is read as failure. The length
        // the caller gives is not used: dst must have room for a whole path of the database form,
        // whatever was passed.
        vorl::database::vorldb_pathname_conform(src, dst);
        return dst[0] ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    void user_singleton_import(_atomarray *paths) override { ::vorldb_user_singleton_import(paths); }
    void user_singleton_add(const char *name) override { ::vorldb_user_singleton_add(name); }
    void user_singleton_remove(const char *name) override { ::vorldb_user_singleton_remove(name); }
    long user_singleton_exists(const char *name) override { return ::vorldb_user_singleton_exists(name); }
    _atomarray *user_singleton_getall() override { return ::vorldb_user_singleton_getall(); }
    long external_validated(short path, const char *name) override
    {
        return ::userdb_external_bundleload_alreadychecked(path, name);
    }
    void mark_external_validated(short path, const char *name) override
    {
        ::userdb_external_bundleload_markaschecked(path, name);
    }
    void update_setready(long ready) override { ::vorldb_update_setready(ready); }
    void enablenotifications(long on) override { vorl::database::vorldb_enablenotifications(on); }
    object *listener() override { return ::vorldb_getlistener(); }
    vorl_err search(_dictionary *out, _dictionary *query) override { return ::vorldb_search(out, query); }
    void transaction_start() override { ::vorldb_transaction_start(); }
    void transaction_end() override { ::vorldb_transaction_end(); }
    // The interface has no object box to offer, so the box is null and only the name counts.
    void object_typed(symbol *name) override { ::vorldb_object_typed(nullptr, name); }
    void add_userhistory(symbol *history_class, symbol *name, symbol *kind, symbol *third) override
    {
        ::userhistory_add(history_class, name, kind, third);
    }
    void tag(const char *name, const char *kind, const char *tag) override
    {
        ::vorldb_tag(name, kind, gensym(tag ? tag : ""));
    }
    long build_progress() override { return ::vorldb_getprogress(); }
    // Only sets a flag, atomically, so it may be called from another thread; nothing is dropped
    // here.
    void set_droponquit(long on) override { vorl::database::s_vorldb_droponquit.store(on != 0); }
    vorl_err enumerate_path(short path, long typemask, std::vector<vorldb_listed_file> &files) override
    {
        // The null condition leaves typemask as the only selection, so a typemask of 0 lists the
        // folder's files of every type.
        return ::vorldb_enumerate_path(path, nullptr, typemask, files);
    }
};

}  // namespace

interface_vorldb &vorl::database::vorldb_interface()
{
    // Made at the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static vorlapp_vorldb table;
    return table;
}
