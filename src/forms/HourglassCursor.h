#pragma once

#include "folder/WaitCursor.h"

// The hourglass as the application's override cursor.
class HourglassCursor final : public WaitCursor
{
public:
    void showHourglass() override;
    void restore() override;
};
