// The program is killed in the middle of a save, before each of its steps in
// turn: the file then holds its old bytes or its new ones, never a mix, and
// what the save leaves beside it is hidden from the list.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/FaultyCalls.h"
#include "text/TextRules.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray formerText("Stary dowcip.\r\n");
const QByteArray editedText("Poprawiony dowcip.\r\n");

class KilledWhileSaving : public testing::TestWithParam<WritingCommand>
{
};

TEST_P(KilledWhileSaving, LeavesTheOldBytesOrTheNew)
{
    const std::string target = GetParam().target;
    const QByteArray written = target == "other.txt" ? withLineAppended(formerText, editedText) : editedText;
    for (int killedAt = 1;; ++killedAt) {
        const TempFolder folder;
        folder.write("a.txt", formerText);
        folder.write("other.txt", formerText);
        const DiskState before = diskStateOf(folder.path());

        const QString report = inChild([&] {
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

        DiskState after = diskStateOf(folder.path());
        EXPECT_TRUE(after[target] == fileEntry(formerText) || after[target] == fileEntry(written))
            << "killed before step " << killedAt << ", the file holds " << after[target];
        after[target] = before.at(target);
        std::erase_if(after, [](const auto &entry) { return entry.first.starts_with('.'); });
        EXPECT_EQ(after, before) << "killed before step " << killedAt;
        ViewerRig next;
        ASSERT_EQ(next.start(folder.path()), QString());
        EXPECT_EQ(next.FileListBox1.entries(), QStringList({"a.txt", "other.txt"}));

        if (report != "killed by signal 9") {
            // the save ran to its end before the step it was to be killed at
            EXPECT_EQ(report, QString());
            EXPECT_EQ(diskStateOf(folder.path()).at(target), fileEntry(written));
            EXPECT_GT(killedAt, 1);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, KilledWhileSaving, testing::ValuesIn(onEveryPane({savingChanges, closing, appendingExcerpt})), commandName);

} // namespace
