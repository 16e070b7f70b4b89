// connections_support.cpp: the fixture and readers of the connection tests.
#include "connections_support.h"
#include "test_boxes.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"

#include "kernel/base/method_cast.h"
#include "support/kernel/atom_values.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Builds small patchers from text for each test and turns their cords back into short strings for
// comparison. patch() writes JSON and hands it to from_text(), which loads it and records what was
// made, and TearDown() frees what was recorded. The cord readers share name(), whether a cord
// comes from the patcher's own list or from an array of atoms. send() looks a method up on the
// patcher and calls it directly.
void ConnectionsFixture::SetUp()
{
    PatcherRun::SetUp();
    test_boxes_up();
}

void ConnectionsFixture::TearDown()
{
    // The patchers go first, while what PatcherRun set up is still in place.
    for (object *p : made_)
        object_free(p);
    made_.clear();
    PatcherRun::TearDown();
}

_jpatcher *ConnectionsFixture::from_text(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        made_.push_back(p);
    return reinterpret_cast<_jpatcher *>(p);
}

_jpatcher *ConnectionsFixture::patch(const std::vector<std::string> &ids, const std::vector<std::string> &cords,
                                     const char *box_text)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (size_t i = 0; i < ids.size(); ++i) {
        text += (i ? "," : "") + std::string(R"({"box":{"id":")") + ids[i] +
                R"(","vorlclass":"newobj","text":")" + box_text + R"(","patching_rect":[)" + std::to_string(100 * i) +
                ",0,60,20]}}";
    }
    text += R"(],"lines":[)";
    for (size_t i = 0; i < cords.size(); ++i) {
        // "A0>B1": the source id and outlet before '>', the destination id and inlet after it.
        const std::string &c = cords[i];
        const size_t arrow = c.find('>');
        const std::string from = c.substr(0, arrow), to = c.substr(arrow + 1);
        // Only the last character on each side is the index, so it has to be a single digit, while
        // ids may be longer: "A0>B1" gives source ["A",0] and destination ["B",1], and "obj-12>B0"
        // gives source ["obj-1",2].
        text += (i ? "," : "") + std::string(R"({"patchline":{"source":[")") + from.substr(0, from.size() - 1) +
                "\"," + from.back() + R"(],"destination":[")" + to.substr(0, to.size() - 1) + "\"," + to.back() +
                "]}}";
    }
    text += "]}}";
    return from_text(text);
}

t_jbox *ConnectionsFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

atom ConnectionsFixture::box_atom(_jpatcher *p, const char *id)
{
    atom a;
    atom_setobj(&a, box(p, id));
    return a;
}

std::vector<atom> ConnectionsFixture::box_atoms(_jpatcher *p, const std::vector<std::string> &ids)
{
    std::vector<atom> atoms;
    for (const std::string &id : ids)
        atoms.push_back(box_atom(p, id.c_str()));
    return atoms;
}

std::string ConnectionsFixture::name(object *cord)
{
    auto *x = reinterpret_cast<_jpatchline *>(cord);
    if (!x)
        return "null";
    // An end without a box or without an id prints as "?", so such a cord still gets a readable
    // name, for example "A0>?0".
    auto id = [](t_jbox *b) { return b && b->id ? std::string(b->id->name) : std::string("?"); };
    return id(x->box1) + std::to_string(x->outletnum) + ">" + id(x->box2) + std::to_string(x->inletnum);
}

std::vector<std::string> ConnectionsFixture::cords(_jpatcher *p)
{
    std::vector<std::string> out;
    for (void *cord : jpatcher_listitems(p->lines))
        out.push_back(name(static_cast<object *>(cord)));
    return out;
}

std::multiset<std::string> ConnectionsFixture::names(long count, atom *lines)
{
    // A multiset leaves the order of the array out of the comparison yet still counts a cord that
    // is listed twice.
    std::multiset<std::string> out;
    for (long i = 0; i < count; ++i)
        out.insert(name(static_cast<object *>(atom_getobj(lines + i))));
    return out;
}

std::vector<std::string> ConnectionsFixture::errors()
{
    std::vector<std::string> out;
    for (const ConsoleLine &line : console())
        if (line.kind == 1)
            out.push_back(line.text);
    return out;
}

// The atoms come by value because the method takes a writable array: what it changes there stays
// out of the caller's list.
long send(_jpatcher *p, const char *message, std::vector<atom> atoms)
{
    using whole_message = long (*)(_jpatcher *, symbol *, long, atom *);
    method m = object_getmethod(p, gensym(message));
    EXPECT_NE(m, nullptr) << message;
    // A method that isn't found fails the test without stopping it, and -100 comes back in place
    // of a result.
    return m ? vorl::as_fn<whole_message>(m)(p, gensym(message), static_cast<long>(atoms.size()), atoms.data())
             : -100;
}

}  // namespace vorl::test
