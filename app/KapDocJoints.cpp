// The design joints the document keeps per design name, and moving a truss
// within the main truss array.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "core/RObject.h"
#include "designlink/RZolJoint.h"
#include "truss/TrussAr.h"

const CRZolJointAr* CKapDoc::pFindZolJoint(const CString& strName) const
{
    if (m_pProjectData == nullptr || m_pProjectData->m_pJointTable == nullptr || strName.IsEmpty())
        return nullptr;
    return m_pProjectData->m_pJointTable->pLookup(strName);
}

void CKapDoc::vReadZqiData(const CString& strName)
{
    if (m_pProjectData == nullptr || strName.IsEmpty())
        return;
    if (m_pProjectData->m_pJointTable == nullptr)
        m_pProjectData->m_pJointTable = new CRZqiData<CRZolJoint>;
    CStringArray asNames;
    asNames.Add(strName);
    m_pProjectData->m_pJointTable->vFill(*this, asNames, &vReadZolJoints);
}

void CKapDoc::vMoveObject(CRObject* pObject, bool bFront)
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (m_aTrusses.GetAt(i) == pObject)
        {
            m_aTrusses.RemoveAt(i);
            if (bFront)
                m_aTrusses.InsertAt(0, pObject);
            else
                m_aTrusses.Add(pObject);
            return;
        }
}
