#pragma once

#include "support/QtPrinters.h"
#include "support/ViewerRig.h"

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
