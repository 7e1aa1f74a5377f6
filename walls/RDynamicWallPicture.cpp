/*
 * Draws a schematic wall section in a static control, scaled to the control's size. The owner sets
 * the mode, the support flag and the lengths; on each paint OnPaint first sets the mapping and
 * then draws in logical units. The brushes and the pen are made once in the constructor and
 * reused.
 */
#include "walls/RDynamicWallPicture.h"

#include "platform/win32/ui/WinCtrl.h"

namespace kvdynwallpic
{
constexpr int nExtent = 1000;
constexpr int nLeft = 250;
constexpr int nTop = 350;
constexpr int nWidth = 500;
constexpr int nHeight = 650;
} // namespace kvdynwallpic

// The static control has no run-time class of its own.
IMPLEMENT_DYNCREATE(CRDynamicWallPicture, CWnd)

BEGIN_MESSAGE_MAP(CRDynamicWallPicture, CStatic)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRDynamicWallPicture::CRDynamicWallPicture()
{
    m_brPlate.CreateSolidBrush(RGB(158, 158, 158));
    m_brWall.CreateSolidBrush(RGB(230, 230, 230));
    m_brFirewall.CreateSolidBrush(RGB(255, 0, 0));
    // Width 0 gives a line one pixel wide whatever the mapping scale.
    m_penOutline.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

bool CRDynamicWallPicture::bCreate(CWnd* pFrame)
{
    CWnd* pParent = pFrame != nullptr ? pFrame->GetParent() : nullptr;
    if (pParent == nullptr)
        return false;
    CRect rc;
    pFrame->GetWindowRect(&rc);
    // The picture is a child of the frame's parent, so the rectangle must be in that window's
    // client coordinates.
    pParent->ScreenToClient(&rc);
    rc.DeflateRect(1, 1);
    return Create("", WS_CHILD | WS_VISIBLE, rc, pParent) != FALSE;
}

void CRDynamicWallPicture::vSetMapping(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(2, 2);
    // Clipping is set before the map mode changes, while the rectangle is still read in pixels.
    pDC->IntersectClipRect(&rc);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kvdynwallpic::nExtent, kvdynwallpic::nExtent);
    pDC->SetViewportExt(rc.Width(), rc.Height());
}

void CRDynamicWallPicture::vBox(CDC* pDC, CBrush& brush, int x, int y, int cx, int cy)
{
    CBrush* pOld = pDC->SelectObject(&brush);
    // GDI leaves out the right and bottom edge of a rectangle, hence the added 1.
    pDC->Rectangle(x, y, x + cx + 1, y + cy + 1);
    pDC->SelectObject(pOld);
}

void CRDynamicWallPicture::vDrawSection(CDC* pDC)
{
    using namespace kvdynwallpic;
    const int g0 = m_anLength[LEN_GAP0], t0 = m_anLength[LEN_LAYER0];
    const int d = m_anLength[LEN_PLATE];
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    switch (m_nMode)
    {
    case MODE_OUTER:
    case MODE_INNER:
        vBox(pDC, m_brPlate, nLeft + g0, nTop - d, t0, d);
        vBox(pDC, m_brWall, nLeft, nTop, nWidth, nHeight);
        break;
    case MODE_FIREWALL:
        vBox(pDC, m_brFirewall, nLeft, nTop - d, nWidth, d + nHeight);
        break;
    case MODE_OUTER_CAVITY:
    case MODE_INNER_CAVITY:
    {
        vBox(pDC, m_brPlate, nLeft + g0, nTop - d, t0, d);
        vBox(pDC, m_brWall, nLeft, nTop, g0 + t0, nHeight);
        // With gap 40, layer 120 and cavity 50 the second layer starts at 210 and is 500 - 210 =
        // 290 wide.
        const int e = g0 + t0 + m_anLength[LEN_CAVITY];
        vBox(pDC, m_brWall, nLeft + e, nTop, nWidth - e, nHeight);
        if (m_bSupport)
            vBox(pDC, m_brPlate, nLeft + e, nTop - d, m_anLength[LEN_LAYER1], d);
        break;
    }
    default:
        break;
    }
    pDC->SelectObject(pOldPen);
}

void CRDynamicWallPicture::OnPaint()
{
    CPaintDC dc(this);
    vSetMapping(&dc);
    vDrawSection(&dc);
}

// The scale depends on the client size, so the whole picture is redrawn.
void CRDynamicWallPicture::OnSize(UINT, int, int) { Invalidate(); }
