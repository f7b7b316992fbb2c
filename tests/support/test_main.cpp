/*
 * Runs the tests and exits with failure if one fails or the installed guard has recorded a
 * violation.
 */
#include "tests/support/thread_start_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testsupport::ThreadStartGuard* guard = testsupport::ThreadStartGuard::Install();
    const int result = RUN_ALL_TESTS();
    return result != 0 || (guard && guard->violated()) ? 1 : result;
}
