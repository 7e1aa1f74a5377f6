/*
 * Ties an outline to its members, braces and decking area, and keeps those links right while the
 * cassette is built, copied, stretched or entered in a project. The lists hold plain pointers to
 * objects the destructor leaves alone, while the paper spaces are owned and deleted with the
 * cassette. vAddObjects, vAddBraces and vAdd take an object out of its former cassette, so that it
 * is not listed twice. Adding or removing members only marks the sheets for rebuilding. Oversail
 * values run parallel to the outline points, so the outline must be set before vResetOversail.
 */
#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "construction/RCmdFloorMacro.h"
#include "core/GeomFunc.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "drawing/RMLine.h"
#include "floor/RIDCassette.h"
#include "platform/brelutils/CassetteSheetSettings.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/CassettePaperSpace.h"

#include <cmath>

// Loading creates the object through the default constructor, so it already has one paper space
// when Serialize starts.
IMPLEMENT_SERIAL(CRCassette, CRPolygon, 1)

namespace kvcassettepaper
{
void vSetBorder(CRCassette& cassette)
{
    cassette.m_nLineType = 1;
    cassette.m_nThickness = 2;
}
} // namespace kvcassettepaper

CRCassette::CRCassette()
{
    kvcassettepaper::vSetBorder(*this);
    pAddPaperSpace();
}

CRCassette::CRCassette(const CGPointArray& aOutline, const CObArray& aMembers, const CObArray& aBraces)
{
    // The outline has to come first: vAddBraces cuts strongbacks where they cross m_aPnts, and
    // vResetOversail adds one value per point.
    m_aPnts.Append(aOutline);
    // Taken as given, without removing them from another cassette; vAdd does that when this one
    // enters the project.
    m_arMembers.Append(aMembers);
    vAddBraces(pGetActiveDoc(), aBraces);
    kvcassettepaper::vSetBorder(*this);
    vResetOversail();
    m_csMark = "TKC1";
    pAddPaperSpace();
}

CRCassette::~CRCassette() { vDeletePaperSpaces(); }

CRCassette& CRCassette::operator=(const CRCassette& src)
{
    // Assigning a cassette to itself would otherwise delete the very sheets that are to be copied.
    if (&src == this)
        return *this;
    vCopyPart(0, src);
    vDeletePaperSpaces();
    for (const CCassettePaperSpace* pOther : src.m_arPaperSpaces)
    {
        // Each sheet is created for this cassette and then filled, so the copies do not belong to
        // the source.
        CCassettePaperSpace* pSheet = pAddPaperSpace();
        pSheet->vCopyFrom(*pOther);
        pSheet->m_Settings = static_cast<const CCassettePaperSpaceSettingsData&>(pOther->m_Settings);
        pSheet->m_LaidOut = pOther->m_LaidOut;
        pSheet->m_rcSheet = pOther->m_rcSheet;
        pSheet->m_bSpare = pOther->m_bSpare;
    }
    return *this;
}

CCassettePaperSpace* CRCassette::pAddPaperSpace()
{
    auto* pSheet = new CCassettePaperSpace(this);
    m_arPaperSpaces.push_back(pSheet);
    return pSheet;
}

void CRCassette::vDeletePaperSpaces()
{
    for (CCassettePaperSpace* pSheet : m_arPaperSpaces)
        delete pSheet;
    m_arPaperSpaces.clear();
}

void CRCassette::vInvalidatePaperSpaces()
{
    for (CCassettePaperSpace* pSheet : m_arPaperSpaces)
        pSheet->vSetRebuildPending(true);
}

CRID* CRCassette::pGetID(const CGPoint& p)
{
    CGPointArray aOutline;
    vGetOutline3D(aOutline);
    // The index handed on counts points of the 3D outline. The CRIDCassette is new on each call
    // and no pointer to it is kept here.
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        if (aOutline[i].bNear2D(p))
            return new CRIDCassette(this, int(i));
    return nullptr;
}

void CRCassette::vSetNextMark(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    m_csMark = pDoc->pGetFormats()->GetNextPanelMark(1);
}

void CRCassette::vSetDecking(CRDeckingBoundary* pBoundary)
{
    // Passing the area already linked deletes nothing, and passing null only removes the old one.
    if (m_pDecking != nullptr && m_pDecking != pBoundary)
    {
        CRDeckingBoundary* pOld = m_pDecking;
        // The link is cleared before the delete, so the cassette never points at an area that is
        // being destroyed.
        m_pDecking = nullptr;
        if (CKapDoc* pDoc = pGetActiveDoc())
            pOld->vDelete(pDoc);
    }
    m_pDecking = pBoundary;
}

bool CRCassette::bHasDecking(const CRDeckingBoundary* pBoundary) const
{
    return pBoundary != nullptr && m_pDecking == pBoundary;
}

bool CRCassette::bHasDeckingOf(const CRDeckingComponent* pComponent) const
{
    return m_pDecking != nullptr && pComponent != nullptr && pComponent->pGetOwner() == m_pDecking;
}

void CRCassette::vOnDeckingRemoved(const CRDeckingBoundary* pBoundary)
{
    // Only the addresses are compared, so nothing is read from an area that may be on its way out.
    if (m_pDecking == pBoundary)
        m_pDecking = nullptr;
}

// ---------------------------------------------------------------------------
// Members and braces

namespace kvcassettemembers
{
// The cassette of the active project, other than this one, whose members
// hold the object: a truss knows its cassette itself.
CRCassette* pOtherHolder(const CRCassette* pThis, CObject* pObject)
{
    CRCassette* pHolder = nullptr;
    if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
        pHolder = pTruss->pGetCassette();
    else if (CKapDoc* pDoc = pGetActiveDoc())
        for (INT_PTR i = 0; i < pDoc->pGetCassetteAr()->GetSize() && pHolder == nullptr; ++i)
            if (auto* pCassette = dynamic_cast<CRCassette*>(pDoc->pGetCassetteAr()->GetAt(i));
                pCassette != nullptr && iFindInArray(pCassette->m_arMembers, pObject) >= 0)
                pHolder = pCassette;
    return pHolder != pThis ? pHolder : nullptr;
}
} // namespace kvcassettemembers

bool bRemoveFromArray(CObArray& aArray, const CObject* pObject)
{
    const int i = iFindInArray(aArray, pObject);
    if (i < 0)
        return false;
    // Only the list entry goes; the object lives on, and later entries move down by one index.
    aArray.RemoveAt(i);
    return true;
}

bool bIsEdgeDetail(int nDetail) { return nDetail >= 5 && nDetail <= 8; }

bool CRCassette::bHasMember(const CObject* pTruss) const
{
    return pTruss != nullptr && iFindInArray(m_arMembers, pTruss) >= 0;
}

// The outline is not recalculated here. vAddObjects calls vUpdateOutline on the cassette that lost
// the object; vAdd does not.
void CRCassette::vRemoveMember(CObject* pObject)
{
    if (bRemoveFromArray(m_arMembers, pObject))
        vInvalidatePaperSpaces();
}

bool CRCassette::bRemoveLinked(CObject* pObject) { return bRemoveFromArray(m_arBraces, pObject); }

CRCassette* CRTruss::pGetCassette()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    // Only cassettes in the active project's list are searched, so one that has not been through
    // vAdd yet is not found, even if it holds the truss.
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)); pCassette != nullptr && pCassette->bHasMember(this))
            return pCassette;
    return nullptr;
}

void CRCassette::vAddObjects(const CObArray& aObjects)
{
    bool bAdded = false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        CObject* pObject = aObjects.GetAt(i);
        // Since objects are added within the loop, this also skips one that appears twice in
        // aObjects.
        if (pObject == nullptr || bHasMember(pObject))
            continue;
        if (CRCassette* pOther = kvcassettemembers::pOtherHolder(this, pObject))
        {
            // The former holder lets go before the object is listed here, and its outline then
            // closes up around what it has left.
            pOther->vRemoveMember(pObject);
            pOther->vUpdateOutline();
        }
        m_arMembers.Add(pObject);
        bAdded = true;
    }
    // When everything was null or already listed, the outline and the sheets stay untouched.
    // Otherwise both are handled once, after the loop, not per object.
    if (!bAdded)
        return;
    vUpdateOutline();
    vInvalidatePaperSpaces();
}

void CRCassette::vAddBraces(CKapDoc* pDoc, const CObArray& aBraces)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i));
        if (pBrace == nullptr || iFindInArray(m_arBraces, pBrace) >= 0)
            continue;
        // Only the brace link is cut; the other cassette's members and outline stay as they are.
        if (CRCassette* pOther = pBrace->pGetCassette(); pOther != nullptr && pOther != this)
            pOther->bRemoveLinked(pBrace);
        // Without a document the strongback is still listed, but uncut and without bridging.
        if (pBrace->bIsStrongback() && pDoc != nullptr)
        {
            // Both sides are tried in turn on the same brace. The second call reads its line
            // afresh, so it works on what the first cut left of it.
            vAddCassetteBridging(pDoc, pBrace, 0);
            vAddCassetteBridging(pDoc, pBrace, 1);
        }
        m_arBraces.Add(pBrace);
    }
}

// ---------------------------------------------------------------------------
// Macro details and oversail

void CRCassette::vResetMacroDetails()
{
    m_bMacroDetails = false;
    m_dDimA = m_dDimB = m_dDimZ = m_dDimBO = 0.0;
    m_dSideInset3 = m_dSideInset4 = 0.0;
    m_nEndDetail1 = m_nEndDetail2 = m_nSideDetail3 = m_nSideDetail4 = 1;
}

void CRCassette::vResetOversail()
{
    // Entered oversail is lost here. An outline of four points gives four zeros, the count that
    // bGetOversail asks for.
    m_arOversail.RemoveAll();
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        m_arOversail.Add(0.0);
}

bool CRCassette::bGetOversail(CArray<double, double>& aValues) const
{
    if (m_arOversail.GetSize() != 4)
        return false;
    aValues.Append(m_arOversail);
    return true;
}

bool CRCassette::bSetOversail(const CArray<double*, double*>& aValues)
{
    bool bTaken = false;
    // Values are matched by index, and those beyond the shorter array are ignored.
    for (INT_PTR i = 0; i < aValues.GetSize() && i < m_arOversail.GetSize(); ++i)
    {
        const double* p = aValues[i];
        // The tolerance filters out rounding from an edit field: with 50 held, 50.05 is ignored
        // and 50.2 is taken. The outline and the sheets are not refreshed here; the return value
        // tells the caller that something changed.
        if (p != nullptr && std::fabs(*p - m_arOversail[i]) > 0.1)
        {
            m_arOversail[i] = *p;
            bTaken = true;
        }
    }
    return bTaken;
}

// ---------------------------------------------------------------------------
// Copies, the project and decking

CRCassette::CRCassette(const CRCassette& src) : CRPolygon(src)
{
    pAddPaperSpace();
    m_arMembers.Append(src.m_arMembers);
    m_arBraces.Append(src.m_arBraces);
    m_arOversail.Append(src.m_arOversail);
    m_csMark = src.m_csMark;
    // Part 2 brings the macro details only, so m_pDecking keeps its initial null and two cassettes
    // do not share one area through this constructor.
    vCopyPart(2, src);
    m_nSymbolMode = src.m_nSymbolMode;
    m_nSymbolSize = src.m_nSymbolSize;
    m_crSymbolColor = src.m_crSymbolColor;
}

void CRCassette::vCopyPart(int nPart, const CRCassette& src)
{
    // The lists are emptied before they are filled, so copying from itself would lose them.
    if (&src == this)
        return;
    // Part 2 skips straight to the macro details. Part 1 takes this block but returns before the
    // decking link, leaving the target's own link and macro details in force.
    if (nPart != 2)
    {
        m_aPnts.RemoveAll();
        if (nPart == 1)
            m_aPnts.Append(src.m_aPnts);
        else
            CRPolygon::operator=(src);
        m_arMembers.RemoveAll();
        m_arMembers.Append(src.m_arMembers);
        m_arBraces.RemoveAll();
        m_arBraces.Append(src.m_arBraces);
        m_arOversail.RemoveAll();
        m_arOversail.Append(src.m_arOversail);
        m_csMark = src.m_csMark;
        m_nSymbolMode = src.m_nSymbolMode;
        m_nSymbolSize = src.m_nSymbolSize;
        m_crSymbolColor = src.m_crSymbolColor;
        if (nPart == 1)
            return;
        // Only the pointer is copied: after this both cassettes refer to the same decking area.
        m_pDecking = src.m_pDecking;
    }
    m_bMacroDetails = src.m_bMacroDetails;
    m_dDimA = src.m_dDimA;
    m_dDimB = src.m_dDimB;
    m_dDimZ = src.m_dDimZ;
    m_dDimBO = src.m_dDimBO;
    m_nEndDetail1 = src.m_nEndDetail1;
    m_nEndDetail2 = src.m_nEndDetail2;
    m_nSideDetail3 = src.m_nSideDetail3;
    m_dSideInset3 = src.m_dSideInset3;
    m_nSideDetail4 = src.m_nSideDetail4;
    m_dSideInset4 = src.m_dSideInset4;
}

// The copy still lists the original's members and braces until vUpdateRefs exchanges them. If vAdd
// ran before that, it would take them away from the original and might delete it as emptied.
CRObject* CRCassette::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRCassette(*this); }

void CRCassette::vRemove(CKapDoc* pDoc)
{
    // The cassette only leaves the list; it is not deleted and keeps its members, braces and
    // sheets.
    if (pDoc != nullptr)
        bRemoveFromArray(*pDoc->pGetCassetteAr(), this);
}

void CRCassette::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    // Runs from the end because vDelete below can take the current entry out of this same list.
    for (INT_PTR i = pCassettes->GetSize() - 1; i >= 0; --i)
    {
        auto* pOther = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        if (pOther == nullptr || pOther == this)
            continue;
        // The count before is needed to tell a cassette emptied just now from one that was already
        // empty.
        const INT_PTR nBefore = pOther->m_arMembers.GetSize() + pOther->m_arBraces.GetSize();
        for (INT_PTR j = 0; j < m_arMembers.GetSize(); ++j)
            pOther->vRemoveMember(m_arMembers.GetAt(j));
        for (INT_PTR j = 0; j < m_arBraces.GetSize(); ++j)
            pOther->bRemoveLinked(m_arBraces.GetAt(j));
        // A cassette this one emptied has nothing left to show or print: it
        // goes at once. One that was empty before stays, as the user drew it.
        const INT_PTR nAfter = pOther->m_arMembers.GetSize() + pOther->m_arBraces.GetSize();
        if (nAfter == 0 && nBefore > 0)
            pOther->vDelete(pDoc);
    }
    pCassettes->Add(this);
    // The project's settings replace those the sheets had so far, including sheets copied from
    // another cassette.
    const CCassettePaperSpaceSettings* pDefaults = pDoc->pGetCassetteSettings();
    for (CCassettePaperSpace* pSheet : m_arPaperSpaces)
        pSheet->vTakeSettings(*pDefaults);
    if (pDefaults->m_strArrangementName.IsEmpty())
        return;
    // Each further sheet of the production arrangement becomes a paper space
    // of its own, until the arrangement has no more.
    for (int nSheet = 1;; ++nSheet)
    {
        // Each round starts from a fresh copy of the project's settings, so values filled in for
        // one sheet cannot carry over to the next. If sheets 1 and 2 are found and 3 is not, two
        // paper spaces are added.
        CCassettePaperSpaceSettingsData arrangement(*pDefaults);
        if (!VantorLink::GetArrangementSettings(pDefaults->m_strArrangementName, arrangement, nSheet))
            break;
        pAddPaperSpace()->vTakeSettings(arrangement);
    }
}

bool CRCassette::bContains(CObject* pObject)
{
    if (auto* pBrace = dynamic_cast<CRBrace*>(pObject))
    {
        CGLine line;
        pBrace->GetLine(line);
        int nMet = 0;
        bool bInnerPoint = false;
        const INT_PTR n = m_aPnts.GetSize();
        for (INT_PTR i = 0; i < n; ++i)
        {
            CGPoint ptCut;
            if (!bIntersectSegments(line.m_ptStart, line.m_ptEnd, m_aPnts[i], m_aPnts[(i + 1) % n], ptCut))
                continue;
            ++nMet;
            // Overwritten at each edge met, which does no harm: the flag is read only when exactly
            // one edge was met.
            bInnerPoint = !ptCut.bNear2D(line.m_ptStart) && !ptCut.bNear2D(line.m_ptEnd);
        }
        // A brace that merely ends on one edge gives nMet 1 with no inner point. Like a brace that
        // meets no edge, it is then judged by bEndsInPntArray below.
        if (nMet >= 2 || (nMet == 1 && bInnerPoint))
            return true;
    }
    auto* pRObject = dynamic_cast<CRObject*>(pObject);
    return pRObject != nullptr && pRObject->bEndsInPntArray(m_aPnts);
}

void CRCassette::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        // The height is saved and put back, so the mirroring acts in plan only.
        const double z = m_aPnts[i].z;
        m_aPnts[i] = ptMirroredInAxis(m_aPnts[i], ptAxis, dAxisAngle);
        m_aPnts[i].z = z;
    }
    // Mirroring turns the order of the points round; reversing them restores the counter-clockwise
    // order.
    if (m_aPnts.bIsClockwise())
        m_aPnts.vReverse();
}

void CRCassette::vStretch(double dAngle, double dDist)
{
    // Without a project its joists could not follow: the outline stays.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRPolygon::vStretch(dAngle, dDist);
    // The old joists fit the old outline only; the lists let go of them
    // first so that deleting them finds no cassette to tell.
    CObArray aFormer;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        aFormer.Add(m_arMembers.GetAt(i));
    for (INT_PTR i = 0; i < m_arBraces.GetSize(); ++i)
        aFormer.Add(m_arBraces.GetAt(i));
    // From here aFormer is the only list of the old joists and braces, so it has to be filled
    // before the lists are cleared.
    m_arMembers.RemoveAll();
    m_arBraces.RemoveAll();
    if (m_pDecking != nullptr)
        m_pDecking->vStretch(dAngle, dDist);
    pDoc->vDeleteObjects(aFormer);
    // Comes last because the new joists are to fit the stretched outline, and the old ones must be
    // gone from the project by then.
    vRunFloorMacro(this, 0);
}

void CRCassette::vUpdateDeckingOutline()
{
    if (m_pDecking == nullptr)
        return;
    CGPointArray aOutline;
    vGetOutline(aOutline);
    m_pDecking->vSetOutline(aOutline);
}

double CRCassette::dGetDeckingWeight() const
{
    if (m_pDecking == nullptr)
        return 0.0;
    double dWeight = 0.0;
    for (INT_PTR i = 0; i < m_pDecking->m_arComponents.GetSize(); ++i)
        if (const CRDeckingComponent* pSheet = m_pDecking->m_arComponents.pGetAt(i))
            dWeight += pSheet->dGetWeight();
    return dWeight;
}

bool CRCassette::bGetOutlineFrame(CGPoint& ptStart, CGPoint& ptEnd, CGPoint& ptThird) const
{
    // With fewer than three points the three results are left unset.
    if (m_aPnts.GetSize() < 3)
        return false;
    ptStart = m_aPnts[0];
    ptEnd = m_aPnts[1];
    // Starting below zero makes point 2 count even when its distance is 0. Only a larger distance
    // replaces it, so in a rectangle, where points 2 and 3 are equally far, point 2 stays.
    double dFarthest = -1.0;
    for (INT_PTR i = 2; i < m_aPnts.GetSize(); ++i)
    {
        const double d = dDistPntLine(ptStart, ptEnd, m_aPnts[i]);
        if (d > dFarthest)
        {
            dFarthest = d;
            ptThird = m_aPnts[i];
        }
    }
    return true;
}

namespace kvcassettemembers
{
void vRepoint(CObArray& aList, const CObArray& aOld, const CObArray& aNew)
{
    // Goes backwards because RemoveAt shifts the entries after it. With old {A, B} and new {A2,
    // B2}, a list {A, C, B} becomes {A2, B2}: C was not copied and is dropped.
    for (INT_PTR i = aList.GetSize() - 1; i >= 0; --i)
    {
        const int nIndex = iFindInArray(aOld, aList.GetAt(i));
        if (nIndex >= 0 && nIndex < aNew.GetSize())
            aList.SetAt(i, aNew.GetAt(nIndex));
        else
            aList.RemoveAt(i);
    }
}
} // namespace kvcassettemembers

void CRCassette::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    kvcassettemembers::vRepoint(m_arMembers, aOld, aNew);
    kvcassettemembers::vRepoint(m_arBraces, aOld, aNew);
    vInvalidatePaperSpaces();
}

bool bAnyMacroDetails(const CObArray* pSelection, const CRCassette* pCassette)
{
    // Only a null selection falls back on pCassette; an empty one gives false, whatever the
    // cassette's flag.
    if (pSelection == nullptr)
        return pCassette != nullptr && pCassette->m_bMacroDetails;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* p = dynamic_cast<const CRCassette*>(pSelection->GetAt(i)); p != nullptr && p->m_bMacroDetails)
            return true;
    return false;
}

void vGetCassettePrintObjects(CRCassette* pCassette, CObArray& aObjects)
{
    if (pCassette == nullptr)
        return;
    aObjects.Add(pCassette);
    aObjects.Append(pCassette->m_arMembers);
    aObjects.Append(pCassette->m_arBraces);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRObAr* pLines = pDoc->pGetMLineAr();
    // The list grows during the loop, so a line accepted here counts as collected for the lines
    // after it; the project's line order therefore matters.
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRMLine*>(pLines->GetAt(i)); pLine != nullptr && pLine->bAllPointsIn(aObjects))
            aObjects.Add(pLine);
}
