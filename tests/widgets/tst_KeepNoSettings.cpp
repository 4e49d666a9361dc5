/*
 * Checks that a file dialog and a QSettings object leave no trace in the user's configuration
 * folder once keepNoSettings has been called. A temporary folder stands in for that folder through
 * XDG_CONFIG_HOME. The run without the call comes first, and its QtProject.conf is removed before
 * the second run.
 */
#include "app/KeepNoSettings.h"

#include <QtTest/QtTest>

#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

class tst_KeepNoSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aClosedFileDialogWritesNothingOnceSettingsAreKeptNowhere();

private:
    QTemporaryDir config_;
};

void tst_KeepNoSettings::initTestCase()
{
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

static QStringList configFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

static void openAndCloseAFileDialog()
{
    QFileDialog dialog(nullptr, QStringLiteral("Zapis"));
    // Qt's own dialog is the one that stores its state in QtProject.conf.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.reject();
}

void tst_KeepNoSettings::aClosedFileDialogWritesNothingOnceSettingsAreKeptNowhere()
{
    // first without: shows that this test looks where Qt writes
    openAndCloseAFileDialog();
    QCOMPARE(configFiles(config_.path()), QStringList{QStringLiteral("QtProject.conf")});
    QVERIFY(QFile::remove(config_.filePath(QStringLiteral("QtProject.conf"))));

    keepNoSettings();
    openAndCloseAFileDialog();
    QCOMPARE(configFiles(config_.path()), QStringList());
    {
        // The inner scope destroys the object, which makes QSettings write out pending values
        // before the checks below.
        QSettings settings(QSettings::UserScope, QStringLiteral("Zartex"));
        settings.setValue(QStringLiteral("kept"), true);
    }
    QVERIFY(!QSettings(QSettings::UserScope, QStringLiteral("Zartex")).contains(QStringLiteral("kept")));
    QCOMPARE(configFiles(config_.path()), QStringList());
}

QTEST_MAIN(tst_KeepNoSettings)
#include "tst_KeepNoSettings.moc"
