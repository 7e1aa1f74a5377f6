#include "app/KapDoc.h"

#include "platform/afx/ui/AfxFrame.h"

IMPLEMENT_DYNCREATE(CKapDoc, CDocument)

#include <algorithm>

namespace kapdoc
{
CKapDoc* g_pForcedDoc = nullptr;
std::vector<CKapDoc*>& aOpenDocs()
{
    static std::vector<CKapDoc*> s_docs;
    return s_docs;
}
}

CKapDoc::CKapDoc() { kapdoc::aOpenDocs().push_back(this); }

const std::vector<CKapDoc*>& CKapDoc::aGetOpenDocuments() { return kapdoc::aOpenDocs(); }

int* CKapDoc::pGetDontShowFlag(int nIndex) { return &m_anDontShow[std::clamp(nIndex, 0, 3)]; }

CKapDoc::~CKapDoc()
{
    auto& docs = kapdoc::aOpenDocs();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    delete m_pSelection;
    if (kapdoc::g_pForcedDoc == this)
        kapdoc::g_pForcedDoc = nullptr;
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
    for (const CRObAr* pArray : {&m_aWalls, &m_aTrusses, &m_aMLines, &m_aRichTexts, &m_aHelpLines,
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
