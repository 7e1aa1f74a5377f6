#include "drawing/RImageRect.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cstdint>

IMPLEMENT_SERIAL(CRImageRect, CRRectangle, 1)

namespace kvimagerect
{
constexpr short nFormatImage = 364;
constexpr short nFormatViewMask = 468;
constexpr short nThickness = 3;
constexpr int nBorderColourIndex = 21;
constexpr short nCacheType = 25;
constexpr int nModeSelected = 1;
constexpr int nModeErased = 3;
constexpr UINT nIdsTitle = 65484;
constexpr UINT nIdsFilter = 65485;
constexpr const char* pszSection = "Images";
} // namespace kvimagerect

CRImageRect::CRImageRect() { m_nThickness = kvimagerect::nThickness; }

CRImageRect::CRImageRect(const CRImageRect& src) : CRRectangle(src)
{
    if (src.m_Image.bIsLoaded())
        m_Image.vCopyFrom(src.m_Image.m_nImage);
    else
        m_Image.m_bLoaded = 0;
    m_Image.m_bStretch = src.m_Image.m_bStretch;
    m_Image.m_bNoCentre = src.m_Image.m_bNoCentre;
}

CRImageRect::CRImageRect(const CGPoint& p, const CGPoint& q, const CString& strPath) : CRRectangle(p, q)
{
    m_nThickness = kvimagerect::nThickness;
    if (!strPath.IsEmpty())
        bLoadImage(strPath);
    else
        bLoadFromClipboard();
}

void CRImageRect::Serialize(CArchive& ar)
{
    using namespace kvimagerect;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr || pDoc->m_nFormatVersion < nFormatImage)
        return;
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        ar << m_ptCorner << m_vDiagonal;
        m_Image.vSerialize(ar);
        ar << (int32_t)m_nLayer;
        if (nFormat >= nFormatViewMask)
            ar << (int32_t)m_nViewMask;
        return;
    }
    ar >> m_ptCorner >> m_vDiagonal;
    m_Image.vSerialize(ar);
    int32_t nLayer = 0;
    ar >> nLayer;
    m_nLayer = nLayer;
    if (nFormat >= nFormatViewMask)
    {
        int32_t nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
}

CRObject* CRImageRect::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRImageRect(*this); }

void CRImageRect::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvimagerect;
    if (pContext == nullptr || pContext->pGetView() == nullptr)
        return;
    const int nWidth = iGetLineWidth(m_nThickness, (short)nMode);
    const COLORREF crBorder =
        nMode == nModeErased ? RGB(255, 255, 255)
                             : m_BorderColor.crGetEffective(nTypeForOutput(nBorderColourIndex, nMode));
    CPen pen(PS_SOLID, nWidth, crBorder);
    CPen white(PS_SOLID, iGetLineWidth(m_nThickness, (short)nModeSelected), RGB(255, 255, 255));
    if (!pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    pContext->bSetCollectSnap(true);
    pContext->nSetType(nCacheType);
    pContext->pSetObject(this, nMode);

    CBrush fill;
    CBrush* pOldBrush = nullptr;
    if (m_bFilled != 0 && fill.CreateSolidBrush(m_crFill))
        pOldBrush = pContext->pSelectBrush(&fill);
    else
        pOldBrush = pContext->pSelectStockBrush(NULL_BRUSH);

    pContext->bSetCollectSnap(false);
    pContext->pSelectPen(&white);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->vRectangle(m_ptCorner, m_ptCorner + m_vDiagonal, false);
    pContext->bSetCollectSnap(true);
    pContext->iSetLineType(1, 100.0, 100.0, 0.0, false);
    pContext->pSelectPen(&pen);
    if (nMode == nModeErased)
        pContext->bSetCollectSnap(false);

    if (nMode != nModeErased && pContext->pGetTransform() != nullptr)
    {
        const CRViewTransform& transform = *pContext->pGetTransform();
        const POINT a = transform.ptToDevice(m_ptCorner);
        const POINT b = transform.ptToDevice(CGPoint(m_ptCorner.x + m_vDiagonal.x, m_ptCorner.y + m_vDiagonal.y));
        m_Image.vSetRect(a.x, a.y, b.x, b.y);
        m_Image.vDraw(pDC != nullptr ? pDC : pContext->pGetDC(), nMode);
        pContext->pGetView()->vCacheImage(&m_Image, m_ptCorner, m_vDiagonal);
    }

    CGPoint aCorners[4];
    vGetCorners(aCorners);
    pContext->vPolyline(aCorners, 4);
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}

CString strChooseImageFile()
{
    using namespace kvimagerect;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strStart;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        const CString strDocPath = pDoc->GetPathName();
        strStart = strDocPath.Left(strDocPath.ReverseFind('\\') + 1);
    }
    strStart = strGetProfileString(pszSection, "PrevPath", strStart, strIni);
    // The last picture's full path is kept; the dialog starts in its folder.
    if (!strStart.IsEmpty() && strStart[strStart.GetLength() - 1] != '\\')
        strStart = strStart.Left(strStart.ReverseFind('\\') + 1);
    CString strTitle, strFilter;
    strTitle.LoadString(nIdsTitle);
    strFilter.LoadString(nIdsFilter);
    CFileDialogEx dlg(-1, TRUE, "*.jpg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter, AfxGetMainWnd());
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = strStart;
    dlg.m_ofn.nFilterIndex = DWORD(iGetProfileInt(pszSection, "PrevFilter", 1, strIni));
    if (dlg.DoModal() != IDOK)
        return CString();
    const CString strPath = dlg.GetPathName();
    bWriteProfileString(pszSection, "PrevPath", strPath, strIni);
    CString strIndex;
    strIndex.Format("%d", int(dlg.m_ofn.nFilterIndex));
    bWriteProfileString(pszSection, "PrevFilter", strIndex, strIni);
    return strPath;
}
