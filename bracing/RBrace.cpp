/*
 * Builds a brace from its type and end points, takes sizes and labels from the active project's
 * brace settings, and reads or writes its record in the project file. The constructors run through
 * vInit, which needs the type in place before sizes and defaults are looked up. Serialize walks
 * the fields in one fixed order for both directions, and the document's format version decides
 * which of them are present. The editing operations change the end points and, where the whole
 * brace moves, the two plywood corners as well. Ends tied to trusses carry a link flag, a joint
 * number and a truss pointer, which the defaults, the reader and the edit operations must keep in
 * step.
 */
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BraceArchive.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "project/RCommon.h"
#include "runtime/Presets.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/RWall.h"

#include <cmath>

// vSerializeBraces calls Serialize directly, so this schema number plays no part in the brace
// array; its layout follows the document's format version.
IMPLEMENT_SERIAL(CRBrace, CRMeasObj, 1)

namespace kvbrace
{
// Each nFormat value is the first document format whose record holds that field. Changing one
// shifts every later read in files of the formats in between.
constexpr int nFormatLinks = 198;
constexpr int nFormatManual = 204;
constexpr int nFormatTextOffset = 212;
constexpr int nFormatSlope = 214;
constexpr int nFormatFixWidth = 215;
constexpr int nFormatOtherFace = 216;
constexpr int nFormatLineTypeShift = 240;
constexpr int nFormatSize = 332;
constexpr int nFormatThickness = 379;
constexpr int nFormatRotation = 422;
constexpr int nFormatCorners = 467;
constexpr int nFormatViewMask = 468;
constexpr int nFormatWall = 581;
constexpr int nFormatFlipSide = 582;
// Added to line types read from formats before 240: a stored 2 becomes 7.
constexpr int nOldLineTypeShift = 5;
// Longer braces are drawing mistakes: 1000 times the largest sheet.
constexpr double dInvalidLength = 1000.0 * 8000.0;
// Common flags that switch the gable restraint and wall plate straps on.
constexpr int nFlagGableStraps = 44;
constexpr int nFlagWallPlateStraps = 45;
constexpr int nFlagStraps = 46;

// Null without an active document. The callers test for that and then leave the members as they
// are.
CRBraceSettings* pActiveSettings()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetBraceSettings() : nullptr;
}

// An index into one of the document's arrays; -1 for none, anything else
// outside the array is a damaged file.
template <class TObject>
void vSerializeIndex(CArchive& ar, const CObArray& aObjects, TObject*& pObject)
{
    if (ar.IsStoring())
    {
        // A pointer goes into the file as its position, so the array has to be filled, in the same
        // order, before the objects that refer to it are read.
        ar << (int)(pObject != nullptr ? iFindInArray(aObjects, pObject) : -1);
        return;
    }
    int nIndex = -1;
    ar >> nIndex;
    if (nIndex == -1)
    {
        pObject = nullptr;
        return;
    }
    // With five objects 4 is the last index accepted. The exception leaves through Serialize, and
    // vSerializeBraces frees the half-read brace on the way.
    if (nIndex < 0 || nIndex >= (int)aObjects.GetSize())
        AfxThrowInvalidArgException();
    // The cast is unchecked, so the array may hold nothing but TObject.
    pObject = static_cast<TObject*>(aObjects.GetAt(nIndex));
}

CGPoint ptMovedPolarKeepZ(const CGPoint& p, double dAngle, double dDist)
{
    CGPoint ptResult = p;
    vPolarPnt(p, dDist, dAngle, ptResult);
    // The height is put back whatever vPolarPnt made of it; a polar move is a move in plan.
    ptResult.z = p.z;
    return ptResult;
}
} // namespace kvbrace

// ---- Construction -----------------------------------------------------------

CRBrace::CRBrace() { vSetDefaults(); }

CRBrace::CRBrace(int nType, const CGPoint& ptStart, const CGPoint& ptEnd) : m_ptStart(ptStart), m_ptEnd(ptEnd)
{
    vInit(nType);
}

// The plywood set-up comes after vInit because it replaces two things vInit has just written: the
// width from the settings by the measured one, and the default rotation.
CRBrace::CRBrace(int nType, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCorner3,
                 const CGPoint& ptCorner4)
    : m_ptStart(ptStart), m_ptEnd(ptEnd), m_ptCorner3(ptCorner3), m_ptCorner4(ptCorner4)
{
    vInit(nType);
    if (bIsPlywood())
        vInitPlywood();
}

// The order matters: the size and the level are both chosen by m_nType, so it is set first and
// reduced to the plain type last. Type 20 thus gets the ceiling level and is then kept as type 0,
// whose own default level would be none.
void CRBrace::vInit(int nType)
{
    m_nType = nType;
    if (const CRBraceSettings* pSettings = kvbrace::pActiveSettings())
    {
        // Without settings the line type stays 0, the thickness 1 and the mark empty, as the
        // member initialisers leave them.
        m_nLineType = pSettings->nGetLineType(nType);
        m_nThickness = pSettings->nGetThickness(nType);
        m_strMark = pSettings->strGetLabel(nType);
    }
    vSetSizeFromSettings();
    vSetDefaults();
    // The level is the row's; the type the brace keeps is the plain one.
    if (nType == BRACE_LONGITUDINAL_RAFTER || nType == BRACE_LONGITUDINAL_CEILING)
        m_nType = BRACE_LONGITUDINAL;
}

// A type not listed here falls to the rafter level, so a new type needs an entry if it belongs
// elsewhere.
int CRBrace::nGetDefaultLevel(int nType)
{
    switch (nType)
    {
    case 3: case 7: case 12: case 18: case 20:
        return BRACE_LEVEL_CEILING;
    case 0: case 1: case 2: case 5: case 8: case 16: case 23: case 25: case 26:
        return BRACE_LEVEL_NONE;
    default:
        return BRACE_LEVEL_RAFTER;
    }
}

// Frees both ends and resets placement, but leaves points, size, line type and mark alone, so
// vInit can call it after filling those.
void CRBrace::vSetDefaults()
{
    for (int i = 0; i < 2; ++i)
    {
        m_abLinked[i] = false;
        m_anJoint[i] = -1;
        m_apTruss[i] = nullptr;
    }
    m_bManual = true;
    m_ptTextOffset = CGPoint();
    m_dSlope = 0.0;
    // Reads m_nType, so the type must already be the one whose level is wanted.
    m_nLevel = nGetDefaultLevel(m_nType);
    m_dFixWidth = 0.0;
    m_bFixOtherFace = false;
    m_bAutoRotation = true;
    m_dRotation = 0.0;
    m_pWall = nullptr;
}

// Picks the size by type; without an active document the present size stays.
void CRBrace::vSetSizeFromSettings()
{
    const CRBraceSettings* pSettings = kvbrace::pActiveSettings();
    if (pSettings == nullptr)
        return;
    switch (m_nType)
    {
    case BRACE_STEEL_TOP:
    case BRACE_STEEL_BOTTOM:
        pSettings->vGetSteelSize(m_dDepth, m_dWidth);
        break;
    case BRACE_STRONGBACK:
    case BRACE_CASSETTE_BRIDGING:
    {
        // Only receives the grade the call hands back; the brace does not keep it.
        CString strGrade;
        pSettings->vGetStrongback(m_dDepth, m_dWidth, strGrade);
        break;
    }
    case BRACE_RESTRAINT_STRAP:
        pSettings->vGetStrapSize(m_dDepth, m_dWidth);
        break;
    case BRACE_STRAP_NOGGIN:
        pSettings->vGetTimberSizeAlt(m_dDepth, m_dWidth);
        break;
    case BRACE_PLYWOOD_RAFTER:
    case BRACE_PLYWOOD_CEILING:
        pSettings->vGetPlywoodSize(m_dDepth, m_dWidth);
        break;
    case BRACE_PARALLEL_STRAP:
    case BRACE_GABLE_STRAP:
        pSettings->vGetParallelStrapSize(m_dDepth, m_dWidth);
        break;
    case BRACE_PERPENDICULAR_STRAP:
        pSettings->vGetPerpendicularStrapSize(m_dDepth, m_dWidth);
        break;
    case BRACE_UPLIFT_STRAP:
        // Without a preset the strap keeps the size it had. The preset's width becomes the depth
        // and its thickness the width.
        if (const CRFixingPreset* pPreset = pGetCeilingStrapPreset())
        {
            m_dDepth = pPreset->dWidth;
            m_dWidth = pPreset->dThickness;
        }
        break;
    default:
        pSettings->vGetTimberSize(m_dDepth, m_dWidth);
        break;
    }
}

void CRBrace::vInitPlywood()
{
    if (m_nType == BRACE_PLYWOOD_RAFTER)
    {
        // The flag is set before dGetRotation is asked, since that answers with the stored
        // rotation when the flag is off.
        m_bAutoRotation = true;
        m_dRotation = dGetRotation();
    }
    else if (m_nType == BRACE_PLYWOOD_CEILING)
    {
        m_bAutoRotation = false;
        m_dRotation = 0.0;
    }
    CGLine line(m_ptStart, m_ptEnd);
    // Corner 4 is the one nearer the start.
    if (line.dGetStation(m_ptCorner4) > line.dGetStation(m_ptCorner3))
        std::swap(m_ptCorner3, m_ptCorner4);
    // Shifts the brace line until it passes through corner 3; the shifted start is then the point
    // opposite m_ptStart. It takes corner 3's height so that the width is measured along the
    // slope: 1200 away in plan and 900 higher gives 1500.
    const CGLine moved = line.GetOffsetTowards(line.dDistToLine(m_ptCorner3), m_ptCorner3);
    CGPoint ptMoved = moved.m_ptStart;
    ptMoved.z = m_ptCorner3.z;
    m_dWidth = ptMoved.dDist3D(m_ptStart);
}

// The constructor fills the copy from the settings first, and the assignments then put the brace's
// own values over them. The level has to be among these: a type 0 brace made from type 20 holds
// the ceiling level, which the constructor would reset to none.
CRBrace* CRBrace::pDuplicateBrace() const
{
    auto* pCopy = new CRBrace(m_nType, m_ptStart, m_ptEnd, m_ptCorner3, m_ptCorner4);
    pCopy->m_strMark = m_strMark;
    pCopy->m_dWidth = m_dWidth;
    pCopy->m_dDepth = m_dDepth;
    pCopy->m_nLineType = m_nLineType;
    pCopy->m_nThickness = m_nThickness;
    pCopy->m_dFixWidth = m_dFixWidth;
    pCopy->m_bFixOtherFace = m_bFixOtherFace;
    pCopy->m_dSlope = m_dSlope;
    pCopy->m_nLevel = m_nLevel;
    pCopy->m_ptTextOffset = m_ptTextOffset;
    pCopy->m_bAutoRotation = m_bAutoRotation;
    pCopy->m_dRotation = m_dRotation;
    pCopy->m_bManual = true;
    return pCopy;
}

// ---- Type sets ----------------------------------------------------------------

bool CRBrace::bRunsAcrossTrusses() const
{
    return m_nType == 0 || m_nType == 5 || m_nType == 11 || m_nType == 12;
}

// Only type 0 is decided by its level. This and bIsAtRafter are not opposites: type 0 at both
// levels answers true to both, and type 5 to neither.
bool CRBrace::bIsAtCeiling() const
{
    switch (m_nType)
    {
    case 3: case 7: case 12: case 18:
        return true;
    case 0:
        return m_nLevel == BRACE_LEVEL_CEILING || m_nLevel == BRACE_LEVEL_BOTH;
    default:
        return false;
    }
}

bool CRBrace::bIsAtRafter() const
{
    switch (m_nType)
    {
    case 4: case 6: case 11: case 15: case 17:
        return true;
    case 0:
        return m_nLevel == BRACE_LEVEL_RAFTER || m_nLevel == BRACE_LEVEL_BOTH;
    default:
        return false;
    }
}

// ---- Queries ------------------------------------------------------------------

void CRBrace::GetLine(CGLine& line) const { line.vSet(m_ptStart, m_ptEnd); }

double CRBrace::dGetLength() const { return m_ptStart.dDist3D(m_ptEnd); }

void CRBrace::GetLabelLine(CGLine& line) const
{
    line.vSet(m_ptStart, m_ptEnd);
    if (!bIsPlywood())
        return;
    // Half the distance towards corner 4 puts the line in the middle of the sheet.
    line = line.GetOffsetTowards(line.dDistToLine(m_ptCorner4) / 2.0, m_ptCorner4);
}

bool CRBrace::bIsEnabledInProject() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRCommon* pCommon = pDoc->pGetCommon();
    using namespace kvbrace;
    // These two strap types need their own flag and the common strap flag together; other types
    // are not switched here.
    if (m_nType == BRACE_GABLE_STRAP)
        return pCommon->bGetFlag(nFlagGableStraps) && pCommon->bGetFlag(nFlagStraps);
    if (m_nType == BRACE_WALL_PLATE_STRAP)
        return pCommon->bGetFlag(nFlagWallPlateStraps) && pCommon->bGetFlag(nFlagStraps);
    return true;
}

bool CRBrace::bIsTypeVisible(const CRBraceSettings& settings) const { return settings.bIsVisible(m_nType); }

bool CRBrace::bMatchesLevelFilter(int nFilter) const
{
    // Straps are judged by their view mask, other braces by their level. The numbers cross over:
    // filter 1 takes value 2, filter 2 takes value 1, and 3 passes both.
    const int nLevel = bIsStrap() ? m_nViewMask : m_nLevel;
    switch (nFilter)
    {
    case 0:
        return true;
    case 1:
        return nLevel == 2 || nLevel == 3;
    case 2:
        return nLevel == 1 || nLevel == 3;
    default:
        return false;
    }
}

CString CRBrace::strGetName() const
{
    // The brace is known on lists by its type's label in the project.
    CKapDoc* pDoc = pGetActiveDoc();
    const CRBraceSettings* pSettings = pDoc != nullptr ? pDoc->pGetBraceSettings() : nullptr;
    return pSettings != nullptr ? pSettings->strGetLabel(m_nType) : strGetDefaultBraceLabel(m_nType);
}

double CRBrace::dGetWeight() const
{
    // Each dimension is divided by 1000 before the factor: length 4000, width 100 and depth 50
    // give 4 * 0.1 * 0.05 * 500 = 10.
    return dGetLength() / 1000.0 * m_dWidth / 1000.0 * m_dDepth / 1000.0 * 500.0;
}

// ---- Stored form --------------------------------------------------------------

void CRBrace::Serialize(CArchive& ar)
{
    using namespace kvbrace;
    // The archive must carry its document, because the format version and the truss and wall
    // arrays all come from it.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    // The version governs writing too: storing in an older format leaves out the fields that
    // format does not know.
    const int nFormat = pDoc->m_nFormatVersion;
    const bool bStoring = ar.IsStoring();
    const CObArray& aTrusses = *pDoc->pGetTrussAr();
    // One call serves both directions, which keeps the order of reading and writing the same.
    auto vPoint = [&](CGPoint& p) {
        if (bStoring)
            ar << p;
        else
            ar >> p;
    };
    auto vInt = [&](int& n) {
        if (bStoring)
            ar << n;
        else
            ar >> n;
    };
    auto vDouble = [&](double& d) {
        if (bStoring)
            ar << d;
        else
            ar >> d;
    };

    // Each end is stored whole, point first and link data after it, so the second point follows
    // the first end's truss index.
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        vPoint(nEnd == 0 ? m_ptStart : m_ptEnd);
        if (nFormat >= nFormatLinks)
        {
            vInt(m_anJoint[nEnd]);
            // The integer type named for a flag is part of the format: short here, int for
            // m_bManual, BYTE for m_bFlipSide.
            kvbracearchive::vSerializeFlag<short>(ar, m_abLinked[nEnd]);
            vSerializeIndex(ar, aTrusses, m_apTruss[nEnd]);
        }
        else if (!bStoring)
        {
            m_anJoint[nEnd] = -1;
            m_abLinked[nEnd] = false;
            m_apTruss[nEnd] = nullptr;
        }
    }
    if (bStoring)
        ar << m_strMark << m_nType << m_nLineType;
    else
    {
        // The type has to be read before the fallbacks below, since the default level and the size
        // from the settings depend on it.
        ar >> m_strMark >> m_nType >> m_nLineType;
        if (nFormat < nFormatLineTypeShift)
            m_nLineType += nOldLineTypeShift;
    }
    // A field's place in the record does not follow its version number: this one came with 379 but
    // stands ahead of fields from 204. A new field must not disturb the existing order.
    if (nFormat >= nFormatThickness)
        vInt(m_nThickness);
    else if (!bStoring)
        m_nThickness = 1;
    if (bStoring)
        ar << (short)nGetLayer();
    else
    {
        short nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
    if (nFormat >= nFormatManual)
        kvbracearchive::vSerializeFlag<int>(ar, m_bManual);
    else if (!bStoring)
        m_bManual = true;
    if (nFormat >= nFormatTextOffset)
        vPoint(m_ptTextOffset);
    else if (!bStoring)
        m_ptTextOffset = CGPoint();
    if (nFormat >= nFormatSlope)
    {
        vDouble(m_dSlope);
        vInt(m_nLevel);
    }
    else if (!bStoring)
    {
        // Formats before 214 hold no level, so it is derived from the type just read.
        m_dSlope = 0.0;
        m_nLevel = nGetDefaultLevel(m_nType);
    }
    if (nFormat >= nFormatFixWidth)
        vDouble(m_dFixWidth);
    else if (!bStoring)
        m_dFixWidth = 0.0;
    if (nFormat >= nFormatOtherFace)
        kvbracearchive::vSerializeFlag<short>(ar, m_bFixOtherFace);
    else if (!bStoring)
        m_bFixOtherFace = false;

    // Records before 332 end here; their size comes from the settings for the type.
    if (nFormat < nFormatSize)
    {
        if (!bStoring)
            vSetSizeFromSettings();
    }
    else
    {
        vDouble(m_dDepth);
        vDouble(m_dWidth);
        // The fields in this block have no fallback. When absent they keep what the object held,
        // which for the fresh braces of vSerializeBraces is the constructor's defaults.
        if (nFormat >= nFormatWall)
            vSerializeIndex(ar, *pDoc->pGetWallAr(), m_pWall);
        if (nFormat >= nFormatRotation)
        {
            vDouble(m_dRotation);
            kvbracearchive::vSerializeFlag<int>(ar, m_bAutoRotation);
        }
        if (nFormat >= nFormatCorners)
        {
            // Corner 4 is stored before corner 3.
            vPoint(m_ptCorner4);
            vPoint(m_ptCorner3);
        }
        if (nFormat >= nFormatViewMask)
            vInt(m_nViewMask);
        if (nFormat >= nFormatFlipSide)
        {
            kvbracearchive::vSerializeFlag<BYTE>(ar, m_bFlipSide);
        }
    }
    // True from bHasSize means the brace is too long, so it is reported to the document as invalid
    // once its points are known.
    if (!bStoring && bHasSize())
        pDoc->vAddInvalidObject(this);
}

// Reading appends to the array without emptying it. Writing casts unchecked, so the array may hold
// only braces.
void vSerializeBraces(CObArray& aBraces, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int)aBraces.GetSize();
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
            static_cast<CRBrace*>(aBraces.GetAt(i))->Serialize(ar);
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
    {
        // The pointer owns the brace until its record is read completely, so an exception from a
        // damaged record frees it. After release the array holds it, and a CObArray does not
        // delete its elements.
        auto pBrace = std::make_unique<CRBrace>();
        pBrace->Serialize(ar);
        aBraces.Add(pBrace.release());
    }
}

// Null entries and other classes are skipped by the cast. The result is not cleared first and only
// borrows the pointers.
void vCollectBracesOfType(const CObArray& aBraces, int nType, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i)); pBrace != nullptr && pBrace->m_nType == nType)
            aResult.Add(pBrace);
}

// ---- Object operations --------------------------------------------------------

void CRBrace::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    bRemoveObject(*pDoc->pGetBraceAr(), this);
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    // Cassettes refer to their braces on their own, so each must drop this one or it would still
    // list a brace the document no longer has.
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)))
            pCassette->bRemoveLinked(this);
}

void CRBrace::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetBraceAr()->Add(this);
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

// With the flags off the ends no longer follow their joints and can be moved freely. The joint
// numbers and truss pointers stay.
void CRBrace::vBeginChange()
{
    m_abLinked[0] = false;
    m_abLinked[1] = false;
}

// Moves one end in plan; its height stays, and an index other than 0 or 1 is ignored.
void CRBrace::vMovePnt(int nPnt, double dx, double dy)
{
    if (nPnt != 0 && nPnt != 1)
        return;
    CGPoint& p = nPnt == 0 ? m_ptStart : m_ptEnd;
    p.x += dx;
    p.y += dy;
}

void CRBrace::vMove(double dx, double dy)
{
    for (CGPoint* p : {&m_ptStart, &m_ptEnd, &m_ptCorner3, &m_ptCorner4})
    {
        p->x += dx;
        p->y += dy;
    }
}

void CRBrace::vMovePolar(double dAngle, double dDist)
{
    for (CGPoint* p : {&m_ptStart, &m_ptEnd, &m_ptCorner3, &m_ptCorner4})
        *p = kvbrace::ptMovedPolarKeepZ(*p, dAngle, dDist);
    // The move-along command asks no cassette afterwards, as a truss moved
    // that way asks for itself: the brace may have left its cassette.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateCassettesFor(this);
}

void CRBrace::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    if (nPnt == 0)
        m_ptStart = ptRotatedAbout(ptCentre, m_ptStart, dAngle);
    else if (nPnt == 1)
        m_ptEnd = ptRotatedAbout(ptCentre, m_ptEnd, dAngle);
}

void CRBrace::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (CGPoint* p : {&m_ptStart, &m_ptEnd, &m_ptCorner3, &m_ptCorner4})
        *p = ptRotatedAbout(ptCentre, *p, dAngle);
}

void CRBrace::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // Mirrors by turning each point through twice its angle to the axis: seen at 30 from an axis
    // at 90, it turns by 120 and lands at 150. The angle differs per point, so no single rotation
    // would do. The :: reaches the free function, which the member dGetAngle hides.
    for (CGPoint* p : {&m_ptStart, &m_ptEnd, &m_ptCorner3, &m_ptCorner4})
        *p = ptRotatedAbout(ptAxis, *p, 2.0 * (dAxisAngle - ::dGetAngle(ptAxis, *p)));
}

CRObject* CRBrace::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return pDuplicateBrace(); }

// The arrays run in parallel: a truss found at i in aOld is replaced by entry i of aNew.
void CRBrace::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    for (int nEnd = 0; nEnd < 2; ++nEnd)
        for (INT_PTR i = 0; i < aOld.GetSize() && i < aNew.GetSize(); ++i)
            if (m_apTruss[nEnd] != nullptr && aOld.GetAt(i) == m_apTruss[nEnd])
            {
                m_apTruss[nEnd] = static_cast<CRTruss*>(aNew.GetAt(i));
                // Stops after the first match, so the new pointer is not looked up and replaced
                // again.
                break;
            }
}

void CRBrace::vMoveZ(double dz, CRObAr*, int)
{
    m_ptStart.z += dz;
    m_ptEnd.z += dz;
}

bool CRBrace::bEndsInPntArray(const CGPointArray& aPoints)
{
    auto bIn = [&](const CGPoint& p) { return aPoints.bIsInside(p) || aPoints.bIsOnOutline(p); };
    return bIn(m_ptStart) && bIn(m_ptEnd);
}

void CRBrace::vSelectPntsInRect(const CGRect& rc) { vSelectEndsInRect(this, m_ptStart, m_ptEnd, rc); }

void CRBrace::vSelectNearestPnt(const CGPoint& p) { vSelectNearerEnd(this, m_ptStart, m_ptEnd, p); }

void CRBrace::vGetPntAt(int nPnt, CGPoint& ptResult)
{
    if (nPnt == 0)
        ptResult = m_ptStart;
    else if (nPnt == 1)
        ptResult = m_ptEnd;
}

void CRBrace::vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide) { nTrimToLine(ptRay, dRayAngle, nSide); }

int CRBrace::bIsEditablePnt(int nFirst, int) { return nFirst == 0 ? 1 : 0; }

void CRBrace::vSplitAt(CKapDoc* pDoc, const CGPoint& p) { pSplitAt(pDoc, p, true); }

// The cut must lie on the brace between its ends. ptResult is written only on success.
bool CRBrace::bIntersect(const CGLine& line, CGPoint& ptResult)
{
    CGPoint ptCut;
    if (!CGLine(m_ptStart, m_ptEnd).bIntersect(line, ptCut) || !bIsOnObject(ptCut))
        return false;
    ptResult = ptCut;
    return true;
}

bool CRBrace::bIsOnObject(const CGPoint& p)
{
    CGPoint ptFoot;
    if (!CGLine(m_ptStart, m_ptEnd).bGetFootPnt(p, ptFoot))
        return false;
    // Within 1.0 of the line counts as on it: 0.8 beside passes, 1.2 does not. Points at either
    // end are refused, so a split there finds nothing to cut.
    return ptFoot.dDist(p) <= 1.0 && !ptFoot.bNear2D(m_ptStart) && !ptFoot.bNear2D(m_ptEnd);
}

void CRBrace::GetCentrePnt(CGPoint& ptResult) { ptResult = (m_ptStart + m_ptEnd) * 0.5; }

double CRBrace::dGetAngle() { return ::dGetAngle(m_ptStart, m_ptEnd); }

// Despite its name it is true for a brace longer than 8,000,000. Exactly that length, or zero,
// gives false.
bool CRBrace::bHasSize() { return dGetLength() > kvbrace::dInvalidLength; }
