// boxgroups_support.cpp: the fixture, view and outline stand-ins of the box-group tests.
#include "boxgroups_support.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "patcher/support/test_boxes.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/loader.h"
#include "vorl/registry.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// Drops whatever isspace accepts, also inside quoted strings, so texts compare equal whatever
// layout the writer chose: { "a" : 1 } becomes {"a":1}. The lambda takes unsigned char because
// isspace is undefined for negative char values.
std::string without_space(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    return text;
}

// The patcher component a view answers: any distinct pointer will do, the view's own.
void *patchercomponent(group_view *x) { return x; }

// Getter behind "selectedboxes": allocates one atom per selected box, in selection order, and
// hands the array and its length back through av and ac. A failed allocation gives -1 before
// anything is filled in.
long get_selected(group_view *x, void *, long *ac, atom **av)
{
    char made = 0;
    if (atom_alloc_array(static_cast<long>(x->selected->size()), ac, av, &made) != 0)
        return -1;
    for (size_t i = 0; i < x->selected->size(); ++i)
        atom_setobj(*av + i, (*x->selected)[i]);
    *ac = static_cast<long>(x->selected->size());
    return 0;
}

// Free method of the class. It deletes the vector view_of made with new; the boxes listed in it
// and the patcher are not the view's to free.
void view_free(group_view *x) { delete x->selected; }

vorlclass *view_class()
{
    // The function-local static builds and registers the class on the first call only, so later
    // tests reuse it. "patcher", "locked" and "presentation" are read straight from the struct by
    // offset, while "selectedboxes" has a getter and no setter.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("groupview", nullptr, as_method(view_free), sizeof(group_view), nullptr, 0);
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr, nullptr, offsetof(group_view, patcher))));
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("locked", _common_symbols->s_char, 0, nullptr, nullptr, offsetof(group_view, locked))));
        class_addattr(made, static_cast<object *>(attr_offset_new("presentation", _common_symbols->s_char, 0, nullptr, nullptr,
                                                                  offsetof(group_view, presentation))));
        class_addattr(made, static_cast<object *>(
                                attribute_new("selectedboxes", _common_symbols->s_atom, 0, as_method(get_selected), nullptr)));
        class_addmethod(made, as_method(patchercomponent), "patchercomponent", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class OutlineDouble : public vorl::patcher::BoxGroupComponent {
public:
    // Creation, like every recorded call, goes to the one shared log. Entries carry no outline's
    // identity, so a test with several outlines sees their words mixed in call order.
    explicit OutlineDouble(object *pc) : pc_(pc) { outline_log().push_back("make"); }
    ~OutlineDouble() override { outline_log().push_back("destroy"); }
    object *patchercomponent() const override { return pc_; }
    void updateBoxes(long, atom *) override { outline_log().push_back("update"); }
    void show() override { outline_log().push_back("show"); }
    bool isSelected() const override { return selected_; }
    // Logs each call, even one that repeats the current state, so a redundant selection shows up
    // in the log as an extra word.
    void setSelected(bool selected) override
    {
        selected_ = selected;
        outline_log().push_back(selected ? "select" : "deselect");
    }
    void fade() override { outline_log().push_back("fade"); }
    void repaint() override {}

private:
    object *pc_;
    bool selected_ = false;
};

// Box views whose only service is the recording outline.
class OutlineViews final : public interface_jboxview {
public:
    vorl::patcher::BoxGroupComponent *new_boxgroupcomponent(object *pc, _jboxgroup *, long, atom *) override
    {
        // No pointer is kept here: the caller owns the outline, and its deletion is what logs
        // "destroy".
        return new OutlineDouble(pc);
    }
};

// Lives at namespace scope because set_jboxview_interface is given its address, which has to stay
// valid from SetUp to TearDown.
OutlineViews g_outline_views;

}  // namespace

std::vector<std::string> &outline_log()
{
    static std::vector<std::string> log;
    return log;
}

void BoxGroupFixture::SetUp()
{
    PatcherRun::SetUp();
    test_boxes_up();
    // The exchange returns the flags that were in force; they are kept, like the previous view
    // table below, for TearDown to put back.
    flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    outline_log().clear();
    previous_table_ = set_jboxview_interface(&g_outline_views);
}

void BoxGroupFixture::TearDown()
{
    for (auto &[p, view] : views_)
        free_view(p, view);
    // The patchers are freed while the editor flags and the recording table are still in place;
    // both go back to their earlier values only afterwards.
    for (_jpatcher *p : patchers_)
        object_free(p);
    patchers_.clear();
    set_jboxview_interface(previous_table_);
    vorl_target_flags_exchange(flags_);
    PatcherRun::TearDown();
}

_jpatcher *BoxGroupFixture::from_text(const std::string &text)
{
    // A failed load gives null, which is returned without being listed for freeing, so the caller
    // has to check the result.
    auto *p = reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size())));
    if (p)
        patchers_.push_back(p);
    return p;
}

_jpatcher *BoxGroupFixture::patcher_with(int count, const std::string &boxgroups)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (int n = 1; n <= count; ++n) {
        const std::string id = "obj-" + std::to_string(n);
        // Box n starts at x = 60 * n and is 50 wide, leaving a gap of 10: box 1 spans 60 to 110
        // and box 2 starts at 120.
        text += (n > 1 ? "," : "") + std::string(R"({"box":{"id":")") + id +
                R"(","vorlclass":"newobj","text":"poster","patching_rect":[)" + std::to_string(60 * n) + ",10,50,22]}}";
    }
    text += R"(],"lines":[])";
    // An empty argument leaves the key out altogether, which is a different document from one
    // holding "[]".
    if (!boxgroups.empty())
        text += R"(,"boxgroups":)" + boxgroups;
    return from_text(text + "}}");
}

group_view *BoxGroupFixture::view_of(_jpatcher *p)
{
    auto *x = static_cast<group_view *>(object_alloc(view_class()));
    x->patcher = &p->p_ob;
    // Set before the view is linked, so a "selectedboxes" read from then on finds an empty vector,
    // since get_selected dereferences this pointer unchecked.
    x->selected = new std::vector<t_jbox *>;
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    jpatcher_linkview(p, &x->ob);
    views_.emplace_back(p, x);
    return x;
}

void BoxGroupFixture::free_view(_jpatcher *p, group_view *view)
{
    // Only a view still listed is freed; a pair that was already freed is ignored. The view is
    // unlinked from its patcher before it goes.
    const auto at = std::find(views_.begin(), views_.end(), std::make_pair(p, view));
    if (at == views_.end())
        return;
    views_.erase(at);
    jpatcher_unlinkview(p, &view->ob);
    object_free(view);
}

void BoxGroupFixture::set_view_attribute(group_view *view, const char *name, long value)
{
    object_attr_setlong(view, gensym(name), value);
}

void BoxGroupFixture::select(group_view *view, const std::vector<t_jbox *> &boxes)
{
    *view->selected = boxes;
    // The vector was replaced directly and the attribute has no setter, so the change is announced
    // by hand. It comes after the assignment, so a client reading the attribute back gets the new
    // selection.
    object_notify(view, _common_symbols->s_attr_modified, object_attr_get(view, _common_symbols->s_selectedboxes));
}

t_jbox *BoxGroupFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

std::vector<atom> BoxGroupFixture::boxes(_jpatcher *p, const std::vector<std::string> &ids)
{
    std::vector<atom> out(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        atom_setobj(&out[i], box(p, ids[i].c_str()));
    return out;
}

std::vector<std::vector<std::string>> BoxGroupFixture::groups(_jpatcher *p)
{
    std::vector<std::vector<std::string>> out;
    _linklist *list = vorl::patcher::boxgroups(p);
    for (long i = 0; list && i < linklist_getsize(list); ++i) {
        long count = 0;
        atom *members = nullptr;
        jboxgroup_getboxes(static_cast<_jboxgroup *>(linklist_getindex(list, i)), &count, &members);
        std::vector<std::string> ids;
        for (long k = 0; k < count; ++k)
            ids.push_back(static_cast<t_jbox *>(atom_getobj(members + k))->id->name);
        // jboxgroup_getboxes hands over an array the caller must free, once per group. A group
        // without boxes stays in the result as an empty list.
        sysmem_freeptr(members);
        out.push_back(ids);
    }
    return out;
}

std::vector<long> BoxGroupFixture::indexes(_jpatcher *p)
{
    std::vector<long> out;
    _linklist *list = vorl::patcher::boxgroups(p);
    // Reads the index stored in each group, not its place in the list, so a missed renumbering
    // shows as a difference.
    for (long i = 0; list && i < linklist_getsize(list); ++i)
        out.push_back(jboxgroup_getindex(static_cast<_jboxgroup *>(linklist_getindex(list, i))));
    return out;
}

std::string BoxGroupFixture::saved(_jpatcher *p)
{
    char **h = nullptr;
    EXPECT_EQ(jpatcher_savetohandle(p, &h), 0);
    std::string text = h ? std::string(*h) : std::string();
    sysmem_freehandle(h);
    return without_space(text);
}

std::string BoxGroupFixture::boxgroups_text(_dictionary *d)
{
    t_jsonwriter *writer = jsonwriter_new();
    jsonwriter_writedictionary(writer, &d->ob);
    char **h = nullptr;
    jsonwriter_getoutput(writer, &h);
    const std::string text = without_space(h ? std::string(*h) : std::string());
    // The text was copied into a string above, so it outlives the writer.
    object_free(writer);
    return value_of(text, "boxgroups");
}

// Takes the first match at any depth, then counts brackets until they balance. For
// "boxgroups":[{"boxes":["obj-1"]}] the depth climbs to 3, falls back to 0 at the last bracket,
// and the text from the first to that last bracket is returned. Brackets inside strings count too,
// so the values must not contain unbalanced ones.
std::string value_of(const std::string &json, const char *key)
{
    const std::string opening = std::string("\"") + key + "\":";
    const size_t at = json.find(opening);
    if (at == std::string::npos)
        return "";
    const size_t begin = at + opening.size();
    int depth = 0;
    for (size_t i = begin; i < json.size(); ++i) {
        if (json[i] == '[' || json[i] == '{')
            ++depth;
        else if (json[i] == ']' || json[i] == '}')
            --depth;
        if (depth == 0)
            return json.substr(begin, i - begin + 1);
    }
    return "";
}

}  // namespace vorl::test
