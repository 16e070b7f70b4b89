// dropload.h: the drop nesting count the loaders ask through loader_in_dropload. Whoever opens a
// dropped or handed-over document holds a DropLoad while it opens; nested drops count again.
#pragma once

namespace vorl::loader {

class DropLoad {
public:
    DropLoad();
    ~DropLoad();
    DropLoad(const DropLoad &) = delete;
    DropLoad &operator=(const DropLoad &) = delete;
};

}  // namespace vorl::loader
