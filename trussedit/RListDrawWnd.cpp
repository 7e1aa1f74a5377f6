/*
 * Choosing a truss reads its span and pitch once into strings, and painting works from those
 * strings, so a repaint does not read the profile entries again. The picture is drawn last, after
 * the texts, inside a margin.
 */
#include "trussedit/RListDrawWnd.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

#include <cmath>
#include <cstdlib>

namespace kvlistdraw {

constexpr UINT IDS_GEO_SECTION = 64777;
constexpr int nMargin = 5;
constexpr int nTextInset = 6;

} // namespace kvlistdraw

BEGIN_MESSAGE_MAP(CRListDrawWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CRListDrawWnd::vShowTruss(CRTruss* pTruss)
{
    // A null truss, or one whose design state is 0 or less, leaves the previous picture and texts
    // standing.
    if (pTruss != nullptr && pTruss->m_nDesignState > 0) {
        m_picture.vSetTruss(pTruss);
        CString strSection;
        strSection.LoadString(kvlistdraw::IDS_GEO_SECTION);
        const CString strFile = pTruss->GetDesignFileName();
        char sz[81] = {};
        nGetProfileString(strSection, "Span", "", sz, int(sizeof sz), strFile);
        m_strSpan = sz;
        nGetProfileString(strSection, "Pitch", "", sz, int(sizeof sz), strFile);
        m_strPitch = sz;
    }
    // Before the window exists, the new values simply wait for its first paint.
    if (m_hWnd != nullptr)
        Invalidate();
}

void CRListDrawWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CBrush brush(RGB(255, 255, 128));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CFont font;
    vSetControlFont(this, FW_NORMAL, font, -1);
    CFont* pOldFont = font.m_hObject != nullptr ? dc.SelectObject(&font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    if (!m_strPitch.IsEmpty())
        dc.TextOut(kvlistdraw::nTextInset, kvlistdraw::nTextInset, m_strPitch + "\xB0");
    // Rounds to whole millimetres: "7999.6" becomes 8000. Empty text gives 0, so no span is drawn.
    const int nSpan = int(std::floor(std::atof(m_strSpan) + 0.5));
    if (nSpan > 0) {
        CString strSpan;
        strSpan.Format("%d mm", nSpan);
        dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
        dc.TextOut(rc.CenterPoint().x, rc.bottom - kvlistdraw::nTextInset, strSpan);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    }
    CRect rcPicture = rc;
    rcPicture.DeflateRect(kvlistdraw::nMargin, kvlistdraw::nMargin);
    m_picture.vDraw(&dc, rcPicture);
    // The font, brush and pen are destroyed before dc, and GDI objects must not be deleted while
    // selected, so the old ones go back first.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}
