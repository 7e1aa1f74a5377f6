/*
 * Switches groups on and off through the frozen flag of their placement, and keeps two lists
 * without repeats: the drawing's objects and the document's imported drawings.
 */
#include "script/ImportedObject.h"

#include "app/KapDoc.h"
#include "core/RObject.h"

IMPLEMENT_SERIAL(CImportedObject, CObject, 1)

// A group switched off is a frozen one: the refresh leaves it as the user
// has it. A name the drawing has no placement for counts as on.
bool CImportedObject::bIsGroupOn(const CString& strName) const
{
    const CRImportPlacement* pPlacement = pGetPlacement(strName);
    return pPlacement == nullptr || pPlacement->bFrozen == 0;
}

void CImportedObject::vSwitchGroupOn(const CString& strName)
{
    // A name without a placement is already on, so nothing is created here for it.
    if (!bIsGroupOn(strName))
        vUnfreeze(strName);
}

void CImportedObject::vSwitchGroupOff(const CString& strName)
{
    if (!bIsGroupOn(strName))
        return;
    // An unknown name counts as on and gets this far; without a placement to hold the flag it
    // would go on counting as on.
    vEnsurePlacement(strName);
    vFreeze(strName);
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

// Takes only the list entry out; neither this drawing nor its objects are deleted here.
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
    return pDoc != nullptr ? pDoc->pFindImportedObjectOf(pObject) : nullptr;
}
