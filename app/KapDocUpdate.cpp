// The model update after edits: one fixed sequence of stages, selected by the
// caller's stage bits, that brings walls, roof, trusses and annotation back
// into step with each other. About 150 callers rely on the order and on the
// bit table, so both stay exactly as they are.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "bracing/RRestraintStraps.h"
#include "core/R3DDrawingObject.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/MarkRegroup.h"
#include "drawing/RMLine.h"
#include "drawing/RModuleLine.h"
#include "floor/RInfillSection.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RTimeCaseAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeFile.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoSurfaces.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignState.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace kvmodelupdate
{
constexpr int nEveryStage = 0x7FF;
// Projects stored before this format lack derived data that only a run of
// every stage rebuilds.
constexpr short nFormatWithDerivedData = 136;

constexpr WORD nTypeModuleLine = 15;
constexpr WORD nTypeHoistLoadLine = 16;
constexpr WORD nTypeSectionLine = 17;
constexpr WORD nType3DDrawingObject = 88;

constexpr WORD nTypeWall = 2;

// The model's type list of an object of that type number, if it has one.
void vFileByType(CRProjectData& data, CRObject* pObject, WORD nType)
{
    switch (nType)
    {
    case nTypeModuleLine:
        data.m_aModuleLines.Add(pObject);
        break;
    case nTypeHoistLoadLine:
        data.m_aHoistLoadLines.Add(pObject);
        break;
    case nTypeSectionLine:
        data.m_aSectionLines.Add(pObject);
        break;
    case nType3DDrawingObject:
        data.m_a3DDrawingObjects.Add(pObject);
        break;
    default:
        break;
    }
}

bool bSelects(int nBits, int nMask) { return (nBits & nMask) != 0; }

CMDIChildWnd* pActiveChildFrame()
{
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
}

// Without a main window (batch runs, tests) every update is a full one.
bool bFullUpdate()
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr)
        return true;
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, pMain);
    return pFrame == nullptr || pFrame->m_bLayoutAutoUpdate != 0;
}

bool bHasAutoCeilingSurface(const CRRoofPlane& plane)
{
    for (int i = 0; i < plane.nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = plane.pGetSurface(i);
            pSurface != nullptr && pSurface->nGetSurfaceKind() == CRRoofSurface::KIND_AUTO_CEILING)
            return true;
    return false;
}

class CRUpdateRunningScope
{
public:
    explicit CRUpdateRunningScope(BYTE& bFlag) : m_bFlag(bFlag) { m_bFlag = 1; }
    ~CRUpdateRunningScope() { m_bFlag = 0; }
    CRUpdateRunningScope(const CRUpdateRunningScope&) = delete;
    CRUpdateRunningScope& operator=(const CRUpdateRunningScope&) = delete;

private:
    BYTE& m_bFlag;
};
} // namespace kvmodelupdate

void CRProjectData::vRebuildTypeLists(CRDrawingObList& lstBottom, CRDrawingObList& lstTop)
{
    m_aModuleLines.RemoveAll();
    m_aHoistLoadLines.RemoveAll();
    m_aSectionLines.RemoveAll();
    m_a3DDrawingObjects.RemoveAll();
    vFileListObjects(lstBottom);
    vFileListObjects(lstTop);
}

CRProjectData::SReadFiling CRProjectData::readFilingNow(const CRDrawingObList& lstBottom,
                                                        const CRDrawingObList& lstTop) const
{
    SReadFiling filing;
    filing.pBottom = &lstBottom;
    filing.pTop = &lstTop;
    filing.anCounts[0] = lstBottom.GetCount();
    filing.anCounts[1] = lstTop.GetCount();
    filing.apEnds[0] = lstBottom.GetHeadPosition();
    filing.apEnds[1] = lstBottom.GetTailPosition();
    filing.apEnds[2] = lstTop.GetHeadPosition();
    filing.apEnds[3] = lstTop.GetTailPosition();
    filing.anTypeCounts[0] = m_aModuleLines.GetSize();
    filing.anTypeCounts[1] = m_aHoistLoadLines.GetSize();
    filing.anTypeCounts[2] = m_aSectionLines.GetSize();
    filing.anTypeCounts[3] = m_a3DDrawingObjects.GetSize();
    return filing;
}

void CRProjectData::vRebuildTypeListsAfterRead(CRDrawingObList& lstBottom, CRDrawingObList& lstTop)
{
    vRebuildTypeLists(lstBottom, lstTop);
    m_readFiling = readFilingNow(lstBottom, lstTop);
}

bool CRProjectData::bTakeReadTypeLists(const CRDrawingObList& lstBottom, const CRDrawingObList& lstTop)
{
    const SReadFiling filed = m_readFiling;
    m_readFiling = SReadFiling();
    if (filed.pBottom == nullptr)
        return false;
    const SReadFiling now = readFilingNow(lstBottom, lstTop);
    return filed.pBottom == now.pBottom && filed.pTop == now.pTop &&
           std::equal(std::begin(filed.anCounts), std::end(filed.anCounts), std::begin(now.anCounts)) &&
           std::equal(std::begin(filed.apEnds), std::end(filed.apEnds), std::begin(now.apEnds)) &&
           std::equal(std::begin(filed.anTypeCounts), std::end(filed.anTypeCounts), std::begin(now.anTypeCounts));
}

void CRProjectData::vFileListObjects(CRDrawingObList& lst)
{
    // A drawing list holds long runs of one class (a project read from its
    // file keeps them together): the type number is looked up once a run.
    const CRuntimeClass* pRunClass = nullptr;
    WORD nRunType = 0;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pObject = lst.GetNext(pos))
        {
            const CRuntimeClass* pClass = pObject->GetRuntimeClass();
            if (pClass != pRunClass || pRunClass == nullptr)
            {
                pRunClass = pClass;
                nRunType = nGetObjectTypeID(pObject);
            }
            kvmodelupdate::vFileByType(*this, pObject, nRunType);
        }
}

void CRProjectData::vAddToTypeList(CRObject* pObject)
{
    kvmodelupdate::vFileByType(*this, pObject, nGetObjectTypeID(pObject));
}

void CKapDoc::vUpdateModel(int nBits)
{
    using namespace kvmodelupdate;
    if (!bFullUpdate())
    {
        // The next update comes after edits: it walks the lists again.
        if (CRProjectData* pData = pGetProjectData())
            pData->bTakeReadTypeLists(m_lstDrawing, m_lstDrawing2);
        vRemovePendingLoadLinks();
        return;
    }
    // The trusses that went since the last update must not stay named in
    // the load data of the others: nothing below rebuilds every list that
    // may hold them (an update without truss stages rebuilds none).
    vRemovePendingLoadLinks();

    CWaitCursor wait;
    // Code reached from the stages asks for the current document; a nested
    // update keeps the outer one.
    CForcedDocScope forced(this);
    CROutlineCacheScope outlines;
    CProfilesAsSeen profiles;

    if (bSelects(nBits, 0x20) && m_nFormatVersion < nFormatWithDerivedData)
        nBits = nEveryStage;

    // Right after a read the type lists are what the read filed: a second
    // walk over every object would find the same.
    CRProjectData* pData = pGetProjectData();
    if (pData != nullptr && !pData->bTakeReadTypeLists(m_lstDrawing, m_lstDrawing2))
        pData->vRebuildTypeLists(m_lstDrawing, m_lstDrawing2);

    if (bSelects(nBits, 0x21))
        vUpdateWalls(m_aWalls);
    if (bSelects(nBits, 0x04))
        pGetRoofPlaneAr()->vUpdateSurfaces();
    // Walls whose top follows the roof read it once walls and roof are current.
    if (bSelects(nBits, 0x25))
        vUpdateWallSides(m_aWalls);
    if (bSelects(nBits, 0x34))
        m_aSpaceLines.vUpdateEach();
    if (bSelects(nBits, 0x08))
        vUpdateLoadAreas();
    if (bSelects(nBits, 0x0C))
    {
        vUpdateHoistLoads();
        vApplyOpenings(this);
        vRecomputeInfillSections(this);
        vSpaceOpeningTrusses(this);
        vCutTrimmedTrusses(this);
        vUpdateTrusses(0);
        // What the load lines now give each truss, measured on the trusses
        // as they are after their own update.
        vRefreshTrussHoistLoads();
        vResolvePlanListMarkClashes();
        if (m_bOverlapCheck != 0)
            vWarnOverlappingTrusses();
        // The macro's trusses have been through one update: later edits
        // are warned of mark by mark again.
        m_bTrussMacroPlaced = 0;
        {
            // The full-height pass: hips of the "Full height" method cut the
            // members through them. Cutting adds pieces to the project's
            // list: the hips walk a copy. The pieces are updated and join the
            // combined array as they are made, so the print index files them.
            CObArray aMain;
            aMain.Append(*pGetTrussAr());
            vRegroupTrussesAroundHips(this, aMain);
        }
        vRebuildPrintMarkIndex();
        vUpdateStrongbacks();
    }
    if (bSelects(nBits, 0x10C))
        vUpdateTrussPairs();
    if (m_bOverlapCheck != 0 && bSelects(nBits, 0x8C))
        vFindOverlappingTrusses();
    if (bSelects(nBits, 0x80))
        vUpdateTrusses(128);
    {
        CRUpdateRunningScope running(m_bUpdateRunning);
        m_bCachedGableWind = bReadCodeGableWind() ? 1 : 0;
        pGetDesignLinks()->vRebuild(this);
        // A dimension line whose measured objects went goes too.
        if (bSelects(nBits, 0x26))
            vRemoveInvalidMLines(m_aMLines);
        if (bSelects(nBits, 0x68))
            vUpdateGroupMarks(false);
        if (bSelects(nBits, 0x40C))
            vUpdate3DDrawingObjects();
        vUpdateBraces();
        // Whatever the stages, the main trusses' supports and loads follow
        // the model as it now stands.
        vUpdateTrussSupports(this);
        if (bSelects(nBits, 0x01) && m_pSelection != nullptr && m_pSelection->GetSize() > 0)
        {
            CObArray aWalls;
            for (INT_PTR i = 0; i < m_pSelection->GetSize(); ++i)
                if (auto* pObject = dynamic_cast<CRObject*>(m_pSelection->GetAt(i));
                    pObject != nullptr && nGetObjectTypeID(pObject) == nTypeWall)
                    aWalls.Add(pObject);
            vUpdateWallPlateStraps(aWalls);
        }
        if (bSelects(nBits, 0x8C))
            m_pProjectData->vUpdateTimeCases(this);
        if (bUseHoistDesign2021() && bHasTimeCases())
        {
            pGetDesignLinks()->vRebuild(this);
            CRTrussAr aAll;
            aAll.Append(*pGetAllTrussAr());
            vReadDesignStatesAtOnce(aAll, this);
        }
        // Lines added or moved by the edit take their place in the label order.
        vRenumberModuleLines(this);
        vUpdateDeckingComponents();
    }

    // The attic room is drawn from the trusses as they are now.
    vDropAtticRoomspace();
    // Planes of automatic ceiling surfaces go, to be made afresh from the
    // new model; a running automatic design works on the planes as they are.
    if (!m_bAutoDesignJob)
    {
        CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr();
        for (INT_PTR i = pPlanes->GetSize() - 1; i >= 0; --i)
        {
            CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
            if (pPlane != nullptr && bHasAutoCeilingSurface(*pPlane))
                pPlane->vRemoveAndDelete();
        }
        if (pGetCommon()->nGetInt(359) != 0)
            CAutoCeilingSurfaces ceilings(this);
    }
}

void CKapDoc::vQueueLoadLinkRemoval(const CRTruss* pRemoved, const CObArray& aTakers)
{
    SLoadLinkRemoval removal;
    removal.pRemoved = pRemoved;
    // A taker may already be gone itself: its pointer is kept, never looked into.
    for (INT_PTR i = 0; i < aTakers.GetSize(); ++i)
        if (const CObject* pTaker = aTakers.GetAt(i))
            removal.aTakers.push_back(pTaker);
    m_aPendingLoadLinkRemovals.push_back(std::move(removal));
}

void CKapDoc::vRemovePendingLoadLinks()
{
    // A record only ever compares the removed truss; a taker is touched only
    // while it is still one of the project's trusses, since a taker that
    // went too may have been freed already.
    std::set<const CObject*> removed;
    for (const SLoadLinkRemoval& removal : m_aPendingLoadLinkRemovals)
        removed.insert(removal.pRemoved);
    for (const SLoadLinkRemoval& removal : m_aPendingLoadLinkRemovals)
        for (const CObject* pTaker : removal.aTakers)
            if (removed.count(pTaker) == 0 &&
                (iFindInArray(m_aTrusses, pTaker) >= 0 || iFindInArray(m_aBasicTrusses, pTaker) >= 0))
                vRemoveLoadLinksTo(static_cast<CRTruss*>(const_cast<CObject*>(pTaker)), removal.pRemoved);
    m_aPendingLoadLinkRemovals.clear();
}

void CKapDoc::vUpdateHoistLoads()
{
    // The 2021 hoist design reads its cases from the design results, which
    // the lines' new maps make stale.
    if (bUseHoistDesign2021())
        pGetTimeCaseAr()->vDeleteAll();
    vMapLoadLinesOnTrusses();
    vRemakeRovingLoadLines();
}

void CKapDoc::vRemakeRovingLoadLines()
{
    CRHoistLoadLineAr& aRoving = *pGetRovingLoadLineAr();
    for (INT_PTR i = 0; i < aRoving.GetSize(); ++i)
        delete aRoving.pGetAt(i);
    aRoving.RemoveAll();
    CRTrussAr aMain;
    aMain.Append(*pGetTrussAr());
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        if (CRTruss* pTruss = aMain.pGetTruss(i))
            pTruss->vMakeRovingLoadLines(aRoving);
    // Their stations are what the trusses' loads and the roving time cases
    // are made from.
    for (INT_PTR i = 0; i < aRoving.GetSize(); ++i)
        if (CRHoistLoadLine* pLine = aRoving.pGetAt(i))
            pLine->vRebuildTrussMap(aMain, aRoving, this);
}

void CKapDoc::vUpdateWallPlateStraps(const CObArray& aWalls)
{
    CObArray aTargets;
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(m_aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        // Walls carry no number of their own: a wall is known by itself.
        if (iFindInArray(aWalls, pWall) >= 0)
            aTargets.Add(pWall);
    }
    // No target walls would make the strap maker take every wall.
    if (aTargets.GetSize() == 0)
        return;
    CObArray aBraces;
    aBraces.Append(m_aBraces);
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i));
            pBrace != nullptr && pBrace->nGetType() == BRACE_WALL_PLATE_STRAP && iFindInArray(aTargets, pBrace->m_pWall) >= 0)
        {
            // Nothing else owns a strap that left the model.
            if (m_pSelection != nullptr)
                bRemoveObject(*m_pSelection, pBrace);
            pBrace->vRemove(this);
            delete pBrace;
        }
    if (kvmodelupdate::pActiveChildFrame() == nullptr)
        return;
    CObArray aTrusses;
    vFilterByLayerRule(m_aTrusses, aTrusses);
    CObArray aUnbraced;
    CRWallPlateStrap straps(this, aTargets);
    straps.vGenerate(aTrusses, aUnbraced);
}

// The members are updated from a copy of the combined array: updating a
// member asks the document for that array again, which rebuilds it.
void CKapDoc::vUpdateTrusses(int nMode)
{
    CRTrussAr aAll;
    aAll.Append(*pGetAllTrussAr());
    aAll.vUpdateAll(nMode, this);
}

void CKapDoc::vUpdateStrongbacks()
{
    CRTrussAr aAll;
    aAll.Append(*pGetAllTrussAr());
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = aAll.pGetTruss(i))
            pTruss->vUpdateStrongbacks(this);
}

void CKapDoc::vUpdateLoadAreas()
{
    CRObAr* pAreas = pGetLoadAreaAr();
    pAreas->RemoveAll();
    pAreas->Append(*pGetLoadAreaAr3());
    pAreas->Append(*pGetLoadAreaAr2());
    pAreas->vUpdateEach();
}


void CKapDoc::vUpdate3DDrawingObjects()
{
    CRProjectData* pData = pGetProjectData();
    if (pData == nullptr)
        return;
    for (INT_PTR i = 0; i < pData->m_a3DDrawingObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CR3DDrawingObject*>(pData->m_a3DDrawingObjects.GetAt(i)))
            pObject->vUpdateClashes(&m_aTrusses);
}

void CKapDoc::vSetTimeCase(int nIndex)
{
    const int nCount = (int)pGetTimeCaseAr()->GetSize();
    if (nIndex < 0)
        nIndex = nCount;
    else if (nIndex > nCount)
        nIndex = 0;
    if (nIndex == m_nCurrentTimeCase)
        return;
    m_nCurrentTimeCase = nIndex;
    UpdateAllViews(nullptr);
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
    {
        CString strFormat;
        strFormat.LoadString(62159);
        CString strText;
        strText.Format(strFormat, nIndex, nCount);
        pFrame->SetMessageText(strText);
    }
}
