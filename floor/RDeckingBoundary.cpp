/*
 * Ties the outline of a decking area to its layout settings and to the sheets that result from
 * them. vLayoutComponents hands outline, setting-out point, rotation, pitch, row offset and sheet
 * sizes to vLayoutDecking along with m_arComponents; vUpdateComponentNames then registers the
 * sheets and fetches their marks, so it has to run after a layout. vSetOutline and vStretch do
 * both steps, while vMove, vMirror and vSetLevel change the sheets already there. Several methods
 * reach the document through pGetActiveDoc, and Serialize stores the sheets as positions in the
 * document's sheet array.
 */
#include "floor/RDeckingBoundary.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/Transform.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "floor/RDeckingLayout.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/AppUtils.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <cmath>

// Serialize does not look at the schema number 1; it goes by m_nFormatVersion of the document.
IMPLEMENT_SERIAL(CRDeckingBoundary, CRPolygon, 1)

namespace kvdeckarea
{
// These are the document formats from which Serialize holds the value in question. Changing one
// would shift the read position in projects already saved, so a new value needs a new number.
constexpr short nFirstFormat = 498;
constexpr short nSizesFormat = 499;
constexpr short nSheetsFormat = 500;
constexpr short nVisibleFormat = 503;
constexpr short nPitchFormat = 505;
constexpr short nStyleFormat = 509;
constexpr short nSheetTypeFormat = 510;
constexpr int nShowSettingOut = 71;
constexpr double dMarkerHalf = 100.0;
constexpr double dMarkerRadius = 50.0;

// Gives null when the archive belongs to no CKapDoc; Serialize then behaves as for a format that
// is too old.
CKapDoc* pDocOf(CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }

// Used on loading for formats up to 499. The stagger of 900 is half the width of 1800, so both
// stagger modes give the same row offset.
void vSetSheetDefaults(CRDeckingBoundary& area)
{
    area.m_dSheetWidth = 1800.0;
    area.m_dSheetLength = 600.0;
    area.m_dSheetDepth = 20.0;
    area.m_bHalfSheetStagger = 1;
    area.m_dStaggerSize = 900.0;
}
} // namespace kvdeckarea

// ---------------------------------------------------------------------------
// Construction

CRDeckingBoundary::CRDeckingBoundary() = default;

// The base starts empty because vCopyFrom copies the polygon part as well.
CRDeckingBoundary::CRDeckingBoundary(const CRDeckingBoundary& src) : CRPolygon() { vCopyFrom(src); }

CRDeckingBoundary::CRDeckingBoundary(CKapDoc* pDoc, const CGPointArray& aPoints, const CGPoint& ptSettingOut,
                                     double dRotation)
{
    if (pDoc == nullptr)
        return;
    // The template supplies style, sheet sizes, stagger and the z of the setting-out point. It
    // must come first, since the lines below overwrite its outline, position, rotation and pitch.
    vCopyFrom(*pDoc->pGetDefaultDeckingBoundary());
    m_aPnts.RemoveAll();
    m_aPnts.Append(aPoints);
    m_aPnts.vSetZ(0.0);
    // A point that repeats an earlier one goes; the first stays.
    for (INT_PTR i = m_aPnts.GetSize() - 1; i > 0; --i)
        for (INT_PTR j = 0; j < i; ++j)
            if (m_aPnts[i].bNear2D(m_aPnts[j]))
            {
                // Running i from the back keeps the indexes still to be checked valid after a
                // removal. For A B C A the last A goes, which also opens an outline that was drawn
                // closed.
                m_aPnts.RemoveAt(i);
                break;
            }
    // The pitch tilts the area about its first edge, so that edge is the
    // first drawn edge whichever way the outline was drawn: drawn clockwise
    // it is run backwards (p1, p0, pn-1 ... p2), drawn counter-clockwise it
    // stays as drawn.
    if (m_aPnts.GetSize() > 2 && m_aPnts.bIsClockwise())
    {
        // The second drawn point is kept by value, because its index changes with the reversal.
        const CGPoint ptSecond = m_aPnts[1];
        m_aPnts.vReverse();
        // With four points the reversed order is p3 p2 p1 p0, so nStart is 2 and the loop reads
        // indexes 2, 3, 0, 1, giving p1 p0 p3 p2.
        const int nStart = m_aPnts.iFindPnt(ptSecond);
        const INT_PTR n = m_aPnts.GetSize();
        CGPointArray aOrdered;
        for (INT_PTR i = 0; i < n; ++i)
            aOrdered.Add(m_aPnts[(nStart + i) % n]);
        m_aPnts.RemoveAll();
        m_aPnts.Append(aOrdered);
    }
    else if (m_aPnts.bIsClockwise())
        m_aPnts.vReverse();
    // Only x and y come from the picked point; z stays as the template had it.
    m_ptSettingOut.x = ptSettingOut.x;
    m_ptSettingOut.y = ptSettingOut.y;
    m_dRotation = dRotation;
    // The outline was flattened to z 0 above, so a pitch taken over from the template would not
    // match it.
    m_dPitch = 0.0;
}

CRDeckingBoundary::~CRDeckingBoundary() = default;

// Makes this area a full copy with sheets of its own. The old sheets are deleted through the
// active document, and the new ones are not registered with it here; vAdd or vUpdateComponentNames
// does that.
void CRDeckingBoundary::vCopyFrom(const CRDeckingBoundary& src)
{
    // Without this test a copy onto itself would empty its own outline and delete its own sheets.
    if (&src == this)
        return;
    m_aPnts.RemoveAll();
    CRPolygon::vCopyFrom(src);
    m_ptSettingOut = src.m_ptSettingOut;
    m_dRotation = src.m_dRotation;
    m_dPitch = src.m_dPitch;
    m_guidSheetType = src.m_guidSheetType;
    m_dSheetWidth = src.m_dSheetWidth;
    m_dSheetLength = src.m_dSheetLength;
    m_dSheetDepth = src.m_dSheetDepth;
    m_bHalfSheetStagger = src.m_bHalfSheetStagger;
    m_dStaggerSize = src.m_dStaggerSize;
    m_bShowSettingOut = src.m_bShowSettingOut;
    vDeleteComponents(pGetActiveDoc());
    // vDeleteComponents returns early when there is no document, so the list is emptied here for
    // that case too.
    m_arComponents.RemoveAll();
    for (INT_PTR i = 0; i < src.m_arComponents.GetSize(); ++i)
        if (const CRDeckingComponent* pSheet = src.m_arComponents.pGetAt(i))
        {
            auto* pCopy = new CRDeckingComponent(*pSheet);
            // Copying a sheet clears its owner, so it has to be set again.
            pCopy->vSetOwner(this);
            m_arComponents.Add(pCopy);
        }
    m_SheetStyle.m_aPnts.RemoveAll();
    m_SheetStyle.vCopyFrom(src.m_SheetStyle);
    m_Ancillaries = src.m_Ancillaries;
    // The sheet copy does not carry the list of unsupported edges over, so it is worked out anew.
    vUpdateUnsupportedEdges();
}

CRObject* CRDeckingBoundary::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRDeckingBoundary(*this); }

// ---------------------------------------------------------------------------
// Sheets

double CRDeckingBoundary::dGetRowOffset() const
{
    // A width of 1800 gives 900 here, whatever m_dStaggerSize holds. Without half-sheet stagger, a
    // size of 2000 gives 200, as a shift by a whole sheet changes nothing. The zero test below
    // avoids a division by zero in fmod.
    if (m_bHalfSheetStagger)
        return m_dSheetWidth / 2.0;
    return m_dSheetWidth != 0.0 ? std::fmod(m_dStaggerSize, m_dSheetWidth) : 0.0;
}

// The sheet style is set too, because the next layout takes its look from there; otherwise the
// value would be lost with the present sheets.
void CRDeckingBoundary::vApplyToComponents(void (CRPolygon::*pfnSet)(short), short nValue)
{
    (m_SheetStyle.*pfnSet)(nValue);
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i))
            (pSheet->*pfnSet)(nValue);
}

void CRDeckingBoundary::vLayoutComponents()
{
    vLayoutDecking(m_aPnts, m_ptSettingOut, m_dRotation, m_dPitch, dGetRowOffset(), m_dSheetLength, m_dSheetWidth,
                   m_dSheetDepth, m_guidSheetType, this, pGetActiveDoc(), m_SheetStyle, m_arComponents);
}

void CRDeckingBoundary::vUpdateComponentNames(CKapDoc* pDoc)
{
    if (pDoc == nullptr || m_arComponents.GetSize() == 0)
        return;
    // The whole list is registered before the first mark is asked for, so GetName runs when the
    // document already knows these sheets.
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        pDoc->vAddDeckingComponent(m_arComponents.pGetAt(i));
    CRComponentNames* pNames = pDoc->pGetComponentNames();
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i))
            pSheet->m_strName = pNames->GetName(pSheet);
}

void CRDeckingBoundary::vDeleteComponents(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Sheets already waiting in the document's delete list are passed over, so they are not
    // deleted a second time.
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i); pSheet != nullptr && !pDoc->bIsInDeleteList(pSheet))
            pSheet->vDelete(pDoc);
    m_arComponents.RemoveAll();
}

void CRDeckingBoundary::vReleaseComponents(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Unlike vDeleteComponents, this leaves sheets found in the document's sheet array alive and
    // just lets go of them.
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i); pSheet != nullptr && iFindInArray(*pDoc->pGetDeckingComponentAr(), pSheet) < 0)
            pSheet->vDelete(pDoc);
    m_arComponents.RemoveAll();
}

void CRDeckingBoundary::vSetOutline(const CGPointArray& aPoints)
{
    m_aPnts.RemoveAll();
    m_aPnts.Append(aPoints);
    // The new sheets need their marks, so the naming must follow the layout.
    vLayoutComponents();
    vUpdateComponentNames(pGetActiveDoc());
}

void CRDeckingBoundary::vUpdateUnsupportedEdges()
{
    // Every sheet looks at every wall and member: each gives its outline once.
    CROutlineCacheScope outlines;
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i))
            pSheet->vFindUnsupportedEdges();
}

// Changes the pitch and the setting-out point, but neither the outline nor the sheets.
void CRDeckingBoundary::vSetPitch(double dPitch)
{
    m_dPitch = dPitch;
    const CRTransform3D pitch = CRTransform3D::MakePitchAboutFirstEdge(m_aPnts, dPitch);
    // The point is first put back to the height of the first corner, so the height from an earlier
    // pitch does not add to the new one.
    m_ptSettingOut.z = m_aPnts.GetSize() > 0 ? m_aPnts[0].z : 0.0;
    pitch.vTransform(m_ptSettingOut);
}

// Looks for a sheet whose position is within 0.001 of the setting-out point and moves the whole
// set by the height that sheet lacks. With that sheet at 3000, another at 3200 and z 2700, dz is
// -300 and the other ends at 2900, so a pitched area keeps its slope. If no sheet lies there, the
// sheets stay and just the point moves.
void CRDeckingBoundary::vSetLevel(double z)
{
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
    {
        CRDeckingComponent* pAnchor = m_arComponents.pGetAt(i);
        if (pAnchor == nullptr || pAnchor->m_ptPosition.dDist3D(m_ptSettingOut) > 0.001)
            continue;
        const double dz = z - pAnchor->dGetLevel();
        for (INT_PTR j = 0; j < m_arComponents.GetSize(); ++j)
            if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(j))
                pSheet->vSetLevel(pSheet->dGetLevel() + dz);
        // One anchor is enough; its shift has already been applied to the whole list.
        break;
    }
    // Set after the loop, because the search compares the sheets with the old point.
    m_ptSettingOut.z = z;
}

void CRDeckingBoundary::vGetChildren(CObArray& aChildren) { aChildren.Append(m_arComponents); }

// ---------------------------------------------------------------------------
// Document and editing

void CRDeckingBoundary::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // The sheets go while the area still lists them; after that the area leaves the document and
    // the cassettes are told.
    vDeleteComponents(pDoc);
    pDoc->vRemoveDeckingBoundary(this);
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)))
            pCassette->vOnDeckingRemoved(this);
}

void CRDeckingBoundary::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vAddDeckingBoundary(this);
    vUpdateComponentNames(pDoc);
    // An area without size is added to the document but not put on its list of invalid objects.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRDeckingBoundary::vMove(double dx, double dy)
{
    m_aPnts.vOffset(CGPoint(dx, dy, 0.0));
    if (pGetActiveDoc() == nullptr)
        return;
    m_ptSettingOut.x += dx;
    m_ptSettingOut.y += dy;
    // Sheets that no longer name this area as their owner stay where they are.
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i); pSheet != nullptr && pSheet->pGetOwner() == this)
            pSheet->vMove(dx, dy);
}

void CRDeckingBoundary::vStretch(double dAngle, double dDist)
{
    CRPolygon::vStretch(dAngle, dDist);
    // A stretched outline needs other cuts at its edges, so the sheets are laid out again and not
    // stretched.
    vLayoutComponents();
    if (CKapDoc* pDoc = pGetActiveDoc())
        vUpdateComponentNames(pDoc);
}

void CRDeckingBoundary::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    CRPolygon::vMirror(ptAxis, dAxisAngle);
    m_ptSettingOut = ptMirroredInAxis(m_ptSettingOut, ptAxis, dAxisAngle);
    for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
        if (CRDeckingComponent* pSheet = m_arComponents.pGetAt(i))
            pSheet->vMirror(ptAxis, dAxisAngle);
}

// ---------------------------------------------------------------------------
// Drawing

void CRDeckingBoundary::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    if (m_aPnts.GetSize() == 0 || pContext == nullptr || pContext->pGetView() == nullptr)
        return;
    // A cassette shown in paper space shows its own decking only.
    if (const CRCassette* pShown = pContext->pGetView()->pGetCassette(); pShown != nullptr && !pShown->bHasDecking(this))
        return;
    CRPolygon::vDraw(pDC, pContext, nMode, nPass);
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    // The mark needs the frame's switch and the area's own flag, besides a visible layer and a
    // position inside the view. The outline above is drawn without regard to these.
    if (pFrame == nullptr || !pFrame->bShowFlag(kvdeckarea::nShowSettingOut) || !m_bShowSettingOut ||
        !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    vDrawSettingOutPoint(pContext);
}

// Draws a cross 200 wide and high with a circle of radius 50 at its centre.
void CRDeckingBoundary::vDrawSettingOutPoint(CRDrawContext* pContext)
{
    CPen pen(PS_SOLID, 1, pContext->bPrintTestFlag() ? RGB(0, 0, 255) : RGB(0, 0, 0));
    CPen* pOldPen = pContext->pSelectPen(&pen);
    // The point itself is offered for snapping; collecting is then switched off so that the lines
    // and the circle add no snap points of their own, and its former state is put back at the end.
    pContext->vSnapPoint(m_ptSettingOut);
    const bool bSnap = pContext->bSetCollectSnap(false);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const CGPoint& p = m_ptSettingOut;
    const double d = kvdeckarea::dMarkerHalf;
    pContext->vLine(CGPoint(p.x - d, p.y, p.z), CGPoint(p.x + d, p.y, p.z));
    pContext->vLine(CGPoint(p.x, p.y - d, p.z), CGPoint(p.x, p.y + d, p.z));
    pContext->vCircle(p, kvdeckarea::dMarkerRadius, false);
    pContext->bSetCollectSnap(bSnap);
    // The old pen must be selected again before the local pen is destroyed on return.
    pContext->pSelectPen(pOldPen);
}

// ---------------------------------------------------------------------------
// Storage

void CRDeckingBoundary::Serialize(CArchive& ar)
{
    using namespace kvdeckarea;
    CKapDoc* pDoc = pDocOf(ar);
    const short v = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    const bool bStoring = ar.IsStoring();
    // Formats below 498 have no area data, so nothing may be read or written. On loading, the
    // point and rotation are cleared.
    if (pDoc == nullptr || v < nFirstFormat)
    {
        if (!bStoring)
        {
            m_ptSettingOut = CGPoint();
            m_dRotation = 0.0;
        }
        return;
    }
    if (!bStoring)
        m_aPnts.RemoveAll();
    CRPolygon::Serialize(ar);
    m_ptSettingOut.Serialize(ar);
    // Sheets are stored as indexes into this array, so it must be filled before an area is loaded.
    CRObAr* pSheets = pDoc->pGetDeckingComponentAr();
    if (bStoring)
    {
        ar << m_dRotation;
        if (v >= nSizesFormat)
            ar << m_dSheetWidth << m_dSheetLength << m_dSheetDepth << m_bHalfSheetStagger << m_dStaggerSize;
        if (v >= nSheetsFormat)
        {
            ar << int(m_arComponents.GetSize());
            // A sheet the document does not hold is written with a negative index, which the
            // loading branch skips.
            for (INT_PTR i = 0; i < m_arComponents.GetSize(); ++i)
                ar << int(iFindInArray(*pSheets, m_arComponents.GetAt(i)));
        }
        if (v >= nVisibleFormat)
            ar << m_bShowSettingOut;
        if (v >= nPitchFormat)
            ar << m_dPitch;
        if (v >= nStyleFormat)
            m_SheetStyle.Serialize(ar);
        if (v >= nSheetTypeFormat)
            vSerializeGuid(ar, m_guidSheetType);
        m_Ancillaries.Serialize(ar);
        return;
    }
    ar >> m_dRotation;
    if (v >= nSizesFormat)
        ar >> m_dSheetWidth >> m_dSheetLength >> m_dSheetDepth >> m_bHalfSheetStagger >> m_dStaggerSize;
    // Format 499 stored the sheet values before they were used.
    if (v <= nSizesFormat)
        vSetSheetDefaults(*this);
    // Formats 498 to 502 have no such flag, so the mark is shown for them.
    m_bShowSettingOut = 1;
    m_arComponents.RemoveAll();
    if (v >= nSheetsFormat)
    {
        int nCount = 0;
        ar >> nCount;
        for (int i = 0; i < nCount; ++i)
        {
            int nIndex = -1;
            ar >> nIndex;
            if (nIndex < 0 || nIndex >= pSheets->GetSize())
                continue;
            if (auto* pSheet = dynamic_cast<CRDeckingComponent*>(pSheets->GetAt(nIndex)))
            {
                // A sheet does not store which area owns it; the link is restored here.
                pSheet->vSetOwner(this);
                m_arComponents.Add(pSheet);
            }
        }
    }
    if (v >= nVisibleFormat)
        ar >> m_bShowSettingOut;
    if (v >= nPitchFormat)
        ar >> m_dPitch;
    if (v >= nStyleFormat)
    {
        // Points left in the style are dropped before it is read.
        m_SheetStyle.m_aPnts.RemoveAll();
        m_SheetStyle.Serialize(ar);
    }
    if (v >= nSheetTypeFormat)
        vSerializeGuid(ar, m_guidSheetType);
    // Read without a format test and last, just as it is written.
    m_Ancillaries.Serialize(ar);
}
