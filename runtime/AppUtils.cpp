#include "runtime/AppUtils.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/RObject.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <cstring>

namespace kvapputils {

const int anReportIds[CRApprovedReportTable::nReports] = {32879, 32934, 902, 32994, 33061};

CString strRegistryKey(LPCTSTR lpszSubKey) { return CString("Software\\Qel\\") + (lpszSubKey ? lpszSubKey : ""); }

} // namespace kvapputils

using namespace kvapputils;

CRApprovedReportTable::CRApprovedReportTable() = default;

void CRApprovedReportTable::vFill()
{
    for (int i = 0; i < nReports; ++i)
    {
        CRApprovedReport& report = m_aReports[i];
        report.m_nId = anReportIds[i];
        if (!report.m_strName.LoadString(UINT(report.m_nId)))
            report.m_strName.Format("ApprovedReport%d", i);
        report.m_bApproved = bIsReportApproved(report.m_nId);
    }
}

bool CRApprovedReportTable::bFindByName(const CString& strName, CRApprovedReport& report) const
{
    for (const CRApprovedReport& entry : m_aReports)
    {
        if (entry.m_strName.CompareNoCase(strName) == 0)
        {
            report = entry;
            return true;
        }
    }
    return false;
}

bool CRApprovedReportTable::bFindById(int nId, CRApprovedReport& report) const
{
    for (const CRApprovedReport& entry : m_aReports)
    {
        if (entry.m_nId == nId)
        {
            report = entry;
            return true;
        }
    }
    return false;
}

bool CRApprovedReportTable::bIsUnapproved(const CRApprovedReport& report)
{
    return report.m_nId != 0 && !report.m_strName.IsEmpty() && !report.m_bApproved;
}

bool CRApprovedReportTable::bIsUnapproved(const CString& strName) const
{
    CRApprovedReport report;
    return bFindByName(strName, report) && bIsUnapproved(report);
}

bool CRApprovedReportTable::bIsUnapproved(int nId) const
{
    CRApprovedReport report;
    return bFindById(nId, report) && bIsUnapproved(report);
}

CRApprovedReportTable& GetApprovedReports()
{
    // A function-local static: its first construction is thread-safe.
    static CRApprovedReportTable* s_pTable = [] {
        auto* pTable = new CRApprovedReportTable;
        pTable->vFill();
        return pTable;
    }();
    return *s_pTable;
}

bool bIsReportApproved(int) { return false; }

bool bExtractKitId(CStringArray& arWords, CString& strKitId)
{
    strKitId.Empty();
    for (INT_PTR i = 0; i < arWords.GetSize(); ++i)
    {
        const CString& strWord = arWords[i];
        if (strWord.GetLength() > 6 && strWord.Left(6) == "kitID=")
        {
            strKitId = strWord.Mid(6);
            arWords.RemoveAt(i);
            break;
        }
    }
    return !strKitId.IsEmpty();
}

void vSetActiveDocKitId(const CString& strKitId)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetKitId(strKitId);
}

CString strLoadStringPart(UINT nID, int nPart)
{
    CString strText;
    if (!strText.LoadString(nID) || nPart < 0)
        return CString();
    // The text as a 512-character buffer holds it.
    strText = strText.Left(511);
    int nStart = 0;
    for (int i = 0; i < nPart; ++i)
    {
        int nAt = strText.Find('\n', nStart);
        if (nAt < 0)
            return CString();
        nStart = nAt + 1;
    }
    int nEnd = strText.Find('\n', nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}

bool bWriteRegistryString(LPCTSTR lpszSubKey, LPCTSTR lpszName, LPCTSTR lpszValue)
{
    const CString strKey = strRegistryKey(lpszSubKey);
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS
        && RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey,
                          nullptr)
               != ERROR_SUCCESS)
        return false;
    const char* pszValue = lpszValue ? lpszValue : "";
    LONG nResult = RegSetValueEx(hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                                 DWORD(std::strlen(pszValue) + 1));
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}

CString strReadRegistryString(LPCTSTR lpszSubKey, LPCTSTR lpszName)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, strRegistryKey(lpszSubKey), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    char szBuffer[100] = {};
    DWORD nSize = sizeof(szBuffer);
    DWORD nType = 0;
    LONG nResult = RegQueryValueEx(hKey, lpszName, nullptr, &nType, reinterpret_cast<BYTE*>(szBuffer), &nSize);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS)
        return CString();
    return CString(szBuffer, int(strnlen(szBuffer, sizeof(szBuffer))));
}

int nGetActiveFrameLayer()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pMain)
        return 0;
    auto* pChild = dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive());
    return pChild ? pChild->m_nCurLayer : 0;
}

CKapChildFrame* pGetActiveKapFrame()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

int nProjectFileHook(LPCTSTR, int, int, int) { return 0; }

bool bGetNearestExtentCorner(const CObArray& arObjects, const CGPoint& ptRef, CGPoint& ptNearest,
                             double& dDistance, double* pdMinX, double* pdMinY, double* pdMaxX, double* pdMaxY)
{
    if (arObjects.GetSize() == 0)
        return false;
    bool bFound = false;
    bool bExtremesSet = false;
    for (INT_PTR i = 0; i < arObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(arObjects[i]);
        if (!pObject)
            continue;
        CRExtent extent;
        pObject->vUpdateExtents(extent);
        if (!extent.m_xMin.bIsSet() || !extent.m_yMin.bIsSet())
            continue;
        const double dMinX = extent.m_xMin.GetValue(), dMinY = extent.m_yMin.GetValue();
        const double dMaxX = extent.m_xMax.GetValue(), dMaxY = extent.m_yMax.GetValue();
        auto Take = [bExtremesSet](double* pd, double d, bool bSmaller) {
            if (pd && (!bExtremesSet || (bSmaller ? d < *pd : d > *pd)))
                *pd = d;
        };
        Take(pdMinX, dMinX, true);
        Take(pdMinY, dMinY, true);
        Take(pdMaxX, dMaxX, false);
        Take(pdMaxY, dMaxY, false);
        bExtremesSet = true;
        for (const CGPoint& ptCorner : {CGPoint(dMinX, dMinY, 0), CGPoint(dMaxX, dMaxY, 0)})
        {
            const double d = ptRef.dDist(ptCorner);
            if (!bFound || d < dDistance)
            {
                ptNearest = ptCorner;
                dDistance = d;
                bFound = true;
            }
        }
    }
    return bFound;
}

bool bGetObjectsExtent(const CObArray& arObjects, CGMinValue<double, CGPoint>& xMin,
                       CGMaxValue<double, CGPoint>& xMax, CGMinValue<double, CGPoint>& yMin,
                       CGMaxValue<double, CGPoint>& yMax)
{
    if (arObjects.GetSize() == 0)
        return false;
    CRExtent extent;
    for (INT_PTR i = 0; i < arObjects.GetSize(); ++i)
    {
        if (auto* pObject = dynamic_cast<CRObject*>(arObjects[i]))
            pObject->vUpdateExtents(extent);
    }
    xMin = extent.m_xMin;
    xMax = extent.m_xMax;
    yMin = extent.m_yMin;
    yMax = extent.m_yMax;
    return extent.m_xMin.bIsSet() && extent.m_yMin.bIsSet();
}

void vSwapPnts(CGPoint& p1, CGPoint& p2)
{
    CGPoint ptTemp = p1;
    p1 = p2;
    p2 = ptTemp;
}

namespace
{
HHOOK g_hGridWheelHook = nullptr;
}

void vSetGridWheelHook(bool bInstall)
{
    if (bInstall)
    {
        if (g_hGridWheelHook == nullptr)
            g_hGridWheelHook = SetWindowsHookEx(WH_GETMESSAGE, GridWheelHookProc, nullptr, GetCurrentThreadId());
    }
    else if (g_hGridWheelHook != nullptr)
    {
        UnhookWindowsHookEx(g_hGridWheelHook);
        g_hGridWheelHook = nullptr;
    }
}

LRESULT GridWheelHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && pMsg != nullptr && pMsg->message == WM_MOUSEWHEEL)
    {
        char szClass[256] = {};
        ::GetClassName(pMsg->hwnd, szClass, 255);
        if (CString(szClass).CompareNoCase("va32Spread25") == 0)
        {
            const WPARAM nCode = SHORT(HIWORD(pMsg->wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN;
            for (int i = 0; i < 3; ++i)
                ::PostMessage(pMsg->hwnd, WM_VSCROLL, nCode, 0);
            return 1;
        }
    }
    return CallNextHookEx(g_hGridWheelHook, nCode, wParam, lParam);
}
