// The chooser filled from a real file database: the indexed files of one kind, narrowed by the text and
// type filters, a collection that holds nothing, and "populate" with the count on the dump outlet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "files/interface/interface_vorldb.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/every_message.h"
#include "support/patcher/patcher_run.h"
#include "views/chooser/chooser.h"
#include "vorl/attribute.h"
#include "vorl/fileformat.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/outlet.h"

namespace vorl::test {
namespace {

// The log belongs to the fixture, so a probe must not hear anything after the fixture is gone.
struct chooser_db_probe {
    object ob;
    std::vector<std::string> *log;
};

// Writes the selector and, after one space, its atoms, as in "populate 3"; a message without atoms
// leaves no trailing space.
void chooser_db_heard(chooser_db_probe *x, symbol *s, long argc, atom *argv)
{
    x->log->push_back(std::string(s->name) + (argc ? " " + atoms_text(argc, argv) : ""));
}

class ChooserDatabase : public DatabaseTest {
protected:
    // The order matters: the database interface is set and the files exist on the search path
    // before run_update indexes them, and all of that comes before a chooser asks for files.
    // notes.txt is there as a file of another kind that must stay out of the lists.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        for (const char *file : {"media/kick.wav", "media/snare.wav", "media/notes.txt", "media/swell.wav"})
            make_file(file, "x");
        search_path({"media"});
        run_update();
        patcher_classes_up();
        chooser_initclass();
        const std::string empty = "{\"patcher\": {\"boxes\": []}}";
        patcher_ = lowload_jpatcher_frombuffer(empty.c_str(), static_cast<long>(empty.size()));
        ASSERT_NE(patcher_, nullptr);
        // Made once for the whole program and never registered by name; probes are allocated
        // straight from this pointer.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("chooserdbprobe", nullptr, nullptr, sizeof(chooser_db_probe), nullptr, 0);
            class_hear_every_message<chooser_db_probe, chooser_db_heard>(made);
            return made;
        }();
        probe_ = static_cast<chooser_db_probe *>(object_alloc(c));
        probe_->log = &heard_;
    }
    // The patcher goes first, because its choosers' outlets still point to the probe. The database
    // is freed and its interface withdrawn before the base fixture ends.
    void TearDown() override
    {
        if (patcher_)
            object_free(patcher_);
        object_free(probe_);
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
        // The database's fixture ends the file formats, which the program's other tests read files by.
        fileformat_init();
    }
    t_chooser *make(const std::string &attributes)
    {
        // The attribute text is passed as an argument to %s and not as part of the format, so a
        // percent sign in it would be taken as it stands.
        auto *x = reinterpret_cast<t_chooser *>(newobject_sprintf(
            reinterpret_cast<_jpatcher *>(patcher_), "@vorlclass chooser @patching_rect 0 0 100 100 %s",
            attributes.c_str()));
        // Only the dump outlet is heard, the last of the six, so selection output never mixes with
        // the "populate" counts.
        if (x)
            outlet_add(outlet_nth(&x->box.b_ob, 5), probe_);
        return x;
    }
    static std::vector<std::string> sorted_items(t_chooser *x)
    {
        std::vector<std::string> out;
        {
            // The list is shared under this lock, which is held just for the copy; the sorting
            // afterwards works on the copy. Sorting makes the comparison independent of the order
            // the database answers in.
            std::lock_guard<std::mutex> hold(x->items->lock);
            for (const auto &item : x->items->list)
                out.push_back(item.text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    object *patcher_ = nullptr;
    chooser_db_probe *probe_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(ChooserDatabase, TheFilesOfAKindComeFromTheDatabaseThroughTheFilters)
{
    // The kind is asked of the file kinds by a sample name instead of being written here, so the
    // test follows whatever kind a .wav file has.
    symbol *kind = nullptr;
    ASSERT_EQ(filekind_getname("kick.wav", 0, &kind), 0);
    // "ell" finds swell.wav, so the text filter matches inside a name and not only at its start.
    // The last case asks for sound files that end in .txt: the kind and the type must both fit, so
    // nothing is left, not even notes.txt.
    const struct {
        std::string attributes;
        std::vector<std::string> items;
    } cases[] = {
        {"", {"kick.wav", "snare.wav", "swell.wav"}},
        {"@filtertext s", {"snare.wav", "swell.wav"}},
        {"@filtertext ell", {"swell.wav"}},
        {"@types .txt", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        t_chooser *x = make(c.attributes);
        ASSERT_NE(x, nullptr);
        atom a;
        atom_setsym(&a, kind);
        object_method_typed(x, gensym("filekind"), 1, &a, nullptr);
        // What setting the kind may have sent is dropped, so the one message expected below is the
        // answer to turning "autopopulate" on.
        heard_.clear();
        atom on;
        atom_setlong(&on, 1);
        object_method_typed(x, gensym("autopopulate"), 1, &on, nullptr);
        EXPECT_EQ(sorted_items(x), c.items);
        EXPECT_EQ(heard_, std::vector<std::string>{"populate " + std::to_string(c.items.size())});
        EXPECT_EQ(object_attr_getsym(x, gensym("collection")), gensym(""));
    }
    // With "autopopulate" on from the start, naming a collection is enough to fill the list anew.
    // The name goes in as one symbol, spaces and all, and a collection that holds nothing still
    // reports its count, 0.
    t_chooser *none = make("@autopopulate 1");
    heard_.clear();
    atom name;
    atom_setsym(&name, gensym("nothing here"));
    object_method_typed(none, gensym("collection"), 1, &name, nullptr);
    EXPECT_TRUE(sorted_items(none).empty());
    EXPECT_EQ(heard_, std::vector<std::string>{"populate 0"});
}

}  // namespace
}  // namespace vorl::test
