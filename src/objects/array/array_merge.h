// array_merge.h: the order "array.sort" puts elements in and the merge sort it puts them in order
// with. The simple order sets texts (symbols and strings, by their bytes) before numbers (by value),
// and other objects nowhere in particular; the merge is bottom-up, takes the left run's element when
// the comparison says so and the right run's otherwise, and can stop at any comparison to resume
// once an answer has come, so that the patcher can be asked for each comparison.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "vorl/atom.h"

// 1 when atom a goes before atom b: a before b in the simple order, or (descending) not before it.
// Comparisons with objects other than strings, and with NaN, are false either way.
long array_sort_sortfn(const atom *a, const atom *b, long descending);
long array_sort_sortfn_ascending(void *a, void *b);
long array_sort_sortfn_descending(void *a, void *b);

namespace vorl::arrayobj {

class MergeSort {
public:
    // Which element to take: the left run's, the right run's, or none yet (the merge stops).
    enum Take { take_right = 0, take_left = 1, undecided = -1 };

    explicit MergeSort(std::vector<const atom *> items) : from_(std::move(items)), to_(from_.size()) {}

    // Merges on from where it stopped, asking decide(left, right) for a Take, until the elements are
    // in order (true) or decide answers undecided (false; nothing of the merge is touched after that
    // answer, so decide may let the merge go).
    template <typename Decide>
    bool run(Decide decide)
    {
        const auto n = static_cast<long>(from_.size());
        while (width_ < n) {
            for (; lo_ < n; lo_ += 2 * width_) {
                if (!merging_) {
                    left_ = lo_;
                    left_end_ = std::min(lo_ + width_, n);
                    right_ = left_end_;
                    right_end_ = std::min(lo_ + 2 * width_, n);
                    out_ = lo_;
                    merging_ = true;
                }
                while (left_ < left_end_ && right_ < right_end_) {
                    const int d = decide(from_[static_cast<size_t>(left_)], from_[static_cast<size_t>(right_)]);
                    if (d == undecided)
                        return false;
                    take(d == take_left);
                }
                out_ = std::copy(from_.begin() + left_, from_.begin() + left_end_, to_.begin() + out_) - to_.begin();
                std::copy(from_.begin() + right_, from_.begin() + right_end_, to_.begin() + out_);
                merging_ = false;
            }
            std::swap(from_, to_);
            width_ *= 2;
            lo_ = 0;
        }
        return true;
    }

    // Takes the element of the left or the right run at the comparison the merge stopped at.
    void take(bool left) { to_[static_cast<size_t>(out_++)] = from_[static_cast<size_t>(left ? left_++ : right_++)]; }

    // The elements, in order once run has answered true.
    const std::vector<const atom *> &items() const { return from_; }

private:
    std::vector<const atom *> from_;
    std::vector<const atom *> to_;
    long width_ = 1;
    long lo_ = 0;
    long left_ = 0;
    long left_end_ = 0;
    long right_ = 0;
    long right_end_ = 0;
    long out_ = 0;
    bool merging_ = false;
};

// The elements put in the simple order, ascending or descending, by the merge.
void sort_simple(MergeSort &merge, bool descending);

}  // namespace vorl::arrayobj
