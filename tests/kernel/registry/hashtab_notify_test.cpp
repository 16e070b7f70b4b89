// A table's clients hear of keys stored and removed and of the end of its entries, unless the table
// or the entry concerned is silent; so do the clients of a dictionary's key table.
#include "kernel/registry/registry_fixture.h"
#include "vorl/dictionary.h"

namespace vorl::test {
namespace {

struct Change {
    std::string message;
    void *data;
    bool operator==(const Change &) const = default;
};

std::vector<Change> changes(const Listener *x)
{
    std::vector<Change> found;
    for (const Heard &h : *x->heard)
        found.push_back({h.message->name, h.data});
    return found;
}

TEST_F(RegistryTest, ATablesClientsHearKeysComeAndGo)
{
    _hashtab *table = hashtab_new(0);
    Listener *client = new_listener();
    object_register(nobox(), gensym("ht-watched"), &table->ob);
    object_attach(nobox(), gensym("ht-watched"), &client->ob);
    symbol *a = gensym("a");
    symbol *b = gensym("b");
    hashtab_storelong(table, a, 1);
    hashtab_storelong(table, a, 2);  // a replacement is told too
    hashtab_storeflags(table, b, nullptr, HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_SILENT);
    hashtab_chuckkey(table, a);
    hashtab_delete(table, b);  // silent entry
    hashtab_delete(table, a);  // absent: nothing
    hashtab_clear(table);
    EXPECT_EQ(changes(client), (std::vector<Change>{{"hashtab_entry_new", a},
                                                    {"hashtab_entry_new", a},
                                                    {"hashtab_entry_free", a},
                                                    {"hashtab_free", nullptr}}));
    client->heard->clear();
    hashtab_flags(table, HASHTAB_FLAG_SILENT);
    hashtab_storelong(table, a, 3);
    hashtab_clear(table);
    EXPECT_TRUE(client->heard->empty());
    hashtab_flags(table, 0);
    object_free(table);  // its registration ended before its destructor ran: nobody hears that
    EXPECT_EQ(messages(client), (std::vector<std::string>{"willfree", "free"}));
    object_free(client);
}

TEST_F(RegistryTest, ADictionarysKeyTableTellsItsClientsOfKeys)
{
    _dictionary *d = dictionary_new();
    symbol *a = gensym("a");
    symbol *b = gensym("b");
    dictionary_appendlong(d, a, 1);
    Listener *client = new_listener();
    object_register(nobox(), gensym("dictionary-keys-watched"), &d->keys->ob);
    object_attach(nobox(), gensym("dictionary-keys-watched"), &client->ob);
    dictionary_appendlong(d, b, 2);
    dictionary_appendlong(d, a, 3);  // a replacement is told too
    dictionary_chuckentry(d, b);
    dictionary_deleteentry(d, a);
    dictionary_deleteentry(d, a);  // absent: nothing
    EXPECT_EQ(changes(client), (std::vector<Change>{{"hashtab_entry_new", b},
                                                    {"hashtab_entry_new", a},
                                                    {"hashtab_entry_free", b},
                                                    {"hashtab_entry_free", a}}));
    client->heard->clear();
    hashtab_flags(d->keys, HASHTAB_FLAG_SILENT);
    dictionary_appendlong(d, a, 4);
    dictionary_deleteentry(d, a);
    EXPECT_TRUE(client->heard->empty());
    hashtab_flags(d->keys, 0);
    // Clearing frees the key table: its registration ends before its destructor runs.
    dictionary_clear(d);
    EXPECT_EQ(messages(client), (std::vector<std::string>{"willfree", "free"}));
    object_free(client);
    object_free(d);
}

}  // namespace
}  // namespace vorl::test
