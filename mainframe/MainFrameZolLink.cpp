// Commands to the truss design program: the text goes into the message area
// the programs of the family share, its id with the command message.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "trussedit/RDesignLinks.h"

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

// The names of the notices the design program sends back, for traces.
struct CRZolCommandName
{
    UINT nCode;
    const char* pszName;
};
const CRZolCommandName aZolCommandNames[] = {
    {100, "$ZOL_CMD_SAVE"},
    {103, "$ZOL_CMD_TOGGLE"},
    {104, "$ZOL_CMD_RAISE"},
    {105, "$ZOL_CMD_UPD_TRANS"},
    {106, "$ZOL_CMD_SAVE2"},
    {107, "$ZOL_CMD_PRV"},
    {108, "$ZOL_CMD_NXT"},
    {109, "$ZOL_CMD_LAST"},
    {110, "$ZOL_CMD_AUTOFIT_DONE"},
    {111, "$ZOL_CMD_SAVE_DIM"},
    {112, "$ZOL_CMD_DIM_DONE"},
    {113, "$ZOL_CMD_KAP_FOCUS"},
    {114, "$ZOL_CMD_RUN_BATCH"},
    {115, "$ZOL_CMD_RAISE_AUTOFIT"},
    {116, "$ZOL_CMD_RAISE_AUTOFIT_SIZE"},
    {117, "$ZOL_CMD_DIM_QUIT"},
    {118, "$ZOL_CMD_OPEN"},
    {119, "$ZOL_CMD_CUTBILL_NEXT_GRP"},
    {120, "$ZOL_CMD_CUTBILL_NEXT_PROJ"},
    {121, "$ZOL_CMD_RELOAD_SIGN"},
    {122, "$ZOL_CMD_TIMECASE"},
    {123, "$ZOL_CMD_PRINTING_NEXT"},
    {124, "$ZOL_CMD_CNC_TEST_DONE"},
    {125, "$ZOL_CMD_MAIL_QUEUE"},
    {126, "$ZOL_CMD_PRINTPROD_DONE"},
    {129, "$ZOL_CMD_UPDATE_DXF"},
    {130, "$ZOL_CMD_TRUSS_GEO_CHANGED"},
    {131, "$ZOL_CMD_CONTINUE_DESIGN"},
    {132, "$ZOL_CMD_UPDATE_ROVING_POS"},
    {133, "$ZOL_CMD_GEO_CHANGED_DESIGN"},
    {134, "$ZOL_CMD_TRUSS_READY"},
};
constexpr int nCodeBatchState = 40;
} // namespace kvzollink

CString strGetZolCommandName(LPCTSTR pszFormat, UINT nCode)
{
    CString strName;
    if (nCode != 0)
    {
        strName.Format("%d", int(nCode));
        for (const kvzollink::CRZolCommandName& entry : kvzollink::aZolCommandNames)
            if (entry.nCode == nCode)
                strName = entry.pszName;
    }
    CString strText = pszFormat != nullptr ? CString(pszFormat) : CString();
    strText.Replace("%s", strName);
    return strText;
}

void CMainFrame::vSendBatchState(int nState)
{
    // The state itself is the second parameter: no text goes with it.
    if (CWnd* pZol = pGetZolWnd(pGetActiveDoc(), 0, 0, 1))
        pZol->SendMessage(nDidOzeMessage, WPARAM(kvzollink::nCodeBatchState), LPARAM(nState));
}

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
    // A design run takes the pending design files along: they are sent.
    if (pDoc != nullptr && (nCode == 5 || nCode == 28 || nCode == 59 || nCode == 60))
        if (CRDesignLinks* pLinks = pDoc->pGetDesignLinks())
            pLinks->vClearSplitMarks();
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

CWnd* pGetZolWndForStart(CKapDoc* pDoc, int nFlag) { return pGetZolWnd(pDoc, nFlag, 0, 0); }
