/*
 * Measures start-up from outside: it starts a probe program, reads the moment of the first paint
 * that the probe prints, and subtracts the moment just before the start. Three probes take turns
 * in every round, so a slow spell of the machine falls on all of them alike. A probe that cannot
 * start, fails or prints nothing ends the bench with an exception, so no sample is made up for it.
 */
#include "Measure.h"
#include "ResultTable.h"
#include "Sections.h"

#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

long long monotonicNs()
{
    // This clock is shared by all processes of the machine, which is what lets a time printed by
    // the child be subtracted from one taken here. The probe has to report nanoseconds of the same
    // clock.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1'000'000'000 + now.tv_nsec;
}

// Starts the probe and returns the milliseconds from just before the start
// to the first paint it reports.
double startupOf(const char *probe, const char *argument = nullptr)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Without an argument the second entry is already null and ends the list there.
    char *const arguments[] = {const_cast<char *>(probe), const_cast<char *>(argument), nullptr};

    const long long start = monotonicNs();
    pid_t child = 0;
    const int failed = posix_spawn(&child, probe, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0)
        throw std::runtime_error(std::string("cannot start ") + probe);

    // read() returns 0 only when no write end is open any more, which is why the parent closed its
    // own copy above; with it open this loop would never end.
    std::string output;
    char buffer[64];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    // Waited for after the reading, so a child with much to print cannot block on a full pipe
    // while the parent waits for its exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty())
        throw std::runtime_error(std::string(probe) + " did not report its first paint");
    // A start at 5,000,000,000 and a report of 5,042,500,000 give 42.5 ms.
    return double(std::stoll(output) - start) / 1e6;
}

} // namespace

void runStartupBench(ResultTable &table)
{
    table.section("Start-up: process start → first paint of the main window (offscreen)",
                  "The program's probe is main() with a first-paint report, listing the sample bases; the "
                  "floor is a Qt program that shows an empty window of the same size; the reference shows "
                  "the main window's controls, fonts and sizes in a bare Qt window. Runs alternate.");
    Samples zartex;
    Samples minimal;
    Samples bare;
    // Rounds -2 and -1 warm the caches and are dropped; 21 samples of each probe remain.
    for (int run = -2; run < 21; ++run) {
        const double program = startupOf(STARTUP_ZARTEX_PATH, ZARTEX_PROGRAM_PATH);
        const double floor = startupOf(STARTUP_MINIMAL_PATH);
        const double controls = startupOf(STARTUP_BARE_PATH);
        if (run >= 0) {
            zartex.add(program);
            minimal.add(floor);
            bare.add(controls);
        }
    }
    // Zero bytes, since a start-up has no MB/s to show.
    table.addTimed("start-up to first paint, samples listed", 0, zartex, "minimal Qt window", minimal,
                   verdict("≤ 1.5× the floor", zartex.median() <= 1.5 * minimal.median()));
    table.addTimed("  reference: the same controls in a bare Qt window", 0, bare, "minimal Qt window", minimal);
    table.addNote(format("The program takes %s of the bare window's time.",
                         ratioLabel(zartex.median() / bare.median()).c_str()));
    table.flush();
}
