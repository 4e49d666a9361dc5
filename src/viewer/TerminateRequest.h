#pragma once

// Ends the program once the running command has returned.
class TerminateRequest
{
public:
    virtual ~TerminateRequest() = default;
    virtual void terminate() = 0;
};
