#include "runtime/WebAddress.h"

#include "platform/win32/WinProcess.h"

// Accepts an address only by its scheme and characters, then hands it to the shell;
// bOpenWebAddress makes that check first, whereas bShellOpenMaximized opens whatever it is given.
bool bIsWebAddress(LPCTSTR lpszAddress)
{
    if (!lpszAddress)
        return false;
    CString str = lpszAddress;
    int nSchemeEnd = 0;
    if (str.Left(7).CompareNoCase("http://") == 0)
        nSchemeEnd = 7;
    else if (str.Left(8).CompareNoCase("https://") == 0)
        nSchemeEnd = 8;
    else
        return false;
    if (str.GetLength() == nSchemeEnd)
        return false;
    for (int i = 0; i < str.GetLength(); ++i)
    {
        // Without the cast, bytes from 0x80 up could be negative and would count as control
        // characters.
        unsigned char ch = (unsigned char)str[i];
        if (ch <= ' ' || ch == 0x7F)
            return false;
    }
    return true;
}

bool bShellOpenMaximized(HWND hOwner, LPCTSTR lpszAddress)
{
    // ShellExecute reports success by a value above 32.
    return reinterpret_cast<INT_PTR>(ShellExecute(hOwner, "open", lpszAddress, nullptr, nullptr, SW_SHOWMAXIMIZED)) > 32;
}

bool bOpenWebAddress(LPCTSTR lpszAddress)
{
    if (!bIsWebAddress(lpszAddress))
        return false;
    return bShellOpenMaximized(nullptr, lpszAddress);
}
