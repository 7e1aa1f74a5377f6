// The design joints the document keeps per design name, and moving a truss
// within the main truss array.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "core/RObject.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussMarks.h"
#include "loads/RMetalWork.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

const CRZolJointAr* CKapDoc::pFindZolJoint(const CString& strName) const
{
    if (m_pProjectData == nullptr || m_pProjectData->m_pJointTable == nullptr || strName.IsEmpty())
        return nullptr;
    return m_pProjectData->m_pJointTable->pLookup(strName);
}

CRMetalWorkAr* CKapDoc::pFindMetalWork(const CString& strName) const
{
    if (m_pProjectData == nullptr || m_pProjectData->m_pMetalWorkTable == nullptr || strName.IsEmpty())
        return nullptr;
    return m_pProjectData->m_pMetalWorkTable->pLookup(strName);
}

void CKapDoc::vReadZqiData(const CString& strName)
{
    if (m_pProjectData == nullptr || strName.IsEmpty())
        return;
    CStringArray asNames;
    asNames.Add(strName);
    if (m_pProjectData->m_pMetalWorkTable == nullptr)
        m_pProjectData->m_pMetalWorkTable = new CRZqiData<CRMetalWork>;
    m_pProjectData->m_pMetalWorkTable->vFill(*this, asNames, &vReadMetalWork);
    if (m_pProjectData->m_pJointTable == nullptr)
        m_pProjectData->m_pJointTable = new CRZqiData<CRZolJoint>;
    m_pProjectData->m_pJointTable->vFill(*this, asNames, &vReadZolJoints);

    // The trusses of the name take the new table: one label offset per
    // item, and the trusses the items sit on.
    CObArray aNamed;
    vGetTrussesByZqpName(m_aTrusses, strName, aNamed);
    for (INT_PTR i = 0; i < aNamed.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aNamed[i]);
        pTruss->vSetMetalWorkPntCount(this);
        pTruss->vMapMetalWorkTrusses(&m_aTrusses);
    }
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
