// project_double.h: interface tables with a current project and a file database for the path tests:
// the project answers "getpathlist" with the folders set in it and gives its two default folders; the
// database records the files entered and removed, its transactions, and keeps the user's list of
// individually added files in memory.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "files/interface/interface_project.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/method_cast.h"
#include "support/files/files_double.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

class ProjectDouble : public FilesDouble, public interface_project, public interface_vorldb {
public:
    struct Project {
        object ob;
        ProjectDouble *table;
    };

    ProjectDouble()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("pathtestproject", nullptr, nullptr, sizeof(Project), nullptr, 0);
            class_addmethod(made, as_method(getpathlist), "getpathlist", 0);
            return made;
        }();
        project_ = static_cast<Project *>(object_alloc(c));
        project_->table = this;
    }
    ~ProjectDouble() override { object_free(project_); }

    // Takes the project's and the database's tables, and gives them back to the test main's double.
    void install_tables()
    {
        vorlcore_set_interface(this);
        set_project_interface(this);
        set_vorldb_interface(this);
    }
    static void remove_tables()
    {
        core_double().install();
        set_project_interface(nullptr);
        set_vorldb_interface(nullptr);
    }

    object *project_of_event(object *) override { return open ? &project_->ob : nullptr; }
    short defaultpotentialvol(long which) override { return open && which >= 0 && which < 2 ? defaults[which] : 0; }

    vorl_err addfile(const char *name) override
    {
        database.insert(name);
        return VORL_ERR_NONE;
    }
    vorl_err removefile(const char *name) override { return database.erase(name) ? VORL_ERR_NONE : VORL_ERR_GENERIC; }
    void transaction_start() override { ++transactions_started; }
    void transaction_end() override { ++transactions_ended; }
    void user_singleton_import(_atomarray *paths) override
    {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(paths, &count, &atoms);
        for (long i = 0; i < count; ++i)
            listed.insert(atom_getsym(atoms + i)->name);
        ++imports;
    }
    void user_singleton_add(const char *name) override { listed.insert(name); }
    void user_singleton_remove(const char *name) override { listed.erase(name); }
    long user_singleton_exists(const char *name) override { return listed.count(name) ? 1 : 0; }
    _atomarray *user_singleton_getall() override
    {
        std::vector<atom> atoms(listed.size());
        size_t i = 0;
        for (const std::string &path : listed)
            atom_setsym(&atoms[i++], gensym(path.c_str()));
        return atomarray_new(static_cast<long>(atoms.size()), atoms.data());
    }

    bool open = false;                  // whether the current event has the project
    std::vector<short> pathlist;        // its "getpathlist" answer
    short defaults[2] = {0, 0};         // its two default folders
    std::set<std::string> database;     // files entered in the file database
    std::set<std::string> listed;       // the user's list
    int transactions_started = 0;
    int transactions_ended = 0;
    int imports = 0;

private:
    static void *getpathlist(Project *x)
    {
        _linklist *list = linklist_new();
        linklist_flags(list, 1);
        for (const short folder : x->table->pathlist)
            linklist_append(list, reinterpret_cast<void *>(static_cast<intptr_t>(folder)));
        return list;
    }

    Project *project_ = nullptr;
};

}  // namespace vorl::test
