#pragma once

#include "folder/WaitCursor.h"
#include "viewer/TerminateRequest.h"

// The hourglass as the application's override cursor.
class HourglassCursor final : public WaitCursor
{
public:
    void showHourglass() override;
    void restore() override;
};

// Leaves the event loop once the running command has returned.
class ApplicationExit final : public TerminateRequest
{
public:
    void terminate() override;
};
