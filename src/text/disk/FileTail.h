#pragma once

#include "text/disk/Descriptor.h"

#include <QtGlobal>

// The bytes of a file from an offset to its end, left in the file: a file
// too large to read whole stays open for them, so they cost no memory and
// are still there when the file has been replaced by name.
class FileTail
{
public:
    FileTail(Descriptor file, qint64 from) : file_(std::move(file)), from_(from) {}

    int descriptor() const { return file_.get(); }
    qint64 from() const { return from_; }

private:
    Descriptor file_;
    qint64 from_;
};
