// Finding and opening the run-time modules: the build tree has them beside the test programs.
#include "modules/moduleloader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModuleEntry, FindsAnEntryPointAndGivesTheSameOneAgain) {
    std::string error;
    void* first = modules::ModuleEntry("qth-wgs84.so", "qth_wgs84_module", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(modules::ModuleEntry("qth-wgs84.so", "qth_wgs84_module", error), first);
}

// The messages end up in the strip and on qthcalc's standard error: they name what is missing.
TEST(ModuleEntry, AMissingFileOrEntryPointIsNamed) {
    const struct {
        const char* file;
        const char* symbol;
        const char* named;
    } cases[] = {
        // Not found anywhere: the install folder is where it should have been.
        {"qth-none.so", "qth_none", "/qth/qth-none.so: no such file"},
        {"qth-wgs84.so", "qth_none", "qth-wgs84.so: no entry point qth_none"},
        // Only the entry point of a module is exported: its copy of rotator.cpp (here
        // rotator::ListModels) never stands in for the program's forwarding calls.
        {"qth-rotator.so", "_ZN7rotator10ListModelsEv",
         "qth-rotator.so: no entry point _ZN7rotator10ListModelsEv"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(modules::ModuleEntry(c.file, c.symbol, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
