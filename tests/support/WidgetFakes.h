#pragma once

#include "text/rules/DesktopText.h"
#include "viewer/Clipboard.h"
#include "viewer/FileDialog.h"
#include "viewer/FontDialog.h"
#include "viewer/Form1Services.h"
#include "viewer/MessageBox.h"
#include "viewer/TerminateRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A dialog that gives the answers a test scripted, in order, and counts how
// often the command asked; with no answer left it is cancelled.
template <typename Dialog, typename Answer, typename... Arguments>
class ScriptedDialog final : public Dialog
{
public:
    std::optional<Answer> run(Arguments...) override
    {
        ++runs;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }

    QList<std::optional<Answer>> answers;
    int runs = 0;
};

using ScriptedWidgetDialog = ScriptedDialog<FileDialog, QString, const QString &>;
using ScriptedFontDialog = ScriptedDialog<FontDialog, TextLook>;

class RecordingWidgetMessages final : public MessageBox
{
public:
    void show(const QString &text) override { shown.append(text); }

    QStringList shown;
};

class RecordingWidgetClipboard final : public Clipboard
{
public:
    void offer(TextSnapshot text) override { texts.append(toDesktopText(text.bytes())); }

    QStringList texts;
};

class RecordingWidgetTerminate final : public TerminateRequest
{
public:
    void terminate() override { ++requests; }

    int requests = 0;
};

// Stand-ins for all the main window talks to outside itself.
struct FakeForm1Services
{
    Form1Services services() { return {saveDialog, openDialog, fontDialog, messages, clipboard, terminate}; }

    ScriptedWidgetDialog saveDialog;
    ScriptedWidgetDialog openDialog;
    ScriptedFontDialog fontDialog;
    RecordingWidgetMessages messages;
    RecordingWidgetClipboard clipboard;
    RecordingWidgetTerminate terminate;
};
