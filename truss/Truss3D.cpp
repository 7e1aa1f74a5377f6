// A truss in the 3D view: each ply's members placed at the truss's design
// origin and plan angle; in the scene export the truss's header records
// around the members' own records.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "floor/RCassette.h"
#include "loads/RMetalWork.h"
#include "loads/RSteelBeamPlate.h"
#include "core/GeomFunc.h"
#include "designlink/TrussPredicates.h"
#include "platform/gl/GLCalls.h"
#include "runtime/Profile.h"
#include "trussdata/RChord.h"
#include "trussdata/RSupportCandidates.h"
#include "trussedit/RPlate.h"
#include "view3d/OpenGLView.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvtruss3d {

enum : short
{
    nFamilyBeam = 2,
    nFamilyPlank = 3,
    nFamilyBracing = 4,
    nFamilyLoose = 5,
    nFamilyGableLadder = 6,
    nFamilyMetalWeb = 8,
    nFamilyRimJoist = 11,
};
enum : int
{
    nLevelAll = 0,
    nLevelCeiling = 1,
    nLevelRafter = 2,
    nLevelCollar = 4,
};
constexpr int nFlagCollarAtRafter = 64;
constexpr int nShowLevel = 37;

// The view-mask bit that a 3D level selects.
int nLevelBit(int nLevel)
{
    switch (nLevel) {
    case nLevelAll: return 7;
    case nLevelCeiling: return 2;
    case nLevelRafter: return 1;
    case nLevelCollar: return 4;
    default: return 0;
    }
}

// Items of this kind are the loads hangers bring, not hardware.
constexpr int nKindMetalLoad = 6;

bool bIsCollar(const CRTrussType& type) { return type.m_nFamily == nFamilyLoose && type.m_nVariant == 9; }

double dInHalfTurn(double r)
{
    while (r > 180.0)
        r -= 360.0;
    while (r < -180.0)
        r += 360.0;
    return r;
}

} // namespace kvtruss3d

void vSplitText(const CString& strText, const CString& strSeparator, CStringArray& aPieces)
{
    aPieces.RemoveAll();
    if (strText.IsEmpty())
        return;
    if (strSeparator.IsEmpty()) {
        aPieces.Add(strText);
        return;
    }
    int nStart = 0;
    for (;;) {
        const int nAt = strText.Find(strSeparator, nStart);
        if (nAt < 0) {
            aPieces.Add(strText.Mid(nStart));
            return;
        }
        aPieces.Add(strText.Mid(nStart, nAt - nStart));
        nStart = nAt + strSeparator.GetLength();
    }
}

void vDrawSupportMarker3D(const CGPoint& ptSupport, double dSupportWidth, double dAngle, double dThickness)
{
    const CGPoint p0 = ptPolarPnt(ptSupport, dSupportWidth / 2.0, dAngle - 180.0);
    const CGPoint c1 = ptPolarPnt(p0, dThickness / 2.0, dAngle + 90.0);
    const CGPoint c2 = ptPolarPnt(c1, dSupportWidth, dAngle);
    const CGPoint c3 = ptPolarPnt(c2, dThickness, dAngle - 90.0);
    const CGPoint c4 = ptPolarPnt(c3, dSupportWidth, dAngle - 180.0);
    vSceneBegin(GL_POLYGON);
    for (const CGPoint* p : {&c1, &c2, &c3, &c4}) {
        CGPoint q = *p;
        q.z = ptSupport.z;
        vSceneVertex(q);
    }
    vSceneEnd();
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    vCollectorPolygon(pCollector, 4);
    vCollectorFlush(pCollector);
}

bool bShowMemberKind3D(int nKind, int nLevel, bool bCollarAtRafter)
{
    using namespace kvtruss3d;
    switch (nLevel) {
    case nLevelRafter:
        return bIsChordKind1to3(nKind) || (bCollarAtRafter && (bIsChordKind7(nKind) || nKind == 4));
    case nLevelCeiling: return bIsChordKind4or15(nKind);
    case nLevelCollar: return bIsChordKind7(nKind) || nKind == 4;
    default: return false;
    }
}

void CRTruss::vApplyPlacement3D(const CGPoint& ptOrigin)
{
    using namespace kvtruss3d;
    CGLSink& gl = glSink();
    gl.vTranslate(ptOrigin.x, ptOrigin.y, ptOrigin.z);
    gl.vRotate(dGetAngle(), 0.0, 0.0, 1.0);
    const short nFamily = m_Type.m_nFamily;
    const bool bPlank = nFamily == nFamilyPlank;
    const double t = (nFamily == nFamilyBracing && m_Type.m_nVariant == 0) || bPlank ? dGetSlopeAngle() : 0.0;
    if (t != 0.0)
        gl.vRotate(-t, 0.0, 1.0, 0.0);
    double r = m_dRotation;
    if (bPlank && m_nOriginMode == 4)
        r = dInHalfTurn(r + 180.0);
    if (std::fabs(r) > 0.1) {
        if (bIsSlopedWindBrace(this))
            gl.vTranslate(0.0, 0.0, -dGetThickness());
        const double h = dGetLowestMemberZ() + m_dRotation2;
        gl.vTranslate(0.0, 0.0, h);
        gl.vRotate(-r, 1.0, 0.0, 0.0);
        gl.vTranslate(0.0, 0.0, -h);
        if (bPlank)
            vApplyPlankOffset3D(r);
    }
    if (nFamily == nFamilyBracing && (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2)) {
        const double dThickness = dGetThickness();
        if (m_nRefLine == 0)
            gl.vTranslate(0.0, dThickness, 0.0);
        else if (m_nRefLine == 1)
            gl.vTranslate(0.0, dThickness / 2.0, 0.0);
    }
    if (bPlank) {
        gl.vRotate(t, 0.0, 1.0, 0.0);
        if (m_nOriginMode == 4)
            gl.vTranslate(0.0, m_dWidth * (r > 0.0 ? -1.0 : 1.0), 0.0);
    }
}

void CRTruss::vApplyPlankOffset3D(double r)
{
    if (m_nRefLine == 2)
        glSink().vTranslate(0.0, m_dWidth, 0.0);
    else if (m_nRefLine == 1)
        // Set out on its centre line, the plank hangs half its deepest
        // section below that line.
        glSink().vTranslate(0.0, r < 0.0 ? m_dWidth : 0.0, -0.5 * m_Dimensions.nGetMaxValue(1));
}

CRCassette* CRTruss::pGetCassette() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pCassettes = pDoc != nullptr ? pDoc->pGetCassetteAr() : nullptr;
    for (INT_PTR i = 0; pCassettes != nullptr && i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = DYNAMIC_DOWNCAST(CRCassette, pCassettes->GetAt(i)); pCassette != nullptr && pCassette->bHasMember(this))
            return pCassette;
    return nullptr;
}

bool CRTruss::bIsMetalWebOrRimJoist() const
{
    using namespace kvtruss3d;
    return m_Type.m_nFamily == nFamilyMetalWeb || m_Type.m_nFamily == nFamilyRimJoist;
}

void CRTruss::vWriteSceneSpan(CKapDoc* pDoc)
{
    using namespace kvtruss3d;
    if (pDoc == nullptr)
        return;
    const CString strFile = pDoc->strGetZqiPathIn(m_strDesignName, CString());
    const short nFamily = m_Type.m_nFamily;
    double dSpan = 0.0;
    if (nFamily == nFamilyLoose)
        dSpan = dGetProfileDouble("Geo_KAP", "Length", 0.0, strFile);
    else if (nFamily == nFamilyBeam || nFamily == nFamilyGableLadder)
        dSpan = dGetProfileDouble("Geo_ZOL", "Length", 0.0, strFile);
    else
        dSpan = dGetProfileDouble("Geo_ZOL", "Span", 0.0, strFile);
    CString str;
    str.Format("Span %0.2f\n", dSpan);
    vSceneWriteString(str);
    vWriteScenePitch(pDoc);
}

void CRTruss::vWriteScenePitch(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    const CString strPitch =
        strGetProfileString("Geo_ZOL", "Pitch", "", pDoc->strGetZqiPathIn(m_strDesignName, CString()));
    CStringArray aPieces;
    vSplitText(strPitch, " ", aPieces);
    CString str;
    // "22.5 / 45" names both sides, a single number a symmetric truss.
    if (aPieces.GetSize() == 3)
        str.Format("Pitch %0.2f %0.2f\n", atof(aPieces[0]), atof(aPieces[2]));
    else if (aPieces.GetSize() == 1)
        str.Format("Pitch %0.2f %0.2f\n", atof(aPieces[0]), atof(aPieces[0]));
    else
        return;
    vSceneWriteString(str);
}

void CRTruss::vWriteSceneMetalWebSize(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CString str;
    str.Format("MetalWebSize %0.2f\n",
               dGetProfileDouble("Geo_ZOL", "Height", 0.0, pDoc->strGetZqiPathIn(m_strDesignName, CString())));
    vSceneWriteString(str);
}

void CRTruss::vWriteSceneCantilever(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CString str;
    // A system truss carries its own cantilevers and overhangs.
    if (bHasSystemFamily()) {
        str.Format("Cantilever %0.2f %0.2f\n", m_dSysCantL, m_dSysCantR);
        vSceneWriteString(str);
        str.Format("Depth %0.2f\n", dGetDesignHeight());
        vSceneWriteString(str);
        if (!bIsMetalWebOrRimJoist()) {
            str.Format("Overhang %0.2f %0.2f\n", m_dSysOverhangL, m_dSysOverhangR);
            vSceneWriteString(str);
        }
        return;
    }
    // Otherwise the design result says, once the truss has one.
    if (!bHasDesignFile()) {
        bHasGeometry(pDoc);
        if (!bHasDesignFile())
            return;
    }
    const CString strFile = pDoc->strGetZqiPathIn(m_strDesignName, CString());
    // "a, b": both values, anything else none.
    auto vPair = [&](LPCTSTR pszKey, double& a, double& b) {
        CStringArray aParts;
        vSplitText(strGetProfileString("Quote", pszKey, "", strFile), ", ", aParts);
        a = aParts.GetSize() == 2 ? atof(aParts[0]) : 0.0;
        b = aParts.GetSize() == 2 ? atof(aParts[1]) : 0.0;
    };
    double a = 0.0, b = 0.0;
    vPair("Cantilever", a, b);
    str.Format("Cantilever %0.2f %0.2f\n", a, b);
    vSceneWriteString(str);
    const CString strHeight = strGetProfileString("Quote", "TotHeight", "", strFile);
    if (!strHeight.IsEmpty()) {
        str.Format("Depth %0.2f\n", atof(strHeight));
        vSceneWriteString(str);
    }
    if (!bIsMetalWebOrRimJoist()) {
        vPair("OverhangSOP", a, b);
        str.Format("Overhang %0.2f %0.2f\n", a, b);
        vSceneWriteString(str);
    }
}

void CRTruss::vWriteSceneHeader(CRRenderer* pRenderer, CKapDoc* pDoc, bool bLadder)
{
    using namespace kvtruss3d;
    if (pDoc == nullptr || pRenderer == nullptr)
        return;
    CString str;
    vSceneWriteString("$Truss " + m_strDesignName + "\n");
    str.Format("Type %d\n", m_Type.m_nFamily * 100 + m_Type.m_nVariant);
    vSceneWriteString(str);
    if (pRenderer->m_nSceneVersion >= 104) {
        str.Format("Layer %d\n", nGetLayer());
        vSceneWriteString(str);
    }
    if (const CRCassette* pCassette = pGetCassette())
        vSceneWriteString("Cassette " + pCassette->strGetName() + "\n");
    if (bHasReturn())
        vSceneWriteString("Girder\n");
    if (m_nPlies > 1) {
        str.Format("Ply %d\n", m_nPlies);
        vSceneWriteString(str);
    }
    // The ladder's block carries its timber's width only where the truss
    // carries a gable ladder; a gable ladder of its own is as wide as its
    // members.
    if (bLadder && bIsMultiple())
        str.Format("Width %0.2f\n", double(m_nLadderTimberWidth));
    else
        str.Format("Width %0.2f\n", m_dWidth);
    vSceneWriteString(str);
    vWriteSceneCantilever(pDoc);
    if (bIsMetalWebOrRimJoist()) {
        if (m_Dimensions.nGetCount() > 0)
            vSceneWriteString("MaterialGrade " + m_Dimensions.GetGrade(m_Dimensions.nGetIdAt(0)) + "\n");
        if (m_Type.m_nVariant == 1)
            vWriteScenePitch(pDoc);
        vWriteSceneMetalWebSize(pDoc);
    } else
        vWriteSceneSpan(pDoc);
    if (bLadder && (m_Type.m_nFamily == nFamilyGableLadder || m_bMultiple != 0) && m_nLadderRafters > 0) {
        str.Format("NumLadderRafters %d\n", m_nLadderRafters);
        vSceneWriteString(str);
    }
    vSceneWriteString("\n");
    vWriteSceneMetalWork(pDoc);
}

namespace kvtruss3d
{
// An export asks for the neighbours of every truss it writes: the support
// data of the whole project is worked out once an export.
const CRSupportNeighbourTable& GetSceneSupportNeighbours(CKapDoc* pDoc)
{
    static CRSupportNeighbourTable s_table;
    static unsigned s_nPass = 0;
    static const CKapDoc* s_pDoc = nullptr;
    if (s_nPass != nGetScenePass() || s_pDoc != pDoc) {
        s_table.vBuild(pDoc);
        s_nPass = nGetScenePass();
        s_pDoc = pDoc;
    }
    return s_table;
}
} // namespace kvtruss3d

void CRTruss::vWriteSceneMetalWork(CKapDoc* pDoc)
{
    using namespace kvtruss3d;
    // Outside an export nothing would be written, and the neighbours known
    // are those of the last export.
    if (!bSceneExporting())
        return;
    // The design result's own items of this truss.
    if (CRMetalWorkAr* pItems = pDoc->pFindMetalWork(m_strDesignName)) {
        for (INT_PTR i = 0; i < pItems->GetSize(); ++i)
            if (CRMetalWork* pItem = pItems->GetAt(i);
                pItem != nullptr && !pItem->bIsLoad() && pFindMetalWorkTruss(pItem) == nullptr)
                pItem->vWriteToDesign(this, nullptr);
    }
    // Of each truss it bears on or that bears on it, the hanger nearest to
    // this truss's line, written as the one that carries it.
    CObArray aRelated;
    GetSceneSupportNeighbours(pDoc).vGetNeighbours(this, aRelated);
    for (INT_PTR r = 0; r < aRelated.GetSize(); ++r) {
        auto* pOther = dynamic_cast<CRTruss*>(aRelated[r]);
        CRMetalWorkAr* pItems = pOther != nullptr && pOther != this ? pDoc->pFindMetalWork(pOther->m_strDesignName)
                                                                    : nullptr;
        if (pItems == nullptr)
            continue;
        CRMetalWork* pBest = nullptr;
        double dBest = 2.0 * pOther->dGetThickness();
        for (INT_PTR i = 0; i < pItems->GetSize(); ++i) {
            CRMetalWork* pItem = pItems->GetAt(i);
            if (pItem == nullptr || pItem->nGetKind() == nKindMetalLoad)
                continue;
            // An item that serves another carried truss is that truss's.
            if (const CRTruss* pServed = pOther->pFindMetalWorkTruss(pItem); pServed != nullptr && pServed != this)
                continue;
            CGPoint p = pItem->GetAttachPnt(pOther, this);
            const double d = dDistPntSegment(CGPoint(p.x, p.y, 0.0), CGPoint(m_Pnt[0].x, m_Pnt[0].y, 0.0),
                                             CGPoint(m_Pnt[1].x, m_Pnt[1].y, 0.0));
            if (d < dBest) {
                dBest = d;
                pBest = pItem;
            }
        }
        if (pBest != nullptr)
            pBest->vWriteToDesign(pOther, this);
    }
}

void CRTruss::vDraw3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode, const CRTrussDrawInfo& info,
                      CRMetalWebMap* pWebs)
{
    using namespace kvtruss3d;
    if (pRenderer == nullptr || m_nDesignState == 0)
        return;
    CKapDoc* pDoc = pRenderer->pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const bool bExport = bIsExportMode(nMode);
    // Outside the export a truss draws only for a frame that says what to show.
    if (!bExport && pRenderer->m_pFrameOptions == nullptr)
        return;
    const int nLevel = bExport ? int(nLevelAll) : pRenderer->nGetShowValue(nShowLevel);
    const bool bCollarAtRafter = pRenderer->bShow(nFlagCollarAtRafter);
    const int nMask = nGetViewMask();
    const int nBit = nLevelBit(nLevel);
    bool bTypeTests = true;
    if ((nMask & nBit) == 0) {
        if (!(bCollarAtRafter && nLevel == nLevelRafter && (nMask & 4) != 0))
            return;
    } else if (nLevel == nLevelAll)
        bTypeTests = false;
    if (bTypeTests) {
        if (bIsCollar(m_Type)) {
            if (!(nLevel == nLevelCollar || (nLevel == nLevelRafter && bCollarAtRafter)))
                return;
        } else if (m_Type.bIsLevelTimber()) {
            if (nLevel != nLevelCeiling)
                return;
        } else if (m_Type.bIsRoofPlaneTimber()) {
            if (nLevel != nLevelRafter)
                return;
        }
        if (m_Type.m_nFamily == nFamilyBracing) {
            if (bIsSlopedWindBrace(this) ? nLevel == nLevelCeiling : nLevel == nLevelRafter)
                return;
        }
    }
    const bool bKindFilter = nLevel != nLevelAll && m_Type.m_nFamily != nFamilyBracing && !m_Type.bIsLevelTimber() &&
                             !m_Type.bIsRoofPlaneTimber() && !bIsCollar(m_Type);

    vSceneResetPending();
    // A designed truss whose geometry cannot be read still has its block:
    // the header, supports and accessories, only without members.
    bHasGeometry(pDoc);
    if (bExport)
        vWriteSceneHeader(pRenderer, pDoc, pRenderer->m_nSceneVersion != 105);

    vGLColor(RGB(255, 255, 255));
    const short nPlacement = short(nGetPlacementRef(*this));
    CGLSink& gl = glSink();
    if (bFaces)
        gl.vLoadName(nGLNameOf(this));
    if (m_Type.m_nFamily != nFamilyGableLadder) {
        bool bSkipCeilingKind = false;
        if (bKindFilter && (nLevel == nLevelCollar || (nLevel == nLevelRafter && bCollarAtRafter))) {
            bSkipCeilingKind = true;
            if ((nMask & 4) != 0) {
                bSkipCeilingKind = false;
                for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
                    if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]); pChord != nullptr && pChord->bIsWebKind())
                        bSkipCeilingKind = true;
            }
        }
        // Through the pass's batch every member's faces come before the
        // edges: the faces then go in one run and the edges in another, where
        // face, edge, face … each switched the state twice. Faces lie behind
        // their edges by their offset, but here and there an edge still meets
        // a face at the very same depth, and there the one drawn first stays:
        // so the faces lead in every truss, as each member's do call by call.
        // (Edges first in every other truss would save a switch per truss,
        // but it turns such pixels into edges; letting faces win at equal
        // depth instead turns the far commoner ties between coplanar faces.)
        // A metal web only notes its record, once.
        const bool bFacesFirst = bFaces && bEdges && nMode == CRRenderer::nModeFull &&
                                 pRenderer->bBatchesTrussPass(nMode);
        for (int nPly = m_nPlies - 1; nPly >= 0; --nPly) {
            CGPoint ptOrigin;
            GetDesignOrigin(ptOrigin, nPlacement, nPly);
            if (m_Type.m_nFamily == nFamilyLoose && m_Type.m_nVariant == 10 && !bPlacePost3D(pDoc, ptOrigin))
                break;
            gl.vPushMatrix();
            vApplyPlacement3D(ptOrigin);
            auto vDrawMembers = [&](bool bMemberFaces, bool bMemberEdges) {
                for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i) {
                    auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
                    if (pChord == nullptr || (bSkipCeilingKind && pChord->m_nMemberKind == 4))
                        continue;
                    if (bKindFilter && !bShowMemberKind3D(pChord->m_nMemberKind, nLevel, bCollarAtRafter))
                        continue;
                    if (!info.bAccepts(pChord))
                        continue;
                    if (bFacesFirst && !bMemberFaces && pChord->m_nTypeCode == 7)
                        continue;
                    vChordFacesSetKey(pChord);
                    pChord->vDraw3D(pRenderer, this, bMemberFaces, bMemberEdges, nMode, m_nPlies - nPly - 1, pWebs);
                }
            };
            if (bFacesFirst) {
                vDrawMembers(true, false);
                vDrawMembers(false, true);
            } else
                vDrawMembers(bFaces, bEdges);
            if (m_Type.m_nFamily == 2 && m_Type.m_nVariant == 1)
                pGetSteelPlate()->vDraw3D(pRenderer, this, bFaces, bEdges);
            gl.vPopMatrix();
        }
    }
    if (nMode == 1)
        return;
    // The ladder's own block comes last in the newest scene version.
    const bool bLadderBlock = bExport && pRenderer->m_nSceneVersion == 105;
    if (!bLadderBlock)
        vDrawLadder3D(pRenderer, pDoc, nLevel, dGetAngle(), bFaces, bEdges, nMode, false);
    // The connector plates over the whole truss, only when every member is drawn.
    if (nLevel == nLevelAll && info.m_pOnly == nullptr && bReadPlatesIfMissing(pDoc)) {
        CGPoint ptOrigin;
        GetDesignOrigin(ptOrigin, nPlacement, -1);
        gl.vPushMatrix();
        vApplyPlacement3D(ptOrigin);
        for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
            if (const auto* pPlate = dynamic_cast<const CRPlate*>(m_aPlates[i]))
                pPlate->vDraw3D(pRenderer, this, bFaces, bEdges, nMode * 10);
        gl.vPopMatrix();
    }
    vDrawGableRestraintBrackets3D(pRenderer, bFaces, bEdges, nMode);
    vDrawLineFixings3D(pRenderer, bFaces, bEdges, nMode);
    vDrawCeilingStraps3D(pRenderer, bFaces, bEdges, nMode);
    vDrawPointFixings3D(pRenderer, bFaces, bEdges, nMode);
    if (bExport) {
        // Each support of the design result with its bearing rectangle.
        CArray<CRSupportPos, const CRSupportPos&> aSupports;
        vGetDesignSupports(pDoc, 0, aSupports);
        const double dAngle = dGetAngle();
        for (INT_PTR i = 0; i < aSupports.GetSize(); ++i) {
            CString str;
            str.Format("$Support %d\n", aSupports[i].m_nIndex);
            vSceneWriteString(str);
            vDrawSupportMarker3D(aSupports[i].m_Pnt, aSupports[i].m_dWidth, dAngle, dGetThickness());
        }
        vSceneWriteString("\n");
    }
    if (bLadderBlock)
        vDrawLadder3D(pRenderer, pDoc, nLevel, dGetAngle(), bFaces, bEdges, nMode, true);
}
