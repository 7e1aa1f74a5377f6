// Gable restraint hardware on the plan: brackets sitting on the member and
// the straps and fixings running from it in the restraint direction, each
// with its short product code.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Presets.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <initializer_list>
#include <vector>

namespace kvgablerestraint
{
constexpr int SHOW_GABLE_RESTRAINTS = 76;
constexpr int nRestraintFont = 2;
constexpr UINT IDS_GABLE_RESTRAINT_BRACKET = 61894;
constexpr int nBracketCategory = 5;
// Bottom centre: the texts sit on their anchor, across the symbol.
constexpr UINT nTextAlign = 14;
// Used for fixings and straps; the brackets are filled in black instead.
constexpr COLORREF crHardware = RGB(0x80, 0x80, 0x80);

// Steps d from p in the direction dAngle, given in degrees. The drawing code below passes a
// negative d to step the opposite way.
CGPoint ptAlong(const CGPoint& p, double d, double dAngle) { return ptPolarPnt(p, d, dAngle); }

// The font, colour and background of the hardware texts, restored when it goes.
class CRHardwareText
{
public:
    // Selects everything into the device context up front, so one object serves all the labels of
    // a drawing pass. The angle goes through dFoldAngle first, and only the folded value is used
    // afterwards.
    CRHardwareText(CDC* pDC, CRDrawContext* pContext, double dTextHeight, double dAngle)
        : m_pDC(pDC), m_pContext(pContext), m_dAngle(dFoldAngle(dAngle))
    {
        const CRViewTransform* pTransform = pContext->pGetTransform();
        // The text is half as high as the height passed in, converted to paper size.
        m_H = pTransform != nullptr ? dWorldToPaper(dTextHeight / 2.0, *pTransform) : 0.0;
        if (pTransform != nullptr)
            vCreateDrawFontByIndex(pDC, *pTransform, m_H, m_dAngle, 0, 0, nRestraintFont, m_Font);
        m_pOldFont = pDC->SelectObject(&m_Font);
        m_crOld = pDC->SetTextColor(RGB(0, 0, 0));
        m_nOldBk = pContext->pGetView()->iSetBkMode(pDC, TRANSPARENT);
        m_nOldAlign = pDC->SetTextAlign(nTextAlign);
    }
    // Runs before the members are destroyed, so m_Font is no longer selected in the device context
    // when its own destructor deletes it.
    ~CRHardwareText()
    {
        m_pDC->SetTextAlign(m_nOldAlign);
        m_pContext->pGetView()->iSetBkMode(m_pDC, m_nOldBk);
        m_pDC->SetTextColor(m_crOld);
        m_pDC->SelectObject(m_pOldFont);
    }
    // A copy would put the old state back a second time, so copying is ruled out.
    CRHardwareText(const CRHardwareText&) = delete;
    CRHardwareText& operator=(const CRHardwareText&) = delete;

    double dHeight() const { return m_H; }
    // The folded angle, not the one given to the constructor. Callers offset their anchors by it
    // plus 90 degrees, which keeps the offset square to the text as drawn.
    double dAngle() const { return m_dAngle; }
    void vDraw(const CGPoint& p, const CString& strText) { m_pContext->vText(p, m_H, m_dAngle, strText, -1); }

private:
    CDC* m_pDC;
    CRDrawContext* m_pContext;
    double m_dAngle;
    double m_H = 0.0;
    CFont m_Font;
    CFont* m_pOldFont = nullptr;
    COLORREF m_crOld = 0;
    int m_nOldBk = 0;
    UINT m_nOldAlign = 0;
};

// Brush and pen of one kind of hardware, put back when it goes.
class CRHardwareFill
{
public:
    // Pen and brush share one colour, so the outline merges with the fill. Both are built in the
    // initialiser list, before the body selects them.
    CRHardwareFill(CRDrawContext* pContext, COLORREF cr) : m_pContext(pContext), m_Brush(cr), m_Pen(PS_SOLID, 1, cr)
    {
        m_pOldBrush = pContext->pSelectBrush(&m_Brush);
        m_pOldPen = pContext->pSelectPen(&m_Pen);
    }
    // Deselects the brush and pen while they still exist; the members are destroyed after this
    // body.
    ~CRHardwareFill()
    {
        m_pContext->pSelectBrush(m_pOldBrush);
        m_pContext->pSelectPen(m_pOldPen);
    }
    CRHardwareFill(const CRHardwareFill&) = delete;
    CRHardwareFill& operator=(const CRHardwareFill&) = delete;

private:
    CRDrawContext* m_pContext;
    CBrush m_Brush;
    CPen m_Pen;
    CBrush* m_pOldBrush = nullptr;
    CPen* m_pOldPen = nullptr;
};

// Corners go on in the order given, so callers must list them round the outline, not crosswise.
void vPolygon(CRDrawContext* pContext, std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    pContext->vPolylineAr(a);
}

// The context is tested before it is asked for its view. The view has to exist because
// CRHardwareText uses it unchecked, so each drawing method calls this before creating one.
bool bCanDraw(CDC* pDC, CRDrawContext* pContext)
{
    return pDC != nullptr && pContext != nullptr && pContext->pGetView() != nullptr &&
           pContext->bShow(SHOW_GABLE_RESTRAINTS);
}
} // namespace kvgablerestraint

// A station is a distance along the member from reference point 0: station 0 gives that point
// itself, station 600 the point 600 further on at the truss angle.
CGPoint CRTruss::GetRestraintPnt(double s)
{
    CGPoint B;
    GetReferencePnt(B, 0);
    return ptPolarPnt(B, s, dGetAngle());
}

// Direction in degrees in which the hardware runs off the member: the wall point's angle if there
// is one, otherwise square to the truss. The sum is not normalised, so a truss at 300 gives 390.
double CRTruss::dGetRestraintAngle()
{
    if (m_bHasWallPnt != 0)
        return m_WallPnt.dGetAngle();
    return dGetAngle() + 90.0;
}

// Both results are set to the fallback first, 120 by the member thickness, so every early return
// leaves a usable size. Only the first item of the category is consulted.
void CRTruss::vGetBracketSize(double& dLength, double& dWidth)
{
    dLength = 120.0;
    dWidth = dGetThickness();
    const CRDeckingInventory* pInventory = pGetDeckingInventory();
    std::vector<GUID> aIds;
    if (pInventory == nullptr || pInventory->nGetItemIds(kvgablerestraint::nBracketCategory, aIds) <= 0)
        return;
    // The item is looked up by its text form, as the catalogue names it.
    CString strId;
    GUID guid{};
    const CRInventoryItem* pItem = nullptr;
    // The order matters: strId is filled by the first call and read by the second, which fills the
    // guid the lookup needs.
    if (!bGuidToString(aIds[0], strId) || !bStringToGuid(strId, guid) ||
        !pInventory->bFindItem(kvgablerestraint::nBracketCategory, guid, &pItem) || pItem == nullptr)
        return;
    dWidth = pItem->dWidth;
    dLength = pItem->dLength;
    // One bad dimension discards both. An item 200 long and 0.3 wide gives 120 by the member
    // thickness, not 200 by the thickness.
    if (dLength < 0.5 || dWidth < 0.5)
    {
        dLength = 120.0;
        dWidth = dGetThickness();
    }
}

void CRTruss::vDrawRestraintBrackets(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvgablerestraint;
    if (!bCanDraw(pDC, pContext) || m_aBlockingStations.GetSize() == 0)
        return;
    const double A = dGetAngle();
    double L = 0.0, W = 0.0;
    vGetBracketSize(L, W);
    CRHardwareFill fill(pContext, RGB(0, 0, 0));
    CRHardwareText text(pDC, pContext, m_dMarkHeight, A);
    CString strCode;
    strCode.LoadString(IDS_GABLE_RESTRAINT_BRACKET);
    for (INT_PTR i = 0; i < m_aBlockingStations.GetSize(); ++i)
    {
        const CGPoint Q = GetRestraintPnt(m_aBlockingStations[i]);
        // The rectangle is centred on the station. With A = 0, Q at the origin, L = 120 and W =
        // 40, the corners are (-60,-20), (-60,20), (60,20) and (60,-20).
        const CGPoint c1 = ptAlong(ptAlong(Q, -W / 2.0, A + 90.0), -L / 2.0, A);
        const CGPoint c2 = ptAlong(c1, W, A + 90.0);
        const CGPoint c3 = ptAlong(c2, L, A);
        const CGPoint c4 = ptAlong(c1, L, A);
        vPolygon(pContext, {c1, c2, c3, c4});
        // Half the width reaches the bracket's edge and half the text height adds the gap.
        text.vDraw(ptAlong(Q, text.dHeight() / 2.0 + W / 2.0, text.dAngle() + 90.0), strCode);
    }
}

void CRTruss::vDrawLineFixings(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvgablerestraint;
    const CRFixingPreset* pPreset = pGetFixingPresetC();
    if (!bCanDraw(pDC, pContext) || m_aNoggingStations.GetSize() == 0 || pPreset == nullptr)
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle(), t = dGetThickness();
    const double a = pPreset->dLength1, w = pPreset->dWidth;
    CRHardwareFill fill(pContext, crHardware);
    CRHardwareText text(pDC, pContext, m_dMarkHeight, P);
    for (INT_PTR i = 0; i < m_aNoggingStations.GetSize(); ++i)
    {
        const CGPoint Q = GetRestraintPnt(m_aNoggingStations[i]);
        // Starts on the member's face on the restraint side and runs back across it. With Q at the
        // origin, A = 0, P = 90, t = 40, a = 100 and w = 30, the corners are (-20,20), (-20,-80),
        // (10,-80) and (10,20).
        const CGPoint k0 = ptAlong(ptAlong(Q, t / 2.0, P), -t / 2.0, A);
        const CGPoint k1 = ptAlong(k0, -a, P);
        const CGPoint k2 = ptAlong(k1, w, A);
        const CGPoint k3 = ptAlong(k0, w, A);
        vPolygon(pContext, {k0, k1, k2, k3});
        text.vDraw(ptAlong(Q, text.dHeight() / 2.0 + w, text.dAngle() + 90.0), pPreset->strCode);
    }
}

void CRTruss::vDrawCeilingStraps(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvgablerestraint;
    const CRFixingPreset* pPreset = pGetCeilingStrapPreset();
    if (!bCanDraw(pDC, pContext) || m_aStrapStations.GetSize() == 0 || pPreset == nullptr)
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle(), t = dGetThickness();
    const double a = pPreset->dLength1, b = pPreset->dLength2, w = pPreset->dWidth, T = pPreset->dThickness;
    CRHardwareFill fill(pContext, crHardware);
    CRHardwareText text(pDC, pContext, m_dMarkHeight, P);
    for (INT_PTR i = 0; i < m_aStrapStations.GetSize(); ++i)
    {
        const CGPoint Q = GetRestraintPnt(m_aStrapStations[i]);
        // K is the strap's starting corner, half a thickness from the station in both directions.
        // The first leg is a thin strip, a long and T wide.
        const CGPoint K = ptAlong(ptAlong(Q, t / 2.0, P), t / 2.0, A);
        const CGPoint u1 = ptAlong(K, a, P);
        vPolygon(pContext, {K, u1, ptAlong(u1, T, A), ptAlong(K, T, A)});
        // The second leg starts w before the end of the first, so they overlap, and ends at a + b
        // from K. Its near end is slanted: with K at the origin, A = 0, P = 90, a = 100, b = 60
        // and w = 30, the corners are (0,70), (0,160), (30,160) and (30,100).
        const CGPoint q0 = ptAlong(K, a - w, P);
        const CGPoint q1 = ptAlong(q0, b + w, P);
        const CGPoint q2 = ptAlong(q1, w, A);
        const CGPoint q3 = ptAlong(ptAlong(q0, w, A), w, P);
        vPolygon(pContext, {q0, q1, q2, q3});
        text.vDraw(ptAlong(q0, text.dHeight() / 2.0 + w, text.dAngle() + 90.0), pPreset->strCode);
    }
}

void CRTruss::vDrawPointFixings(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvgablerestraint;
    const CRFixingPreset* pPreset = pGetFixingPresetA();
    if (!bCanDraw(pDC, pContext) || m_aBracePnts.GetSize() == 0 || pPreset == nullptr)
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle();
    const double b = pPreset->dLength2, w = pPreset->dWidth;
    CRHardwareFill fill(pContext, crHardware);
    CRHardwareText text(pDC, pContext, m_dMarkHeight, P);
    for (INT_PTR i = 0; i < m_aBracePnts.GetSize(); ++i)
    {
        // These are stored as points, not stations, so GetRestraintPnt is not needed.
        const CGPoint r0 = m_aBracePnts[i];
        const CGPoint r1 = ptAlong(r0, b, P);
        const CGPoint r2 = ptAlong(r1, w, A);
        const CGPoint r3 = ptAlong(r0, w, A);
        vPolygon(pContext, {r0, r1, r2, r3});
        // The full width is added, not half as for brackets, because the rectangle lies wholly to
        // one side of the line from r0 to r1.
        text.vDraw(ptAlong(r0.GetMid(r1), text.dHeight() / 2.0 + w, text.dAngle() + 90.0), pPreset->strCode);
    }
}

// Brackets need only blocking stations. The other hardware also needs a wall point, and is left
// out when there are no blocking stations, even if its own arrays have entries.
void CRTruss::vDrawGableRestraints(CDC* pDC, CRDrawContext* pContext)
{
    vDrawRestraintBrackets(pDC, pContext);
    if (m_aBlockingStations.GetSize() == 0 || m_bHasWallPnt == 0)
        return;
    vDrawLineFixings(pDC, pContext);
    vDrawCeilingStraps(pDC, pContext);
    vDrawPointFixings(pDC, pContext);
}
