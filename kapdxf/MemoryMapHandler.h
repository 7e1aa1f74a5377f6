// Switches every program of the family between INI files on disk and INI
// files mirrored in named mappings: while one program holds a handler, all of
// them read and write the mappings; when it ends, all write back and return
// to the files.
#pragma once

#include "platform/win32/WinTypes.h"

#include <atomic>

// Posts a registered message to the main window of another program of the
// family, found by its window class, or to all top-level windows when there
// is none. Windows belong to the program's user interface, so the program
// installs this; a process without windows has nobody to tell.
typedef void (*KapDXFPostToWindowFn)(LPCTSTR lpszWindowClass, LPCTSTR lpszRegisteredMessage, WPARAM wParam,
                                     LPARAM lParam);
void vSetKapDXFWindowPoster(KapDXFPostToWindowFn pfnPost);

class CMemoryMapHandler
{
public:
    CMemoryMapHandler();
    ~CMemoryMapHandler();
    CMemoryMapHandler(const CMemoryMapHandler&) = delete;
    CMemoryMapHandler& operator=(const CMemoryMapHandler&) = delete;

    static bool IsHandlerRunning();
    // Writes back the maps this process made, closes all of its maps and
    // leaves mapping mode in this process.
    static void CloseAllOpenMaps();

    static std::atomic<bool> m_bHandlerRunning;

private:
    BYTE* m_pFlag = nullptr;
    HANDLE m_hFlag = nullptr;
};
