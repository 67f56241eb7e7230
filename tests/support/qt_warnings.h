#pragma once
// Qt's warnings as test failures: a test that makes Qt (or the program, through
// qWarning) warn fails, unless it said it expects that warning or the warning
// is one that Qt itself gives in the tests' environment (the short list in
// qt_warnings.cpp, each with its reason).
#include <QRegularExpression>
#include <QString>

namespace testing_support {

// Installed once by a test binary's main(), before its QApplication.
void failTestsOnQtWarnings();

// RUN_ALL_TESTS()'s result, made a failure when a warning came while no test
// ran (at start-up or between tests).
int withWarningsOutsideTests(int result);

// While one lives, warnings matching `pattern` are expected: they fail
// nothing, and the test fails when none came before it ends.
class ExpectQtWarning {
public:
    explicit ExpectQtWarning(const QString& pattern);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    int seen() const;

private:
    QRegularExpression pattern_;
};

}  // namespace testing_support
