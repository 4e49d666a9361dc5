// Prints the performance table of Zartex: every figure a user feels, each a
// median of repeated runs beside the floor measured in the same run.
//   zartex_bench [text] [model] [view] [selection] [viewer] [walk] [save] [list] [startup] [memory] [find]
// With no section named, all of them run.
#include "ResultTable.h"
#include "Sections.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string firstLineWith(const char *file, const std::string &key)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) {
            const auto colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(line.find_first_not_of(" \t", colon + 1));
        }
    }
    return "?";
}

// The other processes' share of the machine, which every figure here feels.
std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen + " (1, 5, 15 min)";
}

void printMachine()
{
    std::printf("## Zartex benchmark, %s\n\n",
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8().constData());
    std::printf("- Machine: %s, %u cores, %s memory, kernel %s\n", firstLineWith("/proc/cpuinfo", "model name").c_str(),
                std::thread::hardware_concurrency(), firstLineWith("/proc/meminfo", "MemTotal").c_str(),
                QSysInfo::kernelVersion().toUtf8().constData());
    std::printf("- %s, Qt %s, g++ %s, %s build, platform %s\n", QSysInfo::prettyProductName().toUtf8().constData(),
                qVersion(), __VERSION__, BENCH_BUILD_TYPE, QApplication::platformName().toUtf8().constData());
    QFile hugePages(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (hugePages.open(QIODevice::ReadOnly))
        std::printf("- Transparent huge pages: %s\n", hugePages.readAll().trimmed().constData());
    std::printf("- Load average at the start: %s\n", loadAverage().c_str());
    std::printf("- Times are medians; MB/s counts the file's bytes (10^6 B/s); ratio = figure / floor.\n");
    std::fflush(stdout);
}

// The offscreen platform's remarks about what it cannot do are no news here.
void quietQtWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtWarnings);
    QApplication application(argc, argv);
    try {
        if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
            return showFileForPeakMemory(argv[2], argv[3]);
        if (argc == 4 && std::strcmp(argv[1], "--excerpt") == 0)
            return runExcerptScenario(argv[2], argv[3]);

        const auto wanted = [&](const char *section) {
            // the window of the last section made its removed folder current
            QDir::setCurrent(QDir::tempPath());
            if (argc == 1)
                return true;
            for (int i = 1; i < argc; ++i)
                if (std::strcmp(argv[i], section) == 0)
                    return true;
            return false;
        };
        printMachine();
        ResultTable table;
        if (wanted("text"))
            runTextBench(table);
        if (wanted("model"))
            runModelBench(table);
        if (wanted("view"))
            runViewBench(table);
        if (wanted("rows"))
            runRowsBench(table);
        if (wanted("selection"))
            runSelectionBench(table);
        if (wanted("viewer"))
            runViewerBench(table);
        if (wanted("walk"))
            runWalkBench(table);
        if (wanted("save"))
            runSaveBench(table);
        if (wanted("list"))
            runListBench(table);
        if (wanted("startup"))
            runStartupBench(table);
        if (wanted("memory"))
            runMemoryBench(table);
        if (wanted("find")) {
            runFindBench(table);
            runFindBarBench(table);
        }
        std::printf("\nLoad average at the end: %s\n", loadAverage().c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zartex_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
