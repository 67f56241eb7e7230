/*
 * Checks how a title is derived from an executable's path, and that a title set by the program
 * takes precedence until an empty one is set.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/application_title.h"

namespace {

// The directory goes, the name ends at its first dot, and letters after the first become small:
// "ABC.DEF.EXE" gives "Abc". A leading dot therefore leaves nothing.
TEST(ApplicationTitleTest, ComesFromTheExecutablesFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/Pelmora", "Pelmora"},
        {"Pelmora", "Pelmora"},
        {"C:/Programs/ABC.DEF.EXE", "Abc"},
        {"/opt/pelmora.bin", "pelmora"},
        {"/opt/MyLOAN", "Myloan"},
        {"/opt/.hidden", ""},
        {"/opt/ÉCOLE.x", "École"},
        {"/opt/贷款CALC", "贷款calc"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(app::applicationTitleFromPath(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

TEST(ApplicationTitleTest, OfThisProcessFollowsItsExecutable) {
    // The test executable is pelmora_app_tests; its first letter stays small.
    EXPECT_EQ(app::applicationTitle(), QStringLiteral("pelmora_app_tests"));
}

TEST(ApplicationTitleTest, SetAtStartWinsOverTheExecutableUntilCleared) {
    app::setApplicationTitle(QStringLiteral("Pelmora"));
    EXPECT_EQ(app::applicationTitle(), QStringLiteral("Pelmora"));
    // Clearing also restores the derived title for tests that run later.
    app::setApplicationTitle(QString());
    EXPECT_EQ(app::applicationTitle(), QStringLiteral("pelmora_app_tests"));
}

}  // namespace
