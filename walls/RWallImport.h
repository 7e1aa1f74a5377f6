// The process-wide mark of a running wall-model import: joining walls and
// the junction rebuild after the import read it.
#pragma once

bool bIsWallImportRunning();
void vSetWallImportRunning(bool bRunning);
