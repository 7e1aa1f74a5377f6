// The designed members of a truss read back from its design file: the
// chords with their cambers, profiles, chamfers, housings, holes and cuts,
// the raw member polygons for previews, and the connector plates.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "designlink/TrussGeometryQueries.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "project/DesignCodeTests.h"
#include "runtime/ProfileKeys.h"
#include "runtime/DebugTrace.h"
#include "runtime/Profile.h"
#include "trussdata/RChord.h"
#include "trussdata/RChordDetails.h"
#include "trussdata/RDesignState.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RExchangeSections.h"
#include "platform/win32/WinFile.h"
#include "trussedit/RPlate.h"
#include "view3d/RZolOpening.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvdesignread
{
constexpr LPCTSTR kGeo = "Geo_ZOL";
constexpr int kSiteCutOff = 192;
constexpr int kDrawCamber = 193;

CString strKey(LPCTSTR pszFormat, int i)
{
    CString s;
    s.Format(pszFormat, i);
    return s;
}

CString strRead(LPCTSTR pszKey, int nBuffer, const CString& strFile)
{
    std::vector<char> buffer(size_t(nBuffer), '\0');
    nGetProfileString(kGeo, pszKey, "", buffer.data(), nBuffer, strFile);
    return CString(buffer.data());
}

bool bSettingOn(CKapDoc* pDoc, int nSetting) { return pDoc != nullptr && pDoc->nGetCommonInt(nSetting) != 0; }

// Items between commas with their blanks trimmed, empty items kept.
void vSplitTrimmed(const CString& strLine, CStringArray& aItems)
{
    int nStart = 0;
    for (int i = 0; i <= strLine.GetLength(); ++i)
        if (i == strLine.GetLength() || strLine[i] == ',')
        {
            CString s = strLine.Mid(nStart, i - nStart);
            s.Trim();
            aItems.Add(s);
            nStart = i + 1;
        }
}
}

short CRTruss::nGetGeom(CGPointArray& aPnts, CArray<WORD, WORD>& aEnds, const CString& strFile)
{
    using namespace kvdesignread;
    vTrace(0, "CRTruss::nGetGeom");
    const int nPolys = iGetProfileInt(kGeo, "Poly_no", 0, strFile);
    if (nPolys == 0)
        return 0;
    int nEnd = -1, nAccepted = 0;
    // Only the polygons the section has: a damaged count costs nothing.
    for (long long i : aGetProfileKeyNumbers(kGeo, "Poly", strFile, nPolys))
    {
        const CString strLine = strRead(strKey("Poly_%d", int(i)), 3000, strFile);
        CStringArray a;
        if (!strLine.IsEmpty())
            vSplitTrimmed(strLine, a);
        const int n = a.GetSize() > 2 ? std::atoi(a[1].GetString()) : 0;
        if (a.GetSize() <= 2 || n <= 0 || a.GetSize() - 2 < 2 * INT_PTR(n))
            continue;
        ++nAccepted;
        const INT_PTR nFirst = aPnts.GetSize();
        INT_PTR iNext = 2;
        for (int k = 0; k < n; ++k, iNext += 2)
            aPnts.Add(CGPoint(std::atof(a[iNext].GetString()), 0.0, std::atof(a[iNext + 1].GetString())));
        const double y = a.GetSize() - iNext >= 2 ? std::atof(a[iNext].GetString()) : 0.0;
        for (INT_PTR k = nFirst; k < aPnts.GetSize(); ++k)
            aPnts[k].y = y;
        nEnd += n;
        aEnds.Add(WORD(nEnd));
    }
    vTrace(0, "CRTruss::nGetGeom,exit");
    return nPolys < 0 ? 0 : short(nAccepted);
}

int CRTruss::nReadDesign(CKapDoc* pDoc, const CString& strFile)
{
    using namespace kvdesignread;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        delete m_aChords[i];
    m_aChords.RemoveAll();
    const int nPolys = nDesignPolygonCount(strFile);
    if (nPolys <= 0)
        return 0;
    vReadOriginModeFrom(pDoc, strFile);

    CRChamfer3DArray aChamfers;
    CRHousingList aHousings;
    vReadChamfers(kGeo, strFile, aChamfers);
    vReadHousings(kGeo, strFile, aHousings);
    // Chamfers designed on another truss of the mark come the right way round
    // when that truss is this one's mirror image.
    const int nId = iGetProfileInt("General", "ID", 0, strFile);
    bool bMirror = m_nStoredChamfer == 1;
    if (bChamferToTransfer(pDoc) && nId != m_nUniqueId)
    {
        CRTruss* pSource = pDoc != nullptr ? pFindTrussByNo(pDoc->pGetTrussAr(), nId) : nullptr;
        bMirror = pSource != nullptr && bChamfersMirrored(pDoc, pSource);
    }
    if (bMirror)
        vMirrorChamfers(aChamfers);

    // A UK ceiling or post member cut on site stops where the roof above it
    // rises or falls.
    CGPointArray aSupportPnts;
    if (bSettingOn(pDoc, kSiteCutOff) && bIsUKCode(pDoc->eDesignCode) && m_Type.bIsCeilingOrPost())
        vGetInnerSupports(pDoc, aSupportPnts);
    const bool bCamber = bSettingOn(pDoc, kDrawCamber);

    CRNumberTextMap mapCambers, mapProfiles;
    mapCambers.InitHashTable(10);
    mapProfiles.InitHashTable(10);
    nReadCambers(kGeo, strFile, mapCambers);
    nReadProfiles(kGeo, strFile, mapProfiles);
    CRZolOpeningArray aOpenings;
    vReadDesignOpenings(strFile, aOpenings);

    // An opening over or under the truss on another floor cuts nothing of it
    // on site while storeys are kept apart.
    CObArray aStoreyOpenings;
    if (pDoc != nullptr)
        pDoc->vGetOpeningsOnLayerOf(this, aStoreyOpenings);
    CObArray* pModelOpenings = pDoc != nullptr ? &aStoreyOpenings : nullptr;
    for (long long nPoly : aGetProfileKeyNumbers(kGeo, "Poly", strFile, nPolys))
    {
        const int i = int(nPoly);
        const CString strLine = strRead(strKey("Poly_%d", i), 3000, strFile);
        if (strLine.IsEmpty())
            continue;
        CString strCamber, strProfile;
        mapCambers.Lookup(i, strCamber);
        mapProfiles.Lookup(i, strProfile);
        auto* pChord = new CRChord;
        if (!pChord->bReadDesignLine(i, strLine, strCamber, bCamber, strProfile))
        {
            delete pChord;
            continue;
        }
        pChord->vApplyChamfers(aChamfers, i);
        pChord->vTakeHousings(aHousings, i);
        pChord->vApplySiteCuts(this, pModelOpenings);
        pChord->vClipToSupportLines(aSupportPnts);
        for (INT_PTR k = 0; k < aOpenings.GetSize(); ++k)
            pChord->vApplyDesignOpening(*aOpenings[k]);
        m_aChords.Add(pChord);
    }
    vDeleteHousingRecords(aHousings);
    vReadHoles(m_aChords, strFile);
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        static_cast<CRChord*>(m_aChords[i])->vFinishGeometry();
    return int(m_aChords.GetSize());
}

int nDesignPolygonCount(const CString& strFile) { return iGetProfileInt(kvdesignread::kGeo, "Poly_no", 0, strFile); }

bool bMayHoldDesignedMembers(const CString& strFile)
{
    if (strFile.IsEmpty())
        return false;
    // The trusses of a mark share a file: one that holds no members holds
    // none for any of them, and a burst says so without reading it again.
    switch (eDesignFilePolygons(strFile, kvdesignread::kGeo)) {
    case EPolygonsRead::eNoneAgain:
    case EPolygonsRead::eMissing:
        return false;
    case EPolygonsRead::eNone:
        break;
    case EPolygonsRead::eRead:
        if (nDesignPolygonCount(strFile) > 0)
            return true;
        break;
    }
    vNoteProfileAsSeen(strFile);
    return false;
}

bool CRTruss::bHasGeometry(CKapDoc* pDoc)
{
    if (m_aChords.GetSize() > 0)
        return true;
    // The names fix both files: the mark's other trusses are not put
    // through the paths and the files' notes again.
    CKapDoc* pNamesDoc = pDoc != nullptr ? pDoc : pGetActiveDoc();
    if (bKnownWithoutMembers(*this, pNamesDoc))
        return false;
    const ULONGLONG ullBefore = KvOwnFileChanges();
    bool bReadOne = false;
    // A missing file gives no chords: read, it would give what the truss
    // has, and every model update asks every truss of an undesigned house.
    const auto vRead = [this, pDoc, &bReadOne](const CString& strFile) {
        if (!bMayHoldDesignedMembers(strFile))
            return;
        bReadOne = true;
        nReadDesign(pDoc, strFile);
        if (m_aChords.GetSize() == 0)
            vNoteProfileAsSeen(strFile);
    };
    CString strDesignName;
    const CString strDesignFile = strMainDesignFileOf(*this, pDoc, strDesignName);
    vRead(strDesignFile);
    // A truss designed under its own mark has one file for both: read again,
    // it would say the same. Every drawing of the plan asks each truss of a
    // house not designed yet, so the same name spares putting the path together.
    if (m_aChords.GetSize() == 0 && strDesignName != m_strMark)
        if (const CString strMarkFile = GetMarkDesignFileName(pDoc); strMarkFile != strDesignFile)
            vRead(strMarkFile);
    if (m_aChords.GetSize() > 0)
        return true;
    // A read sets the truss's origin mode even when it finds no chord.
    if (!bReadOne)
        vNoteWithoutMembers(*this, pNamesDoc, strDesignName, ullBefore);
    return false;
}

void CRTruss::vGetMemberThicknesses(CArray<double, double>& aThicknesses, bool bClear, CKapDoc* pDoc)
{
    if (bClear)
        aThicknesses.RemoveAll();
    if (!bHasGeometry(pDoc))
        return;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
            aThicknesses.Add(pChord->m_dThickness);
}

void CRTruss::vReadOriginMode(CKapDoc* pDoc, bool bFromZqi)
{
    if (pDoc == nullptr)
        return;
    vReadOriginModeFrom(pDoc, bFromZqi ? pDoc->strGetZqiPath(m_strDesignName) : GetDesignFileName(pDoc));
}

void CRTruss::vReadOriginModeFrom(CKapDoc* pDoc, const CString& strFile)
{
    vTakeOriginModeOf(pDoc, strFile, nDesignOriginOf(strFile, kvdesignread::kGeo));
}

void CRTruss::vTakeOriginModeOf(CKapDoc* pDoc, const CString& strFile, int nOriginMode)
{
    m_nOriginMode = nOriginMode;
    m_dOriginHeight = dGetDesignHeightOffset(pDoc, strFile);
}

double CRTruss::dGetDesignHeightOffset(CKapDoc* pDoc, const CString& strFile)
{
    if (m_nOriginMode != 1)
    {
        if (!bIsBlocking())
            return 0.0;
        double d = 0.0;
        for (short i = 0; i < 2; ++i)
            if (auto* pOther = dynamic_cast<CRTruss*>(pGetEndObject(i)); pOther != nullptr && nGetEndCode(i) == 3)
                d = pOther->m_dOriginHeight;
        return d;
    }
    double z = 0.0;
    CGPointArray aSupports;
    if (pDoc != nullptr)
        vGetWallSupportsEx(pDoc, aSupports, nullptr, nullptr, false, nullptr);
    if (aSupports.GetSize() > 0)
    {
        // The lowest bearing wins; of two about as low, the lower one.
        z = aSupports[0].z;
        for (INT_PTR i = 1; i < aSupports.GetSize(); ++i)
        {
            const double c = aSupports[i].z;
            if (std::fabs(c) < std::fabs(z) || (std::fabs(std::fabs(c) - std::fabs(z)) < 10.0 && c < z))
                z = c;
        }
    }
    else if (pDoc != nullptr)
    {
        // Without a wall under it the member bears on a girder: one its end
        // is cut against, else one an end is linked to.
        auto bCarriedBy = [&](CRTruss* pGirder, short e) {
            double dLevel = 0.0;
            if (pGirder == nullptr || !pGirder->bIsGirder() ||
                !bGetCarryingLevel(pDoc, pGirder, m_Pnt[e], dGetAngle(), dLevel, this))
                return false;
            z = dLevel - m_dEndHeight[0];
            return true;
        };
        bool bFound = false;
        for (short e = 0; e < 2 && !bFound; ++e)
            if (bHasEndCut(e) && m_pAux != nullptr)
            {
                CRTruss* pCut = m_pAux->m_pCutPartner[e];
                if (pCut != nullptr && iFindInArray(*pDoc->pGetAllTrussAr(), pCut) >= 0)
                    bFound = bCarriedBy(pCut, e);
            }
        for (short e = 0; e < 2 && !bFound; ++e)
            if (nGetEndCode(e) == 2 || nGetEndCode(e) == 3)
                bFound = bCarriedBy(dynamic_cast<CRTruss*>(pGetEndObject(e)), e);
    }
    return z - std::atof(kvdesignread::strRead("Zref", 3000, strFile).GetString());
}

bool CRTruss::bAllowsOverhangCutOff() const { return m_bAllowCutOff != 0 && bIsUKOrSACode(pGetActiveDoc()); }

double CRTruss::dGetEndTrimStation(short iEnd)
{
    // The member ends where its plan outline ends against the linked member.
    CGPoint o, p;
    GetDesignOrigin(o, 1, -1);
    GetExtremePnt(p, iEnd);
    return dGetStationAlongDir(o, dGetAngle(), p);
}

int CRTruss::iReadPlates(const CString& strFile)
{
    using namespace kvdesignread;
    vTrace(0, "CRTruss::iReadPlates");
    for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
        delete m_aPlates[i];
    m_aPlates.RemoveAll();
    const int nPlates = iGetProfileInt(kGeo, "Plate_No", 0, strFile);
    if (nPlates <= 0)
        return 0;
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bCamber = bSettingOn(pDoc, kDrawCamber);
    CRNumberTextMap mapCambers;
    mapCambers.InitHashTable(10);
    const int nCambers = iGetProfileInt(kGeo, "PlCamb_No", 0, strFile);
    for (long long i : aGetProfileKeyNumbers(kGeo, "PlCamb", strFile, nCambers))
    {
        const CString strValue = strRead(strKey("PlCamb_%d", int(i)), 255, strFile);
        if (strValue.IsEmpty())
            continue;
        const int nComma = strValue.Find(',');
        const int nNumber = nComma < 0 ? 0 : std::atoi(strValue.Left(nComma).GetString());
        mapCambers.SetAt(nNumber, nComma < 0 ? strValue : strValue.Mid(nComma + 1));
    }
    const bool bSiteCut = bSettingOn(pDoc, kSiteCutOff);
    CRZolOpeningArray aOpenings;
    if (bSiteCut)
        vReadDesignOpenings(strFile, aOpenings);
    for (int i = 1; i <= nPlates; ++i)
    {
        const CString strValue = strRead(strKey("Plate_%d", i), 255, strFile);
        if (strValue.IsEmpty())
            continue;
        CString strCamber;
        mapCambers.Lookup(i, strCamber);
        auto* pPlate = new CRPlate;
        if (!pPlate->bSetTexts(strValue, strCamber, bCamber ? 1 : 0) || (bSiteCut && pPlate->bInOpening(aOpenings)))
        {
            delete pPlate;
            continue;
        }
        m_aPlates.Add(pPlate);
    }
    return int(m_aPlates.GetSize());
}

bool CRTruss::bCollectPlates(CKapDoc* pDoc, const CArray<int, int>* pKinds, CRPlateAr& aPlates, bool bEmptyFirst)
{
    if (bEmptyFirst)
        aPlates.RemoveAll();
    bReadPlatesIfMissing(pDoc);
    bool bAny = false;
    for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
    {
        auto* pPlate = static_cast<CRPlate*>(m_aPlates.GetAt(i));
        if (pPlate == nullptr)
            continue;
        bool bWanted = pKinds == nullptr;
        for (INT_PTR k = 0; pKinds != nullptr && k < pKinds->GetSize() && !bWanted; ++k)
            bWanted = pKinds->GetAt(k) == pPlate->m_nKind;
        if (bWanted)
        {
            aPlates.Add(pPlate);
            bAny = true;
        }
    }
    return bAny;
}

bool CRTruss::bReadPlatesIfMissing(CKapDoc* pDoc)
{
    if (m_aPlates.GetSize() > 0)
        return true;
    iReadPlates(GetDesignFileName(pDoc));
    if (m_aPlates.GetSize() == 0)
        iReadPlates(GetMarkDesignFileName(pDoc));
    return m_aPlates.GetSize() > 0;
}
