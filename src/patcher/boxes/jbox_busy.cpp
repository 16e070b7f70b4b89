// jbox_busy.cpp: the boxes with a method on this thread's stack, innermost last.
#include "patcher/boxes/jbox_busy.h"

#include <algorithm>
#include <vector>

namespace vorl::patcher {

namespace {

std::vector<t_jbox *> &running()
{
    thread_local std::vector<t_jbox *> boxes;
    return boxes;
}

}  // namespace

BoxMethodScope::BoxMethodScope(t_jbox *box) : box_(box) { running().push_back(box); }

BoxMethodScope::~BoxMethodScope()
{
    std::vector<t_jbox *> &boxes = running();
    if (const auto last = std::find(boxes.rbegin(), boxes.rend(), box_); last != boxes.rend())
        boxes.erase(std::next(last).base());
}

bool box_method_running(t_jbox *box)
{
    const std::vector<t_jbox *> &boxes = running();
    return box && std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

}  // namespace vorl::patcher
