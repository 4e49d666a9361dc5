#pragma once

#include <QString>

// "1 wynik", "3 wyniki", "17 wyników": the noun as Polish counts it.
QString resultCount(qsizetype count);
