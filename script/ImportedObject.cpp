#include "script/ImportedObject.h"

#include "app/KapDoc.h"
#include "core/RObject.h"

IMPLEMENT_SERIAL(CImportedObject, CObject, 1)

bool CImportedObject::bIsGroupOn(const CString& strName) const
{
    int nOn = 1;
    if (!m_mapGroupOn.Lookup(strName, nOn))
        return true;
    return nOn != 0;
}

void CImportedObject::vSwitchGroupOn(const CString& strName)
{
    if (!bIsGroupOn(strName))
        m_mapGroupOn.SetAt(strName, 1);
}

void CImportedObject::vSwitchGroupOff(const CString& strName)
{
    if (bIsGroupOn(strName))
        m_mapGroupOn.SetAt(strName, 0);
}

bool CImportedObject::bHoldsObject(const CRObject* pObject) const
{
    return pObject != nullptr && iFindInArray(m_aObjects, pObject) >= 0;
}

void CImportedObject::vAddObject(CRObject* pObject)
{
    if (pObject != nullptr)
        bAddUnique(m_aObjects, pObject);
}

void CImportedObject::vRemoveObject(CRObject* pObject)
{
    const int i = iFindInArray(m_aObjects, pObject);
    if (i >= 0)
        m_aObjects.RemoveAt(i);
}

void CImportedObject::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pDrawings = pDoc->pGetImportedObjectAr();
    const int i = iFindInArray(*pDrawings, this);
    if (i >= 0)
        pDrawings->RemoveAt(i);
}

void CImportedObject::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        bAddUnique(*pDoc->pGetImportedObjectAr(), this);
}

CImportedObject* pFindImportedObject(CKapDoc* pDoc, const CRObject* pObject)
{
    if (pDoc == nullptr || pObject == nullptr)
        return nullptr;
    CRObAr* pDrawings = pDoc->pGetImportedObjectAr();
    for (INT_PTR i = 0; i < pDrawings->GetSize(); ++i)
        if (auto* pDrawing = dynamic_cast<CImportedObject*>(pDrawings->GetAt(i));
            pDrawing != nullptr && pDrawing->bHoldsObject(pObject))
            return pDrawing;
    return nullptr;
}
