/*
 * Checks the texts of EInOutError in two steps: the text for a given code, and the code that
 * codeOf makes of a system errno. The last test takes a real failure from the file system through
 * FolderCatalogue to the message shown.
 */
#include "folder/FolderCatalogue.h"
#include "folder/InOutError.h"
#include "support/Failure.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Goes the whole way from errno to text, so a wrong code and a wrong text both show.
QString textOfErrno(int error)
{
    return EInOutError(EInOutError::codeOf(error)).message();
}

} // namespace

TEST(InOutError, TextFollowsTheErrorCode)
{
    const std::pair<int, const char *> table[] = {
        {2, "File not found"}, {3, "Invalid filename"}, {4, "Too many open files"}, {5, "File access denied"},
        {100, "Read beyond end of file"}, {101, "Disk full"}, {106, "Invalid numeric input"}, {40, "I/O error 40"}};
    for (const auto &[code, text] : table)
        EXPECT_EQ(EInOutError(code).message(), QString::fromLatin1(text)) << code;
}

// The system's errno values, not the list's codes: EIO is 5 and EINTR 4 here,
// the codes of "File access denied" and "Too many open files".
TEST(InOutError, SystemErrorsShowTheirOwnText)
{
    // An errno without a text of its own becomes 1000 plus its number. ENETDOWN, 100 on Linux,
    // thus shows as 1100 and not as code 100, "Read beyond end of file".
    const std::pair<int, const char *> table[] = {
        {ENOENT, "File not found"}, {ENOTDIR, "Invalid filename"},
        {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
        {EACCES, "File access denied"}, {EPERM, "File access denied"}, {ENOSPC, "Disk full"},
        {EIO, "I/O error 1005"}, {EINTR, "I/O error 1004"}, {ENETDOWN, "I/O error 1100"}, {ELOOP, "I/O error 1040"}};
    for (const auto &[error, text] : table)
        EXPECT_EQ(textOfErrno(error), QString::fromLatin1(text)) << strerrorname_np(error);
}

TEST(InOutError, NoOtherSystemErrorTakesATextOfTheList)
{
    const QSet<int> listed{ENOENT, ENOTDIR, EMFILE, ENFILE, EACCES, EPERM, ENOSPC};
    QSet<int> codes;
    int named = 0;
    for (int error = 1; error < 4096; ++error) {
        // strerrorname_np returns null for a number that names no error, which skips the gaps in
        // the range.
        if (!strerrorname_np(error) || listed.contains(error))
            continue;
        ++named;
        EXPECT_TRUE(textOfErrno(error).startsWith(QStringLiteral("I/O error "))) << strerrorname_np(error);
        codes.insert(EInOutError::codeOf(error));
    }
    // Guards against a loop that skipped nearly everything and so checked nothing.
    EXPECT_GT(named, 100);
    // each keeps a number of its own
    EXPECT_EQ(codes.size(), named);
}

// as the system reports a folder behind a circle of links
TEST(InOutError, FolderInACircleOfLinksShowsTheSystemsError)
{
    TempFolder folder;
    const QString circle = folder.file(QStringLiteral("circle"));
    // The link points to itself, so resolving it never ends and the system gives up with ELOOP.
    ASSERT_TRUE(QFile::link(circle, circle));
    ASSERT_NE(::chdir(QFile::encodeName(circle).constData()), 0);
    // Makes sure the system reports ELOOP, 40, here, since the message expected below is built
    // from it: 1000 + 40.
    ASSERT_EQ(errno, ELOOP);

    FolderCatalogue catalogue;
    EXPECT_EQ(failureOf([&] { catalogue.applyFolderPath(circle + QLatin1Char('/')); }),
              QStringLiteral("EInOutError: I/O error 1040"));
}
