// Shared main of every test binary: death tests run in a fresh process ("threadsafe") so that the parent's
// engine state is never copied half-built.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
