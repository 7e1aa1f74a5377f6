// The texts and small symbols drawn beside a member's plan symbol: the mark
// with its leader, the load-width rectangle, the view mark, the supports
// and the joints of the design program.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GeomTurns.h"
#include "core/RPointBuffer.h"
#include "designlink/RZolJoint.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "trussdata/RFormats.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cmath>

namespace kvtrussmark
{
enum
{
    SHOW_ALL_MARKS = 46,
    SHOW_SHOW_SUFFIX = 52,
    SHOW_VIEW_MARK_SIZE = 59,
};

constexpr int MODE_MARK_SET = 1;
constexpr int MODE_DXF = 4;
constexpr int MODE_CURRENT = 6;
constexpr int MODE_DRAG = 8;
// Lays the mark out and keeps its corners for the drag feedback; draws
// nothing. No output kind uses the mode (the metafile export draws with 9).
constexpr int MODE_MEASURE = -1;
constexpr int nMarkFont = 2;
constexpr short nSnapMark = 19;
constexpr short nSnapViewMark = 38;
// The offset beyond which a mark gets a leader.
constexpr int nRealLeaderOffset = 109;
constexpr int nFlagShowLength = 37;

bool bIsPost(const CRTruss& truss) { return truss.m_Type.m_nFamily == 5 && truss.m_Type.m_nVariant == 10; }

CGPoint ptTurned(const CGPoint& p, double dAngle) { return SPlaneTurn(dAngle).ptTurned(p); }

CKapDoc* pDocOf(CRDrawContext* pContext)
{
    return pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr;
}

// A mark is laid out along its member and across it, in the directions
// of the texts the pass writes, as SPlaneTurn(dAngle) gives them.
SPlaneTurn turnAt(double dAngle)
{
    static const SPlaneTurn s_none(0.0);
    SPlaneTurn turn = s_none;
    vCosSinDegKept(dAngle, turn.c, turn.s);
    return turn;
}

// Puts back the font a mark found, where it selected one: every mark of
// every pass selects its font, and the device's answer comes unwrapped.
void vPutFont(CDC* pDC, HGDIOBJ hFont)
{
    if (hFont != nullptr)
        pDC->SelectObject(hFont);
}
} // namespace kvtrussmark

// The girder the prefix marks is the return-span girder the general page
// sets, as in every list; the display name is the one rule for both.
CString CRTruss::GetMarkText(CKapDoc* pDoc) const { return strGetDisplayName(pDoc); }

CString CRTruss::GetMarkTextWithPlies(CKapDoc* pDoc) const { return strGetDisplayNameWithPlies(pDoc); }

CGPoint& CRTruss::GetCutSideEndPnt(CGPoint& ptResult, int iEnd, short nSide)
{
    return GetCutSidePnt(ptResult, -1, iEnd, nSide);
}

void CRTruss::vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussmark;
    CKapDoc* pDoc = pDocOf(pContext);
    const CRViewTransform* pTransform = pContext->pGetTransform();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr || pDC == nullptr || pTransform == nullptr || m_dMarkHeight == 0.0)
        return;
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if ((!pFormats->bGetShowFlag(f, v) && !pContext->bShow(SHOW_ALL_MARKS)) ||
        !bVisibleInDCForMask(pContext, m_nMarkViewMask))
        return;
    CGPoint S, E;
    GetCutSideEndPnt(S, 0, 1);
    GetCutSideEndPnt(E, 1, 1);
    const double a = ::dGetAngle(S, E);
    // The line's angle folded, as dGetLineAngle180 gives it.
    const double g = dFoldAngle(a);
    // The text always reads upright: a member pointing down is labelled from its far end.
    if (std::fabs(g - a) > 90.0)
        std::swap(S, E);

    CString strText = GetMarkTextWithPlies(pDoc);
    if (!pContext->bShow(SHOW_SHOW_SUFFIX) && !m_strMark.IsEmpty())
    {
        const int nAt = strText.Find(m_strMark);
        if (nAt >= 0)
            strText = strText.Left(nAt + m_strMark.GetLength());
    }
    if (strText.IsEmpty())
        return;
    if (pDoc->bGetCommonFlag(nFlagShowLength) != 0 && pFormats->bGetShowLength(f, v))
    {
        CString strWithLength;
        strWithLength.Format("%s (%d)", (LPCTSTR)strText, nGetHeightOrSpan());
        strText = strWithLength;
    }

    const double H = dWorldToPaper(1.5 * m_dMarkHeight, *pTransform);
    const double G = dWorldToPaper(0.3 * m_dMarkHeight, *pTransform);
    // Every truss of a house labels itself in the same two fonts or few
    // more: the pass keeps them, and measures the marks of a house's trusses
    // without selecting a font for each.
    const LOGFONT& lfMeasure = pContext->lfDrawFontByIndex(H, 0.0, 0, 0, nMarkFont);
    CFont fontMeasure;
    HGDIOBJ hOldFont = nullptr;
    CSize size;
    if (pContext->bMeasuresUnselected(pDC))
        size = pContext->szTextExtentIn(pDC, lfMeasure, strText);
    else
    {
        hOldFont = pDC->SelectObject(pContext->pKeptFont(lfMeasure, fontMeasure)->GetSafeHandle());
        size = pContext->szTextExtent(pDC, strText);
    }
    const double tw = dDeviceToWorldLength(size.cx, *pTransform);
    const double th = dDeviceToWorldLength(size.cy, *pTransform);
    // A pass that only measures the plan writes no text: the font turned
    // along the truss is for the writing alone.
    const bool bWrites = !pContext->bMeasuresOnly();
    CFont font;
    if (bWrites)
    {
        const HGDIOBJ hBefore =
            pDC->SelectObject(pContext->pKeptDrawFontByIndex(H, g, 0, 0, nMarkFont, font)->GetSafeHandle());
        if (hOldFont == nullptr)
            hOldFont = hBefore;
    }
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldBk = pContext->pGetView()->iSetBkMode(pDC, TRANSPARENT);

    const bool bDxf = nMode == MODE_DXF;
    const SPlaneTurn along = turnAt(g), across = turnAt(g + 90.0), back = turnAt(g - 90.0);
    const double dHalf = (m_Type.m_nFamily == 4 ? m_dLadderSpacing : dGetPlanThickness()) * 0.5;
    CGPoint P = S, O;
    int nHorz = 0, nVert = 0;
    UINT nDxfAlign = TA_LEFT;
    switch (m_nMarkAlign)
    {
    case 0:
        if (m_nMarkSide != 1)
            P = along.ptPolar(P, G);
        else
        {
            P = along.ptPolar(P, -G);
            if (!bDxf)
                O = along.ptPolar(O, -tw);
        }
        // The DXF text stands where the plan's does: from the point along
        // the truss, or up to it when the mark sits on the line.
        nDxfAlign = m_nMarkSide == 1 ? TA_RIGHT : TA_LEFT;
        break;
    case 1:
        nHorz = 1;
        P = S.GetMid(E);
        if (!bDxf)
            O = along.ptPolar(O, -tw / 2.0);
        nDxfAlign = TA_CENTER;
        break;
    case 2:
        nHorz = 2;
        P = E;
        if (m_nMarkSide == 1)
            P = along.ptPolar(P, G);
        else
        {
            P = along.ptPolar(P, -G);
            if (!bDxf)
                O = along.ptPolar(O, -tw);
        }
        nDxfAlign = m_nMarkSide == 1 ? TA_LEFT : TA_RIGHT;
        break;
    default: break;
    }
    switch (m_nMarkSide)
    {
    case 0:
        P = across.ptPolar(P, dHalf);
        O = across.ptPolar(O, th);
        break;
    case 1:
        nVert = 4;
        O = across.ptPolar(O, th / 2.0);
        break;
    case 2:
        nVert = 8;
        P = back.ptPolar(P, m_Type.m_nFamily == 4 ? m_dLadderSpacing : dHalf);
        break;
    default: break;
    }
    pDC->SetTextAlign(bDxf ? nDxfAlign : TA_LEFT);
    if (nMode == MODE_CURRENT || nMode == MODE_DRAG)
        pDC->SetTextColor(RGB(255, 0, 0));

    const CGPoint ptOffset = along.ptTurned(m_MarkOffset);
    const CGPoint R = ptOffset + P + O;
    CGPoint T = ptOffset + P;
    int nAlign = nVert + nHorz;
    if (bDxf)
    {
        T = T + O;
        nAlign = -1;
    }
    if (nMode == MODE_MEASURE)
    {
        m_MarkBox[0] = R;
        m_MarkBox[1] = R + along.ptTurned(CGPoint(tw, 0.0, 0.0));
        m_MarkBox[2] = R + along.ptTurned(CGPoint(tw, -th, 0.0));
        m_MarkBox[3] = R + along.ptTurned(CGPoint(0.0, -th, 0.0));
        m_bMarkBoxValid = 1;
        pContext->pGetView()->iSetBkMode(pDC, nOldBk);
        pDC->SetTextColor(crOld);
        vPutFont(pDC, hOldFont);
        return;
    }
    if (pContext->bIsRealDC() && nMode != MODE_DXF)
    {
        const CGPoint A = back.ptPolar(R, th / 2.0);
        pContext->pGetView()->pointBuffer.vAddPntPair(nSnapMark, this, A, along.ptPolar(A, H));
    }
    if (nMode != MODE_DRAG && m_MarkOffset.dLength2D() > pDoc->dGetCommonReal(nRealLeaderOffset))
        vDrawMarkLeader(pContext, R, tw, th, g);
    if (bWrites)
        pContext->vText(T, H, g, strText, nAlign);
    pContext->pGetView()->iSetBkMode(pDC, nOldBk);
    pDC->SetTextColor(crOld);
    vPutFont(pDC, hOldFont);
}

bool CRTruss::bGetMarkBox(CDC* pDC, CRDrawContext* pContext, CGPoint aBox[4])
{
    m_bMarkBoxValid = 0;
    if (pContext != nullptr && pContext->pGetView() != nullptr)
        vDrawMark(pDC, pContext, kvtrussmark::MODE_MEASURE);
    if (m_bMarkBoxValid == 0)
        return false;
    for (int i = 0; i < 4; ++i)
        aBox[i] = m_MarkBox[i];
    return true;
}

void CRTruss::vDrawMarkLeader(CRDrawContext* pContext, const CGPoint& ptBase, double dWidth, double dHeight,
                              double dAngle)
{
    CPen pen(PS_SOLID, 1, crGetColor(4, false));
    pContext->pSelectPen(&pen);
    const bool bWasCollecting = pContext->bSetCollectSnap(false);
    CGPoint ptAnchor;
    GetMarkLabelPnt(ptAnchor);
    const CGPoint aMiddles[4] = {CGPoint(dWidth / 2.0, 0.0), CGPoint(dWidth, -dHeight / 2.0),
                                 CGPoint(dWidth / 2.0, -dHeight), CGPoint(0.0, -dHeight / 2.0)};
    CGPoint ptNearest;
    double dNearest = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const CGPoint p = ptBase + kvtrussmark::ptTurned(aMiddles[i], dAngle);
        const double d = ptAnchor.dDist(p);
        if (i == 0 || d < dNearest)
        {
            dNearest = d;
            ptNearest = p;
        }
    }
    // The leader stops short of the text so that it does not run into it.
    if (dNearest > 100.0)
        pContext->vLine(ptAnchor, ptPolarPnt(ptNearest, 100.0, ::dGetAngle(ptNearest, ptAnchor)));
    pContext->bSetCollectSnap(bWasCollecting);
}

void CRTruss::vDrawLoadWidth(CDC*, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvtrussmark;
    if (bIsPost(*this) || nPass == 3 || !m_Type.bIsLoadAreaMember())
        return;
    const double w = m_dLoadCC / 2.0;
    const double a = dGetAngle();
    CGPoint e0, e1;
    GetEndPnt(e0, 0);
    GetEndPnt(e1, 1);
    const CGPoint c[4] = {ptPolarPnt(e0, w, a - 90.0), ptPolarPnt(e1, w, a - 90.0), ptPolarPnt(e1, w, a + 90.0),
                          ptPolarPnt(e0, w, a + 90.0)};
    CPen penBlue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    if (nMode == MODE_MARK_SET || nMode == MODE_CURRENT)
    {
        pContext->pSelectPen(&penWhite);
        pContext->bSetCollectSnap(false);
        for (int i = 0; i < 4; ++i)
            pContext->vLine(c[i], c[(i + 1) % 4]);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
    }
    else
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSelectPen(&penBlue);
    pContext->bSetCollectSnap(true);
    for (int i = 0; i < 4; ++i)
        pContext->vLine(c[i], c[(i + 1) % 4]);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}

void CRTruss::vDrawViewMark(CDC*, CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussmark;
    if (bIsPost(*this))
        return;
    CPen pen(PS_SOLID, 1, crGetShadedColor(4, false, -1));
    pContext->pSelectPen(&pen);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const double a = dGetAngle();
    CGPoint r0, r1;
    GetCentreLinePnt(r0, 0);
    GetCentreLinePnt(r1, 1);
    const CGPoint Q = ptPolarPnt(r0.GetMid(r1), dGetPlanThickness() / 2.0, a - 90.0);
    const int v = pContext->iGetShowValue(SHOW_VIEW_MARK_SIZE);
    const double f = v >= 0 ? v / 10 + 1 : (3 - std::abs(v) / 10) * 0.3333333432674408;
    const double L = f * 40.0 * 3.0;
    const CGPoint B = ptPolarPnt(Q, L, a - 90.0 + 45.0);
    const CGPoint C = ptPolarPnt(Q, L, a - 90.0 - 45.0);
    pContext->pSetObject(this, nMode);
    const short nOldType = pContext->nSetType(nSnapViewMark);
    pContext->vLine(Q, B);
    pContext->vLine(B, C);
    pContext->vLine(C, Q);
    pContext->nSetType(nOldType);
}

namespace kvtrussmark
{
enum
{
    SHOW_RAFTER_JOINTS = 33,
    SHOW_CEILING_SPLICES = 36,
};
constexpr short nSnapSupport = 34;
constexpr int nJointKindBottom = 2, nJointKindTop = 1;
} // namespace kvtrussmark

void CRTruss::vDrawSupports(CDC*, CRDrawContext* pContext)
{
    using namespace kvtrussmark;
    if (bIsPost(*this) || m_Type.m_nFamily == 6 || pContext->pGetView() == nullptr)
        return;
    CKapView* pView = pContext->pGetView();
    // The ceiling level shows the supports of the lower chord, the rafter
    // level those of the upper one.
    const int nLevel = pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    const int nFilter = nLevel == 1 ? 1 : nLevel == 2 ? 2 : 0;
    CArray<CRSupportPos, const CRSupportPos&> aPositions;
    vGetDesignSupports(pView->GetDocument() != nullptr ? pView->GetDocument() : pGetActiveDoc(), nFilter, aPositions);
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pContext->pSelectPen(&penBlack);
    const double a = dGetAngle(), t = dGetPlanThickness() / 2.0;
    for (INT_PTR i = 0; i < aPositions.GetSize(); ++i)
    {
        const CGPoint& p = aPositions[i].m_Pnt;
        const double w = aPositions[i].m_dWidth / 2.0;
        auto corner = [&](double x, double y) {
            CGPoint r = p;
            vRotatePoint(0.0, 0.0, x, y, a, r.x, r.y);
            return CGPoint(p.x + r.x, p.y + r.y, p.z);
        };
        const CGPoint c[4] = {corner(w, t), corner(w, -t), corner(-w, -t), corner(-w, t)};
        const bool bWasCollecting = pContext->bSetCollectSnap(false);
        for (int k = 0; k < 4; ++k)
            pContext->vLine(c[k], c[(k + 1) % 4]);
        pContext->vLine(c[0], c[2]);
        pContext->vLine(c[1], c[3]);
        pContext->bSetCollectSnap(bWasCollecting);
        if (pContext->bCollectsSnap())
        {
            pView->pointBuffer.vAddSegment(nSnapSupport, this, c[0], c[1]);
            pView->pointBuffer.vAddSegment(nSnapSupport, this, c[3], c[2]);
        }
    }
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
}

void CRTruss::vDrawJoints(CDC*, CRDrawContext* pContext)
{
    using namespace kvtrussmark;
    bool bAnyShown = false;
    for (int n = SHOW_RAFTER_JOINTS; n <= SHOW_CEILING_SPLICES; ++n)
        bAnyShown = bAnyShown || pContext->bShow(n);
    if (!bAnyShown || bIsPost(*this) || !bHasDesignFile())
        return;
    CKapDoc* pDoc = pContext->pGetView() != nullptr && pContext->pGetView()->GetDocument() != nullptr
        ? pContext->pGetView()->GetDocument()
        : pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Trusses that share a design file under another name read its joints
    // for this drawing only.
    struct CTempJoints
    {
        CRZolJointAr a;
        ~CTempJoints()
        {
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                delete a[i];
        }
    } temp;
    const CRZolJointAr* pJoints = pDoc->pFindZolJoint(m_strDesignName);
    if (pJoints == nullptr)
    {
        if (m_strMark == m_strDesignName)
            return;
        vReadZolJoints(pDoc->strGetZqiPath(m_strMark), temp.a);
        pJoints = &temp.a;
    }
    double dOriginX = 0.0, dOriginHeight = 0.0;
    bReadDesignOrigin(dOriginX, dOriginHeight);
    CGPoint O;
    GetDesignOrigin(O, 0, -1);
    O.z = dOriginHeight + m_dEndHeight[0];
    CGPoint s0, s1;
    const bool bCut0 = bHasEndCut(0), bCut1 = bHasEndCut(1);
    if (bCut0)
        GetCutSidePnt(s0, -1, 0, 1);
    else
        GetSidePnt(s0, -1, 0, 1);
    if (bCut1)
        GetCutSidePnt(s1, -1, 1, 1);
    else
        GetSidePnt(s1, -1, 1, 1);
    const double dFrom = bCut0 ? O.dDist(s0) : m_dStartExtension - O.dDist(s0);
    const double dTo = O.dDist(s1) + m_dStartExtension;
    const double a = dGetAngle();
    for (int i = 0; i < m_nPlies; ++i)
    {
        const CGPoint P = ptPolarPnt(O, m_dWidth * (i + 0.5), a + 90.0);
        for (int nKind : {nJointKindBottom, nJointKindTop})
            for (INT_PTR k = 0; k < pJoints->GetSize(); ++k)
                if (const CRZolJoint* pJoint = pJoints->GetAt(k); pJoint != nullptr && pJoint->bIsWithin(dFrom, dTo))
                    pJoint->vDraw(pContext, nKind, *pJoints, P, a, m_dWidth);
    }
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}
