// Commands to the truss design program: the text goes into the message area
// the programs of the family share, its id with the command message.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <cstring>

namespace kvzollink
{
// With a kit identifier the design program expects the kit's variant of
// these commands, the identifier after the payload.
int nKitCode(int nCode)
{
    switch (nCode)
    {
    case 3: return 57;
    case 4:
    case 66: return 58;
    case 5: return 59;
    case 28: return 60;
    case 13: return 64;
    case 30: return 65;
    default: return nCode;
    }
}

// The design program's own tool and drawing windows may float in front of
// its main window without it being busy; any other popup is a dialog.
const char* const apszOwnWindowClasses[] = {"ZolButtonPaletteClass", "ZolWClass",         "ZolGrfClass",
                                            "ZolMenuToolsClass",     "ZolIconToolsClass", "ZolIconClass",
                                            "ZolNRScaleClass",       "ZolGrfResClass"};
} // namespace kvzollink

bool bZolShowsPopup(CWnd* pZol)
{
    if (pZol == nullptr)
        return false;
    const HWND hPopup = GetLastActivePopup(pZol->GetSafeHwnd());
    if (hPopup == nullptr || hPopup == pZol->GetSafeHwnd())
        return false;
    char szClass[257] = {};
    GetClassName(hPopup, szClass, 256);
    for (const char* pszOwn : kvzollink::apszOwnWindowClasses)
        if (strcmp(szClass, pszOwn) == 0)
            return false;
    return true;
}

void CMainFrame::vSendZolCommand(CWnd* pZol, int nCode, CString strPayload, bool bToFront)
{
    if (pZol == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && !pDoc->strGetKitId().IsEmpty() && kvzollink::nKitCode(nCode) != nCode)
    {
        nCode = kvzollink::nKitCode(nCode);
        strPayload += "|" + pDoc->strGetKitId();
    }
    const int nId = CIPCManager::GetInstance().SetMessage(strPayload, true, "", "", 6000);
    if (nId < 0)
        return;
    pZol->SendMessage(nDidOzeMessage, WPARAM(nCode), LPARAM(nId));
    if (bToFront)
        pZol->SetForegroundWindow();
    if (pDoc != nullptr && pDoc->m_pAutoDesign != nullptr)
        pDoc->m_pAutoDesign->m_bOwnStepSent = false;
    if (m_pAutoNew != nullptr)
        m_pAutoNew->m_bOwnStepSent = false;
}

CWnd* pGetZolWnd(CKapDoc*, int, int, int)
{
    // This program does not start or look up the design program for a
    // design command, so such commands reach no window.
    return nullptr;
}
