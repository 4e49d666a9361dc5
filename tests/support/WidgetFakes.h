#pragma once

#include "text/Clipboard.h"
#include "viewer/FileDialog.h"
#include "viewer/FontDialog.h"
#include "viewer/MessageBox.h"
#include "viewer/TerminateRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A file dialog that gives the answers a test scripted, in order, and counts
// how often the command asked; with no answer left it is cancelled.
class ScriptedWidgetDialog final : public FileDialog
{
public:
    std::optional<QString> run() override
    {
        ++runs;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }

    QList<std::optional<QString>> answers;
    int runs = 0;
};

// A font dialog that gives the looks a test scripted, in order, and counts
// how often the command asked; with no answer left it is cancelled.
class ScriptedFontDialog final : public FontDialog
{
public:
    std::optional<TextLook> run() override
    {
        ++runs;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }

    QList<std::optional<TextLook>> answers;
    int runs = 0;
};

// The font dialog of a window whose test never chooses a font: it cancels.
inline ScriptedFontDialog &unusedFontDialog()
{
    static ScriptedFontDialog dialog;
    return dialog;
}

class RecordingWidgetMessages final : public MessageBox
{
public:
    void show(const QString &text) override { shown.append(text); }

    QStringList shown;
};

class RecordingWidgetClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override { texts.append(text); }

    QStringList texts;
};

class RecordingWidgetTerminate final : public TerminateRequest
{
public:
    void terminate() override { ++requests; }

    int requests = 0;
};
