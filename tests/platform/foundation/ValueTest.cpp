#include <gtest/gtest.h>

#include "platform/foundation/Value.h"

TEST(Value, Builds) { EXPECT_EQ(fnd::Value("12abc").integerValue(), 12); }
