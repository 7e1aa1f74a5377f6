#include "app/KapDoc.h"
#include "app/RProjectData.h"

#include "app/RUndoManager.h"

#include "core/R3DDrawingObject.h"
#include "core/RMeasObj.h"
#include "dialogs/REditLineTypesDlg.h"
#include "drawing/RPolygon.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RUserLineType.h"
#include "loads/RUnit.h"
#include "platform/afx/ui/AfxFrame.h"
#include "project/SettingsResolver.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

IMPLEMENT_DYNCREATE(CKapDoc, CDocument)

#include <algorithm>

namespace kapdoc
{
CKapDoc* g_pForcedDoc = nullptr;
PFN_REMOVE_FROM_GROUP g_pfnRemoveFromGroup = nullptr;
std::vector<CKapDoc*>& aOpenDocs()
{
    static std::vector<CKapDoc*> s_docs;
    return s_docs;
}
}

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

CKapDoc::CKapDoc()
    : m_p3DTemplate(new CR3DDrawingObject), m_pPolygonTemplate(new CRPolygon),
      m_pSectionSettings(new CRSectionSettings), m_pUndoManager(new CRUndoManager), m_pLineTypes(new CRLineTypeAr),
      m_pUnit(new CRUnit)
{
    vAddLineStyleRefSource(kapdoc::vAddDefaultRecordStyleRefs);
    kapdoc::aOpenDocs().push_back(this);
    m_asString.SetSize(15);
    m_pWallTypes = new CRWallTypeAr;
    m_pProjectData = new CRProjectData;
}

void vSetRemoveFromGroupHook(PFN_REMOVE_FROM_GROUP pfn) { kapdoc::g_pfnRemoveFromGroup = pfn; }

void CKapDoc::vRemoveFromDrawingList(CRObject* pObject)
{
    if (kapdoc::g_pfnRemoveFromGroup != nullptr && pObject != nullptr)
        kapdoc::g_pfnRemoveFromGroup(this, pObject);
}

void CKapDoc::vRemoveDrawingObject(CRObject* pObject)
{
    if (pObject == nullptr || pGetActiveKapView() == nullptr)
        return;
    vRemoveFromDrawingList(pObject);
    for (CRDrawingObList* pList : {&m_lstDrawing2, &m_lstDrawing})
        if (POSITION pos = pList->Find(pObject); pos != nullptr)
        {
            pList->RemoveAt(pos);
            return;
        }
}

void CKapDoc::vGetLineTypeValues(int nIndex, double& d1, double& d2, double& d3) const
{
    const CRUserLineType* pType = m_pLineTypes->pGetType(nIndex);
    if (pType == nullptr)
        return;
    d1 = pType->m_nL1;
    d2 = pType->m_nL2;
    d3 = pType->m_nL3;
}

const std::vector<CKapDoc*>& CKapDoc::aGetOpenDocuments() { return kapdoc::aOpenDocs(); }

int* CKapDoc::pGetDontShowFlag(int nIndex) { return &m_anDontShow[std::clamp(nIndex, 0, 3)]; }

CKapDoc::~CKapDoc()
{
    auto& docs = kapdoc::aOpenDocs();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    delete m_pSelection;
    vDeleteGroupmarks();
    for (INT_PTR i = 0; i < m_pWallTypes->GetSize(); ++i)
        delete m_pWallTypes->GetAt(i);
    delete m_pWallTypes;
    delete m_pProjectData;
    delete m_pLineTypes;
    delete m_p3DTemplate;
    delete m_pPolygonTemplate;
    delete m_pSectionSettings;
    delete m_pUndoManager;
    delete m_pUnit;
    if (kapdoc::g_pForcedDoc == this)
        kapdoc::g_pForcedDoc = nullptr;
}

void CKapDoc::DeleteContents()
{
    // The current wall type points into the list, so it goes with it.
    for (INT_PTR i = 0; i < m_pWallTypes->GetSize(); ++i)
        delete m_pWallTypes->GetAt(i);
    m_pWallTypes->RemoveAll();
    m_pCurrentWallType = nullptr;
    // The planes own their surfaces, which go with them.
    m_pRoofPlanes.reset();
    vDeleteGroupmarks();
    CDocument::DeleteContents();
}

void CKapDoc::vStoreUndoStep(UINT nCmdId, int nFlags)
{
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

bool CKapDoc::bHasObject(const CObject* pObject) const
{
    if (pObject == nullptr)
        return false;
    for (const CRObAr* pArray : {&m_aWalls, static_cast<const CRObAr*>(&m_aTrusses), &m_aMLines, &m_aRichTexts, &m_aHelpLines,
                                 &m_aSpaceLines, &m_aHelpCircles, &m_aBasicTrusses, &m_aBraces, &m_aOpenings})
        if (iFindInArray(*pArray, pObject) >= 0)
            return true;
    for (const CRDrawingObList* pList : {&m_lstDrawing, &m_lstDrawing2})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (pList->GetNext(pos) == pObject)
                return true;
    return false;
}

CKapDoc* pGetActiveDoc()
{
    if (kapdoc::g_pForcedDoc != nullptr)
        return kapdoc::g_pForcedDoc;
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    return pChild != nullptr ? DYNAMIC_DOWNCAST(CKapDoc, pChild->GetActiveDocument()) : nullptr;
}
void vSetForcedDoc(CKapDoc* pDoc) { kapdoc::g_pForcedDoc = pDoc; }
