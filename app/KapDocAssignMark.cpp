// Giving trusses a mark and member type chosen by the user, as the unique
// trussmark command does.
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>


#include "app/KapApp.h"
#include "app/RProjectData.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "truss/EdgeAngles.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"

namespace kvassignmark
{
bool bFileThere(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A truss of the main array already carrying the mark with the same object
// type lends its active flag and its count, so the new member is counted as
// one of that mark's pieces from the start.
void vTakeOverMarkCount(CKapDoc* pDoc, CRTruss* pTruss, const CString& strMark)
{
    const WORD nType = nGetObjectTypeID(pTruss);
    CRTrussAr* pMain = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pMain->GetSize(); ++i)
    {
        CRTruss* pOther = pMain->pGetTruss(i);
        if (pOther == nullptr || pOther == pTruss || pOther->m_strMark.CompareNoCase(strMark) != 0 ||
            nGetObjectTypeID(pOther) != nType)
            continue;
        pTruss->vSetTypeNoActive(pOther->bTypeNoActive() ? 1 : 0);
        pTruss->m_nQuantity = pOther->m_nQuantity;
        return;
    }
}

// The design of a mark is made for the truss with the smallest hip setback.
// When trusses of that setback leave the mark, the remaining trusses of the
// next setback carry its design from now on: they get a variant number of
// their own and are designed again. A truss of the old setback still on the
// mark keeps the design as it is.
void vRenumberSetbackSteps(CKapDoc* pDoc, const std::map<CString, double>& left, CObArray& aChanged)
{
    const CRTrussAr& aMain = *pDoc->pGetTrussAr();
    for (const auto& [strMark, dLeft] : left)
    {
        int nLargest = 0;
        double dBest = DBL_MAX;
        std::vector<CRTruss*> aNext;
        for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        {
            CRTruss* pTruss = aMain.pGetTruss(i);
            if (pTruss == nullptr || pTruss->m_strMark.CompareNoCase(strMark) != 0)
                continue;
            nLargest = std::max(nLargest, pTruss->m_nVariantNo);
            double dSetback = 0.0;
            if (!pTruss->bGetHipSetback(1, dSetback))
                continue;
            if (dSetback < dLeft + 1.0)
            {
                aNext.clear();
                break;
            }
            if (std::fabs(dSetback - dBest) < 1.0)
                aNext.push_back(pTruss);
            else if (dSetback < dBest)
            {
                aNext.assign(1, pTruss);
                dBest = dSetback;
            }
        }
        for (CRTruss* pTruss : aNext)
        {
            pTruss->m_nVariantNo = nLargest + 1;
            aChanged.Add(pTruss);
        }
    }
}
} // namespace kvassignmark

void CKapDoc::vApplyTrussMark(const CObArray& aTrusses, const CString& strMark, int nTypeIndex, bool bAskCopy,
                              CObArray* pChanged)
{
    using namespace kvassignmark;
    if (strMark.IsEmpty())
        return;
    // A mark already in the project keeps the letter case it has there.
    const CString strStored = strGetStoredMark(strMark, *pGetAllTrussAr());
    CObArray aMoving;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
            pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strStored) != 0)
            aMoving.Add(pTruss);
    vCollectIntoMark(this, aTrusses, strStored);
    if (CRPendingTrussUpdates* pPending = pGetPendingTrussUpdates())
        pPending->vProcess(this);

    // The first truss's files are the design the others may start from:
    // their paths are taken before the mark they are named after changes.
    CString strOldInput, strOldResult;
    CStringArray aOldTemp;
    auto* pFirst = aTrusses.GetSize() > 0 ? dynamic_cast<CRTruss*>(aTrusses[0]) : nullptr;
    if (pFirst != nullptr && pFirst->bDesignFileExists(this))
    {
        strOldInput = pFirst->GetDesignFilePath(this);
        strOldResult = pFirst->GetDesignFileName(this);
        pFirst->vGetTempDataFiles(this, aOldTemp);
        if (CRPendingTrussUpdates* pPending = pGetPendingTrussUpdates())
            pPending->vRenameTruss(pFirst, strStored);
    }
    // Marks that only these trusses carried lose their last member: their
    // design files may go now.
    vAskRemoveMarkFiles(aMoving);

    CRProjectData* pData = pGetProjectData();
    const bool bShareCount = pData != nullptr && pGetCommon()->nGetInt(254) != 0;
    // The smallest hip setback that leaves each old mark.
    std::map<CString, double> setbacksLeft;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        double dSetback = 0.0;
        if (pGetCommon() != nullptr && pTruss->bDesignFollowsHipSetback(this) && pTruss->bGetHipSetback(1, dSetback))
            if (auto it = setbacksLeft.find(pTruss->m_strMark); it == setbacksLeft.end() || dSetback < it->second + 1.0)
                setbacksLeft[pTruss->m_strMark] = dSetback;
        if (bShareCount)
            vTakeOverMarkCount(this, pTruss, strStored);
        pTruss->vSetMark(strStored);
        if (nTypeIndex >= 0)
            pTruss->vSetTypeIndex(nTypeIndex);
        pTruss->m_Dimensions = *pGetDimensions();
        pTruss->m_Bracing = *pGetBracing();
        pTruss->m_DeadLoad = *pGetDeadLoad();
        pTruss->m_LiveLoad = *pGetLiveLoad();
        pTruss->vDeleteParts();
    }

    // Files deleted on the question above are not offered for copying.
    if (!strOldInput.IsEmpty() && (bFileThere(strOldInput) || bFileThere(strOldResult)))
    {
        bool bAsked = false;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
            if (pTruss == nullptr || pTruss->bDesignFileExists(this))
                continue;
            if (bAskCopy && !bAsked)
            {
                bAsked = true;
                if (AfxMessageBox("Do you want to copy Truss's file to the new trussmark?", MB_YESNO | MB_ICONQUESTION) !=
                    IDYES)
                    break;
            }
            CopyFile(strOldInput, pTruss->GetDesignFilePath(this), FALSE);
            CStringArray aNewTemp;
            pTruss->vGetTempDataFiles(this, aNewTemp);
            for (INT_PTR k = 0; k < aOldTemp.GetSize() && k < aNewTemp.GetSize(); ++k)
                CopyFile(aOldTemp[k], aNewTemp[k], FALSE);
            if (strOldResult.IsEmpty())
                continue;
            const CString strNewResult = pTruss->GetDesignFileName(this);
            CopyFile(strOldResult, strNewResult, FALSE);
            // The copy is a start for a design of its own: the old member's
            // depth and girder choice are the design program's to decide again.
            WritePrivateProfileString("General", "Depth", nullptr, strNewResult);
            WritePrivateProfileString("UK", "Girder", nullptr, strNewResult);
            vRemoveSupportList(pGetLoadTransferMap(), pTruss->m_strMark);
            vReadZqiData(pTruss->m_strMark);
            if (GetPrivateProfileInt("Link", "Active", 0, strNewResult) == 1)
                WritePrivateProfileString("Dim", "State", nullptr, strNewResult);
        }
    }

    {
        // Every truss's rewrite asks the settings and the code file: one
        // look at them serves the whole loop, which changes neither.
        const CSystemFolderBurst systemFolder;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
            {
                pTruss->vReadDesignState(this);
                pTruss->vRewriteDesignFile(this, TRUE, 0);
            }
    }
    if (pChanged != nullptr)
        vRenumberSetbackSteps(this, setbacksLeft, *pChanged);
}

namespace kvhipmono
{
// A truss's shape as the split sees it: the second pass reuses the end
// angles of the first, so they live beside the truss for the whole run.
struct CShapeKey
{
    CRTruss* pTruss = nullptr;
    double dPlanLength = 0.0;
    CREdgeAngles aEnds[4];
};

bool bSameShape(const CShapeKey& a, const CShapeKey& b)
{
    if (std::fabs(a.dPlanLength - b.dPlanLength) >= 1e-5)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.aEnds[i].bDiffers(b.aEnds[i]))
            return false;
    return true;
}

using CShapeGroups = std::map<CString, std::vector<std::vector<const CShapeKey*>>>;

CShapeGroups groupByDesignName(const std::vector<CShapeKey>& aKeys)
{
    CShapeGroups byDesignName;
    for (const CShapeKey& key : aKeys)
    {
        auto& groups = byDesignName[key.pTruss->m_strDesignName];
        auto it = std::find_if(groups.begin(), groups.end(), [&](const std::vector<const CShapeKey*>& g)
                               { return bSameShape(*g.front(), key); });
        if (it == groups.end())
            groups.emplace_back(1, &key);
        else
            it->push_back(&key);
    }
    return byDesignName;
}

// The test mode keeps the marks and tells the shapes apart by variant
// numbers above the largest one the design name's mark carries already.
bool bNumberShapes(CKapDoc* pDoc, const CShapeGroups& byDesignName)
{
    bool bSplit = false;
    const CRTrussAr& aMain = *pDoc->pGetTrussAr();
    for (const auto& [strDesignName, groups] : byDesignName)
    {
        if (groups.size() < 2)
            continue;
        bSplit = true;
        bool bCarried = false;
        int nLargest = 0;
        for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
            if (const CRTruss* pTruss = aMain.pGetTruss(i);
                pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strDesignName) == 0)
            {
                nLargest = bCarried ? std::max(nLargest, pTruss->m_nVariantNo) : pTruss->m_nVariantNo;
                bCarried = true;
            }
        if (!bCarried)
            continue;
        for (size_t g = 1; g < groups.size(); ++g)
            for (const CShapeKey* pKey : groups[g])
                pKey->pTruss->m_nVariantNo = nLargest + int(g);
    }
    return bSplit;
}
} // namespace kvhipmono

void CKapDoc::vSplitHipMonoMarks()
{
    if (m_pProjectData == nullptr || pGetFormats() == nullptr)
        return;
    std::vector<kvhipmono::CShapeKey> aKeys;
    const INT_PTR nCount = m_aTrusses.GetSize();
    for (INT_PTR i = 0; i < nCount; ++i)
        if (CRTruss* pTruss = m_aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->m_Type.bIsHipMonoOrPlatedFrame())
            aKeys.push_back({pTruss, 0.0, {}});
    const bool abRuns[2] = {
        nGetCommonInt(354) != 0,
        iGetProfileInt("Test", "HipMonoNLZCases", 0, CKapApp::strGetIniPath(TRUE)) == 1,
    };
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        if (!abRuns[nPass])
            continue;
        for (kvhipmono::CShapeKey& key : aKeys)
        {
            if (nPass == 0)
            {
                BYTE abFlags[4] = {};
                key.pTruss->vComputeChamfers(this, abFlags, key.aEnds);
            }
            key.dPlanLength = key.pTruss->dGetPlanLength();
        }
        const kvhipmono::CShapeGroups byDesignName = kvhipmono::groupByDesignName(aKeys);
        bool bSplit = false;
        if (nPass == 0)
        {
            // Members of one design name that are cut to other shapes cannot
            // share its design: each further shape takes a mark of its own.
            for (const auto& [strDesignName, groups] : byDesignName)
                for (size_t g = 1; g < groups.size(); ++g)
                {
                    CObArray aGroup;
                    for (const kvhipmono::CShapeKey* pKey : groups[g])
                        aGroup.Add(pKey->pTruss);
                    const int nTypeIndex = groups[g].front()->pTruss->nGetTypeIndex(this);
                    vApplyTrussMark(aGroup, pGetFormats()->GetNextMark(nTypeIndex), nTypeIndex, false);
                    bSplit = true;
                }
        }
        else
            bSplit = kvhipmono::bNumberShapes(this, byDesignName);
        if (!bSplit)
            continue;
        vUpdateModel(8);
        vUpdateModel(128);
        UpdateAllViews(nullptr);
        if (CRZqpOrder* pOrder = pGetZqpOrder(); pOrder != nullptr)
            pOrder->vUpdate(this);
    }
}
