// The guard every Qt-using test binary runs under: an unexpected warning
// fails the test that made it, on any thread; an expected one does not, and
// an expected one that never comes fails.
#include "qt_warnings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QtGlobal>
#include <thread>

namespace {

using testing_support::ExpectQtWarning;

TEST(QtWarnings, AnUnexpectedWarningOrCriticalMessageFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("a warning nobody expects"),
                            "Qt warned, and the test did not expect it: a warning nobody expects");
    EXPECT_NONFATAL_FAILURE(qCritical("a critical message"), "did not expect it: a critical message");
}

TEST(QtWarnings, AWarningFromAnotherThreadFailsTheTestToo) {
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("from a worker"); }).join(),
                                           "did not expect it: from a worker");
}

TEST(QtWarnings, DebugAndInfoMessagesFailNothing) {
    qDebug("a debug message");
    qInfo("an info message");
}

TEST(QtWarnings, AnExpectedWarningFailsNothingAndIsCounted) {
    ExpectQtWarning expected(QStringLiteral("^index \\d+ out of range$"));
    qWarning("index 7 out of range");
    qWarning("index 8 out of range");
    EXPECT_EQ(expected.seen(), 2);
    // Another warning in the same stretch still fails.
    EXPECT_NONFATAL_FAILURE(qWarning("index seven out of range"), "did not expect it: index seven out of range");
    EXPECT_EQ(expected.seen(), 2);
}

TEST(QtWarnings, AnExpectedWarningThatNeverComesFails) {
    EXPECT_NONFATAL_FAILURE({ const ExpectQtWarning expected(QStringLiteral("never said")); },
                            "Qt never gave the expected warning matching never said");
}

TEST(QtWarnings, AnExpectationEndsWithItsScope) {
    {
        const ExpectQtWarning expected(QStringLiteral("^once$"));
        qWarning("once");
    }
    EXPECT_NONFATAL_FAILURE(qWarning("once"), "did not expect it: once");
}

}  // namespace
