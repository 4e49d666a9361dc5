// The program is killed in the middle of a save, before each of its steps in
// turn: the file then holds its old bytes or its new ones, never a mix; what
// the save leaves beside it is hidden from the list, and the next save of
// that file removes it.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/FaultyCalls.h"
#include "text/rules/TextRules.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray formerText("Stary dowcip.\r\n");
const QByteArray editedText("Poprawiony dowcip.\r\n");

class KilledWhileSaving : public testing::TestWithParam<WritingCommand>
{
protected:
    // Shows a.txt, edits it, selects it all and runs the command in a child
    // process, killed before the command's step killedAt if that comes.
    QString editAndRunKilledAt(int killedAt, const TempFolder &folder)
    {
        return inChild([&] {
            ViewerRig rig(GetParam().pane);
            if (!rig.start(folder.path()).isEmpty() || !pick(rig, "a.txt").isEmpty())
                return QString("cannot show a.txt");
            rig.Memo1.userEdits(editedText);
            rig.Memo1.userSelectsAll();
            FaultyCalls calls;
            int steps = 0;
            calls.beforeStep = [&](const QString &) {
                if (++steps == killedAt)
                    ::raise(SIGKILL);
                return 0;
            };
            return GetParam().run(rig, folder);
        });
    }
};

TEST_P(KilledWhileSaving, LeavesTheOldBytesOrTheNewAndTheNextSaveLeavesNoCopy)
{
    const std::string target = GetParam().target;
    const auto writtenOver = [&](const QByteArray &held) {
        return target == "other.txt" ? withLineAppended(held, editedText) : editedText;
    };
    const QByteArray hiddenCopy = "." + QByteArray::fromStdString(target) + ".";
    for (int killedAt = 1;; ++killedAt) {
        const TempFolder folder;
        folder.write("a.txt", formerText);
        folder.write("other.txt", formerText);
        const DiskState before = diskStateOf(folder.path());

        const QString report = editAndRunKilledAt(killedAt, folder);

        DiskState after = diskStateOf(folder.path());
        const QByteArray held = folder.read(QString::fromStdString(target));
        EXPECT_TRUE(held == formerText || held == writtenOver(formerText))
            << "killed before step " << killedAt << ", the file holds " << after[target];
        after[target] = before.at(target);
        // all a killed save may leave is a hidden copy beside its file
        std::erase_if(after, [&](const auto &entry) { return entry.first.starts_with(hiddenCopy.toStdString()); });
        EXPECT_EQ(after, before) << "killed before step " << killedAt;
        ViewerRig next;
        ASSERT_EQ(next.start(folder.path()), QString());
        EXPECT_EQ(next.FileListBox1.entries(), QStringList({"a.txt", "other.txt"}));

        // the next save finds that copy abandoned and removes it
        ASSERT_EQ(editAndRunKilledAt(0, folder), QString());
        DiskState saved = before;
        saved[target] = fileEntry(writtenOver(held));
        EXPECT_EQ(diskStateOf(folder.path()), saved) << "killed before step " << killedAt;

        if (report != "killed by signal 9") {
            // the save ran to its end before the step it was to be killed at
            EXPECT_EQ(report, QString());
            EXPECT_EQ(held, writtenOver(formerText));
            EXPECT_GT(killedAt, 1);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, KilledWhileSaving, testing::ValuesIn(onEveryPane({savingChanges, closing, appendingExcerpt})), commandName);

} // namespace
