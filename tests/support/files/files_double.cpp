// files_double.cpp: the file layer's part of the recording double.
#include "support/files/files_double.h"

#include "vorl/external.h"
#include "vorl/path.h"

namespace vorl::test {

void FilesDouble::install()
{
    CoreDouble::install();
    set_wind_interface(this);
}

void FilesDouble::clear()
{
    CoreDouble::clear();
    std::lock_guard lock(mutex_);
    frontmost_ = nullptr;
    advise_requests_.clear();
    advise_answer_ = -1;
    fronts_ = 0;
}

_dictionary *FilesDouble::external_info(const char *name, short path) { return ::external_getinfo(name, path); }

short FilesDouble::preload_external(const char *name, short path)
{
    char native[VORL_PATH_CHARS];
    return ::external_bundleload_preload(name, path, native, nullptr);
}

long FilesDouble::advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                 const char *second, const char *, long)
{
    std::lock_guard lock(mutex_);
    const auto text = [](const char *t) { return std::string(t ? t : ""); };
    advise_requests_.push_back({window, text(message), text(explanation), text(first), text(second)});
    return advise_answer_.load();
}

FilesDouble &files_double() { return dynamic_cast<FilesDouble &>(core_double()); }

}  // namespace vorl::test
