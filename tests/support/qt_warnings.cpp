/*
 * Routes Qt's messages through one handler that turns unexpected warnings into test failures. The
 * handler passes a message on to the earlier handler, drops debug and info, then tries the live
 * expectations and after them the fixed list of allowed patterns. What remains fails the running
 * test, or sets a flag that withWarningsOutsideTests reads after the run. ExpectQtWarning objects
 * register themselves in a shared list on construction and leave it on destruction; a mutex covers
 * that list because messages can come from any thread.
 */
#include "qt_warnings.h"

#include <gtest/gtest.h>
#include <QtGlobal>
#include <atomic>
#include <mutex>
#include <vector>

namespace testing_support {

namespace {

// Warnings that come from Qt itself where the tests run, not from anything a
// test does; each with the reason it is let through.
struct Allowed {
    const char* pattern;
    const char* reason;
};
const std::vector<Allowed> kAllowed = {
    {"^QStandardPaths: XDG_RUNTIME_DIR not set",
     "ctest runs outside a login session, which sets it; Qt then uses a directory of its own"},
    {"^This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the mouse|grabbing the keyboard)$",
     "the offscreen platform, which the tests run on, has no window manager to hand these to; a desktop has"},
};

// The address of the owner's pattern also serves as its identity; ExpectQtWarning can't be copied,
// so it stays valid until the destructor removes the entry.
struct Expected {
    const QRegularExpression* pattern;
    int seen;
};

std::mutex guard;
std::vector<Expected> expected;  // innermost last
QtMessageHandler previous = nullptr;
std::atomic<bool> warnedOutsideTests{false};

bool allowed(const QString& message) {
    // Compiled once, at the first message that no expectation took.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> made;
        for (const Allowed& entry : kAllowed) made.emplace_back(QString::fromUtf8(entry.pattern));
        return made;
    }();
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(message).hasMatch()) return true;
    return false;
}

bool takenAsExpected(const QString& message) {
    const std::lock_guard lock(guard);
    // Only the innermost match is counted: with two nested expectations of the same text, one
    // warning gives the inner 1 and leaves the outer at 0.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        if (it->pattern->match(message).hasMatch()) {
            ++it->seen;
            return true;
        }
    }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous) previous(type, context, message);  // still written where it always was
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    // Expectations go first, so a warning that is also on the allowed list still counts for a test
    // waiting for it.
    if (takenAsExpected(message) || allowed(message)) return;
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "Qt warned, and the test did not expect it: " << message.toStdString();
    } else {
        warnedOutsideTests = true;
    }
}

}  // namespace

// A second call would store handle itself as previous, and the next message would recurse without
// end.
void failTestsOnQtWarnings() { previous = qInstallMessageHandler(handle); }

int withWarningsOutsideTests(int result) {
    // Listing the tests (as ctest's discovery does) runs none to fail.
    if (result == 0 && warnedOutsideTests && !GTEST_FLAG_GET(list_tests)) {
        fprintf(stderr, "Qt warned while no test ran (see above); that fails the run.\n");
        return 1;
    }
    return result;
}

ExpectQtWarning::ExpectQtWarning(const QString& pattern) : pattern_(pattern) {
    const std::lock_guard lock(guard);
    expected.push_back({&pattern_, 0});
}

ExpectQtWarning::~ExpectQtWarning() {
    int count = 0;
    {
        // The lock ends before the check below, since a failure report should not run while other
        // threads' messages wait for the list.
        const std::lock_guard lock(guard);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it->pattern == &pattern_) {
                count = it->seen;
                expected.erase(it);
                break;
            }
        }
    }
    EXPECT_GT(count, 0) << "Qt never gave the expected warning matching " << pattern_.pattern().toStdString();
}

int ExpectQtWarning::seen() const {
    const std::lock_guard lock(guard);
    for (const Expected& entry : expected)
        if (entry.pattern == &pattern_) return entry.seen;
    return 0;
}

}  // namespace testing_support
