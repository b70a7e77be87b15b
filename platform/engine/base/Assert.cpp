#include "platform/engine/base/Assert.h"

#if defined(TORVANE_ASSERTS)

#include <cstdio>
#include <cstdlib>

namespace C4 {

void FailAssertion(const char* condition, const char* rule, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken rule: %s (%s)\n", file, line, rule, condition);
    std::abort();
}

} // namespace C4

#endif
