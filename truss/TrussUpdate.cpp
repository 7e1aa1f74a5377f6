// A truss follows what its ends are linked to: after every change of the
// layout its placement points snap back onto their partners, its outline is
// rebuilt and a changed length sends its design back. Also the whole-truss
// operations of the same kind: reversing, copying the properties into
// another truss, cutting a gap out of it and handing its links over.
#include "truss/Truss.h"
#include "truss/TrussPair.h"
#include "truss/TrussRemovalBurst.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "designlink/TypeSubTypes.h"
#include "loads/LoadStageIndex.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "platform/win32/WinProfile.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "views/DegMath.h"
#include "walls/ROuterSupport.h"
#include "walls/WallOutlineMemo.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvtrussupdate
{
constexpr double dParallelTol = 0.005;

double dLineDir(const CGPoint& r, const CGPoint& s)
{
    if (std::fabs(s.x - r.x) < 1e-4 && std::fabs(s.y - r.y) < 1e-4)
        return 0.0;
    return kvdeg::dNorm360(::dGetAngle(r, s));
}

// The trusses of the list by mark, marks in first-seen order and compared
// without regard to case.
void vGroupByMark(const CRTrussAr& aList, CGCArray<CRTrussAr>& aGroups)
{
    // Each model update groups the whole house: a scan of the marks found so
    // far per truss grew with trusses times marks. The key folds as
    // CompareNoCase does.
    std::unordered_map<std::string, INT_PTR> mapGroup;
    for (INT_PTR k = 0; k < aList.GetSize(); ++k)
    {
        CRTruss* pTruss = aList.pGetTruss(k);
        if (pTruss == nullptr)
            continue;
        const auto [it, bNew] = mapGroup.emplace(kvmarks::strMarkKey(pTruss->m_strMark), aGroups.GetSize());
        if (bNew)
            aGroups.Add(new CRTrussAr);
        aGroups[it->second]->Add(pTruss);
    }
}
}

void CRTruss::vUpdate() { vUpdateGeometry(pGetActiveDoc()); }

bool CRTruss::bSnapEndToLine(short i, const CGPoint& r, const CGPoint& s)
{
    CGPoint x = m_Pnt[i];
    if (iIntersectDirsPnt(m_Pnt[0], dGetAngle(), r, kvtrussupdate::dLineDir(r, s), x) == 0 ||
        dDistPntSegment(x, r, s) > 0.5)
        return false;
    m_Pnt[i].x = x.x;
    m_Pnt[i].y = x.y;
    return true;
}

void CRTruss::vReleaseEnd(short i)
{
    CRObject* pObject = m_pEndObject[i];
    if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pObject))
        pLine->nRemoveConnectedTruss(this);
    else if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
        pTruss->vRemoveBackLink(this);
    vClearLinksTo(pObject);
}

void CRTruss::vUpdateGeometry(CKapDoc* pDoc)
{
    if (m_pAux != nullptr)
        m_pAux->vInvalidateGeometryCaches();
    const double dOldLength = dGetLength();
    m_bPlanOutlineValid = 0;
    for (short i = 0; i < 2; ++i)
    {
        if (m_pEndObject[i] == nullptr || !bIsEndLinked(i))
            continue;
        CGPoint r, s;
        const short nCode = m_nEndCode[i];
        if (nCode >= 100)
        {
            auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]);
            if (pLine == nullptr)
                continue;
            pLine->vGetPnts(r, s);
            if (nCode == 101 || nCode == 102)
            {
                const CGPoint& p = nCode == 101 ? r : s;
                m_Pnt[i].x = p.x;
                m_Pnt[i].y = p.y;
                m_Pnt[i].z = p.z;
                continue;
            }
            if (nCode == 104 &&
                kvsurfgeom::bParallelDirs(kvtrussupdate::dLineDir(r, s), dGetAngle(), kvtrussupdate::dParallelTol))
            {
                vReleaseEnd(i);
                continue;
            }
        }
        else
        {
            auto* pTruss = dynamic_cast<CRTruss*>(m_pEndObject[i]);
            if (pTruss == nullptr)
                continue;
            r = pTruss->m_Pnt[0];
            s = pTruss->m_Pnt[1];
        }
        if (!bSnapEndToLine(i, r, s))
            vReleaseEnd(i);
    }
    pGetAuxData()->vUpdateEndCuts(pDoc, this);
    int n = 0;
    vGetPlanOutline(m_PlanOutline, &n);
    m_nPlanOutlineCount = n;
    m_bPlanOutlineValid = 1;
    // Loose timber lies under the roof or on what carries it and follows
    // it; a truss keeps the bearing level its design was made for, as its
    // design geometry stands on that level.
    if (m_Type.m_nFamily == 5)
        vUpdateEndLevelsFromRoof(pDoc);
    // Only a change of length makes the design stale: moving or turning a
    // truss keeps it.
    const double dTolerance = m_Type.m_nFamily == 5 ? 100.0 : 0.1;
    if (std::fabs(dOldLength - dGetLength()) > dTolerance)
        vResetDesignState();
    // With every member in the truss's plane there is no side to keep.
    if (m_bChordSideFlag == 0 && m_aChords.GetSize() > 0 && !bHasSidedChords())
        m_bChordSideFlag = 1;
    vUpdateHoistLoads(pDoc);
    vUpdateLoadAreas(pDoc);
    // A spandrel lays out its restraint straps over the walls it now stands on.
    vUpdateSpandrelParts();
    // The top hat follows its first truss wherever that goes.
    if (bIsPairFirst())
        m_pPair->vPlaceSecond();
}

void CRTruss::vUpdateHoistLoads(CKapDoc* pDoc) { pGetAuxData()->vRefreshHoistLoads(pDoc, this); }

void CRTruss::vUpdateLoadAreas(CKapDoc* pDoc) { pGetAuxData()->vRefreshLoadAreaPieces(pDoc, this); }

void CRTrussAr::vUpdateStartExtensions(CRTrussAr* pList)
{
    // The longest line of the mark sets the design length of all its
    // trusses. Each mark's longest is found once, over pList in its order,
    // not once per truss of the mark: the lines to a return each look at
    // every truss, which made a house of marks on returns cubic.
    struct SLongest
    {
        bool bFound = false;
        double d = 0.0;
    };
    std::unordered_map<std::string, SLongest> longestOfMark;
    std::vector<CRTruss*> aOnReturn;
    for (INT_PTR k = 0; k < GetSize(); ++k)
        if (CRTruss* pTruss = pGetTruss(k))
        {
            pTruss->m_dStartExtension = 0.0;
            if (!pTruss->bIsEndOnReturn(0) || pTruss->bHasEndCut(0) || pList == nullptr)
                continue;
            aOnReturn.push_back(pTruss);
            longestOfMark.emplace(kvmarks::strMarkKey(pTruss->m_strMark), SLongest());
        }
    if (aOnReturn.empty())
        return;
    // A line to a return stops only at a truss with a return: those of the
    // list, in its order, are all it need look at.
    CRTrussAr aReturns;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        if (CRTruss* pTruss = pList->pGetTruss(i); pTruss != nullptr && pTruss->bHasReturn())
            aReturns.Add(pTruss);
    std::unordered_map<const CRTruss*, double> lineOf;
    CGLine line;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        const CRTruss* pTruss = pList->pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        const auto it = longestOfMark.find(kvmarks::strMarkKey(pTruss->m_strMark));
        if (it == longestOfMark.end())
            continue;
        pTruss->GetLineToReturn(line, &aReturns);
        const double d = line.m_ptStart.dDist(line.m_ptEnd);
        SLongest& longest = it->second;
        if (!longest.bFound || d > longest.d)
            longest.d = d;
        longest.bFound = true;
        lineOf.emplace(pTruss, d);
    }
    for (CRTruss* pTruss : aOnReturn)
    {
        const auto it = lineOf.find(pTruss);
        // A truss outside the list it is measured against asks for itself.
        if (it == lineOf.end())
        {
            pTruss->m_dStartExtension = pTruss->dGetMarkLengthExcess(pList);
            continue;
        }
        const SLongest& longest = longestOfMark[kvmarks::strMarkKey(pTruss->m_strMark)];
        pTruss->m_dStartExtension = longest.d - it->second;
    }
}

void CRTruss::vUpdateDesignLine()
{
    // The design line starts where the design's x does: at the outline's
    // farthest point of end 0 along the axis, also for a skew end.
    const double a = dGetAngle();
    CGPoint p0, p1;
    GetOutlinePnt(p0, 0, -1);
    GetOutlinePnt(p1, 1, -1);
    m_DesignLine[0] = ptPolarPnt(p0, -m_dStartExtension, a);
    m_DesignLine[1] = p1;
}

void CRTrussAr::vUnifyMarkGroups(CKapDoc* /*pDoc*/)
{
    CGCArray<CRTrussAr> aGroups;
    kvtrussupdate::vGroupByMark(*this, aGroups);
    for (INT_PTR j = 0; j < aGroups.GetSize(); ++j)
    {
        CRTrussAr& aGroup = *aGroups[j];
        bool bAny = false, bAll = true;
        for (INT_PTR k = 0; k < aGroup.GetSize(); ++k)
        {
            const bool bEdited = aGroup.pGetTruss(k)->bChamferEdited();
            bAny = bAny || bEdited;
            bAll = bAll && bEdited;
        }
        if (bAny && !bAll)
            for (INT_PTR k = 0; k < aGroup.GetSize(); ++k)
                aGroup.pGetTruss(k)->vSetChamferEdited();
    }
}

void CRTrussAr::vUpdateAll(int nMode, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    if (nMode == 0)
        vUnifyMarkGroups(pDoc);
    if (nMode != 128)
        for (INT_PTR k = 0; k < GetSize(); ++k)
            if (CRTruss* pTruss = pGetTruss(k))
                pTruss->vUpdateGeometry(pDoc);
    // The marks that count their pieces follow the layout as it now stands.
    // Each mark's trusses among all of the document's are found in one pass
    // over them: a pass per mark grew with the square of the house.
    CStringArray aMarks;
    vGetTrussMarks(*this, aMarks);
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    std::unordered_map<std::string, std::vector<CRTruss*>> byMark;
    for (INT_PTR k = 0; k < aAll.GetSize(); ++k)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(k)))
            byMark[kvmarks::strMarkKey(pTruss->m_strMark)].push_back(pTruss);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aSameMark;
        if (const auto it = byMark.find(kvmarks::strMarkKey(aMarks[m])); it != byMark.end())
            for (CRTruss* pTruss : it->second)
                aSameMark.Add(pTruss);
        vStoreMarkQuantities(aSameMark);
    }
    CGCArray<CRTrussAr> aGroups;
    kvtrussupdate::vGroupByMark(*this, aGroups);
    for (INT_PTR j = 0; j < aGroups.GetSize(); ++j)
        CRTruss::vSetMultipleCountFromList(*aGroups[j]);
    vUpdateStartExtensions(this);
    if (nMode != 128 && pDoc->nGetCommonInt(151) != 0)
    {
        CStringArray aMarks;
        for (INT_PTR j = 0; j < aGroups.GetSize(); ++j)
            aMarks.Add(aGroups[j]->pGetTruss(0)->m_strMark);
        CROuterSupport supports;
        supports.vCollect(pDoc, *this, aMarks);
        supports.vAskUser(pDoc);
    }
    vUpdateSupportAndLoadData(pDoc);
}

void CRTrussAr::vUpdateSupportAndLoadData(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    if (pDoc->nGetCommonInt(72) == 0)
    {
        for (INT_PTR k = 0; k < GetSize(); ++k)
            if (CRTruss* pTruss = pGetTruss(k))
                pTruss->vClearTransferData();
        return;
    }
    // The stages ask each truss's design file for its origin and its
    // supports, stage after stage; after the design program's results came
    // back the files are too young to be trusted by their times, and each
    // ask would open and read its file again. The stages write only through
    // the file layer, whose changes the burst sees.
    const KvProfileReadBurst reads;
    vRunAuxStages(-1, 3, pDoc);
}

void CRTrussAr::vRunAuxStages(int nFirst, int nLast, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Stages 0 and 1 change no wall, and both ask each wall where a truss's
    // line cuts it (its wall supports, then, for a truss whose design names
    // supports, the walls it passes through): measured once for both. Where
    // no design names any, stage 1 asks no wall and keeping the cuts would
    // only cost.
    bool bKeepCuts = false;
    for (INT_PTR k = 0; nFirst <= 1 && nLast >= 1 && !bKeepCuts && k < GetSize(); ++k)
        if (const CRTruss* pTruss = pGetTruss(k))
            bKeepCuts = nGetSupportCount(pDoc->pGetLoadTransferMap(), pTruss->m_strDesignName) > 0;
    std::optional<CRWallCutMemo> cuts;
    // Each stage runs over every truss before the next starts: a stage reads
    // what the previous one left on the other trusses.
    for (int nStage = nFirst; nStage <= nLast; ++nStage)
    {
        if (nStage != 0 && nStage != 1)
            cuts.reset();
        else if (bKeepCuts && !cuts)
            cuts.emplace();
        // What each truss would ask of every truss of the project, once
        // for the stage.
        std::optional<CRLoadStageIndex> index;
        if (nStage >= 0 && nStage <= 2 && GetSize() > 0)
            index.emplace(nStage, *pDoc->pGetTrussAr());
        for (INT_PTR k = 0; k < GetSize(); ++k)
            if (CRTruss* pTruss = pGetTruss(k))
                pTruss->vUpdateAuxPart(nStage, pDoc);
    }
}

void CRTruss::vUpdateAuxPart(int nPart, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    if (nPart == -1)
        vUpdateDesignLine();
    else
        vUpdateLoadTransfer(nPart, pDoc);
}

// ---- Whole-truss operations ------------------------------------------------------

void CRTruss::vReverse()
{
    std::swap(m_Pnt[0], m_Pnt[1]);
    m_nRefLine = short(2 - m_nRefLine);
    m_dSideOffset = -m_dSideOffset;
    m_dRotation = -m_dRotation;
    std::swap(m_nEndState[0], m_nEndState[1]);
    std::swap(m_pEndObject[0], m_pEndObject[1]);
    std::swap(m_nEndIndex[0], m_nEndIndex[1]);
    std::swap(m_nEndCode[0], m_nEndCode[1]);
    std::swap(m_dEndHeight[0], m_dEndHeight[1]);
    std::swap(m_bEndFollowsLine[0], m_bEndFollowsLine[1]);
    std::swap(m_bEndOption[0], m_bEndOption[1]);
    std::swap(m_nDormerType[0], m_nDormerType[1]);
    CRTrussAuxData* pAux = pGetAuxData();
    pAux->vSwapEnds();
    for (INT_PTR k = 0; k < pAux->m_aManualCuts.GetSize(); ++k)
    {
        CRCutData& cut = pAux->m_aManualCuts[k];
        cut.m_nEnd = short(1 - cut.m_nEnd);
        cut.m_dDist = -cut.m_dDist;
    }
    // Dimension lines and other references hold on to an end and a ply.
    for (int i = 0; i < nGetRefCount(); ++i)
        if (CRID* pRef = pGetRef(i))
            pRef->vReverse();
    vUpdate();
}

void CRTruss::vHandOverEndLink(int iEnd, CRTruss* pNew)
{
    CRObject* pObject = m_pEndObject[iEnd];
    const short nCode = m_nEndCode[iEnd];
    if (pObject == nullptr || nCode == 0)
        return;
    if (nCode > 100)
    {
        if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pObject))
        {
            pLine->nRemoveConnectedTruss(this);
            pLine->vAddConnectedTruss(pNew);
        }
    }
    else if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
        pTruss->vReplaceLinkedObject(this, pNew);
}

void CRTruss::vCopyPropertiesTo(CRTruss* t)
{
    if (t == nullptr || t == this)
        return;
    t->vSetPlies(m_nPlies, false);
    t->vSetWidth(m_dWidth, false);
    t->m_nRefLine = m_nRefLine;
    t->vSetTypeIndex(nGetTypeIndex());
    t->vSetMark(m_strMark);
    t->m_strDesignName = m_strDesignName;
    t->m_dMarkHeight = m_dMarkHeight;
    t->m_nMarkAlign = m_nMarkAlign;
    t->m_nMarkSide = m_nMarkSide;
    t->m_MarkOffset = m_MarkOffset;
    t->m_dSideOffset = m_dSideOffset;
    t->m_dLadderSpacing = m_dLadderSpacing;
    t->m_bTransferChamfer = m_bTransferChamfer;
    t->m_nStoredChamfer = m_nStoredChamfer;
    t->m_bHasReturn = m_bHasReturn;
    t->m_bMultiple = m_bMultiple;
    t->m_nMultipleCount = m_nMultipleCount;
    t->m_dSpacing = m_dSpacing;
    t->m_bHipType = m_bHipType;
    t->m_bAllowCutOff = bHasEndCutOption() ? 1 : 0;
    t->m_nDesignCase = m_nDesignCase;
    t->m_bDesignCaseAuto = m_bDesignCaseAuto;
    t->m_dRotation = m_dRotation;
    t->m_dRotation2 = m_dRotation2;
    t->m_nParts = m_nParts;
    t->m_nQuantity = nGetQuantity(false, 0);
    for (short i = 0; i < 2; ++i)
    {
        t->m_dEndLength[i] = m_dEndLength[i];
        if (m_dEndLength[i] != 0.0)
            t->m_bEndOption[i] = 1;
        t->m_Pnt[i] = m_Pnt[i];
        t->vSetEndObject(i, m_pEndObject[i]);
        t->vSetEndState(i, m_nEndState[i]);
        t->nSetEndCode(i, m_nEndCode[i]);
        t->m_bEndOption[i] = m_bEndOption[i];
        t->m_nRaiseSup[i] = m_nRaiseSup[i];
        t->m_nHeel[i] = m_nHeel[i];
        t->m_nStubSup[i] = m_nStubSup[i];
        t->m_nDormerType[i] = m_nDormerType[i];
        t->m_nEndType[i] = m_nEndType[i];
        t->m_bEndFlag[i] = m_bEndFlag[i];
        t->m_dEndValue[i] = m_dEndValue[i];
        t->m_nEndDetail[i] = m_nEndDetail[i];
        t->m_nEndValue2[i] = m_nEndValue2[i];
        t->m_dSetting110[i] = m_dSetting110[i];
        t->m_dEndHeight[i] = m_dEndHeight[i];
        t->m_bEndFollowsLine[i] = m_bEndFollowsLine[i];
        t->m_nEndCut[i] = m_nEndCut[i];
        t->m_dBearingOffset[i] = m_dBearingOffset[i];
    }
    vAppendArray(t->m_aLinkedTrusses, m_aLinkedTrusses);
    for (int i = 0; i < 7; ++i)
        t->m_strJobText[i] = m_strJobText[i];
    t->m_bTypeNoActive = m_bTypeNoActive;
    t->m_dLoadCC = m_dLoadCC;
    t->m_DeadLoad = m_DeadLoad;
    t->m_LiveLoad = m_LiveLoad;
    if (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 16)
    {
        t->m_bActLTReceiver = m_bActLTReceiver;
        t->m_bActLTSource = m_bActLTSource;
    }
    t->m_Bracing = m_Bracing;
    t->m_Dimensions = m_Dimensions;
    t->m_nDesignState = m_nDesignState;
    t->m_nAtticRoom = m_nAtticRoom;
    t->m_dAtticRoomWidth = m_dAtticRoomWidth;
    t->m_dAtticRoomDim = m_dAtticRoomDim;
    t->m_nAtticHat = m_nAtticHat;
    t->m_nDormer = m_nDormer;
    t->m_nExternalSupport = m_nExternalSupport;
    t->m_strGroup = m_strGroup;
    t->m_aLoadValues.Copy(m_aLoadValues);
    t->m_aIntValues.Copy(m_aIntValues);
    t->m_aChamferEdited.Copy(m_aChamferEdited);
    t->m_CodeSettings = m_CodeSettings;
    // The further stored settings: a truss split at an opening or copied
    // keeps every design and production choice made for it.
    t->m_nHipPolicy = m_nHipPolicy;
    t->m_dSupportLevel = m_dSupportLevel;
    t->m_bSupportLevelRelative = m_bSupportLevelRelative;
    t->m_bStored186 = m_bStored186;
    t->m_bSetting125 = m_bSetting125;
    t->m_nOpeningMode = m_nOpeningMode;
    t->m_nLoadSign = m_nLoadSign;
    t->m_bPlasterBoard = m_bPlasterBoard;
    t->m_dPlasterBoardLoad = m_dPlasterBoardLoad;
    t->m_nSetting174 = m_nSetting174;
    t->m_nRedPress = m_nRedPress;
    t->m_dRedPressValue = m_dRedPressValue;
    t->m_nSetting180 = m_nSetting180;
    t->m_dSysPitchBCL = m_dSysPitchBCL;
    t->m_dSysPitchBCR = m_dSysPitchBCR;
    t->m_dCeilPitch = m_dCeilPitch;
    t->m_strSystemTruss = m_strSystemTruss;
    t->m_dIntJoist = m_dIntJoist;
    t->m_nSetting212 = m_nSetting212;
    t->m_bSetting213 = m_bSetting213;
    t->m_nMacroCode = m_nMacroCode;
    t->m_nStored340 = m_nStored340;
    t->m_strStored340 = m_strStored340;
    t->m_strStored368 = m_strStored368;
    t->m_dDormerNotch = m_dDormerNotch;
    t->m_dDormerNotchTol = m_dDormerNotchTol;
    t->m_nProductionSet = m_nProductionSet;
    t->m_dPanelHeight = m_dPanelHeight;
    t->m_dUKValue = m_dUKValue;
    t->m_nSetting257 = m_nSetting257;
    t->m_bSetting258 = m_bSetting258;
    t->m_nSetting260 = m_nSetting260;
    t->m_nSetting261 = m_nSetting261;
    t->m_bSetting262 = m_bSetting262;
    t->m_dSetting92 = m_dSetting92;
    t->m_dSetting93 = m_dSetting93;
    t->m_dSetting91 = m_dSetting91;
    t->m_nMarkState = m_nMarkState;
    t->m_nGableWind = m_nGableWind;
    t->m_nSetting291 = m_nSetting291;
    t->m_nSetting306 = m_nSetting306;
    t->m_bFlag18 = m_bFlag18;
    t->m_bSetting307 = m_bSetting307;
    t->m_bFlag17 = m_bFlag17;
    t->m_dSetting127 = m_dSetting127;
    t->m_dSetting136 = m_dSetting136;
    t->m_strLadderGrade = m_strLadderGrade;
    t->m_nLadderTimberWidth = m_nLadderTimberWidth;
    t->m_nLadderTimberHeight = m_nLadderTimberHeight;
    t->m_nLadderRafters = m_nLadderRafters;
    t->m_bCreateNogging = m_bCreateNogging;
    t->m_dNoggingCentres = m_dNoggingCentres;
    t->m_bLadderFollow = m_bLadderFollow;
    t->m_dLadderPitch = m_dLadderPitch;
    t->m_dLadderSpan = m_dLadderSpan;
    t->m_dLadderOverhang = m_dLadderOverhang;
    t->m_bLadderHorTC = m_bLadderHorTC;
    t->m_bInterNoggin = m_bInterNoggin;
    t->m_dInterNogginWidth = m_dInterNogginWidth;
    t->m_nSetting333 = m_nSetting333;
    t->m_bMultiWebBlocks = m_bMultiWebBlocks;
    t->m_bSingleChaseVertical = m_bSingleChaseVertical;
    t->m_bPlateAllVertical = m_bPlateAllVertical;
    t->m_bApplyInstantaneousLimit = m_bApplyInstantaneousLimit;
    t->m_bGirderFixing = m_bGirderFixing;
    t->m_bChordSideFlag = m_bChordSideFlag;
    t->m_bStored319 = m_bStored319;
    t->m_bRovingLoad = m_bRovingLoad;
    t->m_nCompareValue = m_nCompareValue;
    t->m_bStored429 = m_bStored429;
    t->m_nHorWeb = m_nHorWeb;
    t->m_bInterNogginStaggered = m_bInterNogginStaggered;
    t->m_bInterNogginCentre = m_bInterNogginCentre;
    t->m_adInterNogginDist.Copy(m_adInterNogginDist);
    t->vSetLayer(nGetLayer());
    t->vSetViewMask(nGetViewMask());
    for (int i = 0; i < 2; ++i)
    {
        t->m_dSetting72[i] = m_dSetting72[i];
        t->m_dSetting74[i] = m_dSetting74[i];
        t->m_dDormerDim[i] = m_dDormerDim[i];
        t->m_dSetting137[i] = m_dSetting137[i];
        t->m_dSetting138[i] = m_dSetting138[i];
        t->m_nWebStrengthening[i] = m_nWebStrengthening[i];
        t->m_nFitType[i] = m_nFitType[i];
        t->m_dFitValue[i] = m_dFitValue[i];
        t->m_nInstantaneousLimit[i] = m_nInstantaneousLimit[i];
        t->m_dLoadValue[i] = m_dLoadValue[i];
    }
    CRTrussAuxData* pTo = t->pGetAuxData();
    pTo->vCopyFrom(*pGetAuxData());
    pTo->m_SteelBeamPlate = pGetAuxData()->m_SteelBeamPlate;
}

CRTruss* CRTruss::pCutOutGap(CKapDoc* pDoc, CGPoint p1, CGPoint p2)
{
    const bool bJoist = m_Type.m_nFamily == 8;
    auto bInside = [&](const CGPoint& p, const CGPoint& a, const CGPoint& b) {
        return dDistPntSegment(p, a, b) <= 1.0 && !p.bNear2D(a) && (!bJoist || p.dDist(b) >= 300.0);
    };
    auto vUnlinkAndMove = [](CRTruss* pTruss, short i, const CGPoint& p) {
        pTruss->vUnlinkEnd(i);
        pTruss->vClearEndLink(i);
        pTruss->m_Pnt[i].x = p.x;
        pTruss->m_Pnt[i].y = p.y;
    };
    if (!bInside(p1, m_Pnt[0], m_Pnt[1]))
    {
        vUnlinkAndMove(this, 0, p2);
        return nullptr;
    }
    if (!bInside(p2, m_Pnt[1], m_Pnt[0]))
    {
        vUnlinkAndMove(this, 1, p1);
        return nullptr;
    }
    if (pDoc == nullptr)
        return nullptr;
    // The copy keeps no back links of its own: the links that meet it are
    // handed over by whoever splits the truss.
    CRObAr aOld, aNew;
    auto* pCopy = static_cast<CRTruss*>(CRTruss::pDuplicate(*pDoc, aOld, aNew));
    short e = 0;
    // The subtype of such a member fixes which end is which, so the part
    // beyond the gap keeps its direction; any other part is turned to end at
    // the gap.
    if (!bIsTypeWithSubType(m_Type.m_nFamily, m_Type.m_nVariant))
    {
        pCopy->vReverse();
        e = 1;
    }
    vUnlinkAndMove(pCopy, e, p2);
    vUnlinkAndMove(this, 1, p1);
    pCopy->vAdd(pDoc);
    return pCopy;
}

void CRTruss::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr* pList = pDoc->pGetTrussAr();
    INT_PTR nAt = pList->GetSize();
    // Wall panels of the base kind stay together at the front of the list.
    if (m_Type.m_nFamily == 9 && m_Type.m_nVariant == 0)
    {
        nAt = 0;
        for (INT_PTR k = 0; k < pList->GetSize(); ++k)
            if (CRTruss* pTruss = pList->pGetTruss(k); pTruss != nullptr && pTruss->m_Type == m_Type)
                nAt = k + 1;
    }
    pList->InsertAt(nAt, this);
    if (CRTrussRemovalBurst* pBurst = CRTrussRemovalBurst::pFor(pDoc))
        pBurst->vTrussAdded(this);
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
    // The truss lists of the project's windows show it at once.
    pDoc->vShowInLists(this);
    // While a change rebuilds the cassettes (an opening framed anew), a
    // truss it adds joins the cassette it lies in.
    pDoc->vCassettesChangedFor(this);
}
