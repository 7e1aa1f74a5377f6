/*
 * Holds the stored form of walls and of references to their points, with the small queries on
 * type, bearing, height and angle. Storing turns pointers into positions: a wall's type into its
 * index in the document's type list, a linked wall into its index in the document's wall array.
 * Loading takes two steps, since a wall may link to one that is read after it: the wall keeps the
 * raw indexes in nTransNo, and the array turns them into pointers once its elements are read.
 */
#include "walls/RWall.h"
#include "core/ArchiveValues.h"

#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "views/DegMath.h"
#include "walls/RWallType.h"
#include "runtime/TypeSelect.h"

#include <cmath>
#include <new>

// The schema number does not tell the layouts apart; the Serialize methods ask nGetArchiveFormat
// for that.
IMPLEMENT_SERIAL(CRWall, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRWallAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRIDWall, CObject, 1)

namespace kvwall {

// First of a run of string ids: the type's construction number is added to it, so construction 2
// loads 61013.
const UINT nBearingTextFirst = 61011;
const UINT nNoMasonryAbove = 61020;
const UINT nMasonryAbove = 61021;
// Each of these is the first archive format that holds the field. The stream carries no field
// tags, so the storing and the loading branch of the wall must test the same number, or everything
// after the field shifts.
const short nLowerEdgeFormat = 150;
const short nRefOffsetFormat = 152;
const short nLayerFormat = 158;
const short nCutTrussFormat = 176;
const short nSupportingFormat = 205;
const short nPlateDiffFormat = 331;
const short nStrapFormat = 342;
const short nColorFormat = 417;
const short nCategoryFormat = 465;
const short nViewMaskFormat = 468;
const short nGableBracketFormat = 534;

// Null when the archive belongs to no document of this class; callers check for it.
CKapDoc* pDocOf(const CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }

// The width read must equal the width written, which is why the storing side casts its values to
// BYTE, short or int.
BYTE byRead(CArchive& ar) { return tReadValue<BYTE>(ar); }

short nReadShort(CArchive& ar) { return tReadValue<short>(ar); }

int nReadInt(CArchive& ar) { return tReadValue<int>(ar); }

} // namespace kvwall

CRWall::CRWall() = default;

// Only the wall's own type is freed. pWallType is left alone, as loading points it into the
// document's type list.
CRWall::~CRWall()
{
    delete pOwnType;
    pOwnType = nullptr;
    arAttached.RemoveAll();
}

// A null wall clears pointer, flag and type together, whatever link type is passed. The other
// wall's arAttached is not touched here.
void CRWall::vSetLink(short n, short nLinkType, CRWall* pWall)
{
    if (n != 0 && n != 1)
        return;
    pLink[n] = pWall;
    bLinked[n] = pWall != nullptr ? 1 : 0;
    nType[n] = pWall != nullptr ? nLinkType : 0;
}

// A wall without a type is of no kind rather than a crash.
bool CRWall::bIsOuterWall() const { return pWallType != nullptr && pWallType->m_nKind == CRWallType::KIND_OUTER; }
bool CRWall::bIsFirewall() const { return pWallType != nullptr && pWallType->m_nKind == CRWallType::KIND_FIREWALL; }

bool CRWall::bHeightFromRoof() const
{
    // -1 means no setting of the wall's own: a firewall then follows the roof and other walls do
    // not.
    if (nHeightFromRoof == -1)
        return bIsFirewall();
    return nHeightFromRoof != 0;
}

bool CRWall::bIsBearing() const
{
    // An open wall or a firewall does not bear, even with its supporting flag set; bIsSupporting
    // reports the bare flag.
    if (bOpen != 0 || bIsFirewall())
        return false;
    return bSupporting != 0;
}

// Looks in the active document's list, not in that of an archive; -1 without a document or a list.
int CRWall::nGetTypeIndex() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetWallTypeAr() == nullptr)
        return -1;
    return iFindInArray(*pDoc->pGetWallTypeAr(), pWallType);
}

bool CRWall::bShowTimberFrameNote() const
{
    return pWallType != nullptr && pWallType->bShowTimberFrameNote();
}

// Describes either the wall itself or, with bSupportLayer, the cavity layer of its type. The text
// is emptied first, so it is empty whenever the result is false. Timber frame gets no masonry
// part.
bool CRWall::bGetBearingText(bool bSupportLayer, CString& strText) const
{
    strText.Empty();
    if (pWallType == nullptr)
        return false;
    const bool bFlag = bSupportLayer ? pWallType->m_bSupport : bSupporting != 0;
    const short nConstruction = bSupportLayer ? pWallType->m_nCavityConstruction : pWallType->m_nConstruction;
    const bool bMasonry = bSupportLayer ? pWallType->m_bCavityMasonryAbove : pWallType->m_bMasonryAbove;
    if (!bFlag)
        return false;
    strText.LoadString(kvwall::nBearingTextFirst + nConstruction);
    if (nConstruction != CRWallType::CONSTRUCTION_TIMBER_FRAME)
    {
        CString strMasonry;
        strMasonry.LoadString(bMasonry ? kvwall::nMasonryAbove : kvwall::nNoMasonryAbove);
        strText += " " + strMasonry;
    }
    return true;
}

double CRWall::dMeasureAngle() const
{
    // Points this close give no usable direction, so the angle is defined as 0.
    if (PntStart.dDist(PntEnd) < 0.0001)
        return 0.0;
    return kvdeg::dNorm360(::dGetAngle(PntStart, PntEnd));
}

const CRWall::SAngleMemo* CRWall::pKeptAngle() const
{
    // Null sends the caller to a fresh measurement, so the memo is neither read nor written on
    // this path.
    if (!bAsksArrayVersions())
        return nullptr;
    SAngleMemo& m = m_AngleMemo;
    // Comparing the end points themselves means that code moving a point, even through the public
    // fields, need not reset the memo. Bit equality also rules out a hit on a point that is merely
    // close.
    if (!m.bKnown || !bSameBits(m.a, PntStart) || !bSameBits(m.b, PntEnd))
    {
        const double dAngle = dMeasureAngle();
        // toWall turns by the negative angle and along by the positive one, so the two undo each
        // other.
        m = {true, PntStart, PntEnd, dAngle, SPlaneTurn(-dAngle), SPlaneTurn(dAngle)};
    }
    return &m;
}

double CRWall::dGetAngle()
{
    if (const SAngleMemo* pKept = pKeptAngle())
        return pKept->dAngle;
    return dMeasureAngle();
}

SPlaneTurn CRWall::alongTurn()
{
    if (const SAngleMemo* pKept = pKeptAngle())
        return pKept->along;
    return SPlaneTurn(dMeasureAngle());
}

int CRWall::bIsEditablePnt(int nFirst, int nSecond)
{
    if (nFirst == 1)
        return 0;
    return nSecond == PNT_END || nSecond == 1 || nSecond == 2;
}

// True for a wall longer than 10,000,000 in plan. Serialize reports such a wall to the document as
// invalid.
bool CRWall::bHasSize() { return dGetLength2D() > 1000.0 * 10000.0; }

// Swaps 1 with 4 and 2 with 3; 0, the centre, is its own mirror image.
void CRWall::vMirrorRefSide()
{
    if (nRef != 0)
        nRef = short(5 - nRef);
}

bool bWallPartShown(const CRShowMode& mode, int nPart)
{
    switch (nPart)
    {
    case 1:
    case 2:
        return mode.uGetFlag(nPart) != 0 && mode.uGetFlag(25) != 0;
    case 3:
        return mode.uGetFlag(3) != 0;
    default:
        return false;
    }
}

bool bWallAnglesParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

bool bWallLinesCross(const CGPoint& p, double dAngleP, const CGPoint& q, double dAngleQ, CGPoint& ptResult)
{
    // The crossing goes into a local point first, so the caller's z survives, and so does the
    // whole point when the lines do not cross.
    CGPoint pt;
    if (iIntersectDirsPnt(p, dAngleP, q, dAngleQ, pt) == 0)
        return false;
    ptResult.x = pt.x;
    ptResult.y = pt.y;
    return true;
}

// Each pair is lower edge, then upper edge. With R from 0 to 2500, an S starting at 2500.5 still
// overlaps, since 2499.6 is not above 2500; one starting at 2501 does not.
bool bZRangesOverlap(const double adR[2], const double adS[2])
{
    if (adS[0] - 0.9 > adR[1])
        return false;
    if (adR[0] > adS[1] + 0.9)
        return false;
    return true;
}

// Stored form -------------------------------------------------------------

void CRWall::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvwall::pDocOf(ar);
    const short nFormat = nGetArchiveFormat(ar);
    CRObAr* pWalls = pDoc != nullptr ? pDoc->pGetWallAr() : nullptr;
    if (ar.IsStoring())
    {
        // A type that is not in the document's list is stored as -1 and comes back as no type.
        const int nTypeIndex = pDoc != nullptr && pDoc->pGetWallTypeAr() != nullptr
                                   ? iFindInArray(*pDoc->pGetWallTypeAr(), pWallType)
                                   : -1;
        ar << (short)nTypeIndex << (BYTE)bOpen;
        for (int n = 0; n < 2; ++n)
        {
            Pnt(n).vSerializeFormat(ar, nFormat);
            // The link is stored as a place in the document's wall array, so that array must keep
            // its order between storing the first wall and the last.
            const int nLink = pWalls != nullptr && pLink[n] != nullptr ? iFindInArray(*pWalls, pLink[n]) : -1;
            ar << (short)nLink << (BYTE)(bLinked[n] != 0 ? 1 : 0) << nType[n] << dZ[n][LEVEL_UPPER];
            if (nFormat >= kvwall::nLowerEdgeFormat)
                ar << dZ[n][LEVEL_LOWER];
            ar << (BYTE)(bGlobalAngle[n] != 0 ? 1 : 0) << dEndAngle[n] << dPlateExt[n];
        }
        ar << nRef << nDir;
        // An old format gets only what its reader takes, so the objects
        // after the wall stay readable.
        if (nFormat >= kvwall::nRefOffsetFormat)
        {
            ar << dRefOffset;
            if (nFormat >= kvwall::nLayerFormat)
                ar << (short)nGetLayer();
        }
        if (nFormat >= kvwall::nCutTrussFormat)
        {
            ar << (BYTE)(bCutTruss != 0 ? 1 : 0);
            // Format 176 itself has one yes/no byte here; later formats hold the full int, which
            // can keep the -1 that follows the wall type.
            if (nFormat == kvwall::nCutTrussFormat)
                ar << (BYTE)(nHeightFromRoof != 0 ? 1 : 0);
            else
                ar << (int)nHeightFromRoof;
            ar << dTolerance;
            if (nFormat >= kvwall::nSupportingFormat)
                ar << (BYTE)(bSupporting != 0 ? 1 : 0);
        }
        // The fields follow the stream's order, not that of their format numbers: the category of
        // format 465 comes before the plate difference of format 331. Loading relies on the same
        // order.
        if (nFormat >= kvwall::nCategoryFormat)
            ar << (BYTE)nCategory;
        if (nFormat >= kvwall::nPlateDiffFormat)
            ar << dPlateDiff;
        if (nFormat >= kvwall::nStrapFormat)
            ar << (int)(bGableStrap[0] != 0) << nGableStraps[0] << (int)(bGableStrap[1] != 0) << nGableStraps[1]
               << (int)(bPlateStrap != 0) << nPlateStraps;
        if (nFormat >= kvwall::nColorFormat)
            PrintColor.Serialize(ar);
        if (nFormat >= kvwall::nViewMaskFormat)
            ar << (int)nGetViewMask();
        if (nFormat >= kvwall::nGableBracketFormat)
            ar << (int)(bGableBracket != 0);
    }
    else
    {
        const short nTypeIndex = kvwall::nReadShort(ar);
        // Without a type list loading fails even for index -1.
        CRWallTypeAr* pTypes = pDoc != nullptr ? pDoc->pGetWallTypeAr() : nullptr;
        // A wall made while the project had no current wall type (a design
        // script's walls, say) is stored with index -1: it comes back without
        // a type, as it was, rather than leaving a project the program itself
        // wrote unreadable. An index past the list is still a damaged file.
        if (pTypes == nullptr || nTypeIndex >= pTypes->GetSize())
            AfxThrowInvalidArgException();
        pWallType = nTypeIndex >= 0 ? pTypes->GetAt(nTypeIndex) : nullptr;
        bOpen = kvwall::byRead(ar);
        for (int n = 0; n < 2; ++n)
        {
            Pnt(n).vSerializeFormat(ar, nFormat);
            // Only the raw index is kept, as the linked wall may not be read yet; vResolveLinks
            // sets pLink from it.
            nTransNo[n] = kvwall::nReadShort(ar);
            bLinked[n] = kvwall::byRead(ar) != 0 ? 1 : 0;
            nType[n] = kvwall::nReadShort(ar);
            ar >> dZ[n][LEVEL_UPPER];
            if (nFormat >= kvwall::nLowerEdgeFormat)
                ar >> dZ[n][LEVEL_LOWER];
            bGlobalAngle[n] = kvwall::byRead(ar) != 0 ? 1 : 0;
            ar >> dEndAngle[n] >> dPlateExt[n];
        }
        ar >> nRef >> nDir;
        if (nFormat >= kvwall::nRefOffsetFormat)
        {
            ar >> dRefOffset;
            if (nFormat >= kvwall::nLayerFormat)
                vSetLayer(kvwall::nReadShort(ar));
            // These tests are nested while the storing branch has them flat. Both read alike
            // because each format number inside is higher than 176. Fields an older format lacks
            // keep the value they had before loading.
            if (nFormat >= kvwall::nCutTrussFormat)
            {
                bCutTruss = kvwall::byRead(ar) != 0 ? 1 : 0;
                if (nFormat == kvwall::nCutTrussFormat)
                    nHeightFromRoof = kvwall::byRead(ar) != 0 ? 1 : 0;
                else
                    nHeightFromRoof = kvwall::nReadInt(ar);
                ar >> dTolerance;
                if (nFormat >= kvwall::nSupportingFormat)
                    bSupporting = kvwall::byRead(ar) != 0 ? 1 : 0;
                if (nFormat >= kvwall::nCategoryFormat)
                    nCategory = kvwall::byRead(ar);
                if (nFormat >= kvwall::nPlateDiffFormat)
                    ar >> dPlateDiff;
                if (nFormat >= kvwall::nStrapFormat)
                {
                    bGableStrap[0] = kvwall::nReadInt(ar) != 0 ? 1 : 0;
                    nGableStraps[0] = kvwall::nReadInt(ar);
                    bGableStrap[1] = kvwall::nReadInt(ar) != 0 ? 1 : 0;
                    nGableStraps[1] = kvwall::nReadInt(ar);
                    bPlateStrap = kvwall::nReadInt(ar) != 0 ? 1 : 0;
                    nPlateStraps = kvwall::nReadInt(ar);
                }
                if (nFormat >= kvwall::nColorFormat)
                    PrintColor.Serialize(ar);
                if (nFormat >= kvwall::nViewMaskFormat)
                    vSetViewMask(kvwall::nReadInt(ar));
                if (nFormat >= kvwall::nGableBracketFormat)
                    bGableBracket = kvwall::nReadInt(ar) != 0 ? 1 : 0;
            }
        }
    }
    // Runs after storing as well as after loading.
    if (pDoc != nullptr && bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRWallAr::Serialize(CArchive& ar)
{
    CRObAr::Serialize(ar);
    if (ar.IsStoring())
        return;
    // Resolving has to wait for the whole array: wall 0 may link to wall 3, which does not exist
    // while wall 0 is being read.
    CKapDoc* pDoc = kvwall::pDocOf(ar);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(GetAt(i)))
            vResolveLinks(pWall, pDoc);
}

void CRWallAr::vResolveLinks(CRWall* pWall, CKapDoc* pDoc)
{
    // Links name walls by their place in the document's array; a wall array
    // read on its own resolves against itself.
    CRObAr* pWalls = pDoc != nullptr ? static_cast<CRObAr*>(pDoc->pGetWallAr()) : this;
    if (pWalls->GetSize() == 0)
        pWalls = this;
    for (int n = 0; n < 2; ++n)
    {
        const short nIndex = pWall->nTransNo[n];
        // -1 is the regular mark for no link. Other negative numbers and places past the end count
        // as damage and throw.
        if (nIndex == -1)
        {
            pWall->pLink[n] = nullptr;
            continue;
        }
        if (nIndex < 0 || nIndex >= pWalls->GetSize())
            AfxThrowInvalidArgException();
        CRWall* pLinked = dynamic_cast<CRWall*>(pWalls->GetAt(nIndex));
        pWall->pLink[n] = pLinked;
        // The list of attached walls is not stored. It is rebuilt here from the other direction,
        // each wall that ends on a side entering itself in the wall it touches.
        if (pWall->nType[n] == CRWall::LINK_SIDE && pLinked != nullptr)
            pLinked->arAttached.Add(pWall);
    }
}

void vRemoveShortWalls(CRObAr& aWalls, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    // Runs backwards so that a removal does not shift the walls still to be visited.
    for (INT_PTR i = aWalls.GetSize() - 1; i >= 0; --i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || pWall->dGetLength2D() >= 1.0)
            continue;
        // The wall must leave the document and the array before it is deleted, or they would keep
        // a dangling pointer.
        pWall->vRemove(pDoc);
        // A wall array that is not the document's still loses the wall.
        if (iFindInArray(aWalls, pWall) >= 0)
            aWalls.RemoveAt(iFindInArray(aWalls, pWall));
        delete pWall;
    }
}

// References --------------------------------------------------------------

CRIDWall::CRIDWall(short nPart, short nKind, short nLayerNo, CRWall* pWall)
    : CRID(pWall, nPart), nPntKind(nKind), nLayer(nLayerNo)
{
    // The wall is told of each reference to it; Serialize keeps this paired by dropping the old
    // entry before it adds the new one.
    if (pWall != nullptr)
        pWall->vAddRef(this);
}

CRWall* CRIDWall::pGetWall() const { return static_cast<CRWall*>(m_pObject); }

void CRIDWall::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvwall::pDocOf(ar);
    CRObAr* pWalls = pDoc != nullptr ? pDoc->pGetWallAr() : nullptr;
    if (ar.IsStoring())
    {
        // The wall is named by its place in the document's array, so the walls have to be loaded
        // before the references to them.
        const int nIndex = pWalls != nullptr && m_pObject != nullptr ? iFindInArray(*pWalls, m_pObject) : -1;
        ar << (short)m_nPart << nPntKind << (short)nIndex << nLayer;
        return;
    }
    const short nPart = kvwall::nReadShort(ar);
    nPntKind = kvwall::nReadShort(ar);
    const short nIndex = kvwall::nReadShort(ar);
    m_nPart = nPart;
    if (nGetArchiveFormat(ar) >= kvwall::nRefOffsetFormat)
        nLayer = kvwall::nReadShort(ar);
    else
        nLayer = short(nPntKind == 2 || nPntKind == 3 ? 0 : -1);
    if (m_pObject != nullptr)
        m_pObject->vRemoveRef(this);
    // Cleared before the index is checked, so a throw below leaves a reference to no wall rather
    // than to one it has signed off from.
    m_pObject = nullptr;
    if (nIndex == -1)
        return;
    if (pWalls == nullptr || nIndex < 0 || nIndex >= pWalls->GetSize())
        AfxThrowInvalidArgException();
    m_pObject = dynamic_cast<CRWall*>(pWalls->GetAt(nIndex));
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CGPoint& CRIDWall::GetPnt(CGPoint& ptResult)
{
    // Without a wall the caller's point comes back unchanged.
    if (CRWall* pWall = pGetWall())
        pWall->vGetPnt((short)m_nPart, nPntKind, nLayer, ptResult);
    return ptResult;
}

CRID* CRIDWall::pClone()
{
    // The constructor registers the copy with the wall as a reference of its own. The result is
    // null when memory runs out.
    return new (std::nothrow) CRIDWall((short)m_nPart, nPntKind, nLayer, pGetWall());
}

const CRuntimeClass* CRWallAr::pGetElementClass() const { return RUNTIME_CLASS(CRWall); }

bool CRWallAr::bOwnsReadElements(const CArchive& ar) const
{
    const CKapDoc* pDoc = kvwall::pDocOf(ar);
    // True only for the document's own wall array; another array read from the same archive gets
    // false, and so does one read without a document.
    return pDoc != nullptr && this == const_cast<CKapDoc*>(pDoc)->pGetWallAr();
}
