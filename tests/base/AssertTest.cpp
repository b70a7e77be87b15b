#include "platform/engine/base/Assert.h"

#include <gtest/gtest.h>

namespace C4::test {
namespace {

TEST(Assert, BreaksOnlyWhereItIsLiveAndNeverCostsAnEvaluationElsewhere) {
    int evaluations = 0;
    const auto holds = [&] { return ++evaluations > 0; };
    C4_ASSERT(holds(), "a rule that holds");
#if defined(TORVANE_ASSERTS)
    EXPECT_EQ(evaluations, 1);
    EXPECT_DEATH(C4_ASSERT(evaluations < 0, "a broken rule"), "broken rule: a broken rule \\(evaluations < 0\\)");
#else
    EXPECT_EQ(evaluations, 0) << "a release build does not evaluate the condition";
#endif
}

} // namespace
} // namespace C4::test
