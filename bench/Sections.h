#pragma once

class ResultTable;

// Each adds its section of figures to the table.
void runTextBench(ResultTable &table);
void runModelBench(ResultTable &table);
void runViewBench(ResultTable &table);
void runRowsBench(ResultTable &table);
void runSelectionBench(ResultTable &table);
void runViewerBench(ResultTable &table);
void runWalkBench(ResultTable &table);
void runSaveBench(ResultTable &table);
void runListBench(ResultTable &table);
void runStartupBench(ResultTable &table);
void runMemoryBench(ResultTable &table);
void runFindBench(ResultTable &table);
void runFindBarBench(ResultTable &table);

// The child side of the memory figure: shows one file and prints its peaks.
int showFileForPeakMemory(const char *how, const char *file);

// The memory an excerpt or a copied word leaves behind, in the memory section.
void addExcerptMemoryRows(ResultTable &table);
// Its child side: runs one scenario over the bases in folder and prints its figures.
int runExcerptScenario(const char *how, const char *folder);
