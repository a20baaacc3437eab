// A real JVM round trip: Java loads a test library that calls Java back through JniHostCalls.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(JniHostCalls, JavaReceivesCallsFromItsThreadAndFromANativeThread)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a JVM cannot load a sanitized library unless the sanitizer runtime is "
                    "preloaded into it; the default build runs this round trip";
#endif
    const std::string command = std::string("'") + TOLVAN_JAVA_EXECUTABLE + "' -Xcheck:jni -cp '" +
                                TOLVAN_PROBE_CLASSES + "' enginetest.Launcher '" +
                                TOLVAN_PROBE_CLASSES + "' '" + TOLVAN_PROBE_LIBRARY + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

}  // namespace
