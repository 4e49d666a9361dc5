#pragma once

#include <QByteArrayView>

#include <functional>

// Where a text is handed in order, chunk by chunk, as it lies in memory:
// so a save or a copy of a text held in pieces makes no whole copy of it.
using Chunks = std::function<void(QByteArrayView)>;
