#pragma once

#include "folder/WaitCursor.h"
#include "support/UserPane.h"
#include "text/rules/DesktopText.h"
#include "viewer/Clipboard.h"
#include "viewer/FileDialog.h"
#include "viewer/MessageBox.h"
#include "viewer/TerminateRequest.h"
#include "viewer/TextField.h"
#include "viewer/TextLook.h"
#include "viewer/ViewerLook.h"

#include <QStringList>

#include <functional>
#include <optional>

// A viewer without a widget: a bare model that the test edits and selects
// in as the user would, so every such edit raises the modified flag; its
// text lies in one piece.
class EditablePane final : public UserPane, public ViewerLook
{
public:
    TextModel &model() const override { return model_; }
    ShownPane &shown() override { return *this; }
    ViewerLook &viewerLook() override { return *this; }
    void finishComposition() override {}
    void repaint() override { ++repaints; }
    void setLook(const TextLook &newLook) override { look = newLook; }

    void userEdits(const QByteArray &text) override;

    TextLook look;

private:
    mutable TextModel model_;
};

class FakeTextField final : public TextField
{
public:
    QString text() const override { return text_; }
    void setText(const QString &text) override { text_ = text; }

private:
    QString text_;
};

// Answers with the path set beforehand, or cancels when there is none.
class FakeFileDialog final : public FileDialog
{
public:
    std::optional<QString> run(const QString &folder) override
    {
        ++runs;
        startFolder = folder;
        return answer;
    }

    std::optional<QString> answer;
    int runs = 0;
    // The folder the command opened the dialog in, last time.
    QString startFolder;
};

class RecordingMessageBox final : public MessageBox
{
public:
    void show(const QString &text) override { texts.append(text); }

    QStringList texts;
};

// Holds what the program put on it, and the text another program gets from
// it; onSetText stands for whatever another program does right after.
class FakeClipboard final : public Clipboard
{
public:
    void offer(TextSnapshot newText) override
    {
        offered = std::move(newText);
        text = toDesktopText(offered.bytes());
        ++sets;
        if (onSetText)
            onSetText();
    }

    TextSnapshot offered;
    QString text;
    int sets = 0;
    std::function<void()> onSetText;
};

class FakeTerminateRequest final : public TerminateRequest
{
public:
    void terminate() override { ++requests; }

    int requests = 0;
};

// Writes "hourglass" and "restore" to a log the test may share with other
// events, so their order shows.
class FakeWaitCursor final : public WaitCursor
{
public:
    explicit FakeWaitCursor(QStringList &log) : log_(log) {}
    void showHourglass() override { log_.append(QStringLiteral("hourglass")); }
    void restore() override { log_.append(QStringLiteral("restore")); }

private:
    QStringList &log_;
};
