// Every test of this executable runs with registry files of its own (default code pages).
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestEnvironment.h"

namespace {

class RegistryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { registry_ = std::make_unique<localizer::testing::ScopedRegistry>(); }
    void TearDown() override { registry_.reset(); }

private:
    std::unique_ptr<localizer::testing::ScopedRegistry> registry_;
};

[[maybe_unused]] ::testing::Environment* const kRegistryEnvironment =
    ::testing::AddGlobalTestEnvironment(new RegistryEnvironment);

}  // namespace
