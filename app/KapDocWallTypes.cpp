#include "app/KapDoc.h"

#include "walls/RWallDefDlg.h"
#include "walls/RWallType.h"

bool CKapDoc::bEnsureWallType()
{
    CRWallTypeAr* pTypes = pGetWallTypeAr();
    if (pTypes == nullptr)
        return false;
    if (pTypes->GetSize() > 0)
    {
        if (m_pCurrentWallType == nullptr)
            m_pCurrentWallType = pTypes->GetAt(0);
        return true;
    }
    CRWallDefDlg dlg;
    if (dlg.DoModal() != IDOK)
        return false;
    CRWallType* pNew = dlg.pTakeNewType();
    if (pNew == nullptr)
        return false;
    pTypes->Add(pNew);
    m_pCurrentWallType = pNew;
    return true;
}

CRWallType* CKapDoc::pGetLastUsedWallType() const
{
    // An undo or a deleted type leaves the remembered one behind.
    if (m_pLastUsedWallType == nullptr || m_pWallTypes == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < m_pWallTypes->GetSize(); ++i)
        if (m_pWallTypes->GetAt(i) == m_pLastUsedWallType)
            return m_pLastUsedWallType;
    return nullptr;
}
