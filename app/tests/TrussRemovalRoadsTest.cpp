// Trusses of a real project removed each on its own after the program's
// transfer and lock commands gave them names of other trusses: a removal
// leaves no truss of the project naming the truss removed.
#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/win32/WinPath.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
CString strSample(const char* pszRelative)
{
    const std::filesystem::path path = std::filesystem::current_path() / pszRelative;
    return KvToProgramPath(path.string().c_str()).c_str();
}

// How many times the truss's load-transfer data and double record name the other.
int nNamings(const CRTruss* pBy, const CRTruss* pNamed)
{
    int n = pBy->m_DoubleLink.pGetOther() == pNamed ? 1 : 0;
    const CRTrussAuxData* pAux = pBy->m_pAux;
    if (pAux == nullptr)
        return n;
    for (INT_PTR k = 0; k < pAux->m_aCarriers.GetSize(); ++k)
        n += pAux->m_aCarriers[k].first == pNamed;
    for (const CRNamedTransferAr* pList : {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming})
        for (INT_PTR k = 0; k < pList->GetSize(); ++k)
            n += pList->GetAt(k).m_pObject == pNamed;
    for (const CRTruss* pCut : pAux->m_pCutPartner)
        n += pCut == pNamed;
    return n;
}

// Every truss of the project that names another truss of it, as pairs.
int nNamingsInProject(CKapDoc& doc)
{
    CRTrussAr& aAll = *doc.pGetAllTrussAr();
    int n = 0;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        for (INT_PTR j = 0; j < aAll.GetSize(); ++j)
            if (i != j)
                n += nNamings(aAll.pGetTruss(i), aAll.pGetTruss(j));
    return n;
}

// Trusses that name others, given them by the program's own operations.
void vNameByCommands(CKapDoc& doc)
{
    CRTrussAr& aTrusses = *doc.pGetTrussAr();
    const INT_PTR n = aTrusses.GetSize();
    for (INT_PTR i = 0; i + 2 < n; i += 3)
    {
        // The manual transfer of support 0 onto the truss two places on.
        aTrusses.pGetTruss(i)->vAddTransferItem(&doc, 0, aTrusses.pGetTruss(i + 2));
        // Lock load transfer on the truss after it: its automatic sources
        // become manual ones.
        CRTruss* pCarrier = aTrusses.pGetTruss(i + 1);
        CRTransferDataAr aIncoming;
        pCarrier->pGetAuxData()->vGetAllIncoming(aIncoming);
        for (INT_PTR k = 0; k < aIncoming.GetSize(); ++k)
            pCarrier->pGetAuxData()->vLockIncomingFrom(aIncoming[k].m_pObject, pCarrier);
    }
}

class TrussRemovalRoads : public RuntimeDriverTest
{
};
} // namespace

TEST_F(TrussRemovalRoads, EachRemovalLeavesNoTrussOfTheProjectNamingTheTrussRemoved)
{
    CKapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strSample("samples/lhip.kqv")));
    vSetForcedDoc(&doc);
    // Load transfer on, so that the update keeps the manual transfers.
    doc.pGetCommon()->vSetInt(72, 1);
    doc.vUpdateModel(2047);
    // A double pair, then a removal that finds who names whom, before the
    // commands give their names.
    CRTrussAr& aTrusses = *doc.pGetTrussAr();
    aTrusses.pGetTruss(1)->m_DoubleLink.vSet(1, aTrusses.pGetTruss(3));
    aTrusses.pGetTruss(3)->m_DoubleLink.vSet(1, aTrusses.pGetTruss(1));
    aTrusses.pGetTruss(aTrusses.GetSize() - 1)->vDelete(&doc);
    vNameByCommands(doc);
    ASSERT_GT(nNamingsInProject(doc), 0) << "nothing names anything: the test proves nothing";
    // From the middle outwards, each on its own.
    for (int nLeft = int(doc.pGetTrussAr()->GetSize()); nLeft > 0; --nLeft)
    {
        CRTruss* pGone = doc.pGetTrussAr()->pGetTruss(nLeft / 2);
        pGone->vRemove(&doc);
        CRTrussAr& aAll = *doc.pGetAllTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            EXPECT_EQ(nNamings(aAll.pGetTruss(i), pGone), 0)
                << "truss " << (LPCTSTR)aAll.pGetTruss(i)->m_strMark << " names " << (LPCTSTR)pGone->m_strMark;
        delete pGone;
    }
    vSetForcedDoc(nullptr);
}
