#pragma once

#include <QIcon>

// The program's icon in every size it is drawn in, for its windows and task-bar button.
QIcon applicationIcon();
