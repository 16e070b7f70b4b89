// The executable's dynamic symbol table: the exported C interface is there for externals to resolve
// against, whatever layer defines it and however its header declares it, and nothing else of the
// executable is, so that the dynamic loader does not search and bind it at every start.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/platform/child_process.h"

namespace {

const std::string kExecutable = std::string(VORL_BINARY_DIR) + "/bin/vorl";

// The names nm lists for the executable with the options given, without their version suffixes.
std::set<std::string> symbols(std::vector<std::string> options)
{
    options.insert(options.begin(), VORL_NM);
    options.insert(options.end(), {"--defined-only", "--format=just-symbols", kExecutable});
    const vorl::test::ProgramRun nm = vorl::test::run_program(options);
    EXPECT_TRUE(nm.succeeded()) << "nm ended with status " << nm.status;
    std::set<std::string> names;
    std::istringstream lines(nm.output);
    for (std::string name; std::getline(lines, name);)
        names.insert(name.substr(0, name.find('@')));
    return names;
}

struct ExportCase {
    const char *name;
    const char *what;
};

class Exports : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        exported_ = new std::set<std::string>(symbols({"-D"}));
        defined_ = new std::set<std::string>(symbols({}));
    }
    static void TearDownTestSuite()
    {
        delete exported_;
        delete defined_;
    }
    static std::set<std::string> *exported_;
    static std::set<std::string> *defined_;
};

std::set<std::string> *Exports::exported_ = nullptr;
std::set<std::string> *Exports::defined_ = nullptr;

TEST_F(Exports, TheInterfaceIsExported)
{
    ASSERT_FALSE(exported_->empty()) << "nm could not read " << kExecutable;
    const ExportCase cases[] = {
        {"gensym", "a kernel function"},
        {"class_new", "the class interface"},
        {"jdataview_new", "a function of the top layers, from a header the umbrella header leaves out"},
        {"textfield_get_readonly", "a function declared by a macro"},
        {"ps_bang", "a variable"},
        {"_common_symbols", "a variable the common symbols are read through"},
    };
    for (const ExportCase &c : cases)
        EXPECT_TRUE(exported_->count(c.name)) << c.name << " (" << c.what << ") is not exported";
}

TEST_F(Exports, NothingButTheInterfaceIsExported)
{
    ASSERT_FALSE(defined_->empty()) << "nm could not read " << kExecutable;
    // Each is in the executable, so that its absence from the exports means something.
    const ExportCase cases[] = {
        {"avauthchecker_init", "a function with C linkage that the interface does not declare"},
        {"main", "the entry point"},
        {"_ZN4vorl6symtab6internEPKc", "the application's C++"},
        {"_ZN4juce6StringC1EPKc", "the toolkit"},
    };
    for (const ExportCase &c : cases) {
        EXPECT_TRUE(defined_->count(c.name)) << c.name << " (" << c.what << ") is no longer in the executable";
        EXPECT_FALSE(exported_->count(c.name)) << c.name << " (" << c.what << ") is exported";
    }
    // Of C++ names, only those a shared library shares with the executable (template code both hold) may be
    // exported: none of the application's or the toolkit's own namespaces.
    for (const std::string &name : *exported_)
        EXPECT_FALSE(name.starts_with("_ZN4vorl") || name.starts_with("_ZN4juce") || name.starts_with("_ZNK4vorl") ||
                     name.starts_with("_ZNK4juce"))
            << name << " is exported";
}

}  // namespace
