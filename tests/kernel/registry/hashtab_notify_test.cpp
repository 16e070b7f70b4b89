// A table's clients hear of keys stored and removed and of the end of its entries, unless the table
// or the entry concerned is silent.
#include "kernel/registry/registry_fixture.h"

namespace vorl::test {
namespace {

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

}  // namespace
}  // namespace vorl::test
