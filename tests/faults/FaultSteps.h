#pragma once

#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/ViewerRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// The user's steps through the rig, each giving "kind: message" of the error
// that ended it, or empty.

inline QString saveChanges(ViewerRig &rig)
{
    return rig.run(&FileCommands::ZapisZmian1Click);
}

inline QString closeProgram(ViewerRig &rig)
{
    return rig.run(&FileCommands::Button1Click);
}

// The excerpt commands, with the dialog confirming path.
inline QString saveExcerptTo(ViewerRig &rig, const QString &path)
{
    rig.SaveDialog1.answer = path;
    return rig.run(&ExcerptCommands::Zapisz1Click);
}

inline QString appendExcerptTo(ViewerRig &rig, const QString &path)
{
    rig.OpenDialog1.answer = path;
    return rig.run(&ExcerptCommands::Dodaj1Click);
}

// The user clicks the listed entry of that name.
inline QString pick(ViewerRig &rig, const QString &name)
{
    const qsizetype before = rig.errors.size();
    rig.pick(name);
    return rig.errors.size() > before ? rig.errors.last() : QString();
}

inline QString cannotCreate(const QString &path)
{
    return QStringLiteral("EFCreateError: Cannot create file ") + path;
}

inline QString cannotOpen(const QString &path)
{
    return QStringLiteral("EFOpenError: Cannot open file ") + path;
}

// A command that writes, run with the viewer's text selected: the excerpt
// commands write to other.txt or new.txt of the folder.
struct WritingCommand
{
    std::string name;
    std::function<QString(ViewerRig &, const TempFolder &)> run;
    // the file it writes
    const char *target;
    // the viewer it runs in, made by the test
    PaneKind pane = PaneKind::Fake;
};

inline void PrintTo(const WritingCommand &c, std::ostream *out)
{
    *out << c.name;
}

inline std::string commandName(const testing::TestParamInfo<WritingCommand> &info)
{
    return info.param.name;
}

inline const WritingCommand savingChanges{
    "SaveChanges", [](ViewerRig &rig, const TempFolder &) { return saveChanges(rig); }, "a.txt"};
inline const WritingCommand closing{
    "Close", [](ViewerRig &rig, const TempFolder &) { return closeProgram(rig); }, "a.txt"};
inline const WritingCommand appendingExcerpt{
    "AppendExcerpt", [](ViewerRig &rig, const TempFolder &f) { return appendExcerptTo(rig, f.file("other.txt")); },
    "other.txt"};
inline const WritingCommand savingExcerpt{
    "SaveExcerpt", [](ViewerRig &rig, const TempFolder &f) { return saveExcerptTo(rig, f.file("new.txt")); },
    "new.txt"};

// Each command in the fake viewer and again in the program's own pane, which
// writes its text piece by piece.
inline std::vector<WritingCommand> onEveryPane(std::initializer_list<WritingCommand> commands)
{
    std::vector<WritingCommand> cases(commands);
    for (WritingCommand command : commands) {
        command.name += "_InMemoPane";
        command.pane = PaneKind::Memo;
        cases.push_back(command);
    }
    return cases;
}
