// The scenario program's entry: the test framework, and a run that selected
// no scenario fails (a CTest entry whose scenario was renamed must not pass).
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int nResult = RUN_ALL_TESTS();
    if (nResult == 0 && ::testing::UnitTest::GetInstance()->test_to_run_count() == 0)
    {
        fprintf(stderr, "no scenario matches the filter\n");
        return 1;
    }
    return nResult;
}
