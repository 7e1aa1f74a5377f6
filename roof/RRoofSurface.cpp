/*
 * Creates, stores and reloads roof surfaces, together with the references that name the start of
 * one of their edge lines. A surface record is one fixed sequence of fields, many of them gated by
 * the document's format number, so the store and load routines have to match field by field. Links
 * to other surfaces and to limit lines travel as indices; loading keeps just those, and
 * vResolveRefs must run later, when the objects they name are there. The surface owns its edge
 * lines and deletes them, while a reference merely registers itself with the surface it points to.
 */
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "project/RCommon.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/DebugTrace.h"

#include <memory>
#include <optional>

// Changes of the record layout follow the document's format number, not the schema numbers given
// here.
IMPLEMENT_SERIAL(CRRoofSurface, CRMeasObj, 0)
IMPLEMENT_SERIAL(CRIDRoofSurface, CObject, 1)

namespace kvroofsurface
{
// Each gate is the first document format that holds the field. Store and load compare against the
// same constant, so changing a value would make existing projects read out of step.
constexpr short nTextHeightFormat = 126;
constexpr short nHeightGivenFormat = 127;
constexpr short nBoardingFormat = 132;
constexpr short nSymbolPosFormat = 133;
constexpr short nClipFormat = 135;
constexpr short nOutlineFormat = 136;
// Gates three things at once: the point counts, the points of the second slope symbol, and that
// symbol's position further down the record.
constexpr short nSymbolCountFormat = 160;
constexpr short nSymbolSizeFormat = 180;
constexpr short nLouvredHipFormat = 205;
constexpr short nVirtualFormat = 221;
constexpr short nClipHigherFormat = 275;
constexpr short nTextureFormat = 305;
constexpr short nColourFormat = 392;
constexpr short nColourFillFormat = 394;
constexpr short nOwnTransparencyFormat = 396;
constexpr short nViewMaskFormat = 468;
constexpr short nSeparatedFormat = 475;
constexpr short nAutofitFormat = 562;
// Older files keep exactly this many points of the first slope symbol.
constexpr int nOldSymbolPoints = 5;
constexpr int nKindSurface = 0;
constexpr int nKindLimitLine = 3;
// 10,000,000 mm, or 10 km; a segment of exactly this length still passes in bHasSize.
constexpr double dMaxSegment = 1000.0 * 10000.0;
// Given to surfaces loaded from a format that stored no colour; new surfaces get their colour in
// the constructor instead.
constexpr COLORREF crUnstoredColour = 0xA00000;

// An index is written even when there is no plane, because the loader reads all four of them
// unconditionally.
void vWriteRef(CArchive& ar, CRRoofPlane* pPlane, const CObject* pObject, int nKind)
{
    CRRoofPlaneIndex index;
    if (pPlane != nullptr)
        pPlane->bMakeIndex(index, pObject, nKind, true);
    index.Serialize(ar);
}

// Keeps the low 8 bits, so a flag must lie between 0 and 255 to come back unchanged.
BYTE byFlag(int n) { return (BYTE)(n & 0xFF); }
}

CRRoofSurface::CRRoofSurface() {}

// Keeps the pointer to the plane but does not enter the surface in the plane's own list.
CRRoofSurface::CRRoofSurface(CRRoofPlane* pPlane, CKapDoc* pDoc) : m_pMyParent(pPlane)
{
    // The kind comes from the project being worked on; the other defaults
    // from the project the surface is made for.
    CKapDoc* pKindDoc = pGetActiveDoc() != nullptr ? pGetActiveDoc() : pDoc;
    // The built-in settings only for a surface of no project: making them
    // costs more than the rest of a new surface.
    std::optional<CRCommon> emptyCommon;
    if (pDoc == nullptr)
        emptyCommon.emplace();
    // The reference points either into the document or at emptyCommon, which is why the optional
    // is declared outside the if and lives to the end of the constructor.
    const CRCommon& common = pDoc != nullptr ? *pDoc->pGetCommon() : *emptyCommon;
    // Must be set before the lines below that ask bIsCeiling. A ceiling gets no underlying lines,
    // colour 0xFF0000 and view mask 2; a roof gets the project's line setting, 0x400080 and mask
    // 1.
    m_nSurfaceKind = pKindDoc != nullptr ? pKindDoc->pGetCommon()->nGetInt(208) : short(KIND_ROOF);
    m_dHeightBase1 = m_dHeightBase2 = common.dGetReal(8);
    m_bGetHeightP1 = m_bGetHeightP2 = 0;
    m_dPlaneAngle = common.dGetReal(7);
    m_dTextHeight = common.dGetReal(17);
    m_dSymbolSize = common.dGetReal(48);
    m_bClipBaseLine = m_bGetHeightTr = m_bHeightGiven = 0;
    m_bCalledToBeMoved = 0;
    m_dBoarding = common.dGetReal(20);
    m_nUnderlyingLines = bIsCeiling() ? short(0) : common.nGetInt(27);
    m_bClipConn = m_bClipWall = 0;
    m_bClipHigher = 0;
    m_dLouvredHip = 0.0;
    m_bVirtual = m_bColourFill = m_bOwnTransparency = false;
    m_bTextured = true;
    m_crColour = bIsCeiling() ? 0xFF0000 : 0x400080;
    m_nTransparency = 0;
    m_bSeparated = false;
    m_nViewMask = bIsCeiling() ? 2 : 1;
}

CRRoofSurface::~CRRoofSurface() { vDeleteLines(); }

void CRRoofSurface::vDeleteLines()
{
    // The trusses are not told: their links go with the surface anyway.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        if (auto* pLine = static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i)))
        {
            pLine->vForgetConnectedTrusses();
            delete pLine;
        }
    m_aLines.RemoveAll();
}

void CRRoofSurface::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // The format number comes from the document, so without one no field could be gated, and
    // nothing is read or written.
    if (pDoc == nullptr)
        return;
    if (ar.IsStoring())
    {
        vSerializeStore(ar, pDoc->m_nFormatVersion);
        return;
    }
    // The size test that follows looks at the visible lines just loaded. Formats below 136 hold
    // none, so surfaces from them are not listed here.
    vSerializeLoad(ar, pDoc->m_nFormatVersion);
    // Listed when it comes in, not again at every save.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

// The order of the statements is the record layout. The gates do not rise steadily (symbol size,
// 180, comes before the height flag, 127), so a field's place follows from the sequence and not
// from its number.
void CRRoofSurface::vSerializeStore(CArchive& ar, short nFormat)
{
    using namespace kvroofsurface;
    ar << m_nBase1 << m_nBase2 << byFlag(m_bGetHeightP1) << byFlag(m_bGetHeightP2) << byFlag(m_bClipBaseLine)
       << byFlag(m_bGetHeightTr) << byFlag(m_bCalledToBeMoved) << m_dHeightBase1 << m_dHeightBase2 << m_dPlaneAngle;
    m_Base1Pnt.Serialize(ar);
    m_Base2Pnt.Serialize(ar);
    // Every field goes only into the formats that read it back, so a project
    // saved for an older program stays readable there.
    if (nFormat >= nSymbolCountFormat)
    {
        // The count takes one byte while every point is written after it, so a symbol may have at
        // most 255 points.
        ar << (BYTE)m_aSymbol1.GetSize();
        for (INT_PTR i = 0; i < m_aSymbol1.GetSize(); ++i)
            m_aSymbol1[i].Serialize(ar);
        ar << (BYTE)m_aSymbol2.GetSize();
        for (INT_PTR i = 0; i < m_aSymbol2.GetSize(); ++i)
            m_aSymbol2[i].Serialize(ar);
    }
    else
        for (int i = 0; i < nOldSymbolPoints; ++i)
            (i < m_aSymbol1.GetSize() ? m_aSymbol1[i] : CGPoint()).Serialize(ar);
    vWriteRef(ar, m_pMyParent, m_pGetHeightP1, nKindSurface);
    vWriteRef(ar, m_pMyParent, m_pGetHeightP2, nKindSurface);
    vWriteRef(ar, m_pMyParent, m_pBase1Line, nKindLimitLine);
    vWriteRef(ar, m_pMyParent, m_pBase2Line, nKindLimitLine);
    ar << (short)m_aLines.GetSize();
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i))->Serialize(ar);
    // A placeholder that the loader reads and drops; leaving it out would shift everything after
    // it.
    ar << (short)0;
    if (nFormat >= nTextHeightFormat)
        ar << m_dTextHeight;
    if (nFormat >= nSymbolSizeFormat)
        ar << m_dSymbolSize;
    if (nFormat >= nHeightGivenFormat)
        ar << byFlag(m_bHeightGiven);
    if (nFormat >= nBoardingFormat)
        ar << m_nUnderlyingLines << m_dBoarding;
    if (nFormat >= nSymbolPosFormat)
    {
        m_Symbol1Pos.Serialize(ar);
        // Another placeholder byte, read and ignored on loading, which keeps the second symbol's
        // position in its place.
        ar << (BYTE)0;
    }
    if (nFormat >= nSymbolCountFormat)
        m_Symbol2Pos.Serialize(ar);
    if (nFormat >= nClipFormat)
        ar << byFlag(m_bClipConn) << byFlag(m_bClipWall);
    if (nFormat >= nOutlineFormat)
    {
        m_aVisibleLines.Serialize(ar);
        m_aHiddenLines.Serialize(ar);
        m_Polygon.Serialize(ar);
    }
    if (nFormat >= nLouvredHipFormat)
        ar << m_dLouvredHip;
    if (nFormat >= nVirtualFormat)
        ar << m_bVirtual;
    if (nFormat >= nClipHigherFormat)
        ar << (BYTE)(m_bClipHigher ? 1 : 0);
    // The surface kind shares the texture's gate, so a ceiling saved in a format below 305 comes
    // back as a roof.
    if (nFormat >= nTextureFormat)
        ar << m_bTextured << m_strTexture << m_nSurfaceKind;
    if (nFormat >= nColourFormat)
        ar << m_nTransparency << (DWORD)m_crColour;
    if (nFormat >= nColourFillFormat)
        ar << m_bColourFill;
    if (nFormat >= nOwnTransparencyFormat)
        ar << m_bOwnTransparency;
    if (nFormat >= nViewMaskFormat)
        ar << (int)m_nViewMask;
    if (nFormat >= nSeparatedFormat)
        ar << m_bSeparated;
    if (nFormat >= nAutofitFormat)
        ar << m_bUseForAutofit;
}

void CRRoofSurface::vSerializeLoad(CArchive& ar, short nFormat)
{
    using namespace kvroofsurface;
    // The flags are int members but single bytes in the record. They are read through BYTE
    // variables, since extracting straight into an int would take four bytes from the archive.
    BYTE b1 = 0, b2 = 0, bClipBase = 0, bHeightTr = 0, bMoved = 0;
    ar >> m_nBase1 >> m_nBase2 >> b1 >> b2 >> bClipBase >> bHeightTr >> bMoved >> m_dHeightBase1 >> m_dHeightBase2
        >> m_dPlaneAngle;
    m_bGetHeightP1 = b1;
    m_bGetHeightP2 = b2;
    m_bClipBaseLine = bClipBase;
    m_bGetHeightTr = bHeightTr;
    m_bCalledToBeMoved = bMoved;
    m_Base1Pnt.Serialize(ar);
    m_Base2Pnt.Serialize(ar);
    m_aSymbol1.RemoveAll();
    m_aSymbol2.RemoveAll();
    // Appends exactly nCount points, so the arrays are emptied beforehand. In formats below 160
    // the count is five: a symbol of 3 points was padded with two default points on saving and
    // returns with 5, while one of 7 returns without its last two.
    const auto vReadPnts = [&ar](CGPointArray& a, int nCount) {
        for (int i = 0; i < nCount; ++i)
        {
            CGPoint p;
            p.Serialize(ar);
            a.Add(p);
        }
    };
    if (nFormat >= nSymbolCountFormat)
    {
        BYTE nCount = 0;
        ar >> nCount;
        vReadPnts(m_aSymbol1, nCount);
        ar >> nCount;
        vReadPnts(m_aSymbol2, nCount);
    }
    else
        vReadPnts(m_aSymbol1, nOldSymbolPoints);
    // Just the indices are read here; the matching pointers are set in vResolveRefs, as the
    // objects may not be loaded yet.
    m_idxHeightP1.Serialize(ar);
    m_idxHeightP2.Serialize(ar);
    m_idxBase1Line.Serialize(ar);
    m_idxBase2Line.Serialize(ar);
    // Unlike the symbol arrays, m_aLines is not emptied first, so the surface being loaded must
    // not have edge lines already.
    short nLines = 0;
    ar >> nLines;
    for (short i = 0; i < nLines; ++i)
    {
        // The smart pointer frees the line if reading it throws; release then hands it to the
        // array, from where vDeleteLines deletes it.
        std::unique_ptr<CRRoofSurfaceLine> pLine(new CRRoofSurfaceLine(this));
        pLine->Serialize(ar);
        m_aLines.Add(pLine.release());
    }
    short nReserved = 0;
    ar >> nReserved;
    // Text height, symbol size, underlying lines and boarding are not reset before their gates.
    // From a format without them they keep what the object held, which is 0 after the default
    // constructor.
    if (nFormat >= nTextHeightFormat)
        ar >> m_dTextHeight;
    if (nFormat >= nSymbolSizeFormat)
        ar >> m_dSymbolSize;
    BYTE byValue = 0;
    // From here on most fields get their default before the gate, so an older format leaves a
    // defined value and not one from earlier use of the object.
    m_bHeightGiven = 0;
    if (nFormat >= nHeightGivenFormat)
    {
        ar >> byValue;
        m_bHeightGiven = byValue;
    }
    if (nFormat >= nBoardingFormat)
        ar >> m_nUnderlyingLines >> m_dBoarding;
    m_Symbol1Pos = CGPoint();
    if (nFormat >= nSymbolPosFormat)
    {
        m_Symbol1Pos.Serialize(ar);
        ar >> byValue;
    }
    m_Symbol2Pos = CGPoint();
    if (nFormat >= nSymbolCountFormat)
        m_Symbol2Pos.Serialize(ar);
    m_bClipConn = m_bClipWall = 0;
    if (nFormat >= nClipFormat)
    {
        BYTE bConn = 0, bWall = 0;
        ar >> bConn >> bWall;
        m_bClipConn = bConn;
        m_bClipWall = bWall;
    }
    m_aVisibleLines.RemoveAll();
    m_aHiddenLines.RemoveAll();
    m_Polygon.RemoveAll();
    if (nFormat >= nOutlineFormat)
    {
        m_aVisibleLines.Serialize(ar);
        m_aHiddenLines.Serialize(ar);
        m_Polygon.Serialize(ar);
    }
    m_dLouvredHip = 0.0;
    if (nFormat >= nLouvredHipFormat)
        ar >> m_dLouvredHip;
    m_bVirtual = false;
    if (nFormat >= nVirtualFormat)
        ar >> m_bVirtual;
    // Formats 135 to 274 store m_bClipConn but no separate value for this flag, so it is taken
    // over from there; m_bClipConn must therefore be read first. From 275 on the stored byte
    // replaces it.
    m_bClipHigher = (BYTE)(m_bClipConn ? 1 : 0);
    if (nFormat >= nClipHigherFormat)
    {
        ar >> byValue;
        m_bClipHigher = byValue ? 1 : 0;
    }
    m_bTextured = true;
    m_strTexture.Empty();
    m_nSurfaceKind = KIND_ROOF;
    if (nFormat >= nTextureFormat)
    {
        ar >> m_bTextured >> m_strTexture >> m_nSurfaceKind;
        // The kinds run from 0 to 2; a stored 5, for example, becomes KIND_ROOF.
        if (m_nSurfaceKind < KIND_ROOF || m_nSurfaceKind > KIND_AUTO_CEILING)
            m_nSurfaceKind = KIND_ROOF;
    }
    m_nTransparency = 0;
    m_crColour = crUnstoredColour;
    if (nFormat >= nColourFormat)
    {
        DWORD nColour = 0;
        ar >> m_nTransparency >> nColour;
        m_crColour = nColour;
    }
    m_bColourFill = false;
    if (nFormat >= nColourFillFormat)
        ar >> m_bColourFill;
    m_bOwnTransparency = false;
    if (nFormat >= nOwnTransparencyFormat)
        ar >> m_bOwnTransparency;
    // The mask has no default here: an older format leaves the value the object was constructed
    // with.
    if (nFormat >= nViewMaskFormat)
    {
        int nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
    m_bSeparated = false;
    if (nFormat >= nSeparatedFormat)
        ar >> m_bSeparated;
    m_bUseForAutofit = false;
    if (nFormat >= nAutofitFormat)
        ar >> m_bUseForAutofit;
}

// Second step of loading, to be run when the planes, surfaces and limit lines named by the indices
// exist. The casts turn an object of an unexpected class into a null pointer.
void CRRoofSurface::vResolveRefs(CKapDoc* pDoc)
{
    if (m_pMyParent != nullptr)
    {
        CObject* pObject = nullptr;
        m_pMyParent->bResolveIndex(m_idxHeightP1, pObject, pDoc, true);
        m_pGetHeightP1 = dynamic_cast<CRRoofSurface*>(pObject);
        m_pMyParent->bResolveIndex(m_idxHeightP2, pObject, pDoc, true);
        m_pGetHeightP2 = dynamic_cast<CRRoofSurface*>(pObject);
        m_pMyParent->bResolveIndex(m_idxBase1Line, pObject, pDoc, true);
        m_pBase1Line = dynamic_cast<CRPlaneLimitLine*>(pObject);
        m_pMyParent->bResolveIndex(m_idxBase2Line, pObject, pDoc, true);
        m_pBase2Line = dynamic_cast<CRPlaneLimitLine*>(pObject);
        if (m_pBase1Line != nullptr)
            m_pBase1Line->vAddAssociatedSurface(this);
        if (m_pBase2Line != nullptr)
            m_pBase2Line->vAddAssociatedSurface(this);
    }
    // The edge lines resolve their own references even when the surface has no plane.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i))->vResolveRefs(pDoc);
}

void CRRoofSurface::vGetIndex(CRRoofPlaneIndex& index) const
{
    index.vSet(-1, -1, -1);
    if (m_pMyParent == nullptr)
        return;
    // Without an active document the plane number stays -1, though the surface number is still
    // filled in below.
    if (CKapDoc* pDoc = pGetActiveDoc())
        index.vSetPlane((short)iFindInArray(*pDoc->pGetRoofPlaneAr(), m_pMyParent));
    index.vSetSurface((short)m_pMyParent->nIndexOfSurface(this));
}

int CRRoofSurface::nIndexOfLine(const CRRoofSurfaceLine* pLine) const { return iFindInArray(m_aLines, pLine); }

CRRoofSurfaceLine* CRRoofSurface::pGetLine(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_aLines.GetSize())
        return nullptr;
    return static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(nIndex));
}

// The line's former surface is not touched. A line coming from another surface must be taken out
// there first, or both would delete it.
void CRRoofSurface::vAppendLine(CRRoofSurfaceLine* pLine)
{
    pLine->m_pSurface = this;
    m_aLines.Add(pLine);
}

// The index is made with new and not kept here, so the caller has to delete it.
CRIndex* CRRoofSurface::pNewIndex()
{
    auto* pIndex = new CRRoofPlaneIndex;
    vGetIndex(*pIndex);
    return pIndex;
}

// Compares start points alone; in a closed outline each end point is the start of the next line
// and is found that way. The first match wins when several lines start at the point.
CRID* CRRoofSurface::pGetID(const CGPoint& p)
{
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        if (static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i))->m_Pnt1.bNear2D(p))
            return new CRIDRoofSurface((int)i, this);
    return nullptr;
}

// The visible lines are stored as pairs, 0-1, 2-3 and so on, hence the step of two: the gap
// between points 1 and 2 is no segment. An unpaired last point is ignored.
bool CRRoofSurface::bHasSize()
{
    for (INT_PTR i = 0; i + 1 < m_aVisibleLines.GetSize(); i += 2)
        if (m_aVisibleLines[i].dDist(m_aVisibleLines[i + 1]) > kvroofsurface::dMaxSegment)
            return true;
    return false;
}

void CRRoofSurface::vDebugPrint(int nMode)
{
    const char* pszPoint = nullptr;
    if (nMode == 9 || nMode == -1)
        pszPoint = " x=%6.6f y=%6.6f z=%6.6f";
    else if (nMode == 30)
        pszPoint = " x=%6.1f y=%6.1f z=%6.1f";
    else
        return;
    // Format fills in just the point number. The coordinate fields are appended afterwards as
    // plain text, so their percent signs survive for the point's own vDebugPrint to fill.
    for (INT_PTR k = 0; k < m_Polygon.GetSize(); ++k)
    {
        CString strFormat;
        strFormat.Format("   Polygonpunkt %d ", (int)k);
        m_Polygon[k].vDebugPrint(strFormat + pszPoint, 0);
    }
    if (nMode == 30)
        return;
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i))->vDebugPrint(-5);
}

// The part number is the index of an edge line, not a link to the line itself, so the reference
// names another point once the lines are reordered. A null surface gives a reference that is
// registered nowhere.
CRIDRoofSurface::CRIDRoofSurface(int nPart, CRRoofSurface* pSurface) : CRID(pSurface, nPart)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRIDRoofSurface::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Falls back to the active document, where a surface's own record would be skipped, because
    // the plane number needs some document to be looked up in.
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (ar.IsStoring())
    {
        auto* pSurface = static_cast<CRRoofSurface*>(m_pObject);
        // Both numbers stay -1 for a reference without a surface or for a surface without a plane;
        // the plane number alone does so when no document is at hand.
        short nSurface = -1, nPlane = -1;
        if (pSurface != nullptr && pSurface->m_pMyParent != nullptr)
        {
            nSurface = (short)pSurface->m_pMyParent->nIndexOfSurface(pSurface);
            if (pDoc != nullptr)
                nPlane = (short)iFindInArray(*pDoc->pGetRoofPlaneAr(), pSurface->m_pMyParent);
        }
        ar << (short)m_nPart << nSurface << nPlane;
        return;
    }
    short nPart = 0, nSurface = -1, nPlane = -1;
    ar >> nPart >> nSurface >> nPlane;
    m_nPart = nPart;
    // The reference leaves its old surface before the pointer is overwritten, otherwise that
    // surface would go on listing it.
    if (m_pObject != nullptr)
        m_pObject->vRemoveRef(this);
    m_pObject = nullptr;
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    // A plane number outside the array, including a stored -1, ends the load with an exception.
    // The reference is already detached by then and holds no surface.
    if (pPlanes == nullptr || nPlane < 0 || nPlane >= pPlanes->GetSize())
        AfxThrowInvalidArgException();
    CRRoofPlane* pPlane = pPlanes->pGetPlane(nPlane);
    // A surface number of -1 in a valid plane raises no exception and leaves the reference empty.
    CRRoofSurface* pSurface = nSurface >= 0 ? pPlane->pGetSurface(nSurface) : nullptr;
    m_pObject = pSurface;
    if (pSurface != nullptr)
        pSurface->vAddRef(this);
}

// Reads the line at each call, so the result follows when the line's start moves. Without a
// surface, or with a part number outside its edge lines, the result is a default point.
CGPoint& CRIDRoofSurface::GetPnt(CGPoint& ptResult)
{
    ptResult = CGPoint();
    auto* pSurface = static_cast<CRRoofSurface*>(m_pObject);
    if (pSurface == nullptr)
        return ptResult;
    if (CRRoofSurfaceLine* pLine = pSurface->pGetLine(m_nPart))
        ptResult = pLine->m_Pnt1;
    return ptResult;
}

// The copy goes through the constructor, so it registers with the surface in its own right.
CRID* CRIDRoofSurface::pClone() { return new CRIDRoofSurface(m_nPart, static_cast<CRRoofSurface*>(m_pObject)); }

void CRIDRoofSurface::vDebugPrint()
{
    CString str;
    str.Format("CRIDRoofSurface, %d, %p", m_nPart, static_cast<void*>(m_pObject));
    vTrace(0, str);
}
