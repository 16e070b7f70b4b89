// drops_support.h: what the drop tests share: a patcher with a view that records what it is told, and
// synthetic drags of items that have a name, a role and optionally a colour, as the drag sources make
// them.
#pragma once

#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "patcher/support/undo_fixture.h"

namespace vorl::test {

// A view: its patcher, lock and rectangle, and the messages it was sent ("dragactive 1",
// "begineditbox", "insertboxtext io.a 1").
struct DropView {
    object ob;
    object *patcher;
    char locked;
    double rect[4];
    std::vector<std::string> *told;
};

class DropFixture : public UndoFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    struct ItemSpec {
        std::string name;
        const char *role;
    };
    // A new drag of the items, dropped at (100, 50) unless moved.
    t_jdrag *drag_of(const std::vector<ItemSpec> &items);
    // The same items, each with a "color" attribute.
    t_jdrag *swatch_drag(const std::vector<double> &rgba);
    // An empty unlocked patcher of the class namespace, freed when the test ends.
    _jpatcher *patcher_in(const char *space);
    // The patcher's view, locked or not, 400 by 300.
    DropView *view_for(_jpatcher *p, bool locked = false);

    // The messages of the drag's actions, in order.
    static std::vector<std::string> action_messages(t_jdrag *drag);
    // Runs the handler as a chosen iterated action does: once per item (or once with iterated false).
    static void run(_jpatcher *p, t_jdrag *drag, DropView *view, const char *handler, const char *extra = nullptr,
                    bool iterated = true);
    // The text of each box of the patcher in order, and its patching position.
    static std::vector<std::string> box_texts(_jpatcher *p);
    static std::vector<std::pair<double, double>> box_places(_jpatcher *p);

private:
    std::vector<object *> items_;
    std::vector<DropView *> views_;
};

}  // namespace vorl::test
