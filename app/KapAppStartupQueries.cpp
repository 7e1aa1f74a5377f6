// What the application object answers about its settings, documents and
// windows once it has started.
#include "app/KapApp.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxView.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <algorithm>
#include <vector>

namespace kvappqueries
{
const char* const g_apsz3DSelectionModes[] = {"Normal", "Isolated", "Truss"};

// The INI key of the truss design program: the application INI first, then
// the setup INI with the program's default name.
CString strStelmarkKey(const char* pszKey, CKapApp::EIniName eDefault, const char* pszDefault, BOOL bResolve)
{
    return strHeldSettingsAnswer("stelmark", CString(pszKey) + (bResolve ? "\1resolved" : ""), [&] {
        CString strName = strGetProfileString("STELMARK", pszKey, "", CKapApp::strGetIniPath(TRUE));
        if (strName.IsEmpty())
        {
            const CKapApp* pApp = pGetKapApp();
            const CString strDefault = pApp ? pApp->strGetIniName(eDefault) : CString(pszDefault);
            strName = strGetProfileString("STELMARK", pszKey, strDefault, CKapApp::strGetSettingsIni());
            if (strName.IsEmpty())
                strName = strDefault;
        }
        return strGetSettingsFile(strName, bResolve);
    });
}

// Every document template the application knows: the registered ones and
// the 3D window's, which the framework does not list.
std::vector<CDocTemplate*> aTemplates(const CKapApp& app)
{
    std::vector<CDocTemplate*> aResult;
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;)
        aResult.push_back(app.GetNextDocTemplate(pos));
    if (app.m_p3DTemplate)
        aResult.push_back(app.m_p3DTemplate);
    return aResult;
}
} // namespace kvappqueries

CString CKapApp::strGetStelmarkIniPath(BOOL bResolve)
{
    return kvappqueries::strStelmarkKey("INI", INI_ZOL, "STELMARK.INI", bResolve);
}

CString CKapApp::strGetStelmarkSetupIniPath(BOOL bResolve)
{
    return kvappqueries::strStelmarkKey("SetupINI", INI_ZOL_SETUP, "ZolSetup.ini", bResolve);
}

void CKapApp::vParse3DSelectionMode(const CString& strText)
{
    if (strText.CompareNoCase("Normal") == 0)
        m_n3DSelectionMode = 0;
    else if (strText.CompareNoCase("Isolated") == 0)
        m_n3DSelectionMode = 1;
    else
        m_n3DSelectionMode = 2;
}

CString CKapApp::str3DSelectionMode() const
{
    return kvappqueries::g_apsz3DSelectionModes[std::clamp(m_n3DSelectionMode, 0, 2)];
}

void CKapApp::vSet3DSelectionMode(int nMode)
{
    m_n3DSelectionMode = nMode;
    bWriteProfileString("3D", "Selection", str3DSelectionMode(), strGetIniPath(TRUE));
}

void CKapApp::vGetOpenDocuments(CObList& lstDocuments) const
{
    lstDocuments.RemoveAll();
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc;)
            if (CKapDoc* pDoc = dynamic_cast<CKapDoc*>(pTemplate->GetNextDoc(posDoc)))
                lstDocuments.AddTail(pDoc);
    }
}

void CKapApp::vGetChildFrames(CObArray& arFrames) const
{
    std::vector<CObject*> aFound;
    for (CDocTemplate* pTemplate : kvappqueries::aTemplates(*this))
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc;)
        {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            for (POSITION posView = pDoc->GetFirstViewPosition(); posView;)
            {
                CView* pView = pDoc->GetNextView(posView);
                CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
                if (pFrame && pFrame != m_pMainWnd && std::find(aFound.begin(), aFound.end(), pFrame) == aFound.end())
                    aFound.push_back(pFrame);
            }
        }
    for (CObject* pFrame : aFound)
        arFrames.Add(pFrame);
}

CDocument* CKapApp::pFindOpenDocument(LPCTSTR lpszPath) const
{
    for (CDocTemplate* pTemplate : kvappqueries::aTemplates(*this))
    {
        CDocument* pDoc = nullptr;
        if (pTemplate->MatchDocType(lpszPath, pDoc) == CDocTemplate::yesAlreadyOpen && pDoc)
            return pDoc;
    }
    return nullptr;
}

CKapDoc* CKapApp::pFindOpenCachedCopy(const CString& strSource) const
{
    if (strSource.IsEmpty())
        return nullptr;
    for (CDocTemplate* pTemplate : kvappqueries::aTemplates(*this))
        for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;)
            if (auto* pDoc = dynamic_cast<CKapDoc*>(pTemplate->GetNextDoc(pos));
                pDoc != nullptr && pDoc->strGetCacheSourceFile().CompareNoCase(strSource) == 0)
                return pDoc;
    return nullptr;
}

bool CKapApp::bGetPrinterOrientation(int& nOrientation, int& nPaperSize)
{
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    if (!GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
        return false;
    const DEVMODE* pDevMode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    if (!pDevMode)
        return false;
    nOrientation = pDevMode->dmOrientation;
    nPaperSize = pDevMode->dmPaperSize;
    GlobalUnlock(pd.hDevMode);
    return true;
}

void CKapApp::vSetPrinterOrientation(int nOrientation, int nPaperSize)
{
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    if (!GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
        return;
    DEVMODE* pDevMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (!pDevMode)
        return;
    pDevMode->dmOrientation = short(nOrientation);
    pDevMode->dmFields |= DM_ORIENTATION;
    if (nPaperSize != -1)
    {
        pDevMode->dmPaperSize = short(nPaperSize);
        pDevMode->dmFields |= DM_PAPERSIZE;
    }
    GlobalUnlock(pd.hDevMode);
}

int CKapApp::nGetOpenGLFatLines() { return iGetProfileInt("Printer", "OpenGLFatLines", 1, strGetIniPath(TRUE)); }

void CKapApp::vSetOpenGLFatLines(int nValue)
{
    CString strValue;
    strValue.Format("%d", nValue);
    bWriteProfileString("Printer", "OpenGLFatLines", strValue, strGetIniPath(TRUE));
}

int CKapApp::nGetOpenGLQuality()
{
    return std::clamp(iGetProfileInt("Printer", "OpenGLQuality", 25, strGetIniPath(TRUE)), 0, 100);
}

void CKapApp::vSetOpenGLQuality(int nValue)
{
    CString strValue;
    strValue.Format("%d", nValue);
    bWriteProfileString("Printer", "OpenGLQuality", strValue, strGetIniPath(TRUE));
}

int nGet3DViewTestMode()
{
    const CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame && pFrame->m_TestFlags.nGet(47) ? 1 : 2;
}

HWND pGetMainWndHandle()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : nullptr;
}

void vStripPath(CString& strText)
{
    const int nSlash = std::max(strText.ReverseFind('\\'), strText.ReverseFind('/'));
    if (nSlash >= 0)
        strText = strText.Mid(nSlash + 1);
}

void vRemoveExtension(CString& strText)
{
    const int nDot = strText.ReverseFind('.');
    const int nSlash = strText.ReverseFind('\\');
    if (nDot > nSlash)
        strText = strText.Left(nDot);
}
