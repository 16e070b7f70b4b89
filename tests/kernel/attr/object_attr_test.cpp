// The object attribute interface: finding attributes (own before the class's), their names, typed
// reads and writes with their conversions, notification of changes, boxes holding the object, and
// messages named after attributes.
#include "kernel/attr/attr_fixture.h"

#include <algorithm>

#include "support/kernel/core_double.h"
#include "vorl/hashtab.h"

namespace vorl::test {
namespace {

// Collects the names an object reports, sorted so that two results can be compared. The array is
// the caller's to free, the symbols in it are not.
std::vector<std::string> names_of(void *x)
{
    // Both outputs need starting values, because for a class without attribute names the call
    // returns 0 and leaves them untouched; the result is then empty.
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.push_back(names[i]->name);
    sysmem_freeptr(names);
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(AttrTest, AnInstanceAttributeShadowsTheClassOneAndIsNamedOnce)
{
    Owner *x = new_owner();
    // Taken before anything is added, as the baseline for the two comparisons further down.
    const std::vector<std::string> class_names = names_of(x);
    void *own = attribute_new("number", _common_symbols->s_long, 0, nullptr, nullptr);
    ASSERT_EQ(object_addattr(x, static_cast<object *>(own)), 0);
    EXPECT_EQ(heard_messages(x), std::vector<std::string>{"attr_added"});
    EXPECT_EQ(object_attr_get(x, gensym("number")), own);
    object_attr_setlong(x, gensym("number"), 5);
    // The own attribute stores the 5 in itself. The class attribute of the same name would have
    // written the owner's field, so a 0 here shows it was bypassed.
    EXPECT_EQ(x->number, 0);
    EXPECT_EQ(object_attr_getlong(x, gensym("number")), 5);
    // Both attributes called "number" exist now, but the list is unchanged; the new name "extra"
    // then makes it longer by one.
    EXPECT_EQ(names_of(x), class_names);
    object_addattr(x, static_cast<object *>(attribute_new("extra", nullptr, 0, nullptr, nullptr)));
    EXPECT_EQ(names_of(x).size(), class_names.size() + 1);
    object_free(x);
}

TEST_F(AttrTest, AClassWithoutAttributeNamesLeavesTheCallersOutputs)
{
    Owner *x = new_owner();
    // The flag is set on the class shared by the other tests, so it has to be taken off again
    // below.
    owner_class()->flags |= CLASS_FLAG_NOATTRIBUTES;
    // The 77 and the address 8 are only markers to recognise untouched outputs; the pointer is
    // never followed.
    long count = 77;
    symbol **names = reinterpret_cast<symbol **>(8);
    EXPECT_EQ(object_attr_getnames(x, &count, &names), 0);
    // The constant is widened before it is inverted, so the mask keeps all the other bits of a
    // 64-bit flags word.
    owner_class()->flags &= ~uint64_t{CLASS_FLAG_NOATTRIBUTES};
    EXPECT_EQ(count, 77);
    EXPECT_EQ(names, reinterpret_cast<symbol **>(8));
    object_free(x);
}

// Follows one set through its effects: the owner hears "attr_modified" with the attribute as data,
// and the attribute carries ATTR_CHANGED until object_attr_cleanall() removes it.
TEST_F(AttrTest, ASetIsMarkedAndNotifiedWithTheAttribute)
{
    Owner *x = new_owner();
    void *attr = object_attr_get(x, gensym("number"));
    EXPECT_EQ(object_attr_setlong(x, gensym("number"), 3), 0);
    ASSERT_EQ(heard_messages(x), std::vector<std::string>{"attr_modified"});
    EXPECT_EQ(x->heard->front().data, attr);
    EXPECT_TRUE(static_cast<_attr *>(attr)->flags & ATTR_CHANGED);
    object_attr_cleanall(x);
    EXPECT_FALSE(static_cast<_attr *>(attr)->flags & ATTR_CHANGED);
    EXPECT_EQ(object_attr_setlong(x, gensym("missing"), 3), VORL_ERR_GENERIC);
    // Still one message: the failed set of a missing attribute notifies nobody.
    EXPECT_EQ(x->heard->size(), 1u);
    object_free(x);
}

// Clearing the marks clears them on what object_attr_get finds: the object's own attributes, and its
// class's where it has none of that name; a class attribute shadowed by an own one keeps its mark.
TEST_F(AttrTest, ClearingTheMarksReachesOwnAttributesAndTheClassesTheyDoNotShadow)
{
    Owner *x = new_owner();
    auto *shared = static_cast<_attr *>(object_attr_get(x, gensym("shared")));
    // This has to be fetched before the own "number" is added, because the lookup finds the own
    // one from then on.
    auto *classNumber = static_cast<_attr *>(object_attr_get(x, gensym("number")));
    auto *ownNumber = static_cast<_attr *>(
        attr_offset_new("number", _common_symbols->s_long, 0, nullptr, nullptr, offsetof(Owner, number)));
    auto *ownOnly = static_cast<_attr *>(attribute_new("ownonly", _common_symbols->s_long, 0, nullptr, nullptr));
    object_addattr(x, &ownNumber->ob);
    object_addattr(x, &ownOnly->ob);
    // The marks are set directly, without a set through the object interface, as that could not
    // reach the shadowed class attribute.
    for (_attr *a : {shared, classNumber, ownNumber, ownOnly})
        a->flags |= ATTR_CHANGED;
    object_attr_cleanall(x);
    EXPECT_FALSE(shared->flags & ATTR_CHANGED);
    EXPECT_TRUE(classNumber->flags & ATTR_CHANGED);
    EXPECT_FALSE(ownNumber->flags & ATTR_CHANGED);
    EXPECT_FALSE(ownOnly->flags & ATTR_CHANGED);
    // object_attr_cleanall() left this mark, and the class outlives the object, so it is removed
    // by hand for the tests that follow.
    classNumber->flags &= ~uint64_t{ATTR_CHANGED};
    object_free(x);
}

// Without attributes of its own, the object's marks are its class's: every one is cleared, in every
// slot of the class's table, not only the first found.
TEST_F(AttrTest, ClearingTheMarksOfAnObjectWithNoOwnAttributesClearsEveryClassAttribute)
{
    Owner *x = new_owner();
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    // With a single attribute the test could not tell clearing all of them from clearing the first
    // found.
    ASSERT_GT(count, 1);
    std::vector<_attr *> marked;
    for (long i = 0; i < count; ++i) {
        // The object has no own attributes, so each name leads to the class's attribute.
        auto *a = static_cast<_attr *>(object_attr_get(x, names[i]));
        a->flags |= ATTR_CHANGED;
        // The pointers are kept because the array of names is freed before the check.
        marked.push_back(a);
    }
    sysmem_freeptr(names);
    object_attr_cleanall(x);
    for (const _attr *a : marked)
        EXPECT_FALSE(a->flags & ATTR_CHANGED) << a->name->name;
    object_free(x);
}

// Adds 100 to what it is given, so the test can tell this setter (1 becomes 101) from the ordinary
// one (1 stays 1).
long store_quietly(void *owner, void *, long, atom *av)
{
    static_cast<Owner *>(owner)->number = atom_getlong(av) + 100;
    return 0;
}

TEST_F(AttrTest, TheExtendedSetterMarksTheChangeWithoutNotifying)
{
    Owner *x = new_owner();
    // The setter is replaced on an attribute of this object alone, which leaves the class's
    // "number" as it is for other tests.
    auto *own = static_cast<_attr *>(attr_offset_new("number", _common_symbols->s_long, 0, nullptr, nullptr,
                                                     offsetof(Owner, number)));
    object_addattr(x, &own->ob);
    // Drops the "attr_added" message, so that an empty list later means the set itself was silent.
    x->heard->clear();
    call_method(own, gensym("setmethod"), gensym("set_ext"), as_method(store_quietly));
    atom a = long_atom(1);
    EXPECT_EQ(object_attr_setvalueof_ext(x, gensym("number"), 1, &a), 0);
    EXPECT_EQ(x->number, 101);
    // Notification is left out, but the change is still marked.
    EXPECT_TRUE(own->flags & ATTR_CHANGED);
    EXPECT_TRUE(x->heard->empty());
    object_free(x);
}

TEST_F(AttrTest, ABoxPassesAttributesToItsInnerObjectAndIsNotifiedAlone)
{
    Owner *box = new_owner();
    Owner *inner = new_owner();
    void *attr = attribute_new("inneronly", _common_symbols->s_long, 0, nullptr, nullptr);
    object_addattr(inner, static_cast<object *>(attr));
    // Adding the attribute already sent a message to the inner object; both lists start empty from
    // here.
    box->heard->clear();
    inner->heard->clear();
    // Makes the double report "inner" as the object held by "box". The box has no "inneronly" of
    // its own, so both calls below must pass through this link.
    core_double().set_newex(&box->ob, &inner->ob);
    EXPECT_EQ(object_attr_setlong(box, gensym("inneronly"), 9), 0);
    EXPECT_EQ(object_attr_getlong(box, gensym("inneronly")), 9);
    // Undone before the objects are freed, since the double is shared and would otherwise go on
    // pointing at them.
    core_double().set_newex(nullptr, nullptr);
    // The value changed in the inner object, but the message goes to the box, the object the
    // caller addressed.
    EXPECT_EQ(heard_messages(box), std::vector<std::string>{"attr_modified"});
    EXPECT_TRUE(inner->heard->empty());
    object_free(inner);
    object_free(box);
}

// An attribute with a "getmethod" of its own: reads and writes through the object interface go
// through the accessors it answers, not the ones its class would.
long stand_in_get(void *, void *, long *ac, atom **av)
{
    // With no array from the caller, one atom is allocated and left to the caller to free;
    // otherwise the caller's first atom is overwritten.
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        *ac = 1;
    }
    atom_setlong(*av, 42);
    return 0;
}

// Sums the atoms passed to stand_in_set(), not its calls; a set with one long adds 1.
long stand_in_sets = 0;
long stand_in_set(void *, void *, long ac, atom *)
{
    stand_in_sets += ac;
    return 0;
}

// Answers every selector other than "get" with the setter, which is enough because the test only
// reads and sets.
method stand_in_getmethod(_attr *, symbol *selector)
{
    return selector == _common_symbols->s_get ? as_method(stand_in_get) : as_method(stand_in_set);
}

TEST_F(AttrTest, AnAttributeAnsweringGetmethodItselfIsReadAndSetThroughItsAnswer)
{
    Owner *x = new_owner();
    void *attr = attribute_new("answered", _common_symbols->s_long, 0, nullptr, nullptr);
    ASSERT_EQ(object_addattr(x, static_cast<object *>(attr)), 0);
    // A normal set and read first: the method added afterwards has to take effect even on an
    // attribute that was already in use.
    object_attr_setlong(x, gensym("answered"), 7);
    EXPECT_EQ(object_attr_getlong(x, gensym("answered")), 7);
    ASSERT_EQ(object_addmethod(attr, as_method(stand_in_getmethod), "getmethod", AT_DIRECT, 0), 0);
    stand_in_sets = 0;
    EXPECT_EQ(object_attr_setlong(x, gensym("answered"), 3), 0);
    EXPECT_EQ(stand_in_sets, 1);
    // The 42 comes from stand_in_get(). A 3 would mean the attribute's usual accessors were used,
    // a 7 that only the set was diverted.
    EXPECT_EQ(object_attr_getlong(x, gensym("answered")), 42);
    object_free(x);
}

TEST_F(AttrTest, TypedReadsConvertTheFirstValue)
{
    Owner *x = new_owner();
    // A symbol whose text is a number is parsed when a long is asked for, so "42" reads as 42.
    // Text that can't be parsed, such as "abc", reads as 0 and posts an error.
    object_attr_setsym(x, gensym("label"), gensym("42"));
    EXPECT_EQ(object_attr_getlong(x, gensym("label")), 42);
    object_attr_setsym(x, gensym("label"), gensym("abc"));
    // Empties the posted messages so that the one found below stems from the failed conversion.
    core_double().clear();
    EXPECT_EQ(object_attr_getlong(x, gensym("label")), 0);
    EXPECT_TRUE(was_posted("abc: bad number"));
    object_attr_setlong(x, gensym("number"), 3);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(x, gensym("number")), 3.0);
    object_attr_setlong(x, gensym("number"), 300);
    // Reading as a char keeps the low eight bits: 300 - 256 = 44.
    EXPECT_EQ(object_attr_getchar(x, gensym("number")), 44);
    EXPECT_EQ(object_attr_getobj(x, gensym("number")), nullptr);
    // A missing attribute gives the zero of the type asked for, so these results alone can't tell
    // it from a stored 0.
    EXPECT_EQ(object_attr_getlong(x, gensym("missing")), 0);
    EXPECT_EQ(object_attr_getsym(x, gensym("missing")), nullptr);
    object_free(x);
}

TEST_F(AttrTest, ArrayReadsFillAtMostTheMaximumAndCountAll)
{
    Owner *x = new_owner();
    long values[] = {1, 2, 3, 4, 5};
    object_attr_setlong_array(x, gensym("shared"), 5, values);
    long got[2] = {};
    // The result is the number of values the attribute has, not the number copied. A return of 5
    // with a maximum of 2 tells the caller that three were left out, and got[] is not written past
    // its end.
    EXPECT_EQ(object_attr_getlong_array(x, gensym("shared"), 2, got), 5);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
    double doubles_in[] = {0.5, 1.5};
    object_attr_setdouble_array(x, gensym("values"), 2, doubles_in);
    float floats[4] = {};
    // Two values were set, but this attribute always has four, so the count is 4 and the last two
    // floats are padding zeros.
    EXPECT_EQ(object_attr_getfloat_array(x, gensym("values"), 4, floats), 4);
    EXPECT_FLOAT_EQ(floats[1], 1.5f);
    EXPECT_FLOAT_EQ(floats[2], 0.0f);
    object_free(x);
}

TEST_F(AttrTest, DeletingAnInstanceAttributeNotifiesFirst)
{
    Owner *x = new_owner();
    void *own = attribute_new("mine", nullptr, 0, nullptr, nullptr);
    object_addattr(x, static_cast<object *>(own));
    x->heard->clear();
    EXPECT_EQ(object_deleteattr(x, gensym("mine")), 0);
    ASSERT_EQ(heard_messages(x), std::vector<std::string>{"attr_deleted"});
    // The pointer is compared and not followed, because the attribute has already been deleted
    // from the object.
    EXPECT_EQ(x->heard->front().data, own);
    EXPECT_EQ(object_attr_get(x, gensym("mine")), nullptr);
    // Deleting a name that is no longer there still returns 0, so callers need not check first.
    EXPECT_EQ(object_deleteattr(x, gensym("mine")), 0);
    object_free(x);
}

TEST_F(AttrTest, ANonFrozenValueIsRefusedWhenOnlyFrozenValuesAreAsked)
{
    Owner *x = new_owner();
    long ac = 0;
    atom *av = nullptr;
    // The third argument restricts the call to frozen values; "number" is not frozen and is
    // refused. With 0 the same call succeeds and allocates the atom that is freed below.
    EXPECT_EQ(object_attr_getvalueof_frozen(x, gensym("number"), 1, &ac, &av), VORL_ERR_GENERIC);
    EXPECT_EQ(object_attr_getvalueof_frozen(x, gensym("number"), 0, &ac, &av), 0);
    EXPECT_EQ(ac, 1);
    sysmem_freeptr(av);
    object_free(x);
}

TEST_F(AttrTest, GetMessagesSendTheValueToDumpout)
{
    Owner *x = new_owner();
    object_attr_setlong(x, gensym("number"), 6);
    // After the prefix "get" no attribute name is left, so the call fails and sends nothing.
    EXPECT_EQ(object_attr_dumpout(x, gensym("get"), 0, nullptr), VORL_ERR_GENERIC);
    EXPECT_EQ(object_attr_dumpout(x, gensym("getnumber"), 0, nullptr), 0);
    typedmess(x, gensym("getnumber"), 0, nullptr);
    // One dump comes from the direct call and one from the message; the failed call above added
    // none. Both carry the name without its "get".
    ASSERT_EQ(x->dumps->size(), 2u);
    for (const Dump &d : *x->dumps) {
        EXPECT_EQ(d.name, "number");
        EXPECT_EQ(longs(d.atoms), std::vector<long>{6});
    }
    object_free(x);
}

TEST_F(AttrTest, MessagesNamedAfterAttributesSetThemAndNotify)
{
    Owner *x = new_owner();
    atom two = long_atom(2);
    typedmess(x, gensym("number"), 1, &two);
    EXPECT_EQ(x->number, 2);
    // Calls the method of that name directly instead of sending a typed message. It must notify
    // just the same, hence two "attr_modified" entries.
    call_method(x, gensym("number"), 1L, &two);
    EXPECT_EQ(heard_messages(x), (std::vector<std::string>{"attr_modified", "attr_modified"}));
    // Zero and null ask the getter to allocate, so the atoms are freed by the test.
    long ac = 0;
    atom *av = nullptr;
    call_method(x, gensym("getnumber"), &ac, &av);
    EXPECT_EQ(longs({av, av + ac}), std::vector<long>{2});
    sysmem_freeptr(av);
    object_free(x);
}

TEST_F(AttrTest, AttributesTheUserMayNotSetAreNotMessages)
{
    Owner *x = new_owner();
    atom two = long_atom(2);
    typedmess(x, gensym("locked"), 1, &two);
    EXPECT_EQ(x->number, 0);
    // A locked attribute is treated like an unknown message: the sender gets the usual complaint
    // and the owner's field keeps its 0.
    EXPECT_TRUE(was_posted("doesn't understand \"locked\""));
    EXPECT_EQ(object_attr_usercanset(x, gensym("locked")), 0);
    EXPECT_EQ(object_attr_usercanset(x, gensym("number")), 1);
    object_free(x);
}

TEST_F(AttrTest, ApplyingATableGivesTheObjectClonesOfItsAttributes)
{
    _hashtab *table = hashtab_new(0);
    void *source = attribute_new("given", _common_symbols->s_long, 0, nullptr, nullptr);
    // From here the table holds the attribute; freeing the table at the end is the only cleanup
    // for it.
    hashtab_store(table, gensym("given"), static_cast<object *>(source));
    Owner *x = new_owner();
    EXPECT_EQ(object_attrhash_apply(x, table), 0);
    void *clone = object_attr_get(x, gensym("given"));
    ASSERT_NE(clone, nullptr);
    // The object must get a copy: the table is applied to a second object later and still needs
    // its own attribute.
    EXPECT_NE(clone, source);
    object_free(x);

    // An object without an extension store cannot take them: each clone is freed at once (which
    // LeakSanitizer checks).
    vorlclass *small = class_new("attrtest_small", nullptr, nullptr, sizeof(object), nullptr, 0);
    // Marks the class by hand as having the small header, whose instances have no room for an
    // extension store.
    small->small_header = 1;
    auto *y = static_cast<object *>(object_alloc(small));
    // The call reports success even though the object could keep none of the attributes.
    EXPECT_EQ(object_attrhash_apply(y, table), 0);
    EXPECT_EQ(object_attr_get(y, gensym("given")), nullptr);
    // The instance goes before its class, which it still refers to.
    object_free(y);
    class_free(small);
    object_free(table);
}

TEST_F(AttrTest, DumpoutWrapAddsAGetMessageForReadableAttributes)
{
    vorlclass *c = class_new("attrtest_dumpwrap", nullptr, nullptr, sizeof(object), nullptr, 0);
    // Wrapping works from the attributes present at the time of the call, so it has to come after
    // they are added.
    EXPECT_EQ(class_dumpout_wrap(c), VORL_ERR_GENERIC) << "no attributes yet";
    EXPECT_EQ(class_dumpout_wrap(nullptr), VORL_ERR_GENERIC);
    class_addattr(c, static_cast<object *>(attribute_new("seen", nullptr, 0, nullptr, nullptr)));
    class_addattr(c, static_cast<object *>(attribute_new("hidden", nullptr, ATTR_NOGET_USER, nullptr, nullptr)));
    EXPECT_EQ(class_dumpout_wrap(c), 0);
    EXPECT_NE(class_mess(c, gensym("getseen")), nullptr);
    // ATTR_NOGET_USER keeps "hidden" from getting a message, although it was added like "seen".
    EXPECT_EQ(class_mess(c, gensym("gethidden")), nullptr);
    const messlist *wrapped = class_mess(c, gensym("getseen"));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->fn, as_method(object_attr_dumpout));
    // The message takes a variable list of atoms, and the 0 after it ends the list of argument
    // types.
    EXPECT_EQ(wrapped->type[0], AT_VARARGS);
    EXPECT_EQ(wrapped->type[1], 0);
}

TEST_F(AttrTest, AWrappedGetMessageSendsTheValueOutOfDumpout)
{
    // A class of its own is used so that wrapping does not alter the one shared by the other
    // tests.
    vorlclass *c = owner_class_new("attrtest_dumpwrap_owner");
    add_offset(c, "number", _common_symbols->s_long, offsetof(Owner, number));
    // This sits between adding the attribute, which it needs to find, and registering the class.
    class_dumpout_wrap(c);
    class_register(_common_symbols->s_nobox, c);
    Owner *x = new_owner(c);
    // Writing the field directly is enough, since the offset attribute reads the owner's memory;
    // no set and no notification are involved.
    x->number = 9;
    typedmess(x, gensym("getnumber"), 0, nullptr);
    ASSERT_EQ(x->dumps->size(), 1u);
    EXPECT_EQ(x->dumps->front().name, "number");
    EXPECT_EQ(longs(x->dumps->front().atoms), std::vector<long>{9});
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
