/*
 * Builds a ViewerRig on the chosen pane and turns each command's outcome into a string. start and
 * run pass their command to commands_, whose handler sets lastFailure_ before they return it. A
 * success overwrites it with an empty string, so an old error is not reported again.
 */
#include "support/ViewerRig.h"

#include "support/EditedMemoPane.h"
#include "support/Failure.h"
#include "support/TestApplication.h"

#include <stdexcept>

namespace {

std::unique_ptr<UserPane> paneOf(PaneKind kind)
{
    if (kind == PaneKind::Fake)
        return std::make_unique<EditablePane>();
    needApplication();
    return std::make_unique<EditedMemoPane>();
}

} // namespace

// viewer_ is declared first in the class, so the pane exists when Memo1 binds to it.
ViewerRig::ViewerRig(PaneKind kind)
    : viewer_(paneOf(kind)), Memo1(*viewer_),
      commands_({Memo1.model(), Memo1.shown(), Memo1File, Memo2, Memo3, FileListBox1, Edit1}, Memo1.viewerLook(),
                {SaveDialog1, OpenDialog1, FontDialog1, messages, clipboard, application},
                [this](const std::function<void()> &command) {
                    lastFailure_ = failureOf(command);
                    if (!lastFailure_.isEmpty())
                        errors.append(lastFailure_);
                })
{
}

QString ViewerRig::start(const QString &folder)
{
    commands_.run([&] { commands_.files.FormCreate(folder + QStringLiteral("/zartex")); });
    return lastFailure_;
}

QString ViewerRig::run(void (FileCommands::*command)())
{
    commands_.run(command);
    return lastFailure_;
}

QString ViewerRig::run(void (ExcerptCommands::*command)())
{
    commands_.run(command);
    return lastFailure_;
}

void ViewerRig::pick(const QString &name)
{
    // indexOf gives -1 for an unlisted name, which must not reach choose.
    const int index = int(FileListBox1.entries().indexOf(name));
    if (index < 0)
        throw std::runtime_error("no such entry in the list");
    FileListBox1.choose(index);
}
