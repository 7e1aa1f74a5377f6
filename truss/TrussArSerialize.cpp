// The project's truss block. Values every truss of a mark shares are kept
// once per mark in front of the trusses, so an older reader that knows the
// marks only by their records still finds them; the quantities of a mark
// per production set follow. After loading, each truss takes back what its
// mark's record holds and the derived data is rebuilt.
#include "app/KapDoc.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "project/RCommon.h"
#include "app/TestFlags.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "dialogs/VersionTable.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/brelutils/LMWebTypes.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussLinkPass.h"
#include "truss/TrussListPlaces.h"
#include "truss/TrussPair.h"
#include "core/ArchiveValues.h"
#include "trussdata/RecordFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kvtrussar
{
constexpr int nMarkRecordFormat = 129;
constexpr int nPairFormat = 184;
constexpr int nQuantityRecordFormat = 362;
// Program versions up to this index of the save-in-version table know no
// bracing subtypes 1 and 2.
constexpr int nVersionWithoutBracingVariants = 10;
constexpr int nOwnQuantitySetting = 254;
constexpr int nLoadCCSetting = 100;
constexpr int nWebTypeSetting = 231;
constexpr short nQuantityTestFlag = 21;

CKapDoc* pDocOf(const CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }

short nRead16(CArchive& ar) { return tReadValue<short>(ar); }

int nRead32(CArchive& ar) { return tReadValue<int>(ar); }

double dRead(CArchive& ar) { return tReadValue<double>(ar); }

// A format-248 file holds the quantity only when the program that wrote it
// ran with the test flag; this program stores and reads it under the same flag.
bool bHoldsQuantity(int v)
{
    if (v == 248)
    {
        const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
        return pFlags != nullptr && pFlags->nGet(nQuantityTestFlag) != 0;
    }
    return v >= 250;
}

int nWebWidthOf(int nWebType)
{
    const auto& types = GetLMWebTypes();
    const auto it = types.find(nWebType);
    return it != types.end() ? it->second.nHeightMm : 0;
}

short nStoredSubtype(const CRTruss& truss, int v)
{
    const short nVariant = truss.m_Type.m_nVariant;
    if (truss.m_Type.m_nFamily == 4 && (nVariant == 1 || nVariant == 2) &&
        v <= nGetFormatVersionOf(nVersionWithoutBracingVariants))
        return 0;
    return nVariant;
}

// Older files numbered the loose-timber and truss subtypes without the ones
// inserted since.
short nUpgradedSubtype(short nFamily, short nVariant, int v)
{
    if (nFamily == 5 && v < 167 && nVariant > 0)
        ++nVariant;
    if (nFamily == 5 && v < 168 && nVariant > 1)
        ++nVariant;
    if (nFamily == 0 && v < 393 && nVariant >= 7)
        nVariant = short(nVariant + 2);
    return nVariant;
}

void vWriteDesignRecord(CArchive& ar, CRTruss& t, const CKapDoc& doc, int v)
{
    ar << t.m_strMark << t.m_dWidth << t.m_Type.m_nFamily << nStoredSubtype(t, v);
    for (const CString& str : t.m_strJobText)
        ar << str;
    ar << BYTE(t.m_nSetting14);
    if (v < 209 || doc.nGetCommonInt(nLoadCCSetting) == 0)
        ar << t.m_dLoadCC;
    t.m_DeadLoad.Serialize(ar);
    t.m_LiveLoad.Serialize(ar);
    t.m_Bracing.Serialize(ar);
    t.m_Dimensions.Serialize(ar);
    ar << BYTE(t.m_bTypeNoActive);
    if (v >= 173)
        ar << t.m_bEndOption[0] << t.m_bEndOption[1];
    if (v >= 174)
        ar << BYTE(t.bTransferChamfer() ? 1 : 0);
    if (v >= 184)
        ar << t.m_dSpacing;
    if (v >= 246)
    {
        ar << t.m_nSystemFamily << t.m_dSysSpan << t.m_dSysPitchL << t.m_dSysPitchR << t.m_dSysOverhangL
           << t.m_dSysOverhangR;
        ar << t.m_dSysCantL << t.m_dSysCantR << t.m_dEndLength[0] << t.m_dEndLength[1] << t.m_dSysHornL
           << t.m_dSysHornR << t.m_dSysReturnSpan;
    }
    if (v >= 287)
        ar << t.m_dSysHeelHeightL << t.m_dSysHeelHeightR;
    if (v >= 289)
        ar << t.m_dSysSupWidthL << t.m_dSysSupWidthR;
    if (bHoldsQuantity(v))
        ar << t.m_nQuantity;
    if (v >= 269)
        ar << BYTE(t.m_bSysFrenchHeelL) << BYTE(t.m_bSysFrenchHeelR) << BYTE(t.m_bSysExtBCL) << BYTE(t.m_bSysExtBCR)
           << BYTE(t.m_bSysOverhangSupL) << BYTE(t.m_bSysOverhangSupR);
    if (v >= 270)
        ar << t.m_nStored270;
    if (v >= 274 && v <= 277)
        ar << 0.0 << 0.0;
    if (v >= 586)
        ar << t.m_nJoistWebType;
    else if (v >= 339)
        ar << nWebWidthOf(t.m_nJoistWebType);
    if (v >= 344)
        ar << short(t.m_nDormerType[0]) << short(t.m_nDormerType[1]);
    if (v >= 347)
        ar << short(t.m_nEndType[0]) << short(t.m_nEndType[1]);
    if (v >= 352)
        ar << short(t.m_bEndFlag[0]) << short(t.m_bEndFlag[1]);
    if (v >= 385)
        ar << short(t.m_nRafterEnd[1]) << short(t.m_nRafterEnd[0]);
    if (v >= 411)
        ar << t.m_strSetting22;
    if (v >= 484)
        ar << short(t.m_nSpanLimitSB) << short(t.m_nSpanLimitTwoSB);
    if (v >= 485)
        ar << short(t.m_bBottomToTopWebbing) << short(t.m_bAlternateWeb) << short(t.m_nInternalSupportType)
           << short(t.m_nAddThinWebs);
    if (v >= 486)
        ar << t.m_nAtticHat;
    if (v >= 487)
        ar << t.m_dBCInset;
    if (v >= 495)
        ar << t.m_dBearingOffset[0] << t.m_dBearingOffset[1];
    if (v >= 496)
        ar << t.m_bMultiWebBlocks;
    if (v >= 497)
        ar << t.m_nWebStrengthening[0] << t.m_nWebStrengthening[1] << t.m_bSingleChaseVertical;
    if (v >= 560)
        ar << t.m_bPlateAllVertical;
    if (v >= 585)
        ar << t.m_bGirderFixing;
    if (v >= 297)
        ar << int(t.m_bDesignCaseAuto);
    if (v >= 402)
        ar << int(t.m_bAutoLadderCount);
}

void vReadDesignRecord(CArchive& ar, CRTruss& t, const CKapDoc& doc, int v)
{
    ar >> t.m_strMark >> t.m_dWidth;
    t.m_Type.m_nFamily = nRead16(ar);
    t.m_Type.m_nVariant = nUpgradedSubtype(t.m_Type.m_nFamily, nRead16(ar), v);
    for (CString& str : t.m_strJobText)
        ar >> str;
    t.m_nSetting14 = nReadRecordFlag(ar);
    if (v < 209 || doc.nGetCommonInt(nLoadCCSetting) == 0)
        ar >> t.m_dLoadCC;
    t.m_DeadLoad.Serialize(ar);
    t.m_LiveLoad.Serialize(ar);
    t.m_Bracing.Serialize(ar);
    t.m_Dimensions.Serialize(ar);
    t.m_bTypeNoActive = nReadRecordFlag(ar);
    if (v >= 173)
    {
        t.m_bEndOption[0] = BYTE(nReadRecordFlag(ar));
        t.m_bEndOption[1] = BYTE(nReadRecordFlag(ar));
    }
    if (v >= 174)
        t.m_bTransferChamfer = BYTE(nReadRecordFlag(ar));
    if (v >= 184)
        ar >> t.m_dSpacing;
    if (v >= 246)
    {
        ar >> t.m_nSystemFamily >> t.m_dSysSpan >> t.m_dSysPitchL >> t.m_dSysPitchR >> t.m_dSysOverhangL >>
            t.m_dSysOverhangR;
        ar >> t.m_dSysCantL >> t.m_dSysCantR >> t.m_dEndLength[0] >> t.m_dEndLength[1] >> t.m_dSysHornL >>
            t.m_dSysHornR >> t.m_dSysReturnSpan;
    }
    if (v >= 287)
        ar >> t.m_dSysHeelHeightL >> t.m_dSysHeelHeightR;
    if (v >= 289)
        ar >> t.m_dSysSupWidthL >> t.m_dSysSupWidthR;
    if (bHoldsQuantity(v))
        ar >> t.m_nQuantity;
    if (v >= 269)
    {
        t.m_bSysFrenchHeelL = nReadRecordFlag(ar);
        t.m_bSysFrenchHeelR = nReadRecordFlag(ar);
        t.m_bSysExtBCL = nReadRecordFlag(ar);
        t.m_bSysExtBCR = nReadRecordFlag(ar);
        t.m_bSysOverhangSupL = nReadRecordFlag(ar);
        t.m_bSysOverhangSupR = nReadRecordFlag(ar);
    }
    if (v >= 270)
        ar >> t.m_nStored270;
    if (v >= 274 && v <= 277)
    {
        dRead(ar);
        dRead(ar);
    }
    if (v >= 586)
        ar >> t.m_nJoistWebType;
    else if (v >= 339)
        t.m_nJoistWebType = GetLMWebTypeFromWidth(nRead32(ar), doc.nGetCommonInt(nWebTypeSetting));
    else
        t.m_nJoistWebType = doc.nGetCommonInt(nWebTypeSetting);
    if (v >= 344)
    {
        t.m_nDormerType[0] = nRead16(ar);
        t.m_nDormerType[1] = nRead16(ar);
    }
    if (v >= 347)
    {
        t.m_nEndType[0] = nRead16(ar);
        t.m_nEndType[1] = nRead16(ar);
    }
    if (v >= 352)
    {
        t.m_bEndFlag[0] = BYTE(nRead16(ar));
        t.m_bEndFlag[1] = BYTE(nRead16(ar));
    }
    if (v >= 385)
    {
        t.m_nRafterEnd[1] = nRead16(ar);
        t.m_nRafterEnd[0] = nRead16(ar);
    }
    if (v >= 411)
        ar >> t.m_strSetting22;
    if (v >= 484)
    {
        t.m_nSpanLimitSB = nRead16(ar);
        t.m_nSpanLimitTwoSB = nRead16(ar);
    }
    else
    {
        t.m_nSpanLimitSB = doc.nGetCommonInt(322);
        t.m_nSpanLimitTwoSB = doc.nGetCommonInt(341);
    }
    if (v >= 485)
    {
        t.m_bBottomToTopWebbing = nRead16(ar);
        t.m_bAlternateWeb = nRead16(ar);
        t.m_nInternalSupportType = nRead16(ar);
        t.m_nAddThinWebs = nJoistAddThinWebs(nRead16(ar));
    }
    t.m_nAtticHat = v >= 486 ? nRead16(ar) : short(-1);
    if (v >= 487)
        ar >> t.m_dBCInset;
    if (v >= 495)
        ar >> t.m_dBearingOffset[0] >> t.m_dBearingOffset[1];
    else
        t.m_dBearingOffset[0] = t.m_dBearingOffset[1] = 0.0;
    if (v >= 496)
        t.m_bMultiWebBlocks = nReadRecordFlag(ar) != 0 ? 1 : 0;
    if (v >= 497)
    {
        ar >> t.m_nWebStrengthening[0] >> t.m_nWebStrengthening[1];
        t.m_bSingleChaseVertical = BYTE(nReadRecordFlag(ar));
    }
    if (v >= 560)
        t.m_bPlateAllVertical = BYTE(nReadRecordFlag(ar));
    if (v >= 585)
        t.m_bGirderFixing = BYTE(nReadRecordFlag(ar));
    if (v >= 297)
        t.m_bDesignCaseAuto = BYTE(nRead32(ar));
    t.m_bAutoLadderCount = v >= 402 ? BYTE(nRead32(ar)) : BYTE(0);
}

void vWriteQuantityRecord(CArchive& ar, const CRTruss& t)
{
    ar << t.m_strMark << t.m_nProductionSet << t.m_nQuantity << BYTE(t.m_bTypeNoActive);
}

void vReadQuantityRecord(CArchive& ar, CRTruss& t)
{
    ar >> t.m_strMark >> t.m_nProductionSet >> t.m_nQuantity;
    t.m_bTypeNoActive = nReadRecordFlag(ar);
}

// A truss takes its quantity from the first record of its mark, without
// regard to case, and production set: the records found per key once, so
// that a house does not scan every record for each of its trusses.
std::string strQuantityKey(const CString& strMark, short nSet)
{
    std::string strKey = kvmarks::strMarkKey(strMark);
    strKey.push_back('\0');
    strKey.append(std::to_string(nSet));
    return strKey;
}

void vTakeQuantities(CRTrussAr& aTrusses, const CRTrussAr& aRecords)
{
    if (aRecords.GetSize() == 0)
        return;
    std::unordered_map<std::string, CRTruss*> firstOfKey;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
    {
        CRTruss* pRecord = aRecords.pGetTruss(i);
        firstOfKey.emplace(strQuantityKey(pRecord->m_strMark, pRecord->m_nProductionSet), pRecord);
    }
    CRTrussAr aFound;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        const auto it = firstOfKey.find(strQuantityKey(pTruss->m_strMark, pTruss->m_nProductionSet));
        if (it == firstOfKey.end())
            continue;
        aFound.SetAtGrow(0, it->second);
        pTruss->vTakeQuantityFrom(aFound);
    }
    aFound.RemoveAll();
}

void vDeleteAll(CRTrussAr& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a.pGetTruss(i);
    a.RemoveAll();
}

// A project whose design program lost its results is marked in its common
// file; once a design file shows a finished design made by the current
// design program again, the mark is cleared.
void vClearDesignDeletedMark(CKapDoc& doc)
{
    if (!doc.bGetTrussListFlag())
        return;
    // The check asks the active document; while a file is read that is the
    // document reading it.
    CForcedDocScope forced(&doc);
    if (!bAnyDesignWithoutHoist2019())
        return;
    WritePrivateProfileString(pGetDesignDeletedKey().strSection, pGetDesignDeletedKey().strKey, "0",
                              strCombinePath(doc.strGetDesignFolder(), "general.zqi"));
    doc.vSetTrussListFlag(false);
}
} // namespace kvtrussar

void CRTrussAr::vWriteMarkRecord(CArchive& ar, CRTruss& truss)
{
    if (CKapDoc* pDoc = kvtrussar::pDocOf(ar))
        kvtrussar::vWriteDesignRecord(ar, truss, *pDoc, nGetRecordFormat(ar));
}

void CRTrussAr::vReadMarkRecord(CArchive& ar, CRTruss& truss)
{
    if (CKapDoc* pDoc = kvtrussar::pDocOf(ar))
        kvtrussar::vReadDesignRecord(ar, truss, *pDoc, nGetRecordFormat(ar));
}

void CRTrussAr::vDropEmptySlots()
{
    const bool bNamesBeside = m_aNames.GetSize() == GetSize();
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (GetAt(i) == nullptr)
        {
            RemoveAt(i);
            if (bNamesBeside)
                m_aNames.RemoveAt(i);
        }
}

// ---- Places in the list being stored ----------------------------------------

namespace kvtrusslistplaces
{
thread_local const CRTrussListPlaces* t_pLive = nullptr;
}

struct CRTrussListPlaces::SPlaces
{
    const CObArray* pList = nullptr;
    INT_PTR nSize = 0;
    std::unordered_map<const CObject*, int> placeOf;
};

CRTrussListPlaces::CRTrussListPlaces(const CObArray& aList)
    : m_pPlaces(std::make_unique<SPlaces>()), m_pOuter(kvtrusslistplaces::t_pLive)
{
    m_pPlaces->pList = &aList;
    m_pPlaces->nSize = aList.GetSize();
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        m_pPlaces->placeOf.emplace(aList.GetAt(i), int(i));
    kvtrusslistplaces::t_pLive = this;
}

CRTrussListPlaces::~CRTrussListPlaces() { kvtrusslistplaces::t_pLive = m_pOuter; }

int CRTrussListPlaces::nPlaceIn(const CObArray& aList, const CObject* pObject)
{
    for (const CRTrussListPlaces* p = kvtrusslistplaces::t_pLive; p != nullptr; p = p->m_pOuter)
        if (p->m_pPlaces->pList == &aList && p->m_pPlaces->nSize == aList.GetSize())
        {
            const auto it = p->m_pPlaces->placeOf.find(pObject);
            return it != p->m_pPlaces->placeOf.end() ? it->second : -1;
        }
    return iFindInArray(aList, pObject);
}

void CRTrussAr::Serialize(CArchive& ar)
{
    using namespace kvtrussar;
    CKapDoc* pDoc = pDocOf(ar);
    const int v = nGetRecordFormat(ar);
    if (ar.IsStoring())
        vDropEmptySlots();
    // Old formats store only the trusses; reading them still resolves their
    // links, which such files hold as places in the list.
    if (pDoc == nullptr || (ar.IsStoring() && v < nMarkRecordFormat))
    {
        CRObAr::Serialize(ar);
        return;
    }
    if (ar.IsStoring())
    {
        // One record per mark as spelt, the first truss's, in list order.
        std::unordered_set<std::string> marksSeen;
        CRTrussAr aFirsts;
        for (INT_PTR i = 0; i < GetSize(); ++i)
        {
            CRTruss* pTruss = pGetTruss(i);
            if (marksSeen.insert(pTruss->m_strMark.GetString()).second)
                aFirsts.Add(pTruss);
        }
        ar << WORD(aFirsts.GetSize());
        for (INT_PTR i = 0; i < aFirsts.GetSize(); ++i)
            vWriteDesignRecord(ar, *aFirsts.pGetTruss(i), *pDoc, v);
        if (v >= nQuantityRecordFormat)
        {
            CRTrussAr aQuantities;
            const CKapDoc* pActive = pGetActiveDoc();
            if (pActive != nullptr && pActive->nGetCommonInt(nOwnQuantitySetting) != 0)
            {
                std::unordered_set<std::string> keysSeen;
                for (INT_PTR i = 0; i < GetSize(); ++i)
                {
                    CRTruss* pTruss = pGetTruss(i);
                    if (pTruss->bIsBasicTruss())
                        continue;
                    CString strKey;
                    strKey.Format("%s:%i", (LPCTSTR)pTruss->m_strMark, int(pTruss->m_nProductionSet));
                    if (keysSeen.insert(strKey.GetString()).second)
                        aQuantities.Add(pTruss);
                }
            }
            ar << WORD(aQuantities.GetSize());
            for (INT_PTR i = 0; i < aQuantities.GetSize(); ++i)
                vWriteQuantityRecord(ar, *aQuantities.pGetTruss(i));
        }
        // The trusses' links to one another are stored as places in the list.
        std::optional<CRTrussListPlaces> places;
        if (this == pDoc->pGetTrussAr())
            places.emplace(*this);
        CRObAr::Serialize(ar);
        if (v >= nPairFormat)
        {
            // The first truss of a pair carries the pair's record; its top
            // hat is joined to it again when that record is read.
            for (INT_PTR i = 0; i < GetSize(); ++i)
            {
                CRTruss* pTruss = pGetTruss(i);
                if (pTruss->bIsPairFirst())
                {
                    ar << short(1);
                    pTruss->pGetPair()->vSerializeIn(ar, *this);
                }
                else
                    ar << short(0);
            }
        }
        return;
    }

    CRTrussAr aDesign, aQuantities;
    try
    {
        const WORD nDesign = v >= nMarkRecordFormat ? WORD(nRead16(ar)) : WORD(0);
        for (WORD i = 0; i < nDesign; ++i)
        {
            CRTruss* pTruss = new CRTruss;
            aDesign.Add(pTruss);
            vReadDesignRecord(ar, *pTruss, *pDoc, v);
        }
        if (v >= nQuantityRecordFormat)
        {
            const WORD nQuantities = WORD(nRead16(ar));
            for (WORD i = 0; i < nQuantities; ++i)
            {
                CRTruss* pTruss = new CRTruss;
                aQuantities.Add(pTruss);
                vReadQuantityRecord(ar, *pTruss);
            }
        }
        CRObAr::Serialize(ar);
        if (v >= nPairFormat)
        {
            for (INT_PTR i = 0; i < GetSize(); ++i)
            {
                if (nRead16(ar) < 1)
                    continue;
                CRTruss* pTruss = pGetTruss(i);
                auto* pPair = new CRTrussPair;
                try
                {
                    pPair->vSerializeIn(ar, *this);
                }
                catch (...)
                {
                    delete pPair;
                    throw;
                }
                // The record belongs to the truss that carries it.
                pPair->m_pFirst = pTruss;
                if (pPair->m_pSecond == pTruss)
                    pPair->m_pSecond = nullptr;
                pTruss->vSetPair(pPair);
                if (CRTruss* pSecond = pPair->pGetSecond())
                    pSecond->vSetPair(pPair);
            }
        }
    }
    catch (...)
    {
        vDeleteAll(aDesign);
        vDeleteAll(aQuantities);
        throw;
    }
    // Every project this program opens comes out of a viewer package, so a
    // package's trusses take their mark records and links as well: without
    // them each truss would lose its width, loads, bracing and dimensions.
    // Links name trusses by their place in the document's list, so only the
    // document's own lists resolve them; the mark records hand their shared
    // values back, and a basic truss its quantity.
    if (this == pDoc->pGetTrussAr() || static_cast<CObArray*>(this) == static_cast<CObArray*>(pDoc->pGetBasicTrussAr()))
    {
        const CRTrussLinkPass pass(pDoc, &aDesign);
        for (INT_PTR i = 0; i < GetSize(); ++i)
            pGetTruss(i)->vResolveLinks(pDoc, &aDesign);
    }
    // The design's origin is the project's from the start, as its results
    // left it. A mark's trusses follow one another under one design name:
    // their file is named and read for its origin once for the run, as the
    // reads write no file.
    if (this == pDoc->pGetTrussAr())
    {
        const CRTruss* pFirstOfName = nullptr;
        CString strFile;
        for (INT_PTR i = 0; i < GetSize(); ++i)
        {
            CRTruss* pTruss = pGetTruss(i);
            if (pFirstOfName == nullptr || pTruss->m_strDesignName != pFirstOfName->m_strDesignName)
            {
                pFirstOfName = pTruss;
                strFile = pDoc->strGetZqiPath(pTruss->m_strDesignName);
                pTruss->vReadOriginModeFrom(pDoc, strFile);
            }
            else
                pTruss->vTakeOriginModeOf(pDoc, strFile, pFirstOfName->m_nOriginMode);
        }
    }
    vTakeQuantities(*this, aQuantities);
    if (const CRCommon* pCommon = pDoc->pGetCommon())
        for (INT_PTR i = 0; i < GetSize(); ++i)
            CRTruss::vClearUnusedEndValues(*pCommon, *pGetTruss(i));
    // Files older than the stored quantities count each mark's pieces.
    if (v < 250)
        vStoreMarkQuantities(*this);
    vDeleteAll(aDesign);
    vDeleteAll(aQuantities);
    // Opening a package writes nothing into its design files' common file.
    if (!pDoc->bViewerFile)
        vClearDesignDeletedMark(*pDoc);
}

void CRIDTruss::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvtrussar::pDocOf(ar);
    const int v = nGetRecordFormat(ar);
    if (ar.IsStoring())
    {
        WORD nIndex = 0xFFFF;
        if (pDoc != nullptr && m_pObject != nullptr)
        {
            const int i = CRTrussListPlaces::nPlaceIn(*pDoc->pGetTrussAr(), m_pObject);
            if (i >= 0)
                nIndex = WORD(i);
        }
        ar << m_nEnd << m_nOutline << nIndex;
        if (v >= 101)
            ar << m_nPly;
        return;
    }
    ar >> m_nEnd >> m_nOutline;
    const WORD nIndex = WORD(kvtrussar::nRead16(ar));
    m_nPly = v >= 101 ? kvtrussar::nRead16(ar) : short(0);
    if (v < 120 && m_nEnd == 1)
        m_nOutline = short(2 - m_nOutline);
    m_pObject = nullptr;
    if (nIndex == 0xFFFF)
        return;
    if (pDoc == nullptr || nIndex >= pDoc->pGetTrussAr()->GetSize())
        AfxThrowInvalidArgException();
    m_pObject = pDoc->pGetTrussAr()->pGetTruss(nIndex);
}

void CRJoistSOP::Serialize(CArchive& ar)
{
    if (kvtrussar::pDocOf(ar) == nullptr || nGetRecordFormat(ar) < 521)
        return;
    if (ar.IsStoring())
        ar << m_Pnt << m_dValue;
    else
        ar >> m_Pnt >> m_dValue;
}

void CRJoistSOP::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vAddJoistSOP(this);
}

void CRJoistSOP::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vRemoveJoistSOP(this);
}

const CRuntimeClass* CRTrussAr::pGetElementClass() const { return RUNTIME_CLASS(CRTruss); }

bool CRTrussAr::bOwnsReadElements(const CArchive& ar) const
{
    // Other truss lists of the file only name trusses the document holds.
    const CKapDoc* pDoc = kvtrussar::pDocOf(ar);
    return pDoc != nullptr && this == const_cast<CKapDoc*>(pDoc)->pGetTrussAr();
}
