#include "support/ViewerRig.h"

#include "support/Failure.h"

#include <stdexcept>

ViewerRig::ViewerRig()
    : files({Memo1, Memo1File, Memo2, Memo3, FileListBox1, Edit1}, application),
      excerpts({Memo1, Memo1File, Memo2, Memo3, FileListBox1, Edit1}, SaveDialog1, OpenDialog1, messages, clipboard)
{
    QObject::connect(&FileListBox1, &FolderCatalogue::click, [this] { guarded([this] { files.FileListBox1Click(); }); });
    QObject::connect(&FileListBox1, &FolderCatalogue::change, [this] { guarded([this] { files.FileListBox1Change(); }); });
}

QString ViewerRig::start(const QString &folder)
{
    return guarded([&] { files.FormCreate(folder + QStringLiteral("/zartex")); });
}

QString ViewerRig::run(void (FileCommands::*command)())
{
    return guarded([&] { (files.*command)(); });
}

QString ViewerRig::run(void (ExcerptCommands::*command)())
{
    return guarded([&] { (excerpts.*command)(); });
}

void ViewerRig::pick(const QString &name)
{
    const int index = int(FileListBox1.entries().indexOf(name));
    if (index < 0)
        throw std::runtime_error("no such entry in the list");
    FileListBox1.choose(index);
}

QString ViewerRig::guarded(const std::function<void()> &command)
{
    const QString failure = failureOf(command);
    if (!failure.isEmpty())
        errors.append(failure);
    return failure;
}
