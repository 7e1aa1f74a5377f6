#include "dialogs/TextVariables.h"
#include <cmath>

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "drawing/RText.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/StaticTexts.h"
#include "views/KapView.h"

#include <algorithm>
#include <cstring>

namespace textvars {

// The program-wide placeholder texts, under short names for the routines here.
const char* const& kText1 = g_pszPlaceholderText1;
const char* const& kText2 = g_pszPlaceholderText2;
const char* const& kText3 = g_pszPlaceholderText3;
const char* const& kText4 = g_pszPlaceholderText4;
const char* const& kJobNumber = g_pszPlaceholderJobNumber;
const char* const& kCassette = g_pszPlaceholderCassetteNumber;
const char* const& kCallOff = g_pszPlaceholderCallOff;

bool bContains(const CString& str, const char* pszVar) { return str.Find(pszVar) >= 0; }

// A job text a variable set may replace with a value of its own.
void vReplaceOverridable(CKapDoc* pDoc, CString& str, const char* pszVar, int nJobText)
{
    if (!bContains(str, pszVar))
        return;
    CString strValue = pDoc->strGetJobText(nJobText);
    CString strPair;
    if (!pDoc->m_strVariableSet.IsEmpty() && pDoc->bGetTextPair(pszVar, strPair))
        strValue = strPair;
    str.Replace(pszVar, strValue);
}

} // namespace textvars

CString strReplaceTextVariables(CKapDoc* pDoc, const CString& strText)
{
    using namespace textvars;
    if (pDoc == nullptr)
        return CString();
    CString str = strText;
    vReplaceOverridable(pDoc, str, kText1, 0);
    str.Replace(kText2, pDoc->strGetJobText(1));
    vReplaceOverridable(pDoc, str, kText3, 2);
    str.Replace(kText4, pDoc->strGetJobText(3));
    str.Replace(kJobNumber, pDoc->strGetJobText(4));
    if (bContains(str, kCassette)) {
        CKapView* pView = pGetActiveKapView();
        if (pView == nullptr)
            return str;
        if (const CRCassette* pCassette = pView->pGetCassette())
            str.Replace(kCassette, pCassette->strGetName());
    }
    if (bContains(str, kCallOff) && !pDoc->m_strVariableSet.IsEmpty()) {
        CString strValue;
        pDoc->bGetTextPair(kCallOff, strValue);
        str.Replace(kCallOff, strValue);
    }
    return str;
}

bool bHasTextVariables(const CString& strText)
{
    using namespace textvars;
    for (const char* psz : {kText1, kText2, kText3, kText4, kJobNumber, kCassette, kCallOff})
        if (bContains(strText, psz))
            return true;
    return false;
}

void vGetOverridableVariables(const CString& strText, CStringArray& arOut)
{
    using namespace textvars;
    arOut.RemoveAll();
    for (const char* psz : {kText1, kText3, kCallOff})
        if (bContains(strText, psz))
            arOut.Add(psz);
}

namespace textvars {
int CALLBACK nTakeCharSet(const LOGFONT* pFont, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<int*>(lParam) = pFont->lfCharSet;
    return 0;
}
} // namespace textvars

int nGetFontCharSet(const CString& strFace)
{
    if (strFace.GetLength() > 31)
        return 0;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    strncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);
    int nCharSet = 0;
    EnumFontFamiliesEx(nullptr, &lf, textvars::nTakeCharSet, (LPARAM)&nCharSet, 0);
    return nCharSet;
}

namespace textvars {
// The view's client area in logical units, as a device context prepared for
// the view gives it, with all that decides it: the window, its size, its
// scroll position and its mapping.
struct SLogicalClient
{
    HWND hWnd = nullptr;
    CRect rcClient;
    CPoint ptScroll;
    int nMapMode = 0;
    CSize szTotalLog, szTotalDev;
    BOOL bCenter = FALSE;
    CRect rcLogical;

    bool bSameView(const SLogicalClient& o) const
    {
        return hWnd == o.hWnd && rcClient == o.rcClient && ptScroll == o.ptScroll && nMapMode == o.nMapMode
               && szTotalLog == o.szTotalLog && szTotalDev == o.szTotalDev && bCenter == o.bCenter;
    }
};
} // namespace textvars

// The client area is mapped through the view's own prepared device context,
// not through the one being drawn on: a printer, cache or bounding-box
// context has device units that are no pixels of the view's client area.
double dWorldToPixels(CDC*, CKapView* pView, double dLength)
{
    if (pView == nullptr)
        return 0.0;
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // Preparing a device context costs far more than the rest, and a plan
    // asks for every text it draws: the logical client area is kept until
    // the window, its size, scroll position or mapping changes.
    thread_local textvars::SLogicalClient s_last;
    textvars::SLogicalClient now;
    now.hWnd = pView->GetSafeHwnd();
    now.rcClient = rcClient;
    now.ptScroll = pView->GetDeviceScrollPosition();
    now.nMapMode = pView->m_nMapMode;
    now.szTotalLog = pView->m_totalLog;
    now.szTotalDev = pView->m_totalDev;
    now.bCenter = pView->m_bCenter;
    if (now.hWnd == nullptr || !now.bSameView(s_last))
    {
        now.rcLogical = pView->rcGetLogicalClient(true);
        s_last = now;
    }
    const CGRect rcWorld = pView->rcDeviceToWorld(s_last.rcLogical);
    const double dWorldWidth = std::fabs(rcWorld.right - rcWorld.left);
    if (dWorldWidth == 0.0)
        return 0.0;
    return rcClient.Width() / dWorldWidth * dLength;
}

int nGetPixelLength(CDC* pDC, CKapView* pView, double dWorldLength)
{
    return (int)dWorldToPixels(pDC, pView, dWorldLength);
}

void vMeasureTextLines(const CString& strText, CDC* pDC, std::vector<double>& arRatios, double& dRatio)
{
    arRatios.clear();
    double dMaxWidth = 0, dSumHeight = 0;
    int nStart = 0;
    for (;;) {
        const int nBreak = strText.Find("\r\n", nStart);
        const CString strLine = nBreak < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nBreak - nStart);
        const CSize size = pDC->GetTextExtent(strLine);
        arRatios.push_back(size.cy != 0 ? double(size.cx) / size.cy : 0.0);
        dMaxWidth = std::max(dMaxWidth, double(size.cx));
        dSumHeight += size.cy;
        if (nBreak < 0)
            break;
        nStart = nBreak + 2;
    }
    dRatio = dSumHeight != 0 ? dMaxWidth / dSumHeight : 0.0;
}

void vMeasureRichTextLines(const std::vector<std::vector<CString>>& arLines, CDC* pDC,
                           std::vector<std::vector<CSize>>& arSizes, double& dRatio)
{
    arSizes.clear();
    double dMaxWidth = 0, dSumHeight = 0;
    for (const std::vector<CString>& arRuns : arLines) {
        std::vector<CSize> arLine;
        double dWidth = 0, dHeight = 0;
        for (const CString& strRun : arRuns) {
            const CSize size = pDC->GetTextExtent(strRun);
            arLine.push_back(size);
            dWidth += size.cx;
            dHeight = std::max(dHeight, double(size.cy));
        }
        arSizes.push_back(arLine);
        dMaxWidth = std::max(dMaxWidth, dWidth);
        dSumHeight += dHeight;
    }
    dRatio = dSumHeight != 0 ? dMaxWidth / dSumHeight : 0.0;
}

void vSetTextHAlign(CRText* pText, int nCode)
{
    pText->nHorzAlign = nCode == 0 ? CRText::ALIGN_CENTRE : nCode == 2 ? CRText::ALIGN_RIGHT : CRText::ALIGN_LEFT;
}

void vSetTextVAlign(CRText* pText, int nCode)
{
    pText->nVertAlign = nCode == 0 ? CRText::VALIGN_TOP : nCode == 2 ? CRText::VALIGN_BASELINE : CRText::VALIGN_BOTTOM;
}
