#pragma once

// The program's mouse cursor during a long filling of the file list.
class WaitCursor
{
public:
    virtual ~WaitCursor() = default;
    virtual void showHourglass() = 0;
    virtual void restore() = 0;
};
