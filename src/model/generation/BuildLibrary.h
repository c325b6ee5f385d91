#pragma once
// Which compiler builds a translation library.
#include <cstdint>
#include <functional>

namespace localizer {

// Choice 0 follows the registry value "Compiler" (1 internal, 0 the project's preference, any
// other value external), 1 the project's preference, 2 the internal compiler, any other value the
// external one. The registry value is asked for only with choice 0.
bool UseInternalCompilerFor(int compilerChoice, bool projectUsesInternal,
                            const std::function<int32_t()>& registryCompiler);

}  // namespace localizer
