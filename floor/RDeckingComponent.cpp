/*
 * Represents one decking sheet or cut piece, which can stand alone or belong to a decking area or
 * an opening. A free sheet builds its outline from position, size, angle and pitch in
 * vBuildOutline; a laid piece receives its finished outline from the layout, and its size setters
 * then have no effect. m_pOwner therefore decides what may be edited, which sub-type supplies the
 * label settings and what Serialize stores. vFindUnsupportedEdges compares the outline with the
 * walls and trusses around it.
 */
#include "floor/RDeckingComponent.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "core/Transform.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/AfxArchive.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CRDeckingComponent, CRPolygon, 1)

namespace kvdeckcomp
{
// These thresholds apply to the sheet record alone; the pitch, for instance, starts at 504 here
// and at 505 in the area. Their order is not the order of the values in the file.
constexpr short nFirstFormat = 498;
constexpr short nPolygonFormat = 506;
constexpr short nDepthFormat = 499;
constexpr short nPitchFormat = 504;
constexpr short nLabelFormat = 507;
constexpr short nSheetTypeFormat = 510;
constexpr short nOpeningFormat = 511;
constexpr short nGridFormat = 515;
constexpr int nLabelAlignHSetting = 0;
constexpr int nLabelAlignVSetting = 10;
constexpr int nLabelHeightSetting = 4;
constexpr int nDensitySetting = 148;
constexpr int nDeckingFamily = 12;

// Null for an archive that has no CKapDoc, in which case Serialize does nothing.
CKapDoc* pDocOf(CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }
} // namespace kvdeckcomp

// ---------------------------------------------------------------------------
// Construction

CRDeckingComponent::CRDeckingComponent()
{
    vSetDefaults();
    vApplyTypeSettings();
}

// The copy has no owner; whoever makes it must call vSetOwner if it is to belong to an area.
CRDeckingComponent::CRDeckingComponent(const CRDeckingComponent& src) : CRPolygon()
{
    vCopyFrom(src);
}

// Makes a free sheet at a given point, with size and style from the project's template and pitch
// 0. Without a document the built-in 1800 by 600 by 20 is used.
CRDeckingComponent::CRDeckingComponent(const CGPoint& ptPosition, double dAngle)
{
    vSetDefaults();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        const CRDeckingComponent* pTemplate = pDoc->pGetDefaultDeckingComponent();
        m_dWidth = pTemplate->m_dWidth;
        m_dLength = pTemplate->m_dLength;
        m_dDepth = pTemplate->m_dDepth;
        vCopyStyle(*pTemplate);
    }
    m_ptPosition = ptPosition;
    m_dAngle = dAngle;
    // Needs position, angle and size in place, and no owner, which vSetDefaults has seen to.
    vBuildOutline();
    if (pDoc != nullptr)
        vSetLevel(pDoc->pGetDefaultDeckingBoundary()->m_ptSettingOut.z);
    vSetLayer(nGetActiveFrameLayer());
    vApplyTypeSettings();
}

// Makes a piece of a layout. The outline is taken as given and not built from width and length,
// because a piece at the border may be cut to another shape.
CRDeckingComponent::CRDeckingComponent(const CRPolygon& style, const CGPoint& ptPosition,
                                       const CGPointArray& aPieceOutline, double dAngle, const GUID& guidSheetType,
                                       double dWidth, double dLength, double dDepth, double dPitch, int nRow,
                                       int nColumn, int nPiece, CObject* pOwner, int nLayer)
{
    vSetDefaults();
    vCopyStyle(style);
    m_ptPosition = ptPosition;
    m_aPnts.RemoveAll();
    m_aPnts.Append(aPieceOutline);
    // Cutting can leave repeated corners, which would form edges of no length.
    m_aPnts.vRemoveDuplicates();
    m_dAngle = dAngle;
    m_guidSheetType = guidSheetType;
    m_dWidth = dWidth;
    m_dLength = dLength;
    m_dDepth = dDepth;
    m_dPitch = dPitch;
    m_nRow = nRow;
    m_nColumn = nColumn;
    m_nPiece = nPiece;
    // The owner must be set before vApplyTypeSettings, which picks the label settings by sub-type.
    vSetOwner(pOwner);
    vSetLayer(nLayer);
    vApplyTypeSettings();
}

CRDeckingComponent::~CRDeckingComponent() = default;

void CRDeckingComponent::vSetDefaults()
{
    // A fresh polygon supplies the standard line and fill settings.
    vCopyStyle(CRPolygon());
    m_aPnts.RemoveAll();
    m_ptPosition.x = 0.0;
    m_ptPosition.y = 0.0;
    m_dAngle = 0.0;
    m_pOwner = nullptr;
    m_dPitch = 0.0;
    m_guidSheetType = GUID{};
    m_dWidth = 1800.0;
    m_dLength = 600.0;
    m_dDepth = 20.0;
    m_strName.Empty();
    m_crLabel = 0xC0C0C0;
    m_bOwnLabelColour = 0;
    // Marks the sheet as having no place in a layout grid; bGetGridIndex then returns false.
    m_nRow = m_nColumn = m_nPiece = nDeckingGridUnset;
}

// Takes label alignment, height and colour from the project. Without an active document the
// present values stay.
void CRDeckingComponent::vApplyTypeSettings()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    m_nLabelAlignH = pCommon->nGetInt(kvdeckcomp::nLabelAlignHSetting);
    m_nLabelAlignV = pCommon->nGetInt(kvdeckcomp::nLabelAlignVSetting);
    m_dLabelHeight = pCommon->dGetReal(kvdeckcomp::nLabelHeightSetting);
    const CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr)
        return;
    const int nSubType = nGetSubType();
    const double dTypeHeight = pFormats->dGetTypeValue(kvdeckcomp::nDeckingFamily, nSubType);
    // The height for the type wins over the general one only when it is set: a general 100 with a
    // type value of 0 stays 100, with 150 it becomes 150.
    if (dTypeHeight > 0.0)
        m_dLabelHeight = dTypeHeight;
    m_crLabel = pFormats->crGetColor(kvdeckcomp::nDeckingFamily, nSubType);
    m_bOwnLabelColour = pFormats->bGetTypeFlag(kvdeckcomp::nDeckingFamily, nSubType) ? 1 : 0;
}

// Copies the sheet's data except the owner and the list of unsupported edges, which depend on
// where the copy ends up.
void CRDeckingComponent::vCopyFrom(const CRDeckingComponent& src)
{
    if (&src == this)
        return;
    // The test above protects this line: a copy onto itself would lose its outline.
    m_aPnts.RemoveAll();
    CRPolygon::vCopyFrom(src);
    m_ptPosition = src.m_ptPosition;
    m_dAngle = src.m_dAngle;
    m_guidSheetType = src.m_guidSheetType;
    m_dWidth = src.m_dWidth;
    m_dLength = src.m_dLength;
    m_dDepth = src.m_dDepth;
    m_dPitch = src.m_dPitch;
    m_strName = src.m_strName;
    m_nLabelAlignH = src.m_nLabelAlignH;
    m_nLabelAlignV = src.m_nLabelAlignV;
    m_dLabelHeight = src.m_dLabelHeight;
    m_crLabel = src.m_crLabel;
    m_bOwnLabelColour = src.m_bOwnLabelColour;
    m_nRow = src.m_nRow;
    m_nColumn = src.m_nColumn;
    m_nPiece = src.m_nPiece;
    // nGetLayer is not a const method, hence the cast.
    vSetLayer(const_cast<CRDeckingComponent&>(src).nGetLayer());
    m_pOwner = nullptr;
}

// Takes over line and fill only; outline and layer of this sheet are left alone.
void CRDeckingComponent::vCopyStyle(const CRPolygon& src)
{
    m_nLineType = src.m_nLineType;
    m_nThickness = src.m_nThickness;
    m_BorderColor = src.m_BorderColor;
    m_nFillType = src.m_nFillType;
    m_crFill = src.m_crFill;
    m_nFillLineType = src.m_nFillLineType;
    m_nFillThickness = src.m_nFillThickness;
    m_dFillSpacing = src.m_dFillSpacing;
}

void CRDeckingComponent::vSetOwner(CObject* pOwner)
{
    // An object of another class is refused and the sheet becomes free, so the rest of the code
    // has to deal with areas and openings alone.
    const bool bKnown = dynamic_cast<CRDeckingBoundary*>(pOwner) != nullptr || dynamic_cast<CROpening*>(pOwner) != nullptr;
    m_pOwner = bKnown ? pOwner : nullptr;
}

int CRDeckingComponent::nGetSubType() const
{
    // Sheets of an opening give 2; free sheets and sheets of an area both give 0.
    return m_pOwner != nullptr && dynamic_cast<CRDeckingBoundary*>(m_pOwner) == nullptr ? 2 : 0;
}

// Turns a list position into one of the two sub-types that nGetSubType can return.
int nGetDeckingSubTypeAt(int i) { return i == 0 ? 0 : 2; }

// ---------------------------------------------------------------------------
// Geometry

CRTransform3D CRDeckingComponent::GetSheetTransform() const
{
    return CRTransform3D::MakeTiltAboutAxis(m_ptPosition, m_dAngle, m_dPitch) *
           CRTransform3D::MakeRotationZ(m_dAngle, &m_ptPosition);
}

void CRDeckingComponent::vBuildOutline()
{
    // An owned sheet may be a cut piece, and a plain rectangle would destroy its shape.
    if (m_pOwner != nullptr)
        return;
    const CGPoint& p = m_ptPosition;
    m_aPnts.RemoveAll();
    // The corners run counter-clockwise from the position: at the origin with 1800 by 600 they are
    // (0,0), (1800,0), (1800,600), (0,600) before turning. The first edge runs along the width,
    // which vRotate and vMirror use to read the angle back.
    m_aPnts.Add(p);
    m_aPnts.Add(CGPoint(p.x + m_dWidth, p.y, p.z));
    m_aPnts.Add(CGPoint(p.x + m_dWidth, p.y + m_dLength, p.z));
    m_aPnts.Add(CGPoint(p.x, p.y + m_dLength, p.z));
    GetSheetTransform().vTransformPoints(m_aPnts);
}

void CRDeckingComponent::vGetCutSize(double& dWidth, double& dLength) const
{
    // An outline without area leaves both results untouched, so the caller should set them
    // beforehand.
    if (m_aPnts.iFindNonCollinearPnt() < 0)
        return;
    // Turned back into its own axes, the piece can be measured by its bounding box. A full 1800 by
    // 600 sheet at 90 degrees would otherwise measure 600 by 1800.
    CRTransform3D inverse = GetSheetTransform();
    inverse.vInvert();
    CGPointArray aOwn(m_aPnts);
    inverse.vTransformPoints(aOwn);
    const CGRect rc = aOwn.GetBoundRect();
    dWidth = rc.right - rc.left;
    dLength = rc.top - rc.bottom;
}

// The results are written only when true is returned, which needs an owner and all three indexes.
bool CRDeckingComponent::bGetGridIndex(int& nRow, int& nColumn, int& nPiece) const
{
    if (m_pOwner == nullptr || m_nRow == nDeckingGridUnset || m_nColumn == nDeckingGridUnset ||
        m_nPiece == nDeckingGridUnset)
        return false;
    nRow = m_nRow;
    nColumn = m_nColumn;
    nPiece = m_nPiece;
    return true;
}

double CRDeckingComponent::dGetWeight() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0.0;
    // The area may be negative, depending on the direction of the outline. The factor 1e-9 turns
    // cubic millimetres into cubic metres: 1800 x 600 x 20 gives 0.0216, which at a density of 600
    // weighs 12.96.
    return std::fabs(m_aPnts.dGetArea()) * m_dDepth * 1e-9 * pDoc->pGetCommon()->dGetReal(kvdeckcomp::nDensitySetting);
}

// Like the setters for length, depth, angle and pitch, this is ignored for an owned sheet. It
// changes the value alone; the corners follow when vBuildOutline is called.
void CRDeckingComponent::vSetWidth(double d)
{
    if (m_pOwner == nullptr)
        m_dWidth = d;
}

void CRDeckingComponent::vSetLength(double d)
{
    if (m_pOwner == nullptr)
        m_dLength = d;
}

void CRDeckingComponent::vSetDepth(double d)
{
    if (m_pOwner == nullptr)
        m_dDepth = d;
}

void CRDeckingComponent::vSetAngle(double d)
{
    if (m_pOwner == nullptr)
        m_dAngle = d;
}

void CRDeckingComponent::vSetPitch(double d)
{
    if (m_pOwner == nullptr)
        m_dPitch = d;
}

// Works for owned sheets too, since the area moves its sheets through it. The corners are shifted
// by the same amount and not set to z, so a pitched sheet keeps its slope.
void CRDeckingComponent::vSetLevel(double z)
{
    const double dz = z - m_ptPosition.z;
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        m_aPnts[i].z += dz;
    m_ptPosition.z = z;
}

void CRDeckingComponent::vMove(double dx, double dy)
{
    m_aPnts.vOffset(CGPoint(dx, dy, 0.0));
    m_ptPosition.x += dx;
    m_ptPosition.y += dy;
}

void CRDeckingComponent::vMovePolar(double dAngle, double dDist) { CRPolygon::vMovePolar(dAngle, dDist); }

void CRDeckingComponent::vUpdateExtents(CRExtent& extent)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        const CGPoint& p = m_aPnts[i];
        extent.vConsider(p);
        // The outline is the underside; the top lies one depth higher and has to count for the
        // height range.
        const CGPoint top(p.x, p.y, p.z + m_dDepth);
        extent.m_zMin.vConsider(top.z, top);
        extent.m_zMax.vConsider(top.z, top);
    }
}

void CRDeckingComponent::vRotate(const CGPoint& ptCentre, double dAngle)
{
    CRPolygon::vRotate(ptCentre, dAngle);
    m_ptPosition = ptRotatedAbout(ptCentre, m_ptPosition, dAngle);
    // The angle is read from the turned first edge and not added up, so it must come after the
    // outline has been turned. With fewer than two points the old angle stays.
    if (m_aPnts.GetSize() > 1)
        m_dAngle = ::dGetAngle(m_aPnts[0], m_aPnts[1]);
}

void CRDeckingComponent::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    CRPolygon::vMirror(ptAxis, dAxisAngle);
    m_ptPosition = ptMirroredInAxis(m_ptPosition, ptAxis, dAxisAngle);
    // Mirroring changes the direction of the first edge, so the angle is taken from the new
    // corners.
    if (m_aPnts.GetSize() >= 2)
        m_dAngle = ::dGetAngle(m_aPnts[0], m_aPnts[1]);
}

// Gives the midpoint of the first edge: corners at (0,0) and (1800,0) yield (900,0). With fewer
// than two points the result is left as it was.
void CRDeckingComponent::GetCentrePnt(CGPoint& ptResult)
{
    if (m_aPnts.GetSize() < 2)
        return;
    ptResult = CGPoint((m_aPnts[0].x + m_aPnts[1].x) / 2.0, (m_aPnts[0].y + m_aPnts[1].y) / 2.0,
                       (m_aPnts[0].z + m_aPnts[1].z) / 2.0);
}

void CRDeckingComponent::vGetParents(CObArray& aParents)
{
    // An opening that owns the sheet is not reported as a parent.
    if (dynamic_cast<CRDeckingBoundary*>(m_pOwner) != nullptr)
        aParents.Add(m_pOwner);
}

CRObject* CRDeckingComponent::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    // The duplicate is a free sheet without owner or grid place, so its size can be edited. Its
    // outline is copied point by point, which keeps the shape of a cut piece.
    auto* pCopy = new CRDeckingComponent;
    pCopy->m_ptPosition = m_ptPosition;
    pCopy->m_dAngle = m_dAngle;
    pCopy->m_dWidth = m_dWidth;
    pCopy->m_dLength = m_dLength;
    pCopy->m_dDepth = m_dDepth;
    pCopy->m_dPitch = m_dPitch;
    pCopy->m_aPnts.Append(m_aPnts);
    pCopy->m_strName = m_strName;
    pCopy->m_nLabelAlignH = m_nLabelAlignH;
    pCopy->m_nLabelAlignV = m_nLabelAlignV;
    pCopy->m_dLabelHeight = m_dLabelHeight;
    pCopy->m_crLabel = m_crLabel;
    pCopy->m_bOwnLabelColour = m_bOwnLabelColour;
    pCopy->vSetLayer(nGetLayer());
    return pCopy;
}

// ---------------------------------------------------------------------------
// The document

void CRDeckingComponent::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vRemoveDeckingComponent(this);
}

void CRDeckingComponent::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vAddDeckingComponent(this);
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

// Lists the edges with no wall or truss beneath them, by the index of their first point. If no
// carrier gives an outline, the list stays empty.
void CRDeckingComponent::vFindUnsupportedEdges()
{
    m_arUnsupportedEdges.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // While the model update holds the outline cache, every sheet reuses
    // the outlines the first one made.
    std::vector<CGPointArray> aFootprints;
    auto collect = [&](CRObject* pObject) {
        CGPointArray aOutline;
        vGetObjectOutline(pObject, aOutline);
        if (aOutline.GetSize() > 0)
            aFootprints.push_back(aOutline);
    };
    // With storeys kept apart a sheet rests only on its own storey: a
    // ground-floor wall under an upper floor's sheet carries the joists of
    // that storey, not the sheet.
    CObArray aCarriers;
    pDoc->vGetTrussesOnLayerOf(this, aCarriers);
    pDoc->vGetWallsOnLayerOf(this, aCarriers);
    for (INT_PTR i = 0; i < aCarriers.GetSize(); ++i)
        collect(static_cast<CRObject*>(aCarriers[i]));
    if (aFootprints.empty())
        return;
    const INT_PTR n = m_aPnts.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = m_aPnts[i];
        // The modulo joins the last point to the first, so the closing edge is tested as well.
        const CGPoint& b = m_aPnts[(i + 1) % n];
        // The edge is tested one unit to its left, which is the inner side of a counter-clockwise
        // outline. For (0,0) to (1800,0) the test line runs from (0,1) to (1800,1), so a carrier
        // that merely touches the edge from outside does not count.
        const double d = ::dGetAngle(a, b) + 90.0;
        const CGPoint a1 = ptPolarPnt(a, 1.0, d), b1 = ptPolarPnt(b, 1.0, d);
        bool bSupported = false;
        for (const CGPointArray& footprint : aFootprints)
        {
            CGPointArray aCuts;
            // The end points are tested too, because a line wholly inside a footprint may cut none
            // of its sides. Touching one carrier anywhere is enough for the edge to count as
            // supported.
            if (footprint.bIsInside(a1) || footprint.bIsInside(b1) || footprint.bCutLine(CGLine(a1, b1), aCuts, TRUE))
            {
                bSupported = true;
                break;
            }
        }
        if (!bSupported)
            m_arUnsupportedEdges.Add(int(i));
    }
}

// ---------------------------------------------------------------------------
// Storage

void CRDeckingComponent::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvdeckcomp::pDocOf(ar);
    if (pDoc == nullptr || pDoc->m_nFormatVersion < kvdeckcomp::nFirstFormat)
        return;
    const short v = pDoc->m_nFormatVersion;
    const bool bStoring = ar.IsStoring();
    if (!bStoring)
        m_aPnts.RemoveAll();
    // Formats before 506 hold the bare points, without the line and fill data of the polygon.
    if (v < kvdeckcomp::nPolygonFormat)
        m_aPnts.Serialize(ar);
    else
        CRPolygon::Serialize(ar);
    m_ptPosition.Serialize(ar);
    if (bStoring)
    {
        ar << short(nGetLayer()) << m_dWidth << m_dLength << m_dAngle << int(nGetViewMask());
        // Keeps the place of a value that formats up to 504 contain; loading reads and drops it.
        if (v <= 504)
            ar << 0.0;
        if (v < kvdeckcomp::nDepthFormat)
            return;
        ar << m_dDepth;
        if (v >= kvdeckcomp::nPitchFormat)
            ar << m_dPitch;
        if (v >= kvdeckcomp::nLabelFormat)
            ar << m_strName << m_nLabelAlignH << m_nLabelAlignV << m_dLabelHeight << DWORD(m_crLabel)
               << m_bOwnLabelColour;
        if (v >= kvdeckcomp::nOpeningFormat)
        {
            // Stays -1 unless an opening owns the sheet. An area is not recorded here, as it lists
            // its sheets itself.
            int nIndex = -1;
            if (dynamic_cast<CROpening*>(m_pOwner) != nullptr)
                nIndex = iFindInArray(*pDoc->pGetOpeningAr(), m_pOwner);
            ar << nIndex;
        }
        if (v >= kvdeckcomp::nGridFormat)
            ar << m_nRow << m_nColumn << m_nPiece;
        if (v >= kvdeckcomp::nSheetTypeFormat)
            vSerializeGuid(ar, m_guidSheetType);
        return;
    }
    short nLayer = 0;
    int nViewMask = 0;
    ar >> nLayer >> m_dWidth >> m_dLength >> m_dAngle >> nViewMask;
    vSetLayer(nLayer);
    vSetViewMask(nViewMask);
    if (v <= 504)
    {
        double dReserved = 0.0;
        ar >> dReserved;
    }
    // Format 498 ends at this point, so the depth gets the standard 20.
    if (v < kvdeckcomp::nDepthFormat)
    {
        m_dDepth = 20.0;
        return;
    }
    ar >> m_dDepth;
    if (v >= kvdeckcomp::nPitchFormat)
        ar >> m_dPitch;
    if (v >= kvdeckcomp::nLabelFormat)
    {
        DWORD nColour = 0;
        ar >> m_strName >> m_nLabelAlignH >> m_nLabelAlignV >> m_dLabelHeight >> nColour >> m_bOwnLabelColour;
        m_crLabel = nColour;
    }
    if (v >= kvdeckcomp::nOpeningFormat)
    {
        int nIndex = -1;
        ar >> nIndex;
        // The openings must already be loaded, as the index refers to their array. An index
        // outside it leaves the sheet without an owner.
        CRObAr* pOpenings = pDoc->pGetOpeningAr();
        if (nIndex >= 0 && nIndex < pOpenings->GetSize())
            if (auto* pOpening = dynamic_cast<CROpening*>(pOpenings->GetAt(nIndex)))
            {
                m_pOwner = pOpening;
                // Links the other direction, so that the opening knows its sheet as well.
                pOpening->vAddDeckComponent(this);
            }
    }
    // In older formats the indexes keep the unset mark from the constructor.
    if (v >= kvdeckcomp::nGridFormat)
        ar >> m_nRow >> m_nColumn >> m_nPiece;
    if (v >= kvdeckcomp::nSheetTypeFormat)
        vSerializeGuid(ar, m_guidSheetType);
}
