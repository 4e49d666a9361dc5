#pragma once

#include "text/rules/AppError.h"

// The folder of the file list could not be entered. The code is the error
// code that the message names.
class EInOutError : public AppError
{
public:
    explicit EInOutError(int code);
    const char *kind() const override { return "EInOutError"; }
    int code() const { return code_; }

    // The code for a failed system call's errno: the list's own code where
    // it has one, else unlistedBase plus the errno.
    static int codeOf(int error);
    static constexpr int unlistedBase = 1000;

private:
    int code_;
};
