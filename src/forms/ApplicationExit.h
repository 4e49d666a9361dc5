#pragma once

#include "viewer/TerminateRequest.h"

// Leaves the event loop once the running command has returned.
class ApplicationExit final : public TerminateRequest
{
public:
    void terminate() override;
};
