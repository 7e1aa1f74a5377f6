#include "runtime/RecentActions.h"

#include "platform/afx/AfxFile.h"
#include "platform/win32/WinTypes.h"

CGLimitList<CString>& rGetRecentActions()
{
    // Built on first use, which the start-up sequence makes the earliest of
    // the program's tables; see runtime/StaticInit.h.
    static CGLimitList<CString> s_list(30, 10);
    return s_list;
}

void vAddRecentCommand(LPCTSTR lpszSource, WPARAM wParam, LPARAM lParam)
{
    CString str;
    str.Format("WM_COMMAND: %d, %d;  %d. %s\n", int(LOWORD(wParam)), int(HIWORD(wParam)), int(lParam),
               lpszSource ? lpszSource : "");
    g_lstRecentActions.vAppend(str);
}

void vAddRecentChar(UINT nChar)
{
    CString str;
    str.Format("%c (%d)\n", char(nChar), int(nChar));
    g_lstRecentActions.vAppend(str);
}

void vAddRecentMessage(LPCTSTR lpszText)
{
    g_lstRecentActions.vAppend(CString(lpszText ? lpszText : "") + "\n");
}

void vWriteRecentMessages(CFile* pFile)
{
    if (!pFile)
        return;
    const CGLimitList<CString>& list = g_lstRecentActions;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const CString& str = list.GetNext(pos);
        pFile->Write((LPCTSTR)str, UINT(str.GetLength()));
    }
}

void vClearRecentMessages() { g_lstRecentActions.RemoveAll(); }
