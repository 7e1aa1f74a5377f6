/*
 * Resolves a stored kind and index to an object by choosing one of the active document's arrays
 * and range-checking the index on every call, so no pointer is kept that could outlive its object.
 */
#include "core/RIndex.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

void CRIndex::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nKind << m_nIndex;
    else
        ar >> m_nKind >> m_nIndex;
}

CObject* CRIndex::pGetObject()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRObAr* pArray = nullptr;
    // These numbers are what Serialize stores, so renumbering a case would redirect saved
    // references. Unlisted kinds, such as the default -1, give null.
    switch (m_nKind)
    {
    case 0: pArray = pDoc->pGetWallAr(); break;
    case 1: pArray = pDoc->pGetTrussAr(); break;
    case 2: pArray = pDoc->pGetMLineAr(); break;
    case 3: pArray = pDoc->pGetRichTextAr(); break;
    case 5: pArray = pDoc->pGetHelpLineAr(); break;
    case 6: pArray = pDoc->pGetSpaceAr(); break;
    case 7: pArray = pDoc->pGetHelpCircleAr(); break;
    case 8: pArray = pDoc->pGetBasicTrussAr(); break;
    case 10: pArray = pDoc->pGetBraceAr(); break;
    case 11: pArray = pDoc->pGetOpeningAr(); break;
    default: return nullptr;
    }
    if (m_nIndex < 0 || m_nIndex >= pArray->GetSize())
        return nullptr;
    CObject* pObject = pArray->GetAt(m_nIndex);
    // Kind 3 accepts only entries whose class name is exactly RichText.
    if (m_nKind == 3)
    {
        const CRuntimeClass* pClass = pObject != nullptr ? pObject->GetRuntimeClass() : nullptr;
        if (pClass == nullptr || CString(pClass->m_lpszClassName).Compare("RichText") != 0)
            return nullptr;
    }
    return pObject;
}
