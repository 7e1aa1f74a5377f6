/*
 * Passes the drawing calls on to the wrapped device context, or answers a neutral value when there
 * is none. Pen selection is the one place with logic of its own: a pen of the invisible width is
 * swapped for a no-pen one that this object owns until it is destroyed. The device context itself
 * is not owned and has to outlive the object's use.
 */
#include "views/RDC.h"

#include <memory>
#include <vector>

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMetaFile.h"

struct CRDC::InvisiblePens
{
    std::vector<std::unique_ptr<CPen>> aPens;
};

// A null device casts to null and so counts as no metafile.
CRDC::CRDC(CDC* pDC) : m_pDC(pDC), m_bMetaFile(dynamic_cast<CMetaFileDC*>(pDC) != nullptr) {}

CRDC::~CRDC() { delete m_pInvisiblePens; }

int CRDC::Polygon(const POINT* pPoints, int nCount)
{
    return m_pDC != nullptr ? m_pDC->Polygon(pPoints, nCount) : 0;
}

CPoint CRDC::MoveTo(int x, int y)
{
    return m_pDC != nullptr ? m_pDC->MoveTo(x, y) : CPoint(x, y);
}

int CRDC::LineTo(int x, int y) { return m_pDC != nullptr ? m_pDC->LineTo(x, y) : 0; }

int CRDC::Ellipse(int nLeft, int nTop, int nRight, int nBottom)
{
    return m_pDC != nullptr ? m_pDC->Ellipse(nLeft, nTop, nRight, nBottom) : 0;
}

int CRDC::Rectangle(int nLeft, int nTop, int nRight, int nBottom)
{
    return m_pDC != nullptr ? m_pDC->Rectangle(nLeft, nTop, nRight, nBottom) : 0;
}

int CRDC::TextOut(int x, int y, const CString& str)
{
    return m_pDC != nullptr ? m_pDC->TextOut(x, y, str) : 0;
}

int CRDC::Arc(int nLeft, int nTop, int nRight, int nBottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (m_pDC == nullptr)
        return 0;
    return m_pDC->Arc(nLeft, nTop, nRight, nBottom, xStart, yStart, xEnd, yEnd);
}

int CRDC::ArcInRect(const RECT* pRect, int xStart, int yStart, int xEnd, int yEnd)
{
    if (m_pDC == nullptr || pRect == nullptr)
        return 0;
    return m_pDC->Arc(pRect->left, pRect->top, pRect->right, pRect->bottom, xStart, yStart, xEnd, yEnd);
}

CPen* CRDC::pSelectPen(CPen* pPen, const LOGPEN* pLook, bool bAnswerOld)
{
    if (m_pDC == nullptr || pPen == nullptr)
        return nullptr;
    LOGPEN lp {};
    if (pLook != nullptr)
        lp = *pLook;
    // The width comes from pLook if given, which spares the query; otherwise GetObject fills lp.
    // If neither describes the pen, lp is not examined and the pen is selected as it is.
    if ((pLook != nullptr || pPen->GetObject(sizeof(LOGPEN), &lp) != 0) && lp.lopnWidth.x == INVISIBLE_PEN_WIDTH)
    {
        auto pNoPen = std::make_unique<CPen>();
        lp.lopnStyle = PS_NULL;
        // Should the no-pen not be created, control falls through to selecting the pen itself.
        if (pNoPen->CreatePenIndirect(&lp))
        {
            if (m_pInvisiblePens == nullptr)
                m_pInvisiblePens = new InvisiblePens;
            // Taken before the move, which leaves pNoPen empty.
            CPen* pSelected = pNoPen.get();
            m_pInvisiblePens->aPens.push_back(std::move(pNoPen));
            return m_pDC->SelectObject(pSelected);
        }
    }
    // Without the pen before put in a wrapper of its own.
    if (!bAnswerOld)
    {
        m_pDC->SelectObject(pPen->GetSafeHandle());
        return nullptr;
    }
    return m_pDC->SelectObject(pPen);
}

CPen* CRDC::pSelectPenPlain(CPen* pPen)
{
    // Skips the width test, so a pen of the invisible width is selected with that width.
    if (m_pDC == nullptr || pPen == nullptr)
        return nullptr;
    return m_pDC->SelectObject(pPen);
}

CGdiObject* CRDC::pSelectStockObject(int nObject)
{
    return m_pDC != nullptr ? m_pDC->SelectStockObject(nObject) : nullptr;
}

CFont* CRDC::pGetCurrentFont() const { return m_pDC != nullptr ? m_pDC->GetCurrentFont() : nullptr; }

CPen* CRDC::pGetCurrentPen() const { return m_pDC != nullptr ? m_pDC->GetCurrentPen() : nullptr; }

// Without a device the answer is 0, which is black.
COLORREF CRDC::crGetTextColour() const { return m_pDC != nullptr ? m_pDC->GetTextColor() : 0; }

void CRDC::vSetBkMode(int nMode)
{
    if (m_pDC != nullptr)
        m_pDC->SetBkMode(nMode);
}

void CRDC::vSetTextAlign(UINT nAlign)
{
    if (m_pDC != nullptr)
        m_pDC->SetTextAlign(nAlign);
}

void CRDC::vSetTextColour(COLORREF cr)
{
    if (m_pDC != nullptr)
        m_pDC->SetTextColor(cr);
}
