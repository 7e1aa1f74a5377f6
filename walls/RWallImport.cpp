/*
 * One flag without a nesting count: the last call wins.
 */
#include "walls/RWallImport.h"

namespace {
bool g_bWallImportRunning = false;
}

bool bIsWallImportRunning() { return g_bWallImportRunning; }
void vSetWallImportRunning(bool bRunning) { g_bWallImportRunning = bRunning; }
