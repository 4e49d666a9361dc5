#pragma once

#include <QString>

#include <functional>

// Runs the scenario in a child process and returns what it reported, or how
// the child ended without a report: "killed by signal 9".
QString inChild(const std::function<QString()> &scenario);

// Gives the folder, and everything in it, to the user asUnprivilegedUser
// runs as: nobody when this process is root; else the files are this
// process's own user's already.
void giveToUnprivilegedUser(const QString &folder);

// Runs the scenario in a child process as a user without privileges: nobody
// when this process is root, else this process's own user.
QString asUnprivilegedUser(const std::function<QString()> &scenario);
