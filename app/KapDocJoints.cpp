// The design joints the document keeps per design name, and moving a truss
// within the main truss array.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "core/RObject.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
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

void CKapDoc::vReadZqiData(const CString& strName) { vReadZqiData(strName, CRTrussesByZqpName(m_aTrusses)); }

void CKapDoc::vReadZqiData(const CString& strName, const CRTrussesByZqpName& trussesByName)
{
    if (m_pProjectData == nullptr || strName.IsEmpty())
        return;
    CStringArray asNames;
    asNames.Add(strName);
    if (m_pProjectData->m_pMetalWorkTable == nullptr)
        m_pProjectData->m_pMetalWorkTable = new CRZqiData<CRMetalWork>;
    // The reader finds the name's trusses through the pass's index, not by
    // a look at every truss of the house.
    const CRTrussesByZqpName::CInUse namesInUse(trussesByName);
    m_pProjectData->m_pMetalWorkTable->vFill(*this, asNames, &vReadMetalWork);
    if (m_pProjectData->m_pJointTable == nullptr)
        m_pProjectData->m_pJointTable = new CRZqiData<CRZolJoint>;
    m_pProjectData->m_pJointTable->vFill(*this, asNames, &vReadZolJoints);

    // The trusses of the name take the new table: one label offset per
    // item, and the trusses the items sit on.
    CObArray aNamed;
    trussesByName.vGet(strName, aNamed);
    for (INT_PTR i = 0; i < aNamed.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aNamed[i]);
        pTruss->vReadOriginMode(this, true);
        pTruss->vSetMetalWorkPntCount(this);
        pTruss->vMapMetalWorkTrusses(&m_aTrusses);
    }
}

void CKapDoc::vRefreshTrussMetalWork()
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(m_aTrusses.GetAt(i)))
            pTruss->vMapMetalWorkTrusses(&m_aTrusses);
}

void CKapDoc::vPrepareDesignFiles()
{
    // A ladder or multiple member stands for several in the design: its
    // mark's file is told how many. The other marks' files lose any count
    // an earlier design left in them.
    CObArray aCounted, aPlain;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(m_aTrusses.GetAt(i)))
            (pTruss->bIsMultiple() || pTruss->m_Type.m_nFamily == 6 ? aCounted : aPlain).Add(pTruss);
    const CRTrussAr& aAll = *pGetAllTrussAr();
    CStringArray aMarks;
    vGetTrussMarks(aCounted, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CRTruss* pTruss = pFindTrussByMarkIn(aAll, aMarks[m]);
        if (pTruss == nullptr)
            continue;
        // Only a mark's existing file is written: a new one would look to
        // the design program like a truss of its own.
        if (pTruss->bDesignFileExists(this))
        {
            pTruss->bHasGeometry(this);
            const CString strFile = pTruss->GetDesignFileName(this);
            pTruss->vWriteLadderOverallLength(strFile);
            pTruss->vWriteGableLadderDetail(this, strFile, nCountLadderTrusses(*pTruss, this));
        }
        for (INT_PTR i = aPlain.GetSize() - 1; i >= 0; --i)
            if (static_cast<CRTruss*>(aPlain[i])->m_strMark.CompareNoCase(aMarks[m]) == 0)
                aPlain.RemoveAt(i);
    }
    aMarks.RemoveAll();
    vGetTrussMarks(aPlain, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
        if (CRTruss* pTruss = pFindTrussByMarkIn(aAll, aMarks[m]); pTruss != nullptr && pTruss->bDesignFileExists(this))
            pTruss->vWriteGableLadderDetail(this, pTruss->GetDesignFileName(this), 0);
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
