#include "app/KapDoc.h"

IMPLEMENT_DYNCREATE(CKapDoc, CDocument)

namespace kapdoc
{
CKapDoc* g_pForcedDoc = nullptr;
}

CKapDoc::~CKapDoc()
{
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

CKapDoc* pGetActiveDoc() { return kapdoc::g_pForcedDoc; }
void vSetForcedDoc(CKapDoc* pDoc) { kapdoc::g_pForcedDoc = pDoc; }
