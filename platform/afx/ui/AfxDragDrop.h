// Files dropped onto windows: a window that accepts files gets
// WM_DROPFILES with an HDROP naming the files by their program paths.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files; lpszFile null: the length of file
// iFile's path; else copies the path (cut to cch - 1) and returns its length.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop point in the window's client coordinates.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
void DragFinish(HDROP hDrop);
// Delivers a drop of host files at a client point, as the toolkit's drop
// event does; FALSE when the window does not accept files.
BOOL KvDropFiles(HWND hWnd, const std::vector<std::string>& hostPaths, POINT pt);
