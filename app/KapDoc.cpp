#include "app/KapDoc.h"
#include "app/DesignCodeHold.h"
#include "app/KapDocReadAside.h"
#include "app/RProjectData.h"

#include "app/RUndoManager.h"

#include "core/R3DDrawingObject.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "dialogs/REditLineTypesDlg.h"
#include "drawing/RGroupmark.h"
#include "drawing/RPolygon.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RUserLineType.h"
#include "loads/RUnit.h"
#include "platform/afx/ui/AfxFrame.h"
#include "project/SettingsResolver.h"
#include "runtime/TypeSelect.h"
#include "script/ImportedObject.h"
#include "trussprops/RPricing.h"
#include "views/KapView.h"
#include "views/RInsertTools.h"
#include "view3d/RColorTable.h"
#include "trussdata/RFormats.h"
#include "trussedit/RSepPiece.h"
#include "truss/TrussPair.h"
#include "truss/Truss.h"
#include "walls/RWallType.h"

IMPLEMENT_DYNCREATE(CKapDoc, CDocument)

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace kapdoc
{
CKapDoc* g_pForcedDoc = nullptr;
std::vector<CKapDoc*>& aOpenDocs()
{
    static std::vector<CKapDoc*> s_docs;
    return s_docs;
}
thread_local int t_nReadAside = 0;
// A document read aside on a worker thread is forced on that thread only.
thread_local CKapDoc* t_pAsideForcedDoc = nullptr;
CKapDoc*& rForcedDoc() { return t_nReadAside > 0 ? t_pAsideForcedDoc : g_pForcedDoc; }
}

CKapDocReadAside::CKapDocReadAside() { ++kapdoc::t_nReadAside; }
CKapDocReadAside::~CKapDocReadAside() { --kapdoc::t_nReadAside; }
bool CKapDocReadAside::bActive() { return kapdoc::t_nReadAside > 0; }

namespace kapdoc
{
// The default records of the project name styles too: the line-style editor
// must neither delete one they use nor leave them behind a renumbering.
void vAddDefaultRecordStyleRefs(CKapDoc* pDoc, std::vector<CRLineStyleRef>& aRefs)
{
    CRPolygon* pPolygon = pDoc->pGetPolygonTemplate();
    aRefs.emplace_back(&pPolygon->m_nLineType);
    aRefs.emplace_back(&pPolygon->m_nFillLineType);
    aRefs.emplace_back(&pDoc->pGetSectionSettings()->m_nLineType);
}
}

namespace kapdoc
{
constexpr short nDefaultDesignCode = 7;
constexpr int nJobTexts = 15;
constexpr short nKeyUndoSteps = 53;
constexpr short nKeyUseUndo = 54;

// An extent that any point widens.
void vResetArea(CGRect& rc)
{
    rc.left = rc.bottom = std::numeric_limits<double>::max();
    rc.right = rc.top = -std::numeric_limits<double>::max();
}
} // namespace kapdoc

CKapDoc::CKapDoc()
    : m_p3DTemplate(new CR3DDrawingObject), m_pPolygonTemplate(new CRPolygon),
      m_pSectionSettings(new CRSectionSettings), m_pUndoManager(new CRUndoManager), m_pLineTypes(new CRLineTypeAr),
      m_pPricing(new CRPricingDefaults(true)), m_pUnit(new CRUnit)
{
    vAddLineStyleRefSource(kapdoc::vAddDefaultRecordStyleRefs);
    if (!CKapDocReadAside::bActive())
        kapdoc::aOpenDocs().push_back(this);
    m_pWallTypes = new CRWallTypeAr;
    m_pProjectData = new CRProjectData(this);
    m_nSaveInVersion = m_pProjectData->m_nSaveInVersion;

    eDesignCode = kapdoc::nDefaultDesignCode;
    pGetFormats()->vSetDefaults(eDesignCode);
    m_asString.SetSize(kapdoc::nJobTexts);
    m_pUndoManager->m_bEnabled = nGetSetting(SETTING_SECTION_SECURITY, kapdoc::nKeyUseUndo);
    m_pUndoManager->m_nMax = static_cast<short>(nGetSetting(SETTING_SECTION_SECURITY, kapdoc::nKeyUndoSteps));
    m_pProjectData->m_print.vResetScale();
    kapdoc::vResetArea(m_rcArea);
    m_bProjectReader = 1;
    m_bDesignDeletedMark = true;
    // The lists emptying the document deletes from: what a file puts into
    // two of them is refused while it is read.
    for (CRObAr* pList : std::initializer_list<CRObAr*>{&m_aMLines, &m_aRichTexts, &m_aHelpLines, &m_aSpaceLines, &m_aHelpCircles,
                          &m_aBasicTrusses, &m_aBraces, &m_aOpenings, &m_aMLines2, &m_aTexts, &m_aLoadAreas2,
                          &m_aLoadAreas3, &m_aPlanes, &m_aViewPorts, &m_aDeckingBoundaries, &m_aDeckingComponents,
                          &m_aJoistSOPs, &m_aCassettes, &m_aGroupmarks, &m_aQuoTrusses, &m_aQuoRoofs,
                          &m_aImportedObjects, &m_aDetails, static_cast<CRObAr*>(&m_aPieces),
                          static_cast<CRObAr*>(&m_aBookmarks)})
        pList->vOwnWhatIsRead();
    m_aGroupmarks.vHoldOnly(RUNTIME_CLASS(CRGroupmark));
    m_aPieces.vHoldOnly(RUNTIME_CLASS(CRSepPiece));
}

void CKapDoc::vRemoveFromDrawingList(CRObject* pObject)
{
    if (CImportedObject* pDrawing = pFindImportedObject(this, pObject))
        pDrawing->vRemoveObject(pObject);
}

void CKapDoc::vRemoveDrawingObject(CRObject* pObject)
{
    if (pObject == nullptr || pGetActiveKapView() == nullptr)
        return;
    vRemoveFromDrawingList(pObject);
    // Added to both when it came in, so it leaves both.
    for (INT_PTR i = m_a3DObjects.GetSize() - 1; i >= 0; --i)
        if (m_a3DObjects.GetAt(i) == pObject)
            m_a3DObjects.RemoveAt(i);
    for (CRDrawingObList* pList : {&m_lstDrawing2, &m_lstDrawing})
        if (POSITION pos = pList->Find(pObject); pos != nullptr)
        {
            pList->RemoveAt(pos);
            return;
        }
}

const std::vector<CKapDoc*>& CKapDoc::aGetOpenDocuments() { return kapdoc::aOpenDocs(); }


CKapDoc::~CKapDoc()
{
    vSetAutoDesign(nullptr);
    // A design asked for without a job (Truss > Design) outlives its request
    // until the next one replaces it; the document it belongs to ends it.
    vSetDesignRun(nullptr);
    vDropAtticRoomspace();
    vLetGoDesignCodeFile(this);
    // A document can go without being closed first (a scratch or read-aside
    // one, or one whose opening failed): its objects go with it all the same.
    // Emptying twice is harmless: a closed document's lists are empty.
    DeleteContents();
    {
        CForcedDocScope forced(this);
        vDeleteObList(m_lstDrawing3);
        vDeleteAll(m_aMLines2);
    }
    if (!CKapDocReadAside::bActive())
    {
        auto& docs = kapdoc::aOpenDocs();
        docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    }
    delete m_pSelection;
    m_pSelection = nullptr;
    m_pRoofPlanes.reset();
    vDeleteGroupmarks();
    for (INT_PTR i = 0; i < m_pWallTypes->GetSize(); ++i)
        delete m_pWallTypes->GetAt(i);
    delete m_pWallTypes;
    delete m_pProjectData->m_pOwnedObject;
    delete m_pProjectData;
    delete m_pLineTypes;
    delete m_pPricing;
    delete m_p3DTemplate;
    delete m_pPolygonTemplate;
    delete m_pSectionSettings;
    delete m_pUndoManager;
    delete m_pUnit;
    if (kapdoc::rForcedDoc() == this)
        kapdoc::rForcedDoc() = nullptr;
}

void CKapDoc::vDeleteSecondTrusses(CRTrussAr& aTrusses)
{
    CObArray aSeconds;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const auto* pTruss = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i)); pTruss != nullptr && pTruss->bIsPairFirst())
            if (CRTruss* pSecond = pTruss->pGetPair()->pGetSecond())
                aSeconds.Add(pSecond);
    for (INT_PTR i = 0; i < aSeconds.GetSize(); ++i)
    {
        for (CRTrussAr* pList : {&m_aTrusses, &m_aAllTrusses, &aTrusses})
            if (const int n = iFindInArray(*pList, aSeconds[i]); n >= 0)
                pList->RemoveAt(n);
        // The top hat's own end lets its pair forget it.
        delete aSeconds[i];
    }
}

void CKapDoc::DeleteContents()
{
    // Whatever the objects' destructors ask for as the current document must
    // be this one.
    CForcedDocScope forced(this);
    CRProjectData& model = *m_pProjectData;

    vDeleteAll(m_aHelpLines);
    vDeleteAll(m_aSpaceLines);
    vDeleteAll(m_aHelpCircles);
    // The current wall type points into the list, so it goes with it.
    vDeleteAll(*m_pWallTypes);
    m_pCurrentWallType = nullptr;
    vDeleteAll(m_aWalls);
    vDeleteAll(m_aPlanes);
    // The roof planes own their surfaces, which go with them.
    m_pRoofPlanes.reset();
    vDeleteGroupmarks();

    // The combined and working truss lists only point at the trusses.
    for (CRTrussAr* pList : {&m_aAllTrusses, &model.m_aTrusses5, &model.m_aTrusses6})
    {
        pList->RemoveAll();
        pList->m_aNames.RemoveAll();
    }
    model.m_aChangedTrusses.vClearTrussLists();
    vDeleteSecondTrusses(m_aTrusses);
    vDeleteAll(m_aTrusses);
    m_aTrusses.m_aNames.RemoveAll();
    vDeleteAll(m_aBasicTrusses);
    vDeleteAll(m_aMLines);
    vDeleteAll(m_aTexts);
    vDeleteAll(m_aRichTexts);
    vDeleteAll(m_aBraces);
    vDeleteAll(m_aViewPorts);
    vDeleteAll(m_aOpenings);

    vDeleteAll(m_aCassettes);
    // The type lists are gathered from the drawing lists, whose objects go now.
    model.m_aModuleLines.RemoveAll();
    model.m_aSectionLines.RemoveAll();
    model.m_aHoistLoadLines.RemoveAll();
    model.m_a3DDrawingObjects.RemoveAll();
    m_a3DObjects.RemoveAll();
    vDeleteObList(m_lstDrawing);
    vDeleteObList(m_lstDrawing2);
    // An undo snapshot leaves the background out of the file, so the
    // background stays when such a snapshot is read back.
    if (m_nStorePreviews != 0)
    {
        vDeleteObList(m_lstDrawing3);
        vDeleteAll(m_aMLines2);
    }
    vResetMacroRecords();

    vDeleteAll(m_aQuoRoofs);
    vDeleteAll(m_aQuoTrusses);
    vDeleteAll(m_aPieces);
    vDeleteDetails();
    vDeleteViewPorts();

    // Invalid objects and objects being deleted were among those above.
    m_aInvalidObjects.RemoveAll();
    m_aDeleteList.RemoveAll();
    m_aSelPnts.vClear();
    delete m_pSelection;
    m_pSelection = new CRSelAr;
    // The values a drawing sheet of the old project set are not this one's.
    vFreeInstr();

    vDeleteAll(m_aBookmarks);
    m_pLineTypes->vDeleteAll();
    *m_pPricing = CRPricingDefaults(true);
    model.m_aNotes.RemoveAll();

    vDeleteAll(model.m_aHoistLoadLines2);
    // Load areas 1 hold the areas of 3 followed by those of 2.
    m_aLoadAreas1.RemoveAll();
    vDeleteAll(m_aLoadAreas3);
    vDeleteAll(m_aLoadAreas2);
    vDeleteAll(m_aDeckingBoundaries);
    vDeleteAll(m_aDeckingComponents);
    m_pComponentNames.reset();
    vDeleteAll(m_aJoistSOPs);
    vDeleteAll(m_aImportedObjects);
    // The templates carry styles, never shapes.
    m_pPolygonTemplate->vEraseGrips();
    m_p3DTemplate->vEraseGrips();
    // Every truss that queued a removal went with the rest.
    vDiscardPendingLoadLinks();
    // A new or opened project draws with the colours the INI holds now.
    vFreeColorTable();

    CDocument::DeleteContents();
}

void CKapDoc::vStoreUndoStep(UINT nCmdId, int nFlags)
{
    // The snapshot is of this document, also when another window is active.
    CForcedDocScope scope(this);
    m_pUndoManager->bRecordStep(nCmdId, nFlags);
}

void CKapDoc::vDiscardUndoStep()
{
    m_pUndoManager->vDiscardRecordedStep();
}

void CKapDoc::vSetSelection(CRSelAr* pSelection)
{
    if (pSelection == m_pSelection)
        return;
    delete m_pSelection;
    m_pSelection = pSelection;
}

bool CKapDoc::bHasObject(const CObject* pObject) const { return bContainsObject(pObject); }

bool CKapDoc::bContainsObject(const CObject* pObject) const
{
    if (pObject == nullptr)
        return false;
    const CRProjectData& model = *m_pProjectData;
    const CObArray* const apArrays[] = {&m_aWalls, &m_aTrusses, &m_aMLines, &m_aRichTexts, &m_aHelpLines,
                                        &m_aSpaceLines, &m_aHelpCircles, &m_aBasicTrusses, &m_aBraces, &m_aOpenings,
                                        &m_aCassettes, &m_aGroupmarks, &m_a3DObjects, m_pWallTypes,
                                        &model.m_aModuleLines, &model.m_aSectionLines, &model.m_aHoistLoadLines,
                                        &model.m_aHoistLoadLines2};
    for (const CObArray* pArray : apArrays)
        if (iFindInArray(*pArray, pObject) >= 0)
            return true;
    for (const CRDrawingObList* pList : {&m_lstDrawing, &m_lstDrawing2})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (pList->GetNext(pos) == pObject)
                return true;
    return false;
}

bool CKapDoc::bIsEmpty() const
{
    const CRProjectData& model = *m_pProjectData;
    // Wall types are settings of the project, not objects of it.
    const CObArray* const apArrays[] = {&m_aWalls, &m_aTrusses, &m_aMLines, &m_aRichTexts, &m_aHelpLines,
                                        &m_aSpaceLines, &m_aHelpCircles, &m_aBraces, &m_aOpenings, &m_aCassettes,
                                        &m_aGroupmarks, &m_a3DObjects, &m_aTexts, &m_aPlanes, &m_aLoadAreas1,
                                        &m_aLoadAreas2, &m_aLoadAreas3, &model.m_aModuleLines};
    for (const CObArray* pArray : apArrays)
        if (pArray->GetSize() > 0)
            return false;
    return m_lstDrawing.IsEmpty() && m_lstDrawing2.IsEmpty();
}

