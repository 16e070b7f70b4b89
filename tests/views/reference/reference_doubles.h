// reference_doubles.h: what the reference views reach through others, recorded for their tests: the
// help subsystem's class information (dictionaries the test supplies by class name) and its help
// opener, and the global object "vorl" receiving the document messages ("showdoc", "launchbrowser",
// "showuserguide").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "views/glue/interface_help.h"
#include "vorl/dictionary.h"

namespace vorl::test {

// Installed for its lifetime; the dictionaries given are its own.
class ReferenceHelp final : public interface_help {
public:
    ReferenceHelp();
    ~ReferenceHelp() override;
    ReferenceHelp(const ReferenceHelp &) = delete;
    ReferenceHelp &operator=(const ReferenceHelp &) = delete;

    // The class information of the class (any namespace), from JSON text.
    void supply(const char *classname, const std::string &json);
    _dictionary *class_info(symbol *name_space, symbol *classname) override;
    long openclasshelp(symbol *name_space, const char *classname) override;

    std::vector<std::string> helpOpened;

private:
    std::map<symbol *, _dictionary *> infos;
    interface_help *previous;
};

// Bound to "vorl" for its lifetime: the document messages it hears, as "message argument".
class DocumentMessages {
public:
    DocumentMessages();
    ~DocumentMessages();
    DocumentMessages(const DocumentMessages &) = delete;
    DocumentMessages &operator=(const DocumentMessages &) = delete;

    std::vector<std::string> heard() const;

private:
    object *recorder;
    void *previous;
};

// Hears whether the object it watches was freed (its "free" notification), without touching it after.
class FreeWatch {
public:
    explicit FreeWatch(object *watched);
    ~FreeWatch();
    FreeWatch(const FreeWatch &) = delete;
    FreeWatch &operator=(const FreeWatch &) = delete;

    bool freed() const;

private:
    object *watcher;
};

}  // namespace vorl::test
