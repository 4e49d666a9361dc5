// The disk reports an error late: a write, a sync, a close or the rename
// fails after the new file was made. Each step fails alone, with each of the
// errors a failing disk, a full disk or a spent quota gives, under every
// command that writes.
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/FaultyCalls.h"
#include "text/rules/TextRules.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace {

const QByteArray formerText("Stary dowcip.\r\n");
const QByteArray editedText("Poprawiony dowcip.\r\n");

struct Step
{
    const char *name;
    const char *step;
};

struct Error
{
    const char *name;
    int number;
};

struct LateErrorCase
{
    WritingCommand command;
    Step step;
    Error error;
};

void PrintTo(const LateErrorCase &c, std::ostream *out)
{
    *out << c.command.name << ", " << c.step.step << " fails with " << c.error.name;
}

std::vector<LateErrorCase> everyCase()
{
    const Step steps[] = {{"Write", "write"}, {"Fdatasync", "fdatasync"}, {"Close", "close new"},
                          {"Rename", "rename"}, {"FolderFsync", "fsync folder"}};
    const Error errors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}};
    std::vector<LateErrorCase> cases;
    for (const WritingCommand &command : onEveryPane({savingChanges, closing, appendingExcerpt, savingExcerpt})) {
        for (const Step &step : steps) {
            // a new excerpt file is made under its own name: nothing is renamed
            if (command.target == savingExcerpt.target && std::string_view(step.step) == "rename")
                continue;
            for (const Error &error : errors)
                cases.push_back({command, step, error});
        }
    }
    return cases;
}

class LateError : public testing::TestWithParam<LateErrorCase>
{
protected:
    void SetUp() override
    {
        folder.write("a.txt", formerText);
        folder.write("other.txt", formerText);
        ASSERT_EQ(rig.start(folder.path()), QString());
        ASSERT_EQ(pick(rig, "a.txt"), QString());
        rig.Memo1.userEdits(editedText);
        rig.Memo1.userSelectsAll();
    }

    // What the target holds once the command has written it.
    QByteArray written() const
    {
        return std::string_view(GetParam().command.target) == "other.txt" ? withLineAppended(formerText, editedText)
                                                                           : editedText;
    }

    TempFolder folder;
    ViewerRig rig{GetParam().command.pane};
};

TEST_P(LateError, IsShownAndLeavesNoTemporaryFile)
{
    const LateErrorCase &c = GetParam();
    const QString step = c.step.step;
    DiskState expected = diskStateOf(folder.path());
    FaultyCalls calls;
    calls.beforeStep = [&](const QString &taken) { return taken == step ? c.error.number : 0; };

    const QString report = c.command.run(rig, folder);

    ASSERT_EQ(calls.failed, QStringList{step});
    const QString target = folder.file(c.command.target);
    EXPECT_EQ(report, step == "rename" ? cannotCreate(target) : QString("EWriteError: Stream write error"));
    EXPECT_EQ(rig.application.requests, 0);
    EXPECT_EQ(rig.Memo1.wholeText(), editedText);
    EXPECT_TRUE(rig.Memo1.modified());
    // once renamed the new file cannot be taken back; a new excerpt file goes
    if (step == "fsync folder" && c.command.target != savingExcerpt.target)
        expected[c.command.target] = fileEntry(written());
    EXPECT_EQ(diskStateOf(folder.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, LateError, testing::ValuesIn(everyCase()),
    [](const testing::TestParamInfo<LateErrorCase> &info) {
        return info.param.command.name + "_" + info.param.step.name + "_" + info.param.error.name;
    });

} // namespace
