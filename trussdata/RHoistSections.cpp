// The loads that travel over a member: the hoist and roving loads of its
// design file, and the time cases in which a hoist position loads it or what
// it carries.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RLoadArea.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"
#include "walls/ROpening.h"
#include "trussdata/RDesignFileText.h"
#include "trussedit/RDesignLinks.h"

void CRTruss::vWriteHoistSection(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr)
        return;
    bWriteProfileInt("Hoist", "Hoist2019Design", bUseHoistDesign2021() ? 1 : 0, pszFile);
    const CRRovingLoadDefaults* pRoving = pDoc->pGetRovingLoadData();
    if (pRoving != nullptr) {
        bWriteDesignFormat("Hoist", "HoistValue", pszFile, "%.2f,%.2f", pRoving->m_Load.m_dDead,
                           pRoving->m_Load.m_dLive);
        bWriteProfileString("Hoist", "HoistMark", pRoving->m_strMark, pszFile);
    }
    const CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    if (pLinks->m_nDesignIndex >= 0)
        bWriteProfileString("Hoist", "Hoist2019TimeCase", "1", pszFile);

    CStringArray aPoints, aLines, aAreas;
    vCollectHoistLoadTexts(pDoc, this, aPoints, aLines);
    vCollectAreaLoadLines(pDoc, this, aAreas);
    if (pLinks->m_pCurTimeCase != nullptr)
        pLinks->m_pCurTimeCase->vGetLoadTexts(aPoints);
    // Stairs in a floor opening stand on the joist or trimmer along its top side.
    if (m_Type.m_nFamily == 8 || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 15))
    {
        CRObAr* pOpenings = pDoc->pGetOpeningAr();
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            if (auto* pFloor = dynamic_cast<CRFloorOpening*>(pOpenings->GetAt(i));
                pFloor != nullptr && pFloor->pGetLoadedTruss() == this)
                pFloor->vGetLoadRecords(this, aPoints);
    }
    vWriteProfileStringArray("Hoist", "Point", aPoints, pszFile);
    vWriteProfileStringArray("Hoist", "Line", aLines, pszFile);
    vWriteProfileStringArray("Hoist", "Area", aAreas, pszFile);
}

void CRTruss::vWriteTimeCases(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr || bUseHoistDesign2021())
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CObArray aSame;
    vGetTrussesByZqpName(*pTrusses, m_strDesignName, aSame);
    CRTrussAr aGroup;
    aGroup.Append(aSame);
    CRTrussAr aSources;
    CGPointArray aPnts;
    CUIntArray aIndexes;
    vGetLoadTransferPartners(*pTrusses, aSources, aPnts, aIndexes);
    CObArray aConcerned;
    aConcerned.Append(aGroup);
    aConcerned.Append(aSources);

    CRTimeCaseAr* pCases = pDoc->pGetTimeCaseAr();
    int nWritten = 0;
    for (INT_PTR i = 0; i < pCases->GetSize(); ++i) {
        const CRTimeCase* pCase = pCases->pGetCase(i);
        if (pCase == nullptr || !pCase->bTouchesAny(aConcerned))
            continue;
        ++nWritten;
        CString strKey, strSection;
        strKey.Format("TC_%d", nWritten);
        bWriteProfileInt("TimeCase", strKey, int(i + 1), pszFile);
        strSection.Format("TC_%d", int(i + 1));
        pCase->vWriteTasks(aGroup, aSources, strSection, pszFile);
    }
    bWriteProfileInt("TimeCase", "TC_No", nWritten, pszFile);
}
